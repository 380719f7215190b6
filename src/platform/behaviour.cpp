/*
 * Runs a behaviour's timed routines and keeps its links with instance slots true on both sides. A
 * routine runs to its first wait in startRoutine and onwards in resumeRoutines; both pass the wait
 * it asks for to scheduleAfterResume. Stopping only sets a flag, and the erasing waits until no
 * resume is under way, as the list may be in use further up the call.
 */
#include "platform/behaviour.h"

#include <algorithm>

#include "platform/runtime.h"

namespace platform {

Behaviour::~Behaviour() {
    if (awaitingStart_ || holdsRoutines_) {
        runtime().forgetBehaviour(*this);
    }
    // Slots pointing here are cleared so no class-wide instance dangles.
    for (InstanceSlotBase* slot : slots_) {
        // Set directly, as assign(nullptr) would erase from slots_ while this loop walks it.
        slot->target_ = nullptr;
    }
    slots_.clear();
    routines_.clear();
}

const Time& Behaviour::time() const {
    return runtime().time();
}

void Behaviour::onActivityChanged(bool active) {
    if (!active) {
        // Routines end with their object.
        stopAllRoutines();
        if (!resumingRoutines_) {
            discardStoppedRoutines();
        }
    }
}

void Behaviour::startRoutine(std::string name, Routine routine) {
    if (!routine.valid() || !gameObject().activeInHierarchy() || gameObject().destroyed()) {
        return;
    }
    // The routine runs now up to its first wait. Keep it in the list first, as a
    // routine may start another, and the list may grow meanwhile.
    routines_.push_back(RunningRoutine{std::move(name), std::move(routine)});
    if (!holdsRoutines_) {
        holdsRoutines_ = true;
        runtime().routineHolders_.push_back(this);
    }
    // An index, not a reference: a routine started inside resume() may reallocate the list.
    const std::size_t index = routines_.size() - 1;
    // When called from a routine that is itself being resumed, the flag must stay set, or the
    // outer loop's list would shrink under it.
    const bool wasResuming = resumingRoutines_;
    resumingRoutines_ = true;
    const double requested = routines_[index].routine.resume();
    resumingRoutines_ = wasResuming;
    scheduleAfterResume(routines_[index], requested);
    if (!resumingRoutines_) {
        discardStoppedRoutines();
    }
}

void Behaviour::scheduleAfterResume(RunningRoutine& running, double requestedWait) {
    if (running.routine.done()) {
        running.stopped = true;
        return;
    }
    // Negative means the next pass; otherwise seconds of game time, so 0.5 asked at 10.0 wakes at
    // 10.5.
    if (requestedWait < 0) {
        running.waitsForFrame = true;
    } else {
        running.waitsForFrame = false;
        running.wakeTime = runtime().time().frameTime() + requestedWait;
    }
}

void Behaviour::stopRoutine(std::string_view name) {
    for (RunningRoutine& running : routines_) {
        if (running.name == name) {
            running.stopped = true;
        }
    }
}

void Behaviour::stopAllRoutines() {
    for (RunningRoutine& running : routines_) {
        running.stopped = true;
    }
}

bool Behaviour::isRoutineRunning(std::string_view name) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const RunningRoutine& running) {
        return !running.stopped && running.name == name;
    });
}

void Behaviour::resumeRoutines(double now) {
    resumingRoutines_ = true;
    // Routines started while resuming wait for the next frame's turn.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        if (routines_[i].stopped) {
            continue;
        }
        // The small margin keeps rounding in the added times from costing a frame.
        if (!routines_[i].waitsForFrame && routines_[i].wakeTime > now + 1e-9) {
            continue;
        }
        const double requested = routines_[i].routine.resume();
        scheduleAfterResume(routines_[i], requested);
        if (!gameObject().activeInHierarchy()) {
            break;
        }
    }
    resumingRoutines_ = false;
    discardStoppedRoutines();
}

void Behaviour::discardStoppedRoutines() {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RunningRoutine& running) { return running.stopped; }),
                    routines_.end());
}

// Each filled slot stands once in its target's slots_, where ~Behaviour finds it, so it leaves the
// old list before it joins the new.
void InstanceSlotBase::assign(Behaviour* behaviour) {
    if (target_ == behaviour) {
        return;
    }
    if (target_) {
        auto& slots = target_->slots_;
        slots.erase(std::remove(slots.begin(), slots.end(), this), slots.end());
    }
    target_ = behaviour;
    if (target_) {
        target_->slots_.push_back(this);
    }
}

}  // namespace platform
