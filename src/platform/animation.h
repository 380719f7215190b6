#pragma once
// Animation: a controller per figure with named states playing clips, bool
// parameters, transitions on bools and on a clip's end, cross-fades, and clips
// that may carry their figure along (root motion).
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/object.h"

namespace platform {

// Local rotations of named joints (descendants of the figure).
using Pose = std::map<std::string, Quat>;

struct Keyframe {
    float time = 0;
    Pose joints;
};

class AnimationClip {
  public:
    std::string name;
    float length = 1.0f;
    bool loop = true;
    std::vector<Keyframe> keys;  // in time order
    // Movement along the figure's own axes, units per second, while the clip plays
    // (a clip that does not loop stops moving at its end).
    Vec3 rootVelocity{0.0f};

    // Pose at `time` seconds into the clip (wrapped when looping, held at the end otherwise).
    Pose sample(float time) const;
    // The same as rotations of jointNames(), in that order, without building a map.
    void sampleInto(float time, std::vector<Quat>& rotations) const;
    // Every joint some key of the clip turns.
    const std::vector<std::string>& jointNames() const;
    // Builder shorthand: a key at `time` with joints given as Euler angles in degrees.
    AnimationClip& key(float time, std::initializer_list<std::pair<std::string, Vec3>> joints);

  private:
    // The keys as arrays over jointNames(), made on first use: a joint a key leaves
    // out keeps its value from the key before (or the first key that has it).
    void compile() const;
    mutable std::vector<std::string> jointNames_;
    mutable std::vector<std::vector<Quat>> keyRotations_;
    mutable std::size_t compiledKeys_ = static_cast<std::size_t>(-1);
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool onClipEnd = false;  // also waits for the source clip to have played through once
    float duration = 0.1f;   // cross-fade, as a fraction of the destination clip's length
};

class AnimatorController {
  public:
    AnimatorController& state(std::string name, std::shared_ptr<const AnimationClip> clip,
                              float speed = 1.0f);
    AnimatorController& transition(AnimatorTransition transition);
    AnimatorController& parameter(std::string name, bool initial = false);
    const AnimatorState* findState(const std::string& name) const;

    std::string defaultState;  // the first state added unless set
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::map<std::string, bool> parameters;
};

class Animator : public Component {
  public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // A disabled controller holds its figure's pose and stops moving it.
    bool enabled = true;
    bool applyRootMotion = true;

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // The same by a parameter's number (-1 for a name the controller does not declare),
    // for callers that ask every frame.
    int parameterIndex(std::string_view name) const;
    void setBool(int index, bool value);
    bool getBool(int index) const;
    // The state playing on the base layer; during a cross-fade, still the one being left.
    const std::string& currentStateName() const { return current_.name; }
    bool isInState(const std::string& name) const { return current_.name == name; }
    // The state being faded to, or empty.
    const std::string& nextStateName() const { return next_.name; }
    bool inTransition() const { return !next_.name.empty(); }
    // Time in the current state, in lengths of its clip.
    float normalizedTime() const;
    // Fades to `state` over `normalizedDuration` of its clip's length (0: at once).
    void crossFade(const std::string& state, float normalizedDuration);
    void play(const std::string& state) { crossFade(state, 0.0f); }

    // Advances by `seconds` of scaled time; the runtime calls it after the frame ticks.
    void update(float seconds);
    const AnimatorController& controller() const { return *controller_; }

    // Puts the figure's joints in the pose of the last update, if not done yet.
    // The pose is worked out only when something looks at a joint (a drawing, a
    // hand's position), so a figure nobody looks at costs no sampling; what is
    // seen is the same as if every update had posed it.
    void applyPose();
    ~Animator() override;

  private:
    friend class GameObject;
    struct Playing {
        std::string name;
        const AnimatorState* state = nullptr;
        int index = -1;  // in the controller's states, -1 for a name it lacks
        float time = 0;
    };
    struct Condition {
        int parameter;  // -1: not declared, looked up by name
        const AnimatorCondition* source;
    };
    struct Transition {
        int from;  // -1: any state, or a name the controller lacks
        int to;
        const AnimatorTransition* source;
        std::vector<Condition> conditions;
    };
    // A pose to put on the joints: what update() left, held until applied.
    struct Joints {
        std::vector<GameObject*> objects;  // in the clip's joint order
        std::uint64_t mask = 0;            // which of jointUniverse_ they are
        bool masked = true;                // false once the figure has over 64 joints
    };
    struct PoseSource {
        const AnimationClip* clip = nullptr;
        float time = 0;
        const Joints* joints = nullptr;
    };
    // Does posing `cover` turn every joint the others would (so they need not be applied first)?
    static bool covers(const PoseSource& cover, std::initializer_list<const PoseSource*> others);
    void enter(Playing& playing, const std::string& name);
    int stateIndex(const std::string& name) const;
    bool conditionHolds(const Condition& condition) const;
    const Joints& jointsOf(const AnimationClip& clip);
    void forgetJoint(GameObject& joint);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<std::string> parameterNames_;  // sorted, as the controller's map
    std::vector<char> parameterValues_;
    std::map<std::string, bool, std::less<>> extraParameters_;  // set but never declared
    std::vector<Transition> transitions_;
    // Which of transitions_ can leave a state, in their order: from any state, from
    // each state by number, and from states by a name the controller lacks.
    std::vector<const Transition*> fromAnyState_;
    std::vector<std::vector<const Transition*>> fromState_;
    std::vector<const Transition*> fromUnknownState_;
    Playing current_;
    Playing next_;
    // Grows whenever a bool or the states change; the transitions were last looked
    // at, and none was taken, at quietAt_ (awaitsClipEnd_: one held back only by its clip).
    std::uint64_t transitionInputs_ = 0;
    std::uint64_t quietAt_ = static_cast<std::uint64_t>(-1);
    bool awaitsClipEnd_ = false;
    float fadeElapsed_ = 0, fadeLength_ = 0;
    std::map<const AnimationClip*, Joints> joints_;
    std::vector<const Joints*> stateJoints_;  // by state number, once looked up
    std::vector<GameObject*> jointUniverse_;
    std::vector<Quat> sampled_;
    bool posePending_ = false;
    PoseSource poseCurrent_, poseNext_;
    float poseBlend_ = 0;
};

// Sets a flag of an animator a figure may not have (a missing one is left alone).
inline void setBool(Animator* animator, std::string_view name, bool value) {
    if (animator) {
        animator->setBool(name, value);
    }
}

}  // namespace platform
