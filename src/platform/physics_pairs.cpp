// Overlap tests for trigger pairs: simple shapes worked out directly, the rest
// (and every close call) by GJK, so each answer is the one GJK would give.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "platform/physics_pairs.h"

namespace platform::physics_detail {

namespace {

// Does a convex shape reach through a plane (to its back side or onto it)?
bool planeOverlaps(const btStaticPlaneShape& plane, const btTransform& planeAt, const btConvexShape& shape,
                   const btTransform& shapeAt) {
    const btVector3 normal = planeAt.getBasis() * plane.getPlaneNormal();
    const btVector3 origin = planeAt * (plane.getPlaneNormal() * plane.getPlaneConstant());
    const btVector3 deepest =
        shapeAt * shape.localGetSupportingVertex(shapeAt.getBasis().transpose() * -normal);
    return normal.dot(deepest - origin) <= 0;
}

// Simple pairs worked out directly: a sphere's core is its centre, a capsule's
// the segment between its caps' centres (their margins are the radius), a box's
// the box inside its margin. The answer is yes or no when the distance of the
// cores is clearly inside or clearly outside the margins, and unsure within a
// hair of touching: there GJK decides, as for any other pair, so that the answer
// is the one GJK would give.
enum class Sure { No, Yes, Unsure };
constexpr btScalar kSureBand = 0.005f;

// The core of a sphere or capsule as a segment in world space.
bool coreSegment(const btConvexShape& shape, const btTransform& at, btVector3& from, btVector3& to) {
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        from = to = at.getOrigin();
        return true;
    }
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        btVector3 axis(0, 0, 0);
        axis[capsule.getUpAxis()] = capsule.getHalfHeight();
        from = at * -axis;
        to = at * axis;
        return true;
    }
    return false;
}

Sure segmentOverlaps(const btVector3& from, const btVector3& to, const btConvexShape& other,
                     const btTransform& otherAt, btScalar reach) {
    btScalar nearest = 0;   // the distance of the cores is at least this...
    btScalar farthest = 0;  // ...and at most this
    if (other.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const btVector3 centre = otherAt.getOrigin();
        const btVector3 along = to - from;
        const btScalar length2 = along.length2();
        const btScalar t =
            length2 > 0 ? btClamped((centre - from).dot(along) / length2, btScalar(0), btScalar(1)) : 0;
        nearest = farthest = (centre - (from + along * t)).length();
    } else if (other.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3& half = static_cast<const btBoxShape&>(other).getHalfExtentsWithoutMargin();
        const btVector3 a = otherAt.invXform(from);
        const btVector3 b = otherAt.invXform(to);
        const auto outside = [&](const btVector3& p) {
            return btVector3(std::max<btScalar>(std::abs(p.x()) - half.x(), 0),
                             std::max<btScalar>(std::abs(p.y()) - half.y(), 0),
                             std::max<btScalar>(std::abs(p.z()) - half.z(), 0))
                .length();
        };
        farthest = std::min({outside(a), outside(b), outside((a + b) * 0.5f)});
        // Every point of the segment lies at least its gap away from the box along each axis.
        for (int i = 0; i < 3; ++i) {
            const btScalar low = std::min(a[i], b[i]);
            const btScalar high = std::max(a[i], b[i]);
            nearest = std::max({nearest, low - half[i], -half[i] - high});
        }
    } else {
        return Sure::Unsure;
    }
    if (nearest > reach + kSureBand) {
        return Sure::No;
    }
    if (farthest < reach - kSureBand) {
        return Sure::Yes;
    }
    return Sure::Unsure;
}

Sure simpleOverlaps(const btConvexShape& a, const btTransform& at, const btConvexShape& b,
                    const btTransform& bt) {
    const btScalar reach = a.getMargin() + b.getMargin();
    btVector3 from, to;
    if (coreSegment(a, at, from, to)) {
        return segmentOverlaps(from, to, b, bt, reach);
    }
    if (coreSegment(b, bt, from, to)) {
        return segmentOverlaps(from, to, a, at, reach);
    }
    return Sure::Unsure;
}

}  // namespace

// Overlap of two placed shapes, touching included; `partA`/`partB` get the child
// of a compound that overlaps (0 for a plain shape). Only whether they overlap is
// wanted, so the distance of the cores (GJK) is enough: no penetration depth.
bool shapesOverlap(const btCollisionShape* a, const btTransform& at, const btCollisionShape* b,
                   const btTransform& bt, int& partA, int& partB) {
    if (a->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(a);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            int ignored = 0;
            if (shapesOverlap(compound->getChildShape(i), at * compound->getChildTransform(i), b, bt, ignored,
                              partB)) {
                partA = i;
                return true;
            }
        }
        return false;
    }
    if (b->isCompound()) {
        return shapesOverlap(b, bt, a, at, partB, partA);
    }
    partA = 0;
    partB = 0;
    const bool planeA = a->getShapeType() == STATIC_PLANE_PROXYTYPE;
    const bool planeB = b->getShapeType() == STATIC_PLANE_PROXYTYPE;
    if (planeA && planeB) {
        return false;
    }
    if (planeA && b->isConvex()) {
        return planeOverlaps(*static_cast<const btStaticPlaneShape*>(a), at,
                             *static_cast<const btConvexShape*>(b), bt);
    }
    if (planeB && a->isConvex()) {
        return planeOverlaps(*static_cast<const btStaticPlaneShape*>(b), bt,
                             *static_cast<const btConvexShape*>(a), at);
    }
    if (!a->isConvex() || !b->isConvex()) {
        return false;
    }
    const auto* convexA = static_cast<const btConvexShape*>(a);
    const auto* convexB = static_cast<const btConvexShape*>(b);
    // The ball and the figures against zones, fielders' volumes and markers: most
    // tests, and cheap to answer directly.
    if (const Sure sure = simpleOverlaps(*convexA, at, *convexB, bt); sure != Sure::Unsure) {
        return sure == Sure::Yes;
    }
    btGjkEpaSolver2::sResults result;
    if (btGjkEpaSolver2::Distance(convexA, at, convexB, bt, bt.getOrigin() - at.getOrigin(), result)) {
        return result.distance <= convexA->getMargin() + convexB->getMargin();
    }
    return true;  // the cores meet (or touch too closely for GJK to tell)
}

}  // namespace platform::physics_detail
