#pragma once
// Pair filtering and trigger events: which pairs Bullet's narrow phase sees, and
// the overlap tests that find what is inside a trigger volume in each internal
// step. Internal to src/platform/physics*.
#include <unordered_map>

#include "platform/physics_detail.h"

namespace platform::physics_detail {

// Told of every trigger pair found overlapping in an internal step.
class TriggerSink {
  public:
    virtual ~TriggerSink() = default;
    virtual void triggerOverlap(const btCollisionObject* a, int partA, const btCollisionObject* b,
                                int partB) = 0;
};

// Solid pairs follow Bullet's own rules. Trigger pairs never reach Bullet's
// contact generation, which works out penetration depths nobody reads: they are
// tested for overlap alone, at the same moment of the internal step.
//
// A trigger pair needs a body on one side (as a moving figure or the ball has),
// and a behaviour on one side to hear of it. A pair where neither side moves fast
// is looked at once per step, on its last internal step, instead of on every one:
// nothing slow can cross a volume within one step unseen, and figures stand
// inside volumes all the time.
class GameDispatcher : public btCollisionDispatcher {
  public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool lastSubstep = true;
    TriggerSink* sink = nullptr;

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // Two resting objects (a sleeping stump on the ground) need nothing, as Bullet's own test says.
        if (isTriggerObject(a) || isTriggerObject(b) || (!a->isActive() && !b->isActive())) {
            return false;
        }
        return btCollisionDispatcher::needsCollision(a, b);
    }

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override {
        btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
        if (!sink) {
            return;
        }
        const btBroadphasePairArray& pairs = pairCache->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            const btBroadphasePair& pair = pairs[i];
            const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            if (!wantsTriggerTest(a, b) ||
                !TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax,
                                      pair.m_pProxy1->m_aabbMin, pair.m_pProxy1->m_aabbMax)) {
                continue;
            }
            // Most volumes and the figures in them stand still: a pair placed as at its
            // last test has the same answer.
            Remembered& remembered = remembered_[{a, b}];
            if (!remembered.still(*a, *b)) {
                remembered.overlaps =
                    shapesOverlap(a->getCollisionShape(), a->getWorldTransform(), b->getCollisionShape(),
                                  b->getWorldTransform(), remembered.partA, remembered.partB);
                remembered.keep(*a, *b);
            }
            if (remembered.overlaps) {
                sink->triggerOverlap(a, remembered.partA, b, remembered.partB);
            }
        }
    }

    // Objects came or went (and their addresses may be taken again): test afresh.
    void forgetTests() { remembered_.clear(); }

  private:
    struct Remembered {
        const btCollisionShape* shapeA = nullptr;
        const btCollisionShape* shapeB = nullptr;
        btTransform placeA, placeB;
        bool overlaps = false;
        int partA = 0, partB = 0;
        bool still(const btCollisionObject& a, const btCollisionObject& b) const {
            return shapeA == a.getCollisionShape() && shapeB == b.getCollisionShape() &&
                   samePlace(placeA, a.getWorldTransform()) && samePlace(placeB, b.getWorldTransform());
        }
        void keep(const btCollisionObject& a, const btCollisionObject& b) {
            shapeA = a.getCollisionShape();
            shapeB = b.getCollisionShape();
            placeA = a.getWorldTransform();
            placeB = b.getWorldTransform();
        }
        static bool samePlace(const btTransform& x, const btTransform& y) {
            return x.getOrigin() == y.getOrigin() && x.getBasis()[0] == y.getBasis()[0] &&
                   x.getBasis()[1] == y.getBasis()[1] && x.getBasis()[2] == y.getBasis()[2];
        }
    };
    struct PairHash {
        std::size_t operator()(const std::pair<const void*, const void*>& pair) const {
            return std::hash<const void*>()(pair.first) * 31u ^ std::hash<const void*>()(pair.second);
        }
    };
    std::unordered_map<std::pair<const void*, const void*>, Remembered, PairHash> remembered_;

    bool wantsTriggerTest(const btCollisionObject* a, const btCollisionObject* b) const {
        if (!isTriggerObject(a) && !isTriggerObject(b)) {
            return false;
        }
        if (!hasBody(a) && !hasBody(b)) {
            return false;
        }
        if (a->getUserIndex2() == b->getUserIndex2()) {
            return false;
        }
        const int marks = a->getUserIndex3() | b->getUserIndex3();
        if (!(marks & kMarkListened)) {
            return false;
        }
        return lastSubstep || (marks & kMarkFast);
    }
};

}  // namespace platform::physics_detail
