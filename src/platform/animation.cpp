#include "platform/animation.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float clipLength(const AnimatorState* state) {
    return state && state->clip ? std::max(state->clip->length, 1e-3f) : 1.0f;
}

Pose blend(const Pose& from, const Pose& to, float t) {
    Pose result = from;
    for (const auto& [joint, rotation] : to) {
        auto found = result.find(joint);
        result[joint] = found == result.end() ? rotation : glm::slerp(found->second, rotation, t);
    }
    return result;
}

}  // namespace

Pose AnimationClip::sample(float time) const {
    if (keys.empty()) {
        return {};
    }
    const float span = std::max(length, 1e-3f);
    if (loop) {
        time = std::fmod(time, span);
        if (time < 0) {
            time += span;
        }
    } else {
        time = std::clamp(time, 0.0f, span);
    }
    if (time <= keys.front().time || keys.size() == 1) {
        return keys.front().joints;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            const float t = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1.0f;
            return blend(a.joints, b.joints, t);
        }
    }
    if (loop) {
        // Between the last key and the clip's end, blend back to the first key.
        const Keyframe& a = keys.back();
        const float remaining = span - a.time;
        const float t = remaining > 0 ? (time - a.time) / remaining : 1.0f;
        return blend(a.joints, keys.front().joints, t);
    }
    return keys.back().joints;
}

AnimationClip& AnimationClip::key(float time, std::initializer_list<std::pair<std::string, Vec3>> joints) {
    Keyframe keyframe{time, {}};
    for (const auto& [joint, degrees] : joints) {
        keyframe.joints[joint] = quatFromEuler(degrees);
    }
    auto position = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& existing) { return t < existing.time; });
    keys.insert(position, std::move(keyframe));
    return *this;
}

AnimatorController& AnimatorController::state(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    if (defaultState.empty()) {
        defaultState = name;
    }
    states.push_back(AnimatorState{std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorController& AnimatorController::transition(AnimatorTransition transition) {
    transitions.push_back(std::move(transition));
    return *this;
}

AnimatorController& AnimatorController::parameter(std::string name, bool initial) {
    parameters[std::move(name)] = initial;
    return *this;
}

const AnimatorState* AnimatorController::findState(const std::string& name) const {
    for (const AnimatorState& state : states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)), parameters_(controller_->parameters) {
    enter(current_, controller_->defaultState);
}

void Animator::setBool(const std::string& name, bool value) { parameters_[name] = value; }

bool Animator::getBool(const std::string& name) const {
    auto found = parameters_.find(name);
    return found != parameters_.end() && found->second;
}

float Animator::normalizedTime() const { return current_.time / clipLength(current_.state); }

void Animator::enter(Playing& playing, const std::string& name) {
    playing.name = name;
    playing.state = controller_->findState(name);
    playing.time = 0;
}

void Animator::crossFade(const std::string& state, float normalizedDuration) {
    if (!controller_->findState(state)) {
        return;
    }
    if (normalizedDuration <= 0) {
        enter(current_, state);
        next_ = Playing{};
        fadeElapsed_ = fadeLength_ = 0;
        return;
    }
    // Asked again for the fade already under way: let it go on.
    if (next_.name == state) {
        return;
    }
    enter(next_, state);
    fadeElapsed_ = 0;
    fadeLength_ = normalizedDuration * clipLength(next_.state);
}

void Animator::update(float seconds) {
    if (!enabled || !gameObject().activeInHierarchy()) {
        return;
    }
    // Transitions from any state come first and may cut into a fade; a state's
    // own transitions wait for a fade to end.
    for (int pass = 0; pass < 2; ++pass) {
        const bool anyState = pass == 0;
        if (!anyState && !next_.name.empty()) {
            break;
        }
        bool switched = false;
        for (const AnimatorTransition& transition : controller_->transitions) {
            if (transition.from.empty() != anyState || (!anyState && transition.from != current_.name)) {
                continue;
            }
            if (transition.to == current_.name || transition.to == next_.name) {
                continue;
            }
            const bool conditionsHold =
                std::all_of(transition.conditions.begin(), transition.conditions.end(),
                            [&](const AnimatorCondition& condition) { return getBool(condition.parameter) == condition.value; });
            if (!conditionsHold || (transition.onClipEnd && normalizedTime() < 1.0f)) {
                continue;
            }
            crossFade(transition.to, transition.duration);
            switched = true;
            break;
        }
        if (switched) {
            break;
        }
    }

    const auto speedOf = [](const Playing& playing) { return playing.state ? playing.state->speed : 1.0f; };
    const float previousCurrent = current_.time;
    const float previousNext = next_.time;
    current_.time += seconds * speedOf(current_);
    if (!next_.name.empty()) {
        next_.time += seconds * speedOf(next_);
        fadeElapsed_ += seconds;
    }

    // Root motion: the clip's movement for the part of it that played this frame.
    if (applyRootMotion) {
        const auto travelled = [](const Playing& playing, float before) {
            if (!playing.state || !playing.state->clip) {
                return Vec3(0.0f);
            }
            const AnimationClip& clip = *playing.state->clip;
            float played = playing.time - before;
            if (!clip.loop) {
                played = std::max(0.0f, std::min(playing.time, clip.length) - std::min(before, clip.length));
            }
            return clip.rootVelocity * played;
        };
        Vec3 movement = travelled(current_, previousCurrent);
        if (!next_.name.empty()) {
            const float t = fadeLength_ > 0 ? std::clamp(fadeElapsed_ / fadeLength_, 0.0f, 1.0f) : 1.0f;
            movement = glm::mix(movement, travelled(next_, previousNext), t);
        }
        if (movement != Vec3(0.0f)) {
            gameObject().transform().translate(movement, Space::Self);
        }
    }

    if (!next_.name.empty() && fadeElapsed_ >= fadeLength_) {
        current_ = next_;
        next_ = Playing{};
        fadeElapsed_ = fadeLength_ = 0;
    }

    Pose pose = current_.state && current_.state->clip ? current_.state->clip->sample(current_.time) : Pose{};
    if (!next_.name.empty() && next_.state && next_.state->clip) {
        const float t = fadeLength_ > 0 ? std::clamp(fadeElapsed_ / fadeLength_, 0.0f, 1.0f) : 1.0f;
        pose = blend(pose, next_.state->clip->sample(next_.time), t);
    }
    applyPose(pose);
}

GameObject* Animator::joint(const std::string& name) {
    auto found = joints_.find(name);
    if (found != joints_.end()) {
        return found->second;
    }
    GameObject* object = gameObject().transform().findDescendant(name);
    joints_[name] = object;
    return object;
}

void Animator::applyPose(const Pose& pose) {
    for (const auto& [name, rotation] : pose) {
        if (GameObject* object = joint(name)) {
            object->transform().setLocalRotation(rotation);
        }
    }
}

}  // namespace platform
