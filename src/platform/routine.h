#pragma once
// Timed routines: C++ coroutines started by name on a behaviour, waiting in
// scaled game time. A routine is written as a member function returning Routine:
//
//     platform::Routine Waitthree() {
//         co_await platform::waitSeconds(3);
//         ResetAll();
//     }
//     ...
//     startRoutine("Waitthree", Waitthree());
//
// It runs at once up to its first wait, then resumes on the frame loop when the
// wait has passed. It ends with its behaviour's object (destroyed or switched off)
// and with the scene.
#include <exception>
#include <utility>

// The browser build's C++ library still has coroutines under std::experimental
// only; everything below names them through `coroutines`.
#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coroutines {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace platform::coroutines
#else
#include <experimental/coroutine>
namespace platform::coroutines {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace platform::coroutines
#endif

namespace platform {

class Routine {
  public:
    struct promise_type {
        // Seconds of game time the routine asked to wait at its last suspension;
        // negative means "until the next frame".
        double requestedWait = -1.0;

        Routine get_return_object() {
            return Routine(coroutines::coroutine_handle<promise_type>::from_promise(*this));
        }
        coroutines::suspend_always initial_suspend() noexcept { return {}; }
        coroutines::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coroutines::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Runs to the next wait; returns the seconds it asked for (negative: next frame).
    double resume() {
        // The routine may start others, which can move this object (it lives in
        // its behaviour's list): work on a copy of the handle only.
        // (Not const: the experimental handle's resume() is not.)
        Handle handle = handle_;
        handle.promise().requestedWait = -1.0;
        handle.resume();
        return handle.promise().requestedWait;
    }

  private:
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Awaitable: suspend for `seconds` of scaled game time.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().requestedWait = seconds < 0 ? 0 : seconds;
    }
    void await_resume() const noexcept {}
};

// Awaitable: suspend until the next frame's routine step.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept { handle.promise().requestedWait = -1.0; }
    void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(double seconds) {
    return WaitSeconds{seconds};
}
inline WaitFrame waitFrame() {
    return WaitFrame{};
}

}  // namespace platform
