#include "render/window.h"

#include <SDL.h>
#include "render/gl.h"

namespace render {

GameWindow::~GameWindow() {
    close();
}

bool GameWindow::open(const WindowOptions& options, std::string& error) {
    close();
    // Touch and mouse are told apart by the event layer; no events made up from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (options.requireDisplay && invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = std::string("no display found; SDL fell back to its ") + driver + " driver";
        close();
        return false;
    }
#ifdef __EMSCRIPTEN__
    // The swap hands the thread back to the browser by itself, on a timer; the
    // game's loop waits for the display's own frame instead (platform/web.h).
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    // WebGL2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
        error = SDL_GetError();
        close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = SDL_GetError();
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
#ifndef __EMSCRIPTEN__
    // (The browser gives WebGL2 or no context at all, and epoxy is not there.)
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available (got " + describeContext() + ")";
        close();
        return false;
    }
#endif
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return true;
}

void GameWindow::close() {
    if (context_ && lastFrame_) {
        glDeleteSync(static_cast<GLsync>(lastFrame_));
    }
    lastFrame_ = nullptr;
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }
}

void GameWindow::swap() {
    if (!window_) {
        return;
    }
    SDL_GL_SwapWindow(window_);
#ifndef __EMSCRIPTEN__
    // At most one frame in flight: with no display to pace it (the offscreen
    // driver) the software renderer queued frames without end, about 2 MB each.
    // (The browser paces its frames itself, and WebGL2 allows no waiting here.)
    if (lastFrame_) {
        constexpr GLuint64 kOneSecond = 1'000'000'000;
        glClientWaitSync(static_cast<GLsync>(lastFrame_), GL_SYNC_FLUSH_COMMANDS_BIT, kOneSecond);
        glDeleteSync(static_cast<GLsync>(lastFrame_));
    }
    lastFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
#endif
}

bool GameWindow::waitForLastFrame(double seconds) {
#ifdef __EMSCRIPTEN__
    (void)seconds;
    return false;
#else
    if (!lastFrame_ || seconds <= 0) {
        return false;
    }
    const auto timeout = static_cast<GLuint64>(seconds * 1e9);
    const GLenum result =
        glClientWaitSync(static_cast<GLsync>(lastFrame_), GL_SYNC_FLUSH_COMMANDS_BIT, timeout);
    return result == GL_ALREADY_SIGNALED || result == GL_CONDITION_SATISFIED;
#endif
}

platform::Vec2 GameWindow::windowSize() const {
    int width = 0, height = 0;
    if (window_) {
        SDL_GetWindowSize(window_, &width, &height);
    }
    return platform::Vec2(width, height);
}

platform::Vec2 GameWindow::drawableSize() const {
    int width = 0, height = 0;
    if (window_) {
        SDL_GL_GetDrawableSize(window_, &width, &height);
    }
    return platform::Vec2(width, height);
}

ScreenArea GameWindow::windowArea() const {
    const platform::Vec2 size = windowSize();
    return ScreenArea::fill(size.x, size.y);
}

std::string GameWindow::describeContext() const {
    if (!context_) {
        return "no context";
    }
    const auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    return text(GL_VERSION) + " on " + text(GL_RENDERER);
}

}  // namespace render
