/*
 * Plays a figure's named states as clips and turns its joints to match. A controller built by
 * chained calls is compiled by each Animator into numbered parameters and transitions, after which
 * update picks transitions, advances clip time, moves the figure by root motion and leaves a
 * pending pose. That pose is sampled and put on the joints by applyPose, run later on demand, or
 * by the next update if the newer pose would not cover the same joints. Clips expand their sparse
 * keys into full arrays on first use, and both sides index joints by jointNames order.
 */
#include "platform/animation.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Also serves states with no clip: they count as one second long, so fades to them and
// normalizedTime still work. The floor of a millisecond keeps divisions by the length finite.
float clipLength(const AnimatorState* state) {
    return state && state->clip ? std::max(state->clip->length, 1e-3f) : 1.0f;
}

}  // namespace

// Staleness is judged by the number of keys alone, so adding a key rebuilds the arrays but editing
// an existing key's rotations after first use does not.
void AnimationClip::compile() const {
    if (compiledKeys_ == keys.size()) {
        return;
    }
    // Names are kept in order of first appearance across the keys. That order is the index into
    // each row of keyRotations_ and into an Animator's Joints::objects.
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
        // Fills the gaps forward. With four keys and a joint turned by keys 1 and 3, key 0 takes
        // key 1's value (found above), key 2 repeats key 1, and key 3 has its own.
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

// Finds the two keys around the time and blends each joint between their compiled rows. The
// caller's vector is resized to the joint count, and ends up empty for a clip with no keys.
void AnimationClip::sampleInto(float time, std::vector<Quat>& rotations) const {
    compile();
    rotations.resize(jointNames_.size());
    if (keys.empty()) {
        return;
    }
    const float span = std::max(length, 1e-3f);
    if (loop) {
        // fmod keeps the sign of its input, hence the correction below: with a length of 2, time 5
        // becomes 1, and -0.5 stays -0.5 until 2 is added, giving 1.5.
        time = std::fmod(time, span);
        if (time < 0) {
            time += span;
        }
    } else {
        time = std::clamp(time, 0.0f, span);
    }
    std::size_t from = 0, to = 0;
    float t = 0;
    // Up to the first key its pose holds unblended, in looping clips too, so a loop whose first
    // key is later than 0 rests on that key until its time comes.
    if (time <= keys.front().time || keys.size() == 1) {
        from = to = 0;
    } else {
        // Stops at the first key not earlier than the time. With keys at 0, 0.4 and 1.0 and time
        // 0.7, next ends at 2, so the blend runs from key 1 to key 2 with t = 0.3 / 0.6 = 0.5.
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
            // With the last key at 0.8 in a clip of length 1, time 0.9 gives t = 0.1 / 0.2 = 0.5,
            // halfway back to the first key, so the wrap shows no jump when the first key is at 0.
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

// The sampleInto call must come first: it compiles the clip, and jointNames_ is read directly
// afterwards.
Pose AnimationClip::sample(float time) const {
    std::vector<Quat> rotations;
    sampleInto(time, rotations);
    Pose pose;
    for (std::size_t j = 0; j < rotations.size(); ++j) {
        pose[jointNames_[j]] = rotations[j];
    }
    return pose;
}

// Keys may be added in any order, since each is inserted at its place in time. A joint listed
// twice in one call keeps the last angles given.
AnimationClip& AnimationClip::key(float time, std::initializer_list<std::pair<std::string, Vec3>> joints) {
    Keyframe keyframe{time, {}};
    for (const auto& [joint, degrees] : joints) {
        keyframe.joints[joint] = quatFromEuler(degrees);
    }
    // upper_bound puts a key after those with the same time, so equal times stay in the order they
    // were added.
    auto position = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& existing) { return t < existing.time; });
    keys.insert(position, std::move(keyframe));
    return *this;
}

AnimatorController& AnimatorController::state(std::string name, std::shared_ptr<const AnimationClip> clip,
                                              float speed) {
    // Copies the name before the push_back below moves it away.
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

// The first state with the name wins, as in stateIndex, so both agree on duplicates. The pointer
// is into the states vector and does not outlast the adding of another state.
const AnimatorState* AnimatorController::findState(const std::string& name) const {
    for (const AnimatorState& state : states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

// Takes numbers and pointers from the controller once, so its states, transitions and parameters
// must be complete by now. The shared pointer keeps what they point at alive.
Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    for (const auto& [name, initial] : controller_->parameters) {
        parameterNames_.push_back(name);
        parameterValues_.push_back(initial ? 1 : 0);
    }
    // Transitions by number, so a frame compares no names.
    for (const AnimatorTransition& transition : controller_->transitions) {
        // The number -1 stands both for "from any state" and for a name the controller lacks; the
        // source's from string tells them apart when the lists are made below.
        Transition compiled{transition.from.empty() ? -1 : stateIndex(transition.from),
                            stateIndex(transition.to),
                            &transition,
                            {}};
        for (const AnimatorCondition& condition : transition.conditions) {
            compiled.conditions.push_back(Condition{parameterIndex(condition.parameter), &condition});
        }
        transitions_.push_back(std::move(compiled));
    }
    fromState_.resize(controller_->states.size());
    stateJoints_.assign(controller_->states.size(), nullptr);
    // A second loop, because these lists hold pointers into transitions_, which would dangle if
    // the vector were still growing.
    for (const Transition& transition : transitions_) {
        if (transition.source->from.empty()) {
            fromAnyState_.push_back(&transition);
        } else if (transition.from >= 0) {
            fromState_[static_cast<std::size_t>(transition.from)].push_back(&transition);
        } else {
            fromUnknownState_.push_back(&transition);
        }
    }
    enter(current_, controller_->defaultState);
}

// Releases the joints that still name this animator as the source of their pose. One that another
// animator has claimed since keeps its newer source.
Animator::~Animator() {
    for (auto& [clip, joints] : joints_) {
        for (GameObject* joint : joints.objects) {
            if (joint && joint->poseSource_ == this) {
                joint->poseSource_ = nullptr;
            }
        }
    }
}

// Empties the joint's slots instead of erasing them, so the remaining entries still line up with
// the clip's joint order; applyPose skips the nulls.
void Animator::forgetJoint(GameObject& joint) {
    for (auto& [clip, joints] : joints_) {
        std::replace(joints.objects.begin(), joints.objects.end(), &joint, static_cast<GameObject*>(nullptr));
    }
    // Its bit stays taken, so the masks already made keep their meaning.
    std::replace(jointUniverse_.begin(), jointUniverse_.end(), &joint, static_cast<GameObject*>(nullptr));
    joint.poseSource_ = nullptr;
}

int Animator::stateIndex(const std::string& name) const {
    const auto& states = controller_->states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Animator::parameterIndex(std::string_view name) const {
    // A figure has a handful of parameters and its behaviours set them by name many
    // times a step: a straight look, lengths first, beats a search of strings.
    for (std::size_t i = 0; i < parameterNames_.size(); ++i) {
        const std::string& candidate = parameterNames_[i];
        if (candidate.size() == name.size() &&
            std::char_traits<char>::compare(candidate.data(), name.data(), name.size()) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// An index out of range, such as the -1 parameterIndex gives for an unknown name, is ignored.
void Animator::setBool(int index, bool value) {
    if (index >= 0 && index < static_cast<int>(parameterValues_.size())) {
        char& stored = parameterValues_[static_cast<std::size_t>(index)];
        // Counts real changes alone, so a behaviour that sets the same value every frame does not
        // force update to go through the transitions again.
        if (stored != (value ? 1 : 0)) {
            stored = value ? 1 : 0;
            ++transitionInputs_;
        }
    }
}

bool Animator::getBool(int index) const {
    return index >= 0 && index < static_cast<int>(parameterValues_.size()) &&
           parameterValues_[static_cast<std::size_t>(index)] != 0;
}

// A name the controller does not declare is stored on the side instead of dropped, so getBool and
// transition conditions can still read it.
void Animator::setBool(std::string_view name, bool value) {
    const int index = parameterIndex(name);
    if (index >= 0) {
        setBool(index, value);
    } else if (auto found = extraParameters_.find(name); found != extraParameters_.end()) {
        if (found->second != value) {
            found->second = value;
            ++transitionInputs_;
        }
    } else {
        extraParameters_.emplace(std::string(name), value);
        ++transitionInputs_;
    }
}

bool Animator::getBool(std::string_view name) const {
    const int index = parameterIndex(name);
    if (index >= 0) {
        return getBool(index);
    }
    auto found = extraParameters_.find(name);
    return found != extraParameters_.end() && found->second;
}

// An undeclared parameter nobody has set reads as false, so a condition that wants false holds for
// it.
bool Animator::conditionHolds(const Condition& condition) const {
    const bool value =
        condition.parameter >= 0 ? getBool(condition.parameter) : getBool(condition.source->parameter);
    return value == condition.source->value;
}

// Clip time is not wrapped for loops, so this goes on past 1: a looping clip of 2 seconds that has
// played for 5 gives 2.5.
float Animator::normalizedTime() const {
    return current_.time / clipLength(current_.state);
}

// Starts the state from time zero. A name the controller lacks is kept with index -1 and no state,
// which then plays at speed 1 with no pose.
void Animator::enter(Playing& playing, const std::string& name) {
    ++transitionInputs_;
    playing.name = name;
    playing.index = stateIndex(name);
    playing.state =
        playing.index >= 0 ? &controller_->states[static_cast<std::size_t>(playing.index)] : nullptr;
    playing.time = 0;
}

// Unknown states are ignored. A zero duration replaces current_ at once and drops any fade,
// restarting the state even if it is the one playing; otherwise current_ plays on while next_
// fades in.
void Animator::crossFade(const std::string& state, float normalizedDuration) {
    if (!controller_->findState(state)) {
        return;
    }
    if (normalizedDuration <= 0) {
        enter(current_, state);
        next_ = Playing{};
        fadeElapsed_ = fadeLength_ = 0;
        ++transitionInputs_;
        return;
    }
    // Asked again for the fade already under way: let it go on.
    if (next_.name == state) {
        return;
    }
    // During a fade to another state this replaces the target: current_ stays the state being left
    // and the blend starts again from zero.
    enter(next_, state);
    fadeElapsed_ = 0;
    // A fraction of 0.1 into a clip of 2 seconds makes a fade of 0.2 seconds. The state's speed
    // does not shorten it, as fadeElapsed_ counts plain seconds.
    fadeLength_ = normalizedDuration * clipLength(next_.state);
}

// The order matters: transitions first, then time, root motion over the time just played, the end
// of a fade, and last the pose to leave for applyPose. While disabled or inactive nothing
// advances, clip time included.
void Animator::update(float seconds) {
    if (!enabled || !gameObject().activeInHierarchy()) {
        return;
    }
    // Same name, known or not (a state the controller lacks keeps its name).
    const auto is = [](int index, const std::string& name, const Playing& playing) {
        return index >= 0 ? index == playing.index : name == playing.name;
    };
    // Transitions from any state come first and may cut into a fade; a state's
    // own transitions wait for a fade to end. They depend on the bools and the
    // states alone, bar those that wait for a clip's end: with none of those
    // waiting and nothing changed since a look that found none to take, there is
    // none now either.
    const bool look = transitionInputs_ != quietAt_ || awaitsClipEnd_;
    bool waitsForClipEnd = false;
    bool anySwitched = false;
    for (int pass = 0; look && pass < 2; ++pass) {
        const bool anyState = pass == 0;
        if (!anyState && !next_.name.empty()) {
            break;
        }
        bool switched = false;
        const std::vector<const Transition*>& candidates =
            anyState              ? fromAnyState_
            : current_.index >= 0 ? fromState_[static_cast<std::size_t>(current_.index)]
                                  : fromUnknownState_;
        for (const Transition* candidate : candidates) {
            const Transition& transition = *candidate;
            const AnimatorTransition& source = *transition.source;
            // Matters for fromUnknownState_, which mixes transitions from different unknown names:
            // those are matched to the current state by name here. The other two lists are already
            // sorted by source.
            if (source.from.empty() != anyState ||
                (!anyState && !is(transition.from, source.from, current_))) {
                continue;
            }
            // Skips a target that is already playing or being faded to; without this a transition
            // from any state would restart its own state for as long as its conditions held.
            if (is(transition.to, source.to, current_) ||
                (!next_.name.empty() && is(transition.to, source.to, next_)) ||
                (next_.name.empty() && source.to.empty())) {
                continue;
            }
            const bool conditionsHold =
                std::all_of(transition.conditions.begin(), transition.conditions.end(),
                            [&](const Condition& condition) { return conditionHolds(condition); });
            if (!conditionsHold) {
                continue;
            }
            // Tested after the conditions, so a transition is noted as waiting when the clip's end
            // is the one thing it lacks. The end is in clip time: a clip of 1 second at speed 2
            // gets there in half a second.
            if (source.onClipEnd && normalizedTime() < 1.0f) {
                waitsForClipEnd = true;
                continue;
            }
            crossFade(source.to, source.duration);
            switched = true;
            break;
        }
        if (switched) {
            anySwitched = true;
            break;
        }
    }
    if (look && !anySwitched) {
        // Recorded after a look that took nothing. Later updates skip the search until the counter
        // moves on, or look each time while a transition waits for its clip to end.
        quietAt_ = transitionInputs_;
        awaitsClipEnd_ = waitsForClipEnd;
    }

    const auto speedOf = [](const Playing& playing) { return playing.state ? playing.state->speed : 1.0f; };
    // Read after the transitions, so a state entered in this update counts its movement from zero.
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
                // Cuts both ends to the clip's length. For a clip of length 1 going from 0.9 to
                // 1.1, the movement covers 0.1 seconds, and none after that.
                played = std::max(0.0f, std::min(playing.time, clip.length) - std::min(before, clip.length));
            }
            return clip.rootVelocity * played;
        };
        Vec3 movement = travelled(current_, previousCurrent);
        if (!next_.name.empty()) {
            // Uses the fade time already advanced above, so movement and pose share the same
            // weight in a frame.
            const float t = fadeLength_ > 0 ? std::clamp(fadeElapsed_ / fadeLength_, 0.0f, 1.0f) : 1.0f;
            movement = glm::mix(movement, travelled(next_, previousNext), t);
        }
        if (movement != Vec3(0.0f)) {
            gameObject().transform().translate(movement, Space::Self);
        }
    }

    if (!next_.name.empty() && fadeElapsed_ >= fadeLength_) {
        // The new state keeps the time it played during the fade, so its clip runs on without a
        // jump.
        current_ = next_;
        next_ = Playing{};
        ++transitionInputs_;
        fadeElapsed_ = fadeLength_ = 0;
    }

    // The pose of this moment: the current clip's, then the fade towards the next
    // one's on top. Kept until something looks at a joint.
    PoseSource current;
    PoseSource next;
    // Called for states with a clip, so the index is valid here. The remembered pointers stay good
    // because joints_ is a std::map, whose entries do not move, and jointsOf refreshes an entry in
    // place.
    const auto jointsFor = [&](const Playing& playing) -> const Joints& {
        const Joints*& known = stateJoints_[static_cast<std::size_t>(playing.index)];
        // A clip's joints are looked up again if it gained keys since (as jointsOf does).
        if (!known || known->objects.size() != playing.state->clip->jointNames().size()) {
            known = &jointsOf(*playing.state->clip);
        }
        return *known;
    };
    if (current_.state && current_.state->clip) {
        const AnimationClip& clip = *current_.state->clip;
        current = PoseSource{&clip, current_.time, &jointsFor(current_)};
    }
    if (!next_.name.empty() && next_.state && next_.state->clip) {
        const AnimationClip& clip = *next_.state->clip;
        next = PoseSource{&clip, next_.time, &jointsFor(next_)};
    }
    // A joint the new pose leaves alone (or fades from) keeps the last pose's turn.
    if (posePending_ && !covers(current, {&poseCurrent_, &poseNext_, &next})) {
        // Puts the earlier pose on the joints before it is replaced. The new fade target counts as
        // well: a joint it turns but the current clip does not is blended from the rotation it has
        // now, which must be up to date.
        applyPose();
    }
    poseCurrent_ = current;
    poseNext_ = next;
    poseBlend_ = fadeLength_ > 0 ? std::clamp(fadeElapsed_ / fadeLength_, 0.0f, 1.0f) : 1.0f;
    posePending_ = poseCurrent_.clip || poseNext_.clip;
}

// A bit set in another mask but not in the cover's means a joint would be missed: cover 011 and
// other 110 leave 100, so the answer is false. Figures past 64 joints also get false, which costs
// an extra applyPose but loses no turn.
bool Animator::covers(const PoseSource& cover, std::initializer_list<const PoseSource*> others) {
    for (const PoseSource* other : others) {
        if (!other->clip) {
            continue;
        }
        if (!cover.clip || !cover.joints->masked || !other->joints->masked ||
            (other->joints->mask & ~cover.joints->mask) != 0) {
            return false;
        }
    }
    return true;
}

void Animator::applyPose() {
    if (!posePending_) {
        return;
    }
    // Cleared before the joints are touched, so a call that comes back here meanwhile returns at
    // once and cannot overwrite sampled_.
    posePending_ = false;
    if (poseCurrent_.clip) {
        poseCurrent_.clip->sampleInto(poseCurrent_.time, sampled_);
        const std::vector<GameObject*>& objects = poseCurrent_.joints->objects;
        for (std::size_t j = 0; j < objects.size(); ++j) {
            if (objects[j]) {
                objects[j]->transform().setLocalRotation(sampled_[j]);
            }
        }
    }
    if (poseNext_.clip) {
        poseNext_.clip->sampleInto(poseNext_.time, sampled_);
        const std::vector<GameObject*>& objects = poseNext_.joints->objects;
        for (std::size_t j = 0; j < objects.size(); ++j) {
            if (objects[j]) {
                Transform& transform = objects[j]->transform();
                // Blends from the rotation the loop above has just set, so the current clip must
                // go first. At a blend of 0.25 the joint ends a quarter of the way to the next
                // clip's rotation.
                transform.setLocalRotation(glm::slerp(transform.localRotation(), sampled_[j], poseBlend_));
            }
        }
    }
}

// Looks the clip's joints up by name once and keeps the result until the clip's number of joints
// changes, claiming each joint found for this animator.
const Animator::Joints& Animator::jointsOf(const AnimationClip& clip) {
    auto found = joints_.find(&clip);
    if (found != joints_.end() && found->second.objects.size() == clip.jointNames().size()) {
        return found->second;
    }
    Joints joints;
    for (const std::string& name : clip.jointNames()) {
        GameObject* joint = gameObject().transform().findDescendant(name);
        if (joint) {
            // Its pose comes from here from now on, after any other animator's last one.
            if (joint->poseSource_ && joint->poseSource_ != this) {
                // The other animator's pending pose goes on first, so joints this clip leaves
                // alone, or fades from, start where that animator had put them.
                joint->poseSource_->applyPose();
            }
            joint->poseSource_ = this;
            auto known = std::find(jointUniverse_.begin(), jointUniverse_.end(), joint);
            if (known == jointUniverse_.end()) {
                jointUniverse_.push_back(joint);
                known = jointUniverse_.end() - 1;
            }
            const auto bit = static_cast<std::size_t>(known - jointUniverse_.begin());
            // A joint's bit is its place in jointUniverse_, shared by all clips of the figure so
            // that masks can be compared: the third joint found has bit 2, mask value 4.
            if (bit < 64) {
                joints.mask |= std::uint64_t{1} << bit;
            } else {
                joints.masked = false;
            }
        }
        // A name with no matching descendant is stored as null to keep the order. It is not
        // searched for again while the clip's joint count stays the same, so joints should exist
        // before the clip first plays.
        joints.objects.push_back(joint);
    }
    return joints_[&clip] = std::move(joints);
}

}  // namespace platform
