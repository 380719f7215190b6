#include "platform/animation.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float clipLength(const AnimatorState* state) {
    return state && state->clip ? std::max(state->clip->length, 1e-3f) : 1.0f;
}


}  // namespace

void AnimationClip::compile() const {
    if (compiledKeys_ == keys.size()) {
        return;
    }
    jointNames_.clear();
    for (const Keyframe& keyframe : keys) {
        for (const auto& entry : keyframe.joints) {
            if (std::find(jointNames_.begin(), jointNames_.end(), entry.first) == jointNames_.end()) {
                jointNames_.push_back(entry.first);
            }
        }
    }
    keyRotations_.assign(keys.size(), std::vector<Quat>(jointNames_.size(), Quat(1, 0, 0, 0)));
    for (std::size_t j = 0; j < jointNames_.size(); ++j) {
        // Before the first key that turns the joint, that key's value holds.
        Quat held(1, 0, 0, 0);
        for (const Keyframe& keyframe : keys) {
            auto found = keyframe.joints.find(jointNames_[j]);
            if (found != keyframe.joints.end()) {
                held = found->second;
                break;
            }
        }
        for (std::size_t k = 0; k < keys.size(); ++k) {
            auto found = keys[k].joints.find(jointNames_[j]);
            if (found != keys[k].joints.end()) {
                held = found->second;
            }
            keyRotations_[k][j] = held;
        }
    }
    compiledKeys_ = keys.size();
}

const std::vector<std::string>& AnimationClip::jointNames() const {
    compile();
    return jointNames_;
}

void AnimationClip::sampleInto(float time, std::vector<Quat>& rotations) const {
    compile();
    rotations.resize(jointNames_.size());
    if (keys.empty()) {
        return;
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
    std::size_t from = 0, to = 0;
    float t = 0;
    if (time <= keys.front().time || keys.size() == 1) {
        from = to = 0;
    } else {
        std::size_t next = 1;
        while (next < keys.size() && time > keys[next].time) {
            ++next;
        }
        if (next < keys.size()) {
            from = next - 1;
            to = next;
            const float gap = keys[to].time - keys[from].time;
            t = gap > 0 ? (time - keys[from].time) / gap : 1.0f;
        } else if (loop) {
            // Between the last key and the clip's end, blend back to the first key.
            from = keys.size() - 1;
            to = 0;
            const float remaining = span - keys[from].time;
            t = remaining > 0 ? (time - keys[from].time) / remaining : 1.0f;
        } else {
            from = to = keys.size() - 1;
        }
    }
    const std::vector<Quat>& a = keyRotations_[from];
    const std::vector<Quat>& b = keyRotations_[to];
    for (std::size_t j = 0; j < rotations.size(); ++j) {
        rotations[j] = from == to ? a[j] : glm::slerp(a[j], b[j], t);
    }
}

Pose AnimationClip::sample(float time) const {
    std::vector<Quat> rotations;
    sampleInto(time, rotations);
    Pose pose;
    for (std::size_t j = 0; j < rotations.size(); ++j) {
        pose[jointNames_[j]] = rotations[j];
    }
    return pose;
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

    // The current clip's pose, then the fade towards the next one's on top.
    if (current_.state && current_.state->clip) {
        const AnimationClip& clip = *current_.state->clip;
        clip.sampleInto(current_.time, sampled_);
        const std::vector<GameObject*>& objects = jointsOf(clip);
        for (std::size_t j = 0; j < objects.size(); ++j) {
            if (objects[j]) {
                objects[j]->transform().setLocalRotation(sampled_[j]);
            }
        }
    }
    if (!next_.name.empty() && next_.state && next_.state->clip) {
        const float t = fadeLength_ > 0 ? std::clamp(fadeElapsed_ / fadeLength_, 0.0f, 1.0f) : 1.0f;
        const AnimationClip& clip = *next_.state->clip;
        clip.sampleInto(next_.time, sampled_);
        const std::vector<GameObject*>& objects = jointsOf(clip);
        for (std::size_t j = 0; j < objects.size(); ++j) {
            if (objects[j]) {
                Transform& transform = objects[j]->transform();
                transform.setLocalRotation(glm::slerp(transform.localRotation(), sampled_[j], t));
            }
        }
    }
}

const std::vector<GameObject*>& Animator::jointsOf(const AnimationClip& clip) {
    auto found = joints_.find(&clip);
    if (found != joints_.end() && found->second.size() == clip.jointNames().size()) {
        return found->second;
    }
    std::vector<GameObject*> objects;
    for (const std::string& name : clip.jointNames()) {
        objects.push_back(gameObject().transform().findDescendant(name));
    }
    return joints_[&clip] = std::move(objects);
}

}  // namespace platform
