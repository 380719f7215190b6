/*
 * Implements the object tree: placement through chained transforms, active state passed down from
 * parents, and the attaching and teardown of components. World values are not stored but worked
 * out by walking up the parents, while the active state is cached in each object and must be
 * refreshed from the top down. A joint's pose may be waiting to be applied, so code that uses the
 * local rotation calls settlePose first. Changes to names, tags, activity and components are
 * reported to the Runtime.
 */
#include "platform/object.h"

#include <algorithm>

#include "platform/animation.h"
#include "platform/behaviour.h"
#include "platform/runtime.h"
#include "platform/widgets.h"

namespace platform {

Runtime& Component::runtime() const {
    return owner_->runtime();
}

// ---------------------------------------------------------------------------
// Transform

Vec3 Transform::position() const {
    return parent_ ? parent_->transform().transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 position) {
    localPosition_ = parent_ ? parent_->transform().inverseTransformPoint(position) : position;
    ++changes_;
}

// Sums the change counters from this object up to the root, so a moved ancestor shows here too:
// with 3 of its own and 2 from its parent the total is 5, and turning the parent makes it 6.
std::uint64_t Transform::placementChanges() const {
    std::uint64_t total = 0;
    for (const Transform* transform = this; transform;
         transform = transform->parent_ ? &transform->parent_->transform() : nullptr) {
        transform->settlePose();  // a joint's pose yet to be put on counts as put on
        total += transform->changes_;
    }
    return total;
}

Quat Transform::rotation() const {
    settlePose();
    return parent_ ? parent_->transform().rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat rotation) {
    settlePose();
    rotation = glm::normalize(rotation);
    // World rotation is parent times local, so the local part is the parent's inverse times the
    // world rotation. Normalizing keeps rounding errors from building up.
    localRotation_ =
        parent_ ? glm::normalize(glm::inverse(parent_->transform().rotation()) * rotation) : rotation;
    ++changes_;
}

Vec3 Transform::lossyScale() const {
    // Multiplies scales axis by axis and ignores rotation, so it is only approximate below a
    // rotated parent with uneven scale.
    return parent_ ? parent_->transform().lossyScale() * localScale_ : localScale_;
}

void Transform::lookAt(Vec3 target) {
    const Vec3 direction = target - position();
    if (glm::length(direction) > 1e-6f) {
        // The last direction and its turn are kept, so looking the same way again skips the
        // trigonometry. A target at the object's own position leaves the rotation alone.
        if (direction != lookedAlong_) {
            lookedAlong_ = direction;
            lookedTurn_ = lookRotation(direction);
        }
        setRotation(lookedTurn_);
    }
}

void Transform::translate(Vec3 delta, Space space) {
    if (space == Space::Self) {
        // Only rotation is applied, not scale, so the distance moved stays in the units of the
        // position.
        delta = rotation() * delta;
    }
    setPosition(position() + delta);
}

void Transform::rotate(Vec3 degrees, Space space) {
    const Quat turn = quatFromEuler(degrees);
    settlePose();
    if (space == Space::Self) {
        // A turn multiplied on the right is about the object's own axes; on the left, as below, it
        // is about the world's.
        localRotation_ = glm::normalize(localRotation_ * turn);
        ++changes_;
    } else {
        setRotation(turn * rotation());
    }
}

Vec3 Transform::transformPoint(Vec3 local) const {
    settlePose();
    // Scale, then rotate, then move: with position (1, 0, 0), scale 2 and no rotation, (3, 0, 0)
    // becomes (7, 0, 0).
    const Vec3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->transform().transformPoint(inParent) : inParent;
}

// Undoes transformPoint in the opposite order, outermost parent first. An axis with zero scale
// cannot be undone and gives 0 instead of a division by zero.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    settlePose();
    const Vec3 inParent = parent_ ? parent_->transform().inverseTransformPoint(world) : world;
    const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    return Vec3(localScale_.x != 0 ? unrotated.x / localScale_.x : 0,
                localScale_.y != 0 ? unrotated.y / localScale_.y : 0,
                localScale_.z != 0 ? unrotated.z / localScale_.z : 0);
}

glm::mat4 Transform::localToWorldMatrix() const {
    settlePose();
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->transform().localToWorldMatrix() * local : local;
}

void Transform::setParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == &owner_) {
        return;
    }
    // Refuse to make an object its own ancestor.
    for (GameObject* ancestor = parent; ancestor; ancestor = ancestor->transform().parent()) {
        if (ancestor == &owner_) {
            return;
        }
    }
    // Both are worked out through parent_, so they must be read before it changes. Scale is not
    // kept: the local scale simply applies under the new parent.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    if (parent_) {
        auto& siblings = parent_->transform().children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &owner_), siblings.end());
    }
    parent_ = parent;
    ++changes_;
    if (parent_) {
        parent_->transform().children_.push_back(&owner_);
    }
    noteHierarchyChanged();
    if (keepWorld) {
        setPosition(worldPosition);
        setRotation(worldRotation);
    }
    // Comes last, so components told of a change in activity already see the new parent and final
    // placement.
    owner_.refreshActivity();
}

GameObject* Transform::findChild(std::string_view name) const {
    for (GameObject* child : children_) {
        if (child->name() == name) {
            return child;
        }
    }
    return nullptr;
}

// Depth first: everything below one child is searched before the next child, so a deep match under
// the first child wins over a later direct child.
GameObject* Transform::findDescendant(std::string_view name) const {
    for (GameObject* child : children_) {
        if (child->name() == name) {
            return child;
        }
        if (GameObject* found = child->transform().findDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// GameObject

GameObject::GameObject(Runtime& runtime, std::string name, std::uint64_t serial)
    : runtime_(runtime), name_(std::move(name)), serial_(serial), transform_(*this) {}

GameObject::~GameObject() {
    noteHierarchyChanged();
    if (poseSource_) {
        poseSource_->forgetJoint(*this);
    }
    // Reverse order: a collider goes before the body it was added after.
    behaviours_.clear();
    // These lists hold plain pointers to components that components_ owns, so they are emptied
    // before the components are destroyed.
    animators_.clear();
    widgets_.clear();
    while (!components_.empty()) {
        components_.pop_back();
    }
}

// Reads the parent's cached state, so a parent must be updated before its children, as
// refreshActivity does.
bool GameObject::computeActivity() const {
    const GameObject* parent = transform_.parent();
    return activeSelf_ && (!parent || parent->activeInHierarchy_);
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_) {
        return;
    }
    activeSelf_ = active;
    refreshActivity();
}

void GameObject::refreshActivity() {
    const bool nowActive = computeActivity();
    if (nowActive == activeInHierarchy_) {
        return;  // nothing below changes either
    }
    activeInHierarchy_ = nowActive;
    // A destroyed object's components are not told, but its flag and its children are still
    // brought up to date.
    if (!destroyed_) {
        // Goes by index and rereads the size, so a component attached during a callback does not
        // invalidate the loop.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            components_[i]->onActivityChanged(nowActive);
        }
        if (nowActive) {
            runtime_.objectActivated(*this);
        }
    }
    // Works on a copy, because callbacks further down may change the list of children.
    const std::vector<GameObject*> children = transform_.children();
    for (GameObject* child : children) {
        child->refreshActivity();
    }
}

void GameObject::setName(std::string name) {
    if (name == name_) {
        return;
    }
    // Runs before name_ is overwritten, since the runtime is given both the old and the new name.
    runtime_.renamed(*this, name_, name);
    name_ = std::move(name);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) {
        return;
    }
    runtime_.retagged(*this, tag_, tag);
    tag_ = std::move(tag);
}

// Needs poseSource_ to be set; it is used without a check.
void GameObject::applyPendingPose() {
    poseSource_->applyPose();
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component* raw = component.get();
    // Taken before the lists grow, so gainedHooks is reported only when the object goes from no
    // behaviours or animators to its first.
    const bool hadHooks = !behaviours_.empty() || !animators_.empty();
    if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) {
        // The size before the push is the behaviour's index, so the first one gets 0.
        behaviour->orderInObject_ = behaviours_.size();
        behaviours_.push_back(behaviour);
        runtime_.gainedBehaviour();
    }
    if (auto* animator = dynamic_cast<Animator*>(raw)) {
        animators_.push_back(animator);
    }
    if (!hadHooks && (!behaviours_.empty() || !animators_.empty())) {
        runtime_.gainedHooks(*this);
    }
    if (auto* widget = dynamic_cast<Widget*>(raw)) {
        if (widgets_.empty()) {
            runtime_.gainedWidgets(*this);
        }
        widgets_.push_back(widget);
    }
    components_.push_back(std::move(component));
    noteHierarchyChanged();
    // By now the owner is set and the component is in the object's lists, so onAttached can use
    // both. The raw pointer stays valid because moving the unique_ptr does not move the component.
    raw->onAttached();
    runtime_.registerCreated(*this);
}

}  // namespace platform
