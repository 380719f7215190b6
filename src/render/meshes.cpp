/*
 * Generates the geometry of a cricket ground and its props in code. The MeshBuilder primitives
 * append vertices and triangle indices to one mesh, and the functions after them combine those
 * primitives into a finished mesh; the sky dome and the shadow disc fill a mesh by hand, because
 * their colour changes from vertex to vertex. Triangles are wound so that their cross product
 * points to the side the normal faces. Things that must line up share a source: the ellipse helper
 * for whatever rings the field, one segment count for stands and seats, one placement each for the
 * pylons and the scoreboard. Variation comes from a hash, not a random generator, so no state
 * passes between calls.
 */
#include "render/meshes.h"

#include "render/block_font.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace render {

namespace {

constexpr float kPi = 3.14159265f;

// Two unit vectors perpendicular to `axis` with cross(u, v) = axis.
void basis(Vec3 axis, Vec3& u, Vec3& v) {
    // The helper must not be nearly parallel to the axis, or the cross product shrinks towards
    // zero and cannot be normalized. An upright axis such as (0, 1, 0) therefore switches to the x
    // axis.
    const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    u = glm::normalize(glm::cross(helper, axis));
    v = glm::cross(axis, u);
}

// A small deterministic hash for patterns (crowd, grass), so every run looks the same.
float hash01(int a, int b) {
    // The casts to unsigned make negative inputs and overflowing products well defined: they wrap.
    // outfield() relies on this, since half of its band numbers are negative.
    std::uint32_t h = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits give a value from 0 to 1 with both ends possible. Code that turns the result
    // into an array index has to allow for exactly 1.0, either with a remainder or with a factor
    // just under the count.
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Angle 0 lies on the +x side and a quarter turn on the +z side, measured about the centre of the
// pitch and not the world origin. Rings at different distances line up when they use the same
// angles.
Vec3 onEllipse(float angle, float radiusX, float radiusZ, float y) {
    return Vec3(radiusX * std::cos(angle), y, kPitchCenterZ + radiusZ * std::sin(angle));
}

}  // namespace

// ---------------------------------------------------------------------------
// Builder

std::uint32_t MeshBuilder::vertex(Vec3 position, Vec3 normal, Vec3 color) {
    // Vertices are appended and never merged, so calls made in a row return consecutive indices.
    // The primitives below depend on that: they keep the first index and count on from it.
    mesh_.vertices.push_back(platform::Vertex{position, normal, color});
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

// The three corners get vertices of their own with one shared normal, which gives a flat facet.
// The order a, b, c decides which side the normal points to.
MeshBuilder& MeshBuilder::triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 color) {
    const Vec3 cross = glm::cross(b - a, c - a);
    const float length = glm::length(cross);
    // A triangle without area has no direction of its own, and dividing by its zero length would
    // put NaN into the mesh, so it takes an upward normal instead.
    const Vec3 normal = length > 1e-12f ? cross / length : Vec3(0, 1, 0);
    const std::uint32_t i = vertex(a, normal, color);
    vertex(b, normal, color);
    vertex(c, normal, color);
    mesh_.indices.insert(mesh_.indices.end(), {i, i + 1, i + 2});
    return *this;
}

MeshBuilder& MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 color) {
    // Adding the cross products of both halves gives an area-weighted normal. It still works when
    // two corners coincide, as at the tips of the outfield's bands, where one half has no area and
    // the other supplies the direction.
    Vec3 cross = glm::cross(b - a, c - a) + glm::cross(c - a, d - a);
    const float length = glm::length(cross);
    const Vec3 normal = length > 1e-12f ? cross / length : Vec3(0, 1, 0);
    const std::uint32_t i = vertex(a, normal, color);
    vertex(b, normal, color);
    vertex(c, normal, color);
    vertex(d, normal, color);
    // The quad is split along the diagonal from a to c, so the corners must go round the outline
    // in order; a crossed order would fold the two halves over each other.
    mesh_.indices.insert(mesh_.indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
    return *this;
}

// Lets callers list the corners in either direction round the outline. Only the sign of the dot
// product counts, so `facing` need not be a unit vector or exactly perpendicular to the quad.
MeshBuilder& MeshBuilder::quadFacing(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 facing, Vec3 color) {
    if (glm::dot(glm::cross(b - a, c - a) + glm::cross(c - a, d - a), facing) < 0) {
        // Swapping b and d reverses the winding while a stays the first corner, so the split still
        // runs from a to c.
        return quad(a, d, c, b, color);
    }
    return quad(a, b, c, d, color);
}

// Makes six separate quads, 24 vertices in all, because a corner shared by three faces needs three
// different normals to keep the edges sharp.
MeshBuilder& MeshBuilder::box(Vec3 size, Vec3 center, Vec3 color) {
    const Vec3 h = size * 0.5f;
    // Each face: its normal and two edge directions u, v with cross(u, v) = normal.
    const std::array<std::array<Vec3, 3>, 6> faces = {{
        {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)},
        {Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0)},
        {Vec3(0, 1, 0), Vec3(0, 0, 1), Vec3(1, 0, 0)},
        {Vec3(0, -1, 0), Vec3(1, 0, 0), Vec3(0, 0, 1)},
        {Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 1, 0)},
        {Vec3(0, 0, -1), Vec3(0, 1, 0), Vec3(1, 0, 0)},
    }};
    for (const auto& [normal, u, v] : faces) {
        const Vec3 c = center + normal * h;
        // Multiplying the unit directions by the half size component by component picks out the
        // right extent for each axis. For a size of (14, 6.5, 0.4) the +x face lies 7 from the
        // centre and reaches 3.25 up and down and 0.2 to each side.
        const Vec3 du = u * h, dv = v * h;
        quad(c - du - dv, c + du - dv, c + du + dv, c - du + dv, color);
    }
    return *this;
}

// Lays a grid of rings from the top pole to the bottom one and joins neighbouring rings with two
// triangles per cell. With 4 rings and 8 segments that is 5 * 9 = 45 vertices and 64 triangles,
// those at the poles that collapse to a line included.
MeshBuilder& MeshBuilder::ellipsoid(Vec3 radii, Vec3 center, Vec3 color, int rings, int segments) {
    // Fewer than two rings or three segments would enclose no volume, and zero would divide by
    // zero in unit(), so small counts are raised here.
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    const auto unit = [&](int ring, int segment) {
        const float theta = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        const float phi = 2 * kPi * static_cast<float>(segment) / static_cast<float>(segments);
        return Vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
    };
    const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int ring = 0; ring <= rings; ++ring) {
        // The loop runs to `segments` inclusive, so the first column is repeated at the full turn.
        // at() counts on this row length of segments + 1, and the last cell needs no wrap-around.
        for (int segment = 0; segment <= segments; ++segment) {
            const Vec3 u = unit(ring, segment);
            // Positions are stretched by the radii but normals are divided by them, which keeps
            // them perpendicular to a squashed surface. On a puff flattened in y this tilts the
            // normals further towards the vertical than the positions suggest.
            vertex(center + u * radii, glm::normalize(u / radii), color);
        }
    }
    const auto at = [&](int ring, int segment) {
        return first + static_cast<std::uint32_t>(ring * (segments + 1) + segment);
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            const std::uint32_t a = at(ring, segment), b = at(ring + 1, segment),
                                c = at(ring + 1, segment + 1), d = at(ring, segment + 1);
            // Rings go downwards and segments turn from +x towards +z, so the order a, d, c is the
            // one whose cross product points outwards.
            mesh_.indices.insert(mesh_.indices.end(), {a, d, c, a, c, b});
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::sphere(float radius, Vec3 center, Vec3 color, int rings, int segments) {
    return ellipsoid(Vec3(radius), center, color, rings, segments);
}

// Builds a tube or a cone between two points at any angle. The side and the caps have separate
// vertices, since they meet at an edge where the normal must jump.
MeshBuilder& MeshBuilder::cylinder(Vec3 from, Vec3 to, float radiusFrom, float radiusTo, Vec3 color,
                                   int segments, bool caps) {
    const float height = glm::length(to - from);
    // Points that practically coincide give no axis to build round, so nothing is added and the
    // division by the height below stays valid.
    if (height < 1e-6f) {
        return *this;
    }
    segments = std::max(segments, 3);
    const Vec3 axis = (to - from) / height;
    Vec3 u, v;
    basis(axis, u, v);
    const auto radial = [&](int segment) {
        const float phi = 2 * kPi * static_cast<float>(segment) / static_cast<float>(segments);
        return u * std::cos(phi) + v * std::sin(phi);
    };
    const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int segment = 0; segment <= segments; ++segment) {
        const Vec3 r = radial(segment);
        // The normal leans along the axis by the difference of the radii, which makes it
        // perpendicular to the sloping side. A floodlight mast narrowing from 0.9 to 0.5 over 42
        // leans by 0.4 for each 42 outwards; equal radii give a purely radial normal.
        const Vec3 normal = glm::normalize(r * height + axis * (radiusFrom - radiusTo));
        vertex(from + r * radiusFrom, normal, color);
        vertex(to + r * radiusTo, normal, color);
    }
    for (int segment = 0; segment < segments; ++segment) {
        // The side's vertices alternate between the `from` end (even offsets) and the `to` end
        // (odd offsets), so one segment further round is two indices on.
        const std::uint32_t a = first + static_cast<std::uint32_t>(segment * 2);
        const std::uint32_t b = a + 2, c = a + 3, d = a + 1;
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c, a, c, d});
    }
    if (caps) {
        for (int end = 0; end < 2; ++end) {
            const Vec3 centre = end == 0 ? from : to;
            const float radius = end == 0 ? radiusFrom : radiusTo;
            const Vec3 normal = end == 0 ? -axis : axis;
            // An end that tapers to a point has no face to close.
            if (radius <= 0) {
                continue;
            }
            const std::uint32_t middle = vertex(centre, normal, color);
            for (int segment = 0; segment <= segments; ++segment) {
                // The rim is added again with the cap's flat normal; reusing the side's vertices
                // would shade the edge as if it were rounded.
                vertex(centre + radial(segment) * radius, normal, color);
            }
            for (int segment = 0; segment < segments; ++segment) {
                const std::uint32_t a = middle + 1 + static_cast<std::uint32_t>(segment);
                // basis() makes u, v and the axis right-handed, so going round the rim in rising
                // order faces along the axis. The `from` cap looks the other way and needs the
                // reverse order.
                if (end == 0) {
                    mesh_.indices.insert(mesh_.indices.end(), {middle, a + 1, a});
                } else {
                    mesh_.indices.insert(mesh_.indices.end(), {middle, a, a + 1});
                }
            }
        }
    }
    return *this;
}

// A flat fan in the horizontal plane with its normals up. The rim is placed from +x towards +z,
// which is why each triangle takes the later rim vertex first; the other order would face it down.
MeshBuilder& MeshBuilder::disc(float radius, Vec3 center, Vec3 color, int segments) {
    segments = std::max(segments, 3);
    const std::uint32_t middle = vertex(center, Vec3(0, 1, 0), color);
    for (int segment = 0; segment <= segments; ++segment) {
        const float phi = 2 * kPi * static_cast<float>(segment) / static_cast<float>(segments);
        vertex(center + Vec3(std::cos(phi), 0, std::sin(phi)) * radius, Vec3(0, 1, 0), color);
    }
    for (int segment = 0; segment < segments; ++segment) {
        const std::uint32_t a = middle + 1 + static_cast<std::uint32_t>(segment);
        mesh_.indices.insert(mesh_.indices.end(), {middle, a + 1, a});
    }
    return *this;
}

// ---------------------------------------------------------------------------
// The ground

MeshPointer outfield() {
    // The grass reaches past the boundary by the stands' gap, to the same ellipse on which
    // stands() puts its front wall.
    MeshBuilder builder("outfield");
    const float radiusX = kBoundaryRadiusX + kStandsGap;
    const float radiusZ = kBoundaryRadiusZ + kStandsGap;
    // Mown stripes run along the pitch; each band is a strip of quads whose long
    // edges follow the ellipse.
    const float stripeWidth = 5.0f;
    const int halfBands = static_cast<int>(std::ceil(radiusX / stripeWidth));
    const int steps = 40;
    const Vec3 light(0.36f, 0.62f, 0.25f), dark(0.28f, 0.52f, 0.20f);
    // Half the ellipse's length in z at a given x. The clamp and the max keep the square root's
    // argument from going below zero through rounding at the rim, where the length becomes 0 and
    // the band ends in a point.
    const auto halfLength = [&](float x) {
        const float t = std::clamp(x / radiusX, -1.0f, 1.0f);
        return radiusZ * std::sqrt(std::max(0.0f, 1 - t * t));
    };
    for (int band = -halfBands; band < halfBands; ++band) {
        // Bands are shifted by half a stripe so that band 0 is centred on the pitch, from x = -2.5
        // to 2.5, and the outer ones are cut off at the ellipse.
        const float x0 = std::max(-radiusX, static_cast<float>(band) * stripeWidth - stripeWidth * 0.5f);
        const float x1 = std::min(radiusX, static_cast<float>(band + 1) * stripeWidth - stripeWidth * 0.5f);
        // The cut can leave an outer band with no width. With a radius of 72, for instance, band
        // -15 would run from -77.5 to -72.5, which lies wholly outside.
        if (x1 <= x0) {
            continue;
        }
        const float h0 = halfLength(x0), h1 = halfLength(x1);
        // The lowest bit of a negative odd number is also 1, so light and dark keep alternating
        // across band 0; band % 2 would give -1 there.
        const Vec3 base = (band & 1) ? dark : light;
        for (int step = 0; step < steps; ++step) {
            // Both edges are divided at the same fractions of their own lengths, so the quads of
            // one band meet exactly even though its two sides differ in length.
            const float t0 = static_cast<float>(step) / steps, t1 = static_cast<float>(step + 1) / steps;
            const Vec3 a(x0, 0, kPitchCenterZ - h0 + 2 * h0 * t0), b(x0, 0, kPitchCenterZ - h0 + 2 * h0 * t1);
            const Vec3 c(x1, 0, kPitchCenterZ - h1 + 2 * h1 * t1), d(x1, 0, kPitchCenterZ - h1 + 2 * h1 * t0);
            // A faint mottle keeps large flat areas from looking like plastic.
            const Vec3 color = base * (0.94f + 0.08f * hash01(band, step));
            builder.quad(a, b, c, d, color);
        }
    }
    return builder.build();
}

MeshPointer boundaryRope() {
    MeshBuilder builder("boundary-rope");
    const int segments = 160;
    // The rope is a ring of 160 straight tubes that share their end points. A six-sided tube lying
    // level has a flat underside at 0.08 - 0.09 * 0.866 = 0.002, just clear of the grass, and the
    // caps are left out because neighbours hide them.
    for (int segment = 0; segment < segments; ++segment) {
        const float a0 = 2 * kPi * static_cast<float>(segment) / segments;
        const float a1 = 2 * kPi * static_cast<float>(segment + 1) / segments;
        const Vec3 from = onEllipse(a0, kBoundaryRadiusX, kBoundaryRadiusZ, 0.08f);
        const Vec3 to = onEllipse(a1, kBoundaryRadiusX, kBoundaryRadiusZ, 0.08f);
        builder.cylinder(from, to, 0.09f, 0.09f, Vec3(1.0f), 6, false);
    }
    return builder.build();
}

MeshPointer innerCircle() {
    // Thirty yards from each set of stumps: two half circles joined by straight
    // lines beside the pitch, painted as dashes.
    MeshBuilder builder("inner-circle");
    constexpr float kRadius = 27.43f;
    constexpr float kDash = 0.8f, kSpace = 0.7f, kWidth = 0.12f, kLift = 0.008f;
    // `along` must be a level unit vector, since the dash's length and width are measured with it
    // and its perpendicular. The half circles are traced in opposite senses at the two ends, so
    // quadFacing() is what keeps the dashes facing up.
    const auto dash = [&](Vec3 at, Vec3 along) {
        const Vec3 across(-along.z, 0, along.x);
        const Vec3 a = at - along * (kDash * 0.5f) - across * (kWidth * 0.5f);
        const Vec3 b = at + along * (kDash * 0.5f) - across * (kWidth * 0.5f);
        builder.quadFacing(a, b, b + across * kWidth, a + across * kWidth, Vec3(0, 1, 0), Vec3(0.96f));
    };
    const float step = kDash + kSpace;
    for (const float end : {kBowlerStumpsZ, kStrikerStumpsZ}) {
        const float outward = end < kPitchCenterZ ? -1.0f : 1.0f;
        // Rounding down to whole dashes stretches the spacing a little: a half circle of 86.17
        // holds 57 dashes, about 1.512 apart instead of 1.5. The added 0.5 below centres each dash
        // in its share, so the arcs and the straight lines do not put two dashes on the point
        // where they join.
        const int dashes = static_cast<int>(kPi * kRadius / step);
        for (int i = 0; i < dashes; ++i) {
            const float angle = kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(dashes);
            const Vec3 at(kRadius * std::cos(angle), kLift, end + outward * kRadius * std::sin(angle));
            // This is the direction of travel along the arc, the derivative of the position by the
            // angle without the radius, so it already has length 1.
            dash(at, Vec3(-std::sin(angle), 0, outward * std::cos(angle)));
        }
    }
    const float straight = kStrikerStumpsZ - kBowlerStumpsZ;
    // At least one dash is kept, which also avoids dividing by zero in the loop.
    const int dashes = std::max(1, static_cast<int>(straight / step));
    for (const float side : {-kRadius, kRadius}) {
        for (int i = 0; i < dashes; ++i) {
            const float z =
                kBowlerStumpsZ + straight * (static_cast<float>(i) + 0.5f) / static_cast<float>(dashes);
            dash(Vec3(side, kLift, z), Vec3(0, 0, 1));
        }
    }
    return builder.build();
}

MeshPointer pitchStrip() {
    MeshBuilder builder("pitch");
    const Vec3 earth(0.78f, 0.70f, 0.50f);
    const float top = kPitchTop;
    // The strip in lengthwise bands; the ends, where bowlers land, are worn darker.
    const int bands = 24;
    for (int band = 0; band < bands; ++band) {
        const float z0 = kPitchStartZ + (kPitchEndZ - kPitchStartZ) * static_cast<float>(band) / bands;
        const float z1 = kPitchStartZ + (kPitchEndZ - kPitchStartZ) * static_cast<float>(band + 1) / bands;
        const float middle = (z0 + z1) * 0.5f;
        // Wear falls off evenly from 1 at a popping crease to 0 at a distance of 4. A band 2 away
        // gets 0.5, which darkens it by 6 percent; at the crease itself it is 12 percent.
        const float worn = std::max(
            0.0f, 1 - std::min(std::abs(middle - kBowlerCreaseZ), std::abs(middle - kStrikerCreaseZ)) / 4);
        const Vec3 color = earth * (1 - 0.12f * worn) * (0.97f + 0.05f * hash01(band, 7));
        builder.quad(Vec3(-kPitchHalfWidth, top, z0), Vec3(-kPitchHalfWidth, top, z1),
                     Vec3(kPitchHalfWidth, top, z1), Vec3(kPitchHalfWidth, top, z0), color);
    }
    // The strip's sides and ends, down to the outfield.
    builder.quad(Vec3(kPitchHalfWidth, top, kPitchStartZ), Vec3(kPitchHalfWidth, top, kPitchEndZ),
                 Vec3(kPitchHalfWidth, 0, kPitchEndZ), Vec3(kPitchHalfWidth, 0, kPitchStartZ), earth * 0.8f);
    // The walls go through quad(), not quadFacing(), so the order of their corners alone makes
    // them face outwards. Changing the order turns a wall inside out.
    builder.quad(Vec3(-kPitchHalfWidth, 0, kPitchStartZ), Vec3(-kPitchHalfWidth, 0, kPitchEndZ),
                 Vec3(-kPitchHalfWidth, top, kPitchEndZ), Vec3(-kPitchHalfWidth, top, kPitchStartZ),
                 earth * 0.8f);
    builder.quad(Vec3(-kPitchHalfWidth, top, kPitchEndZ), Vec3(-kPitchHalfWidth, 0, kPitchEndZ),
                 Vec3(kPitchHalfWidth, 0, kPitchEndZ), Vec3(kPitchHalfWidth, top, kPitchEndZ), earth * 0.8f);
    builder.quad(Vec3(-kPitchHalfWidth, 0, kPitchStartZ), Vec3(-kPitchHalfWidth, top, kPitchStartZ),
                 Vec3(kPitchHalfWidth, top, kPitchStartZ), Vec3(kPitchHalfWidth, 0, kPitchStartZ),
                 earth * 0.8f);

    // Footmarks: the bowlers' landing just behind each popping crease, worn dark and
    // rough, and the batsmen's guard marks on the creases; under the crease lines.
    const Vec3 worn = earth * 0.84f;
    // Draws one mark as a fan of ten triangles round its middle. The rim's raggedness is seeded
    // from the position along the pitch, so marks at different places usually get different
    // outlines, yet the same ones on each run.
    const auto footmark = [&](float x, float z, float radiusX, float radiusZ, float shade) {
        const int segments = 10;
        const float y = top + 0.002f;
        const Vec3 middle(x, y, z);
        for (int segment = 0; segment < segments; ++segment) {
            const float p0 = 2 * kPi * static_cast<float>(segment) / segments;
            const float p1 = 2 * kPi * static_cast<float>(segment + 1) / segments;
            // A little ragged at the rim.
            const float r0 = 0.85f + 0.3f * hash01(static_cast<int>(z * 31), segment);
            // The remainder makes the last triangle end on the radius the first one began with;
            // without it the rim would show a step where it closes.
            const float r1 = 0.85f + 0.3f * hash01(static_cast<int>(z * 31), (segment + 1) % segments);
            const Vec3 a(x + std::cos(p0) * radiusX * r0, y, z + std::sin(p0) * radiusZ * r0);
            const Vec3 b(x + std::cos(p1) * radiusX * r1, y, z + std::sin(p1) * radiusZ * r1);
            // The later rim point comes first so that the triangle faces up, the same order as in
            // disc().
            builder.triangle(middle, b, a, worn * shade);
        }
    };
    for (const float direction : {1.0f, -1.0f}) {
        const float popping = direction > 0 ? kStrikerCreaseZ : kBowlerCreaseZ;
        // Where the front foot lands in the delivery stride, either side of the stumps' line.
        for (int mark = 0; mark < 6; ++mark) {
            // Odd marks fall to the +x side and even ones to the -x side, each moved by up to
            // 0.125 either way: even marks lie between -0.575 and -0.325. The hash sees only the
            // mark's number, so both ends use the same offsets, mirrored along the pitch by
            // `direction`.
            const float x = (mark % 2 ? 0.35f : -0.45f) + 0.25f * (hash01(mark, 3) - 0.5f);
            const float z = popping - direction * (0.25f + 0.5f * hash01(mark, 5));
            footmark(x, z, 0.12f + 0.06f * hash01(mark, 7), 0.18f + 0.08f * hash01(mark, 9),
                     0.9f + 0.12f * hash01(mark, 11));
        }
        // The batsman's guard, scratched on the crease in front of middle stump.
        footmark(0.0f, popping + direction * 0.05f, 0.08f, 0.25f, 0.8f);
    }

    // Crease lines, a few millimetres above the strip.
    const Vec3 white(1.0f);
    const float line = 0.05f, y = top + 0.004f;
    // The quad must run from lower to higher z on the -x side and back on the +x side to face up.
    // Here that holds by itself as long as the half length is positive.
    const auto lineAcross = [&](float z, float halfLength) {
        builder.quad(Vec3(-halfLength, y, z - line / 2), Vec3(-halfLength, y, z + line / 2),
                     Vec3(halfLength, y, z + line / 2), Vec3(halfLength, y, z - line / 2), white);
    };
    // Needs z0 below z1: swapped ends would turn the line face down.
    const auto lineAlong = [&](float x, float z0, float z1) {
        builder.quad(Vec3(x - line / 2, y, z0), Vec3(x - line / 2, y, z1), Vec3(x + line / 2, y, z1),
                     Vec3(x + line / 2, y, z0), white);
    };
    for (const float direction : {1.0f, -1.0f}) {
        const float stumps = direction > 0 ? kStrikerStumpsZ : kBowlerStumpsZ;
        const float popping = direction > 0 ? kStrikerCreaseZ : kBowlerCreaseZ;
        lineAcross(popping, kPitchHalfWidth);    // popping crease, across the whole strip
        lineAcross(stumps, 1.32f);               // bowling crease, between the return creases
        for (const float x : {-1.32f, 1.32f}) {  // return creases
            // `direction` reverses which of the two ends has the smaller z, so min and max sort
            // them into the order lineAlong() needs.
            lineAlong(x, std::min(popping, stumps + direction * 0.4f),
                      std::max(popping, stumps + direction * 0.4f));
        }
    }
    return builder.build();
}

namespace {
// Shared by stands() and crowdSeats(), so that places for spectators divide evenly into the
// segments of the terraces.
constexpr int kStandSegments = 180;
// Behind the sight screens, at both ends of the pitch, the seats stay empty.
bool behindSightScreen(float angle) {
    // The sine is near 1 or -1 at the two ends of the pitch, and this limit takes in about 10
    // degrees either side of each. With segments of 2 degrees that leaves ten of them empty at
    // each end, those with middles from 81 to 99 degrees and the ten opposite.
    return std::abs(std::sin(angle)) > 0.985f;
}
}  // namespace

// Finds where single spectators sit, using the same rows, heights and empty sectors as stands().
// `fill` is the share of seats taken: 1 fills every seat outside the empty sectors and lower
// values thin the crowd at random places that stay the same between calls.
std::vector<SeatPlace> crowdSeats(int perSegment, float fill) {
    std::vector<SeatPlace> seats;
    const float innerX = kBoundaryRadiusX + kStandsGap, innerZ = kBoundaryRadiusZ + kStandsGap;
    // A `perSegment` below 1 counts as 1, so there is at least one place for each segment of the
    // stands.
    const int places = kStandSegments * std::max(perSegment, 1);
    for (int place = 0; place < places; ++place) {
        const float angle = 2 * kPi * (static_cast<float>(place) + 0.5f) / static_cast<float>(places);
        if (behindSightScreen(angle)) {
            continue;
        }
        for (int row = 0; row < kStandRows; ++row) {
            // Each use of the hash for a seat mixes place and row with different numbers, so
            // whether a seat is taken, its random value and its last number do not follow each
            // other in a visible pattern.
            if (hash01(place * 3 + 1, row * 7 + 2) > fill) {
                continue;
            }
            // Puts the spectator slightly behind the middle of the tread, at 0.55 of its depth,
            // and at the height stands() gives that row.
            const float offset = static_cast<float>(row) * kStandTread + kStandTread * 0.55f;
            const Vec3 at = onEllipse(angle, innerX + offset, innerZ + offset,
                                      kStandWall + static_cast<float>(row) * kStandRise);
            const Vec3 inward = glm::normalize(Vec3(-at.x, 0, kPitchCenterZ - at.z));
            // The turn about the vertical axis in degrees, 0 for looking along +z, which is the
            // way spectator() is modelled. A seat on the +x side looks along -x and gets -90.
            const float facing = std::atan2(inward.x, inward.z) * 180.0f / kPi;
            // The factor 2.999 keeps a hash of exactly 1.0 from giving 3, so the last value is 0,
            // 1 or 2, the range spectator() takes for its tone.
            seats.push_back(SeatPlace{at, facing, hash01(place * 5 + 3, row * 11 + 5),
                                      static_cast<int>(hash01(place, row * 13 + 9) * 2.999f)});
        }
    }
    return seats;
}

// One figure is four quads, a front and a top each for body and head, with no back or sides. The
// shirt passes no colour and takes the default of quadFacing(), while skin and hair go through
// ownColour() first.
MeshPointer spectator(int tone) {
    static const std::array<Vec3, 3> skins = {Vec3(0.86f, 0.68f, 0.54f), Vec3(0.62f, 0.44f, 0.32f),
                                              Vec3(0.38f, 0.26f, 0.19f)};
    // A tone outside 0 to 2 is moved to the nearest end instead of reading past the array.
    const Vec3 skin = platform::ownColour(skins[static_cast<std::size_t>(std::clamp(tone, 0, 2))]);
    const Vec3 hair = platform::ownColour(Vec3(0.12f, 0.1f, 0.09f));
    MeshBuilder builder("spectator");
    const Vec3 front(0, 0, 1), up(0, 1, 0);
    // Shirt: the front of the body and the shoulders' top.
    builder.quadFacing(Vec3(-0.2f, 0.05f, 0.1f), Vec3(0.2f, 0.05f, 0.1f), Vec3(0.2f, 0.58f, 0.1f),
                       Vec3(-0.2f, 0.58f, 0.1f), front);
    builder.quadFacing(Vec3(-0.2f, 0.58f, -0.06f), Vec3(0.2f, 0.58f, -0.06f), Vec3(0.2f, 0.58f, 0.1f),
                       Vec3(-0.2f, 0.58f, 0.1f), up);
    // Face and the top of the head.
    builder.quadFacing(Vec3(-0.1f, 0.6f, 0.08f), Vec3(0.1f, 0.6f, 0.08f), Vec3(0.1f, 0.84f, 0.08f),
                       Vec3(-0.1f, 0.84f, 0.08f), front, skin);
    builder.quadFacing(Vec3(-0.1f, 0.84f, -0.08f), Vec3(0.1f, 0.84f, -0.08f), Vec3(0.1f, 0.84f, 0.08f),
                       Vec3(-0.1f, 0.84f, 0.08f), up, hair);
    return builder.build();
}

// Raised arms as a mesh of their own, in the same coordinates as spectator() so that both can be
// placed together. They lie at z = 0.11, just in front of the shirt at 0.1, and lean outwards from
// shoulder height to 1.05.
MeshPointer spectatorArms() {
    MeshBuilder builder("spectator-arms");
    const Vec3 front(0, 0, 1);
    for (const float side : {-1.0f, 1.0f}) {
        const float x0 = side * 0.17f, x1 = side * 0.29f;
        builder.quadFacing(Vec3(x0, 0.5f, 0.11f), Vec3(x0 + side * 0.08f, 0.5f, 0.11f),
                           Vec3(x1 + side * 0.08f, 1.05f, 0.11f), Vec3(x1, 1.05f, 0.11f), front);
    }
    return builder.build();
}

// Goes round the ellipse in 180 segments and builds a slice of each: front wall, stepped rows,
// back wall and roof. Neighbouring slices use the same angles at their common edge, so they meet
// without gaps.
MeshPointer stands() {
    MeshBuilder builder("stands");
    const float innerX = kBoundaryRadiusX + kStandsGap, innerZ = kBoundaryRadiusZ + kStandsGap;
    const int segments = kStandSegments, rows = kStandRows;
    const float tread = kStandTread, rise = kStandRise, wall = kStandWall;
    const std::array<Vec3, 8> shirts = {Vec3(0.85f, 0.2f, 0.2f),  Vec3(0.2f, 0.35f, 0.85f),
                                        Vec3(0.95f, 0.85f, 0.2f), Vec3(0.95f, 0.95f, 0.95f),
                                        Vec3(0.15f, 0.6f, 0.3f),  Vec3(0.9f, 0.5f, 0.15f),
                                        Vec3(0.6f, 0.3f, 0.7f),   Vec3(0.3f, 0.75f, 0.85f)};
    const Vec3 seat(0.32f, 0.34f, 0.40f), concrete(0.62f, 0.62f, 0.60f);
    const std::array<Vec3, 5> boards = {Vec3(0.1f, 0.25f, 0.7f), Vec3(0.85f, 0.15f, 0.1f),
                                        Vec3(0.95f, 0.8f, 0.1f), Vec3(0.1f, 0.55f, 0.3f),
                                        Vec3(0.95f, 0.95f, 0.95f)};
    for (int segment = 0; segment < segments; ++segment) {
        const float a0 = 2 * kPi * static_cast<float>(segment) / segments;
        const float a1 = 2 * kPi * static_cast<float>(segment + 1) / segments;
        const float middle = (a0 + a1) * 0.5f;
        // Tested at the segment's middle so that the whole slice is either seated or empty.
        const bool behindScreen = behindSightScreen(middle);
        // Advertising boards along the front wall, in runs of a few segments.
        const Vec3 board = boards[static_cast<std::size_t>(segment / 4) % boards.size()];
        const Vec3 f0 = onEllipse(a0, innerX, innerZ, 0), f1 = onEllipse(a1, innerX, innerZ, 0);
        const Vec3 inward = -glm::normalize(Vec3(f0.x, 0, f0.z - kPitchCenterZ));
        builder.quadFacing(f0, f1, f1 + Vec3(0, wall, 0), f0 + Vec3(0, wall, 0), inward, board);
        for (int row = 0; row < rows; ++row) {
            const float offset = static_cast<float>(row) * tread;
            const float y = wall + static_cast<float>(row) * rise;
            const Vec3 p0 = onEllipse(a0, innerX + offset, innerZ + offset, y);
            const Vec3 p1 = onEllipse(a1, innerX + offset, innerZ + offset, y);
            // The tread's back edge has the same offset as the front edge of the next row, and the
            // riser built on it climbs by exactly one rise, so the steps join up.
            const Vec3 q0 = onEllipse(a0, innerX + offset + tread, innerZ + offset + tread, y);
            const Vec3 q1 = onEllipse(a1, innerX + offset + tread, innerZ + offset + tread, y);
            const float fill = hash01(segment, row);
            Vec3 color = seat;
            if (!behindScreen && fill < 0.78f) {
                // A hash of exactly 1.0 would give index 8, one past the end; the remainder brings
                // it back to 0.
                color = shirts[static_cast<std::size_t>(hash01(row * 31, segment) * shirts.size()) %
                               shirts.size()];
                color *= 0.75f + 0.25f * hash01(segment * 7, row * 3);
            }
            builder.quadFacing(p0, p1, q1, q0, Vec3(0, 1, 0), color);  // the tread, seen from above
            // The riser up to the next row, facing the ground: from the field it is
            // the seated crowd of the row behind that shows, so it takes the crowd's colours.
            const float nextFill = hash01(segment, row + 1);
            Vec3 riser = concrete * 0.7f;
            if (!behindScreen && row + 1 < rows && nextFill < 0.78f) {
                // Uses the same inputs as the next row's shirt, so riser and tread show one colour
                // there; only the brightness differs, here from 0.55 to 0.8. The top row has no
                // row behind it and keeps the concrete.
                riser = shirts[static_cast<std::size_t>(hash01((row + 1) * 31, segment) * shirts.size()) %
                               shirts.size()] *
                        (0.55f + 0.25f * hash01(segment * 5, row));
            }
            builder.quadFacing(q0, q1, q1 + Vec3(0, rise, 0), q0 + Vec3(0, rise, 0), inward, riser);
        }
        // The back wall, facing outwards, and a roof over the upper rows.
        const float backOffset = static_cast<float>(rows) * tread;
        const float backTop = wall + static_cast<float>(rows) * rise;
        const Vec3 b0 = onEllipse(a0, innerX + backOffset, innerZ + backOffset, 0);
        const Vec3 b1 = onEllipse(a1, innerX + backOffset, innerZ + backOffset, 0);
        const Vec3 up(0, backTop + 4.0f, 0);
        builder.quadFacing(b0, b1, b1 + up, b0 + up, inward, concrete);
        // The same rectangle again for the other side. A quad has a single normal and colour, so
        // each side that can be seen needs its own; the roof is doubled in the same way with a
        // darker underside.
        builder.quadFacing(b0, b1, b1 + up, b0 + up, -inward, concrete * 0.7f);
        // The roof's front edge hangs 0.45 of the way back over the rows and 0.8 lower than its
        // rear edge, which sits on top of the back wall, so it slopes down towards the field.
        const Vec3 r0 =
            onEllipse(a0, innerX + backOffset * 0.45f, innerZ + backOffset * 0.45f, backTop + 3.2f);
        const Vec3 r1 =
            onEllipse(a1, innerX + backOffset * 0.45f, innerZ + backOffset * 0.45f, backTop + 3.2f);
        // Colours change every nine segments. That makes 20 panels, an even number, so no two
        // neighbours match where the ring closes.
        const Vec3 roofColor = (segment / 9) % 2 ? Vec3(0.85f, 0.86f, 0.9f) : Vec3(0.7f, 0.72f, 0.78f);
        builder.quadFacing(r0, r1, b1 + up, b0 + up, Vec3(0, 1, 0), roofColor);
        builder.quadFacing(r0, r1, b1 + up, b0 + up, Vec3(0, -1, 0), roofColor * 0.5f);
    }
    return builder.build();
}

namespace {

// Where each floodlight pylon stands and how its lamp bank faces the ground.
struct Pylon {
    Vec3 foot, head, inward, side;
};

// The one source for the pylons' positions: masts, lamps and glow are separate meshes and would
// drift apart if each worked out its own.
std::array<Pylon, 4> pylons() {
    std::array<Pylon, 4> all{};
    const float radius = kBoundaryRadiusX + kStandsGap + 28.0f;
    for (int corner = 0; corner < 4; ++corner) {
        // Gives 45, 135, 225 and 315 degrees, which keeps the pylons away from both ends of the
        // pitch and from square of it.
        const float angle = kPi * (0.25f + 0.5f * static_cast<float>(corner));
        Pylon& p = all[static_cast<std::size_t>(corner)];
        p.foot = onEllipse(angle, radius, radius + 3, 0);
        p.head = p.foot + Vec3(0, 42, 0);
        p.inward = glm::normalize(Vec3(-p.foot.x, 0, kPitchCenterZ - p.foot.z));
        // The cross product with the vertical gives a level direction along the lamp bank, at
        // right angles to where it faces.
        p.side = glm::normalize(glm::cross(Vec3(0, 1, 0), p.inward));
    }
    return all;
}

}  // namespace

MeshPointer floodlights() {
    MeshBuilder builder("floodlights");
    for (const Pylon& p : pylons()) {
        builder.cylinder(p.foot, p.head, 0.9f, 0.5f, Vec3(0.55f, 0.55f, 0.58f), 8);
        // The frame behind the lamps.
        const Vec3 centre = p.head + Vec3(0, 2.5f, 0);
        const Vec3 w = p.side * 4.8f, h = Vec3(0, 2.8f, 0);
        builder.quadFacing(centre - w - h, centre + w - h, centre + w + h, centre - w + h, -p.inward,
                           Vec3(0.4f));
        builder.quadFacing(centre - w - h + p.inward * 0.2f, centre + w - h + p.inward * 0.2f,
                           centre + w + h + p.inward * 0.2f, centre - w + h + p.inward * 0.2f, p.inward,
                           Vec3(0.3f));
    }
    return builder.build();
}

MeshPointer floodlightLamps() {
    MeshBuilder builder("floodlight-lamps");
    for (const Pylon& p : pylons()) {
        // Four rows of five lamps, tilted down towards the middle of the field.
        const Vec3 centre = p.head + Vec3(0, 2.5f, 0) + p.inward * 0.35f;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 5; ++column) {
                // Subtracting 2 and 1.5 centres five columns and four rows. The outer lamps reach
                // 2 * 1.85 + 0.8 = 4.5 sideways and 1.95 + 0.55 = 2.5 up or down, inside the
                // frame's 4.8 and 2.8.
                const Vec3 at = centre + p.side * (static_cast<float>(column) - 2.0f) * 1.85f +
                                Vec3(0, (static_cast<float>(row) - 1.5f) * 1.3f, 0);
                const Vec3 w = p.side * 0.8f, h = Vec3(0, 0.55f, 0);
                builder.quadFacing(at - w - h, at + w - h, at + w + h, at - w + h, p.inward, Vec3(1.0f));
            }
        }
    }
    return builder.build();
}

MeshPointer floodlightGlow() {
    MeshBuilder builder("floodlight-glow");
    for (const Pylon& p : pylons()) {
        // At 0.6 the halo lies in front of the lamps at 0.35, and it is about twice the size of
        // the frame. One quad per pylon covers the whole bank.
        const Vec3 centre = p.head + Vec3(0, 2.5f, 0) + p.inward * 0.6f;
        const Vec3 w = p.side * 9.0f, h = Vec3(0, 6.5f, 0);
        builder.quadFacing(centre - w - h, centre + w - h, centre + w + h, centre - w + h, p.inward,
                           Vec3(1.0f));
    }
    return builder.build();
}

// Sets flat boards round the inside of the stands and writes the given lines on them in turn,
// starting again when they run out. Without lines the boards are still built, but blank.
MeshPointer advertisingBoards(const std::vector<std::string>& lines) {
    MeshBuilder builder("advertising-boards");
    // Each board in the colours of a house ad: the face, then its words.
    const std::array<std::pair<Vec3, Vec3>, 4> styles = {
        std::pair{Vec3(0.06f, 0.16f, 0.42f), Vec3(1.0f)},
        std::pair{Vec3(0.95f, 0.95f, 0.93f), Vec3(0.75f, 0.1f, 0.1f)},
        std::pair{Vec3(0.7f, 0.08f, 0.1f), Vec3(1.0f, 0.9f, 0.3f)},
        std::pair{Vec3(0.08f, 0.32f, 0.18f), Vec3(1.0f)}};
    constexpr int kBoards = 26;
    constexpr float kGap = 0.05f;  // of a board's share of the ring, left open between boards
    constexpr float kHeight = 0.9f;
    const float radiusX = kBoundaryRadiusX + 3.0f, radiusZ = kBoundaryRadiusZ + 3.0f;
    // Counts the boards placed, not the slots, so colours and lines follow on without a jump
    // across the empty stretches at the ends.
    int shown = 0;
    for (int board = 0; board < kBoards; ++board) {
        const float a0 = 2 * kPi * (static_cast<float>(board) + kGap) / kBoards;
        const float a1 = 2 * kPi * (static_cast<float>(board + 1) - kGap) / kBoards;
        // Drops three of the 26 slots at each end: the one centred behind the pitch and its
        // neighbours, whose sine is about 0.971. Twenty boards remain, five full rounds of the
        // four styles.
        if (std::abs(std::sin((a0 + a1) * 0.5f)) > 0.97f) {
            continue;  // the sight screens keep a clear background
        }
        const Vec3 p0 = onEllipse(a0, radiusX, radiusZ, 0.05f), p1 = onEllipse(a1, radiusX, radiusZ, 0.05f);
        const Vec3 middle = (p0 + p1) * 0.5f;
        const Vec3 inward = glm::normalize(Vec3(-middle.x, 0, kPitchCenterZ - middle.z));
        const Vec3 up(0, 1, 0);
        Vec3 right = glm::normalize(p1 - p0);
        // Fixes the direction the words run in: `up` crossed with `right` has to point at the
        // field, the same relation scoreboardPlace() gives its vectors. Otherwise the order of p0
        // and p1 round the ring would decide which end the text starts from.
        if (glm::dot(glm::cross(up, right), inward) < 0) {
            right = -right;
        }
        const float length = glm::length(p1 - p0);
        const Vec3 left = middle - right * (length * 0.5f);
        const auto& [face, ink] = styles[static_cast<std::size_t>(shown) % styles.size()];
        builder.quadFacing(left, left + right * length, left + right * length + up * kHeight,
                           left + up * kHeight, inward, face);
        // The back of the board in plain dark grey, since the face's quad is lit and coloured for
        // the field side alone.
        builder.quadFacing(left, left + right * length, left + right * length + up * kHeight,
                           left + up * kHeight, -inward, Vec3(0.2f));
        if (!lines.empty()) {
            const std::string& line = lines[static_cast<std::size_t>(shown) % lines.size()];
            // As large as the board allows, up to half its height.
            const float height =
                std::min(kHeight * 0.5f, kHeight * 0.5f * (length * 0.92f) /
                                             std::max(textLength(line, kHeight * 0.5f), 0.01f));
            // Measured again at the final height, because the centring below needs the real
            // length. A line twice too long for 92 percent of the board at 0.45 comes out at
            // 0.225.
            const float run = textLength(line, height);
            const Vec3 start =
                left + right * ((length - run) * 0.5f) + up * ((kHeight - height) * 0.5f) + inward * 0.02f;
            // The words start 0.02 in front of the face so that the two do not share a plane.
            addText(builder, line, start, right, up, height, ink);
        }
        ++shown;
    }
    return builder.build();
}

// Both scoreboard meshes take their position from here, so the text can be rebuilt for a new score
// without the frame and still land on its face.
ScoreboardPlace scoreboardPlace() {
    // In the upper rows beyond long-on, where the camera behind the bowler sees it.
    const float angle = kPi * 0.36f;
    const float depth = kStandsGap + 12.0f;
    const Vec3 foot = onEllipse(angle, kBoundaryRadiusX + depth, kBoundaryRadiusZ + depth, 0);
    const Vec3 facing = glm::normalize(Vec3(-foot.x, 0, kPitchCenterZ - foot.z));
    // Facing crossed with up gives a level vector along the board; the text runs in this direction
    // from its start.
    const Vec3 right = glm::normalize(glm::cross(facing, Vec3(0, 1, 0)));
    // The centre is 12.5 above the ground, so a board 8 high spans from 8.5 to 16.5.
    return ScoreboardPlace{foot + Vec3(0, 12.5f, 0), right, facing, 20.0f, 8.0f};
}

MeshPointer scoreboardFrame() {
    const ScoreboardPlace place = scoreboardPlace();
    MeshBuilder builder("scoreboard");
    const Vec3 up(0, 1, 0);
    const Vec3 w = place.right * (place.width * 0.5f), h = up * (place.height * 0.5f);
    const Vec3 c = place.centre;
    // The frame a little larger than the face, and the face just in front of it.
    const Vec3 fw = w * 1.05f, fh = h * 1.1f;
    builder.quadFacing(c - fw - fh, c + fw - fh, c + fw + fh, c - fw + fh, place.facing,
                       Vec3(0.55f, 0.56f, 0.6f));
    builder.quadFacing(c - fw - fh, c + fw - fh, c + fw + fh, c - fw + fh, -place.facing, Vec3(0.3f));
    const Vec3 f = place.facing * 0.05f;
    builder.quadFacing(c - w - h + f, c + w - h + f, c + w + h + f, c - w + h + f, place.facing,
                       Vec3(0.03f, 0.05f, 0.08f));
    for (const float side : {-0.8f, 0.8f}) {
        const Vec3 leg = c + w * side - place.facing * 0.3f;
        // The leg is as tall as the face's lower edge, 8.5, and centred at half of that, so it
        // stands on the ground. box() keeps to the world axes, so the legs are not turned with the
        // board.
        builder.box(Vec3(0.5f, c.y - place.height * 0.5f, 0.5f),
                    Vec3(leg.x, (c.y - place.height * 0.5f) * 0.5f, leg.z), Vec3(0.35f));
    }
    return builder.build();
}

// Shows at most three lines and leaves out the rest; fewer lines leave the lower rows empty. The
// text lies 0.1 in front of the centre, beyond the face at 0.05.
MeshPointer scoreboardText(const std::vector<std::string>& lines) {
    const ScoreboardPlace place = scoreboardPlace();
    MeshBuilder builder("scoreboard-text");
    const Vec3 up(0, 1, 0);
    const float rowHeight = place.height / 3.0f;
    const float letters = rowHeight * 0.62f;
    const Vec3 topLeft =
        place.centre - place.right * (place.width * 0.5f) + up * (place.height * 0.5f) + place.facing * 0.1f;
    // Gold figures on the dark face, as the boards of old grounds painted them.
    for (std::size_t row = 0; row < lines.size() && row < 3; ++row) {
        // Text length grows in proportion to letter height, so the length at height 1 tells how
        // tall the line may be to fill 92 percent of the width. The lower limit of 0.01 keeps an
        // empty line from dividing by zero.
        const float height =
            std::min(letters, place.width * 0.92f / std::max(textLength(lines[row], 1.0f), 0.01f));
        const float run = textLength(lines[row], height);
        // Centres the line in both directions: it goes down to the middle of its row and then by
        // half the letter height, since the start is the bottom of the letters.
        const Vec3 start = topLeft + place.right * ((place.width - run) * 0.5f) -
                           up * (rowHeight * (static_cast<float>(row) + 0.5f) + height * 0.5f);
        addText(builder, lines[row], start, place.right, up, height,
                row == 0 ? Vec3(1.0f, 0.85f, 0.3f) : Vec3(0.95f));
    }
    return builder.build();
}

MeshPointer sightScreen() {
    MeshBuilder builder("sight-screen");
    // The panel spans from 0.75 to 7.25 in height. The feet below it are 0.8 tall and so run 0.05
    // into it instead of merely touching.
    builder.box(Vec3(14, 6.5f, 0.4f), Vec3(0, 4.0f, 0));
    for (const float x : {-6.0f, 0.0f, 6.0f}) {
        builder.box(Vec3(0.3f, 0.8f, 0.3f), Vec3(x, 0.4f, 0), Vec3(0.6f));
    }
    return builder.build();
}

MeshPointer sky(bool night) {
    // A dome from a little below the horizon to the top, its colour blended per
    // vertex so the gradient is smooth, wound to face inwards.
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->name = night ? "sky-night" : "sky";
    const float radius = 420.0f;
    const int rings = 14, segments = 36;
    // Day: a clear blue, paler at the horizon. Night: near black overhead, the
    // haze over the floodlit ground a deep blue at the horizon.
    const Vec3 zenith = night ? Vec3(0.015f, 0.02f, 0.06f) : Vec3(0.25f, 0.45f, 0.85f);
    const Vec3 horizon = night ? Vec3(0.12f, 0.16f, 0.30f) : Vec3(0.78f, 0.87f, 0.96f);
    const Vec3 below = night ? Vec3(0.05f, 0.06f, 0.08f) : Vec3(0.62f, 0.68f, 0.66f);
    for (int ring = 0; ring <= rings; ++ring) {
        // Rises in equal steps from 0.15 radians below the horizon to straight overhead. The first
        // two of the 15 rings lie below the horizon and take the `below` colour.
        const float elevation = -0.15f + (kPi * 0.5f + 0.15f) * static_cast<float>(ring) / rings;
        const float height = std::sin(elevation);
        // The blend reaches the zenith colour at a height of 1 / 1.6 = 0.625, about 39 degrees up.
        // The power of 0.7 makes the change quicker near the horizon.
        const Vec3 color =
            height < 0 ? below : glm::mix(horizon, zenith, std::pow(std::min(1.0f, height * 1.6f), 0.7f));
        for (int segment = 0; segment <= segments; ++segment) {
            const float phi = 2 * kPi * static_cast<float>(segment) / segments;
            const Vec3 direction(std::cos(elevation) * std::cos(phi), height,
                                 std::cos(elevation) * std::sin(phi));
            // The dome is centred on the pitch, and its normals point back at the viewer inside.
            mesh->vertices.push_back({Vec3(0, 0, kPitchCenterZ) + direction * radius, -direction, color});
        }
    }
    const auto at = [&](int ring, int segment) {
        return static_cast<std::uint32_t>(ring * (segments + 1) + segment);
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            // Rings go upwards here, unlike in ellipsoid(), and this order makes the triangles
            // face the inside.
            const std::uint32_t a = at(ring, segment), b = at(ring, segment + 1),
                                c = at(ring + 1, segment + 1), d = at(ring + 1, segment);
            mesh->indices.insert(mesh->indices.end(), {a, b, c, a, c, d});
        }
    }
    // Clouds: clusters of flattened puffs inside the dome, low over the stands,
    // white on top and greyer underneath (at night, dim and lit from below).
    MeshBuilder clouds;
    const Vec3 top = night ? Vec3(0.13f, 0.15f, 0.22f) : Vec3(1.0f);
    const Vec3 under = night ? Vec3(0.18f, 0.19f, 0.25f) : Vec3(0.80f, 0.83f, 0.88f);
    constexpr int kClouds = 16;
    for (int cloud = 0; cloud < kClouds; ++cloud) {
        // A cloud moves by at most 0.6 of its share of the circle, so the clouds look irregular
        // but stay in order round the sky.
        const float azimuth = 2 * kPi * (static_cast<float>(cloud) + 0.6f * hash01(cloud, 1)) / kClouds;
        const float elevation = 0.08f + 0.22f * hash01(cloud, 2);
        // Must stay well under the dome's 420, or the larger puffs would poke through it and
        // vanish.
        const float distance = 330.0f;
        const Vec3 centre = Vec3(0, 0, kPitchCenterZ) +
                            distance * Vec3(std::cos(elevation) * std::cos(azimuth), std::sin(elevation),
                                            std::cos(elevation) * std::sin(azimuth));
        const Vec3 along = glm::normalize(Vec3(-std::sin(azimuth), 0, std::cos(azimuth)));
        const float size = 14.0f + 16.0f * hash01(cloud, 3);
        const int puffs = 3 + static_cast<int>(hash01(cloud, 4) * 4);
        for (int puff = 0; puff < puffs; ++puff) {
            // Spreads the puffs evenly about the cloud's centre: three of them sit at -1, 0 and 1
            // times 0.55 of the size, close enough for neighbours to merge.
            const float offset =
                (static_cast<float>(puff) - static_cast<float>(puffs - 1) * 0.5f) * size * 0.55f;
            const float lift = size * 0.25f * hash01(cloud, 10 + puff);
            const float scale = size * (0.55f + 0.45f * hash01(cloud, 20 + puff));
            // Remembers where this puff begins, so that the shading below leaves the earlier ones
            // alone.
            const std::size_t first = clouds.vertexCount();
            clouds.ellipsoid(Vec3(scale, scale * 0.45f, scale * 0.6f),
                             centre + along * offset + Vec3(0, lift, 0), Vec3(1.0f), 4, 8);
            // Shade each puff from its top to its underside.
            platform::Mesh& made = clouds.mesh();
            for (std::size_t v = first; v < made.vertices.size(); ++v) {
                // Turns the normal's height from -1..1 into 0..1: the top of a puff takes the
                // `top` colour, its underside `under`, and its sides an even mix.
                const float up = glm::clamp(made.vertices[v].normal.y * 0.5f + 0.5f, 0.0f, 1.0f);
                made.vertices[v].color = glm::mix(under, top, up);
            }
        }
    }
    const platform::Mesh& cloudMesh = clouds.mesh();
    // Cloud indices start from 0 in their own mesh. The base has to be taken before the cloud
    // vertices are appended, otherwise it would count them as well and the indices would point
    // past the end.
    const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    mesh->vertices.insert(mesh->vertices.end(), cloudMesh.vertices.begin(), cloudMesh.vertices.end());
    for (const std::uint32_t index : cloudMesh.indices) {
        mesh->indices.push_back(base + index);
    }
    return mesh;
}

// ---------------------------------------------------------------------------
// Props

MeshPointer stump() {
    MeshBuilder builder("stump");
    builder.cylinder(Vec3(0, 0, 0), Vec3(0, 0.70f, 0), 0.0175f, 0.0175f, Vec3(1.0f), 10);
    // The sphere's lower half is hidden in the stump; the upper half rounds the top and brings the
    // height to 0.7175.
    builder.sphere(0.0175f, Vec3(0, 0.70f, 0), Vec3(1.0f), 4, 10);
    return builder.build();
}

MeshPointer bail() {
    // Lies along x and is centred on the origin, 0.11 long, with a thicker barrel over the middle
    // 0.05.
    MeshBuilder builder("bail");
    builder.cylinder(Vec3(-0.055f, 0, 0), Vec3(0.055f, 0, 0), 0.008f, 0.008f, Vec3(1.0f), 8);
    builder.cylinder(Vec3(-0.025f, 0, 0), Vec3(0.025f, 0, 0), 0.011f, 0.011f, Vec3(1.0f), 8);
    return builder.build();
}

MeshPointer wicket() {
    MeshBuilder builder("wicket");
    for (const float x : {-0.097f, 0.0f, 0.097f}) {
        builder.cylinder(Vec3(x, 0, 0), Vec3(x, 0.70f, 0), 0.0175f, 0.0175f, Vec3(1.0f), 10);
    }
    for (const float x : {-0.0485f, 0.0485f}) {
        // The bails rest just clear of the stumps: their lowest point is 0.715 - 0.008 = 0.707,
        // above the tops at 0.70.
        builder.cylinder(Vec3(x - 0.055f, 0.715f, 0), Vec3(x + 0.055f, 0.715f, 0), 0.008f, 0.008f, Vec3(1.0f),
                         8);
    }
    return builder.build();
}

// The size comes from the caller, and the seam is given as fractions of it, so the proportions
// hold for any positive radius. The seam's band is centred on the x axis.
MeshPointer ball(float radius) {
    MeshBuilder builder("ball");
    builder.sphere(radius, Vec3(0.0f), Vec3(1.0f), 10, 16);
    // The seam: a slightly proud band round the middle.
    builder.cylinder(Vec3(-radius * 0.06f, 0, 0), Vec3(radius * 0.06f, 0, 0), radius * 1.02f, radius * 1.02f,
                     Vec3(0.55f, 0.55f, 0.6f), 16, false);
    return builder.build();
}

MeshPointer shadowDisc() {
    // Vertex colour carries the shadow's strength: full in the middle, none at the rim.
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->name = "shadow";
    const int segments = 20;
    const std::array<float, 3> radii = {0.0f, 0.6f, 1.0f};
    // Colours blend evenly between rings, so the shadow fades slowly to 0.8 over the inner 0.6 of
    // the radius and then quickly to nothing over the rest.
    const std::array<float, 3> strength = {1.0f, 0.8f, 0.0f};
    std::array<std::uint32_t, 3> ringStart{};
    for (std::size_t ring = 0; ring < radii.size(); ++ring) {
        ringStart[ring] = static_cast<std::uint32_t>(mesh->vertices.size());
        // The centre needs a single vertex, the other rings one per segment, which makes 41 in
        // all.
        const int count = ring == 0 ? 1 : segments;
        for (int segment = 0; segment < count; ++segment) {
            const float phi = 2 * kPi * static_cast<float>(segment) / segments;
            mesh->vertices.push_back({Vec3(std::cos(phi) * radii[ring], 0, std::sin(phi) * radii[ring]),
                                      Vec3(0, 1, 0), Vec3(strength[ring])});
        }
    }
    for (int segment = 0; segment < segments; ++segment) {
        const std::uint32_t s = static_cast<std::uint32_t>(segment);
        // Wraps from segment 19 back to 0. The rings here have no repeated vertex at the seam,
        // unlike the ones MeshBuilder makes.
        const std::uint32_t next = static_cast<std::uint32_t>((segment + 1) % segments);
        mesh->indices.insert(mesh->indices.end(), {ringStart[0], ringStart[1] + next, ringStart[1] + s});
        const std::uint32_t a = ringStart[1] + s, b = ringStart[1] + next;
        const std::uint32_t c = ringStart[2] + next, d = ringStart[2] + s;
        mesh->indices.insert(mesh->indices.end(), {a, b, c, a, c, d});
    }
    return mesh;
}

// A level square from -1 to 1 in x and z, so a scale of s gives a mark that reaches s from its
// centre. It lies exactly at height 0, and whoever places it has to lift it off the ground.
MeshPointer groundMark() {
    MeshBuilder builder("ground-mark");
    builder.quadFacing(Vec3(-1, 0, -1), Vec3(1, 0, -1), Vec3(1, 0, 1), Vec3(-1, 0, 1), Vec3(0, 1, 0));
    return builder.build();
}

}  // namespace render
