#pragma once
// Meshes made in code, in the game's axes (y up, +z from bowler to striker).
// Nothing here touches OpenGL, so scene builders and tests can make them headless.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/renderable.h"

namespace render {

using platform::Vec3;
using MeshPointer = std::shared_ptr<const platform::Mesh>;

// Appends primitives to one mesh. Triangles are wound so that
// cross(b - a, c - a) points out of the surface.
class MeshBuilder {
  public:
    explicit MeshBuilder(std::string name = {}) { mesh_.name = std::move(name); }

    // A box of full extents `size` centred on `center`.
    MeshBuilder& box(Vec3 size, Vec3 center = Vec3(0.0f), Vec3 color = Vec3(1.0f));
    MeshBuilder& sphere(float radius, Vec3 center = Vec3(0.0f), Vec3 color = Vec3(1.0f), int rings = 6,
                        int segments = 10);
    // An ellipsoid: a sphere of radius 1 scaled by `radii`.
    MeshBuilder& ellipsoid(Vec3 radii, Vec3 center = Vec3(0.0f), Vec3 color = Vec3(1.0f), int rings = 7,
                           int segments = 12);
    // A capped cylinder between two points; the end radii may differ (a cone frustum).
    MeshBuilder& cylinder(Vec3 from, Vec3 to, float radiusFrom, float radiusTo, Vec3 color = Vec3(1.0f),
                          int segments = 8, bool caps = true);
    // A flat quad given by its corners in order round the visible side.
    MeshBuilder& quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 color = Vec3(1.0f));
    // The same quad, its winding turned if need be so that it faces `facing`.
    MeshBuilder& quadFacing(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 facing, Vec3 color = Vec3(1.0f));
    // A flat disc facing +y.
    MeshBuilder& disc(float radius, Vec3 center = Vec3(0.0f), Vec3 color = Vec3(1.0f), int segments = 24);
    // A raw triangle with one normal for all three corners.
    MeshBuilder& triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 color = Vec3(1.0f));

    const platform::Mesh& mesh() const { return mesh_; }
    platform::Mesh& mesh() { return mesh_; }  // to shade what was added, vertex by vertex
    std::size_t vertexCount() const { return mesh_.vertices.size(); }
    MeshPointer build() const { return std::make_shared<const platform::Mesh>(mesh_); }

  private:
    std::uint32_t vertex(Vec3 position, Vec3 normal, Vec3 color);
    platform::Mesh mesh_;
};

// --- the ground ---
// Where the pitch's centre lies: halfway between the two sets of stumps.
constexpr float kPitchCenterZ = 8.65f;
constexpr float kPitchHalfWidth = 1.52f;
constexpr float kPitchStartZ = -1.9f;  // a little behind the bowler's stumps at z -1.4
constexpr float kPitchEndZ = 19.2f;    // a little behind the striker's stumps at z 18.7
// The pitch stands just proud of the outfield, so a ball on the pitch never
// touches the outfield as well.
constexpr float kPitchTop = 0.02f;
constexpr float kStrikerStumpsZ = 18.7f;
constexpr float kBowlerStumpsZ = -1.4f;
constexpr float kStrikerCreaseZ = 17.5f;
constexpr float kBowlerCreaseZ = -0.2f;
// The boundary rope is an ellipse about the pitch's centre.
constexpr float kBoundaryRadiusX = 64.0f;
constexpr float kBoundaryRadiusZ = 67.0f;
// The stands start a little beyond the rope.
constexpr float kStandsGap = 6.0f;

// Outfield oval with mown stripes, reaching to the stands.
MeshPointer outfield();
// The rope, a low tube along the boundary ellipse.
MeshPointer boundaryRope();
// The fielding circle, thirty yards from each set of stumps, painted in dashes.
MeshPointer innerCircle();
// The pitch strip with its creases and footmarks, its top at kPitchTop.
MeshPointer pitchStrip();
// Tiered stands round the ground with a crowd pattern; gaps behind each end for the sight screens.
MeshPointer stands();
// The stands' rows: each a tread and a riser up to the next, above a front wall.
constexpr int kStandRows = 14;
constexpr float kStandTread = 1.5f;
constexpr float kStandRise = 0.75f;
constexpr float kStandWall = 1.3f;
// Where spectators sit: every seat of every row but the empty blocks behind the
// sight screens, `perSegment` to each of the stands' 180 segments, about `fill`
// of them taken (the same seats every run). Shirts are chosen by the caller.
struct SeatPlace {
    Vec3 position;  // on the tread
    float facing;   // degrees about y, towards the middle of the ground
    float pick;     // 0..1, for the caller's choices (shirt, who stands first)
    int tone;       // 0..2: the spectator's skin
};
std::vector<SeatPlace> crowdSeats(int perSegment = 2, float fill = 0.72f);
// A seated spectator, facing +z, his seat at the origin; only the faces seen from
// the field (a few quads: the cheapest shape that reads as a person at a distance).
// The shirt takes the copy's colour; face and hair keep their own.
MeshPointer spectator(int tone);
// His arms raised, turning about kSpectatorShoulders, for those on their feet.
MeshPointer spectatorArms();
constexpr Vec3 kSpectatorShoulders{0.0f, 0.56f, 0.08f};

// Advertising boards in a ring just beyond the rope, facing the field, each
// carrying one of `lines` in turn (none in front of the sight screens).
MeshPointer advertisingBoards(const std::vector<std::string>& lines);
// The scoreboard in the stands: a dark face with its frame and legs, facing the
// middle of the ground; its words are a separate mesh (scoreboardText).
struct ScoreboardPlace {
    Vec3 centre;  // the face's middle
    Vec3 right;   // along the face, as a reader sees it
    Vec3 facing;  // out of the face
    float width, height;
};
ScoreboardPlace scoreboardPlace();
MeshPointer scoreboardFrame();
// Lines of words on the scoreboard's face, top to bottom.
MeshPointer scoreboardText(const std::vector<std::string>& lines);

// Floodlight pylons at four corners of the ground (their lamp banks apart, below).
MeshPointer floodlights();
// The lamp banks atop the pylons, facing the ground: drawn unlit at night, so they glow.
MeshPointer floodlightLamps();
// A soft halo round each lamp bank (drawn unlit and see-through at night).
MeshPointer floodlightGlow();
// A sight screen centred on the origin, facing +z, standing on y 0.
MeshPointer sightScreen();
// The sky: a dome with a gradient and a ring of clouds over the stands (draw
// unlit); at night a dark one, glowing at the horizon over the floodlit ground.
MeshPointer sky(bool night = false);

// --- the game's props ---
// One stump, 0.711 high, standing on y 0.
MeshPointer stump();
// One bail, centred on the origin, lying along x.
MeshPointer bail();
// Three stumps and two bails centred on the origin (for decoration; the game's
// own stumps are separate bodies).
MeshPointer wicket();
// The ball, radius 0.036, with a seam.
MeshPointer ball(float radius = 0.036f);
// A unit disc, soft at its edge through vertex colour (a blob shadow).
MeshPointer shadowDisc();
// A flat square from -1 to 1 in x and z, facing +y: a mark laid on the ground.
MeshPointer groundMark();

}  // namespace render
