#pragma once
// Scene objects: a name, a tag, an active flag, a transform in a parent/child
// hierarchy and components looked up by class.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace platform {

class GameObject;
class Runtime;

// Counts changes to parent links and to the set of components of any object, so
// that what is worked out from them (the body a collider rides on) is looked up
// again only after one.
inline std::uint64_t hierarchyGenerationCount = 1;
inline std::uint64_t hierarchyGeneration() {
    return hierarchyGenerationCount;
}
inline void noteHierarchyChanged() {
    ++hierarchyGenerationCount;
}

// Anything attached to a scene object. Owned by its object.
class Component {
  public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Runtime& runtime() const;

  protected:
    friend class GameObject;
    friend class Runtime;
    // Called once the component belongs to its object.
    virtual void onAttached() {}
    // Called when the object's effective activity changes (it or an ancestor was
    // switched), and with false just before the component is destroyed.
    virtual void onActivityChanged(bool /*active*/) {}

  private:
    GameObject* owner_ = nullptr;
};

enum class Space { Self, World };

// Position, rotation and scale relative to the parent, with world-space views.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 position) {
        localPosition_ = position;
        ++changes_;
    }
    Quat localRotation() const {
        settlePose();
        return localRotation_;
    }
    void setLocalRotation(Quat rotation) {
        settlePose();
        localRotation_ = glm::normalize(rotation);
        ++changes_;
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale) {
        localScale_ = scale;
        ++changes_;
    }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation()); }
    void setLocalEulerAngles(Vec3 degrees) {
        settlePose();
        localRotation_ = quatFromEuler(degrees);
        ++changes_;
    }
    // Grows whenever this object's or an ancestor's placement may have changed, so
    // a reader that saw the same count before knows the world placement is the same.
    std::uint64_t placementChanges() const;

    Vec3 position() const;
    void setPosition(Vec3 position);
    Quat rotation() const;
    void setRotation(Quat rotation);
    // World Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
    // World scale, ignoring rotation shear (the game only scales uniformly).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

    // Turns the object so that +z points at `target`.
    void lookAt(Vec3 target);
    // Moves by `delta`, along the object's own axes (Space::Self) or the world's.
    void translate(Vec3 delta, Space space = Space::Self);
    // Turns by Euler angles in degrees about the object's own axes or the world's.
    void rotate(Vec3 degrees, Space space = Space::Self);

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents; keeps the world placement when `keepWorld` is set.
    void setParent(GameObject* parent, bool keepWorld = true);
    // Child (direct) by name, or nullptr.
    GameObject* findChild(std::string_view name) const;
    // Descendant at any depth by name, or nullptr.
    GameObject* findDescendant(std::string_view name) const;

    glm::mat4 localToWorldMatrix() const;

  private:
    friend class Runtime;
    friend class Animator;
    // A joint an animator has yet to pose gets its pose before anyone reads or turns it.
    void settlePose() const;
    GameObject& owner_;
    std::uint64_t changes_ = 0;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    // The last direction lookAt() turned along and the turn it gave: a figure that
    // faces the same way step after step costs no trigonometry.
    Vec3 lookedAlong_{0.0f};
    Quat lookedTurn_{1, 0, 0, 0};
};

class GameObject {
  public:
    GameObject(Runtime& runtime, std::string name, std::uint64_t serial);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and through all its ancestors (kept up to date as flags change).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Marked for removal at the end of the frame.
    bool destroyed() const { return destroyed_; }
    // Creation order: hooks and events run in it.
    std::uint64_t serial() const { return serial_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Runtime& runtime() const { return runtime_; }

    template <class T, class... Arguments>
    T& addComponent(Arguments&&... arguments) {
        auto component = std::make_unique<T>(std::forward<Arguments>(arguments)...);
        T& reference = *component;
        attach(std::move(component));
        return reference;
    }

    template <class T>
    T* getComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> matches;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                matches.push_back(match);
            }
        }
        return matches;
    }

    // This object's component or the first found in its descendants, depth first.
    template <class T>
    T* getComponentInChildren() const {
        if (T* own = getComponent<T>()) {
            return own;
        }
        for (GameObject* child : transform_.children()) {
            if (T* found = child->getComponentInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // Nearest component of class T on this object or an ancestor.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* object = this; object; object = object->transform_.parent()) {
            if (T* found = object->getComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The behaviours among them, in order (the runtime calls their hooks).
    const std::vector<class Behaviour*>& behaviours() const { return behaviours_; }

  private:
    friend class Runtime;
    friend class Transform;
    friend class Animator;
    void attach(std::unique_ptr<Component> component);
    void applyPendingPose();
    // Works out the activity again after this object's flag or parent changed,
    // telling components and children whose activity changed.
    void refreshActivity();
    bool computeActivity() const;

    Runtime& runtime_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::uint64_t serial_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool survivesLoads_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<class Behaviour*> behaviours_;
    std::vector<class Animator*> animators_;
    std::vector<class Widget*> widgets_;    // its widgets, in order: pointer tests look only here
    class Animator* poseSource_ = nullptr;  // the animator that turns this object as a joint
};

// Shows or hides an object a scene may not have built (a missing one is left alone).
inline void show(GameObject* object, bool shown) {
    if (object) {
        object->setActive(shown);
    }
}

inline void Transform::settlePose() const {
    if (owner_.poseSource_) {
        owner_.applyPendingPose();
    }
}

}  // namespace platform
