#pragma once
// What the renderer draws of an object: a mesh made in code and a material.
// Materials are shared: changing one changes every renderer that holds it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/widgets.h"

namespace platform {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    // Multiplied with the material's colour. A colour with red above 1.5 is a colour
    // of its own, less 2 in each channel, that the material leaves alone (a
    // spectator's face under the shirt colour of his copy).
    Vec3 color{1.0f};
};
// The vertex colour that keeps `color` whatever the material.
inline Vec3 ownColour(Vec3 color) {
    return color + Vec3(2.0f);
}

struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    // Triangles, wound so that cross(b - a, c - a) points out of the surface in the
    // game's axes (the renderer's mirror into OpenGL's axes turns that round).
    std::vector<std::uint32_t> indices;
};

struct Material {
    std::string name;
    Color color{1, 1, 1, 1};
    bool unlit = false;  // sky, banners, shadows: no lighting
};

class MeshRenderer : public Component {
  public:
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}
    bool enabled = true;
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;
    // Drawn into the sun's shadow map (figures, stumps, the ball); the ground, the
    // stands and the sky are not: nothing of them stands between the sun and the play.
    // The shadows fall on the ground and the pitch as marks laid only where a
    // caster's shadow can fall, which costs a software rasteriser far less than a
    // look-up at every pixel.
    bool castsShadow = true;
};

// A soft round shadow on the ground under the object, drawn when the sun casts no
// shadows (the low quality setting). It spreads a little and fades as the object rises.
class BlobShadow : public Component {
  public:
    explicit BlobShadow(float radius = 0.4f) : radius(radius) {}
    bool enabled = true;
    float radius;  // on the ground, with the object at ground level
};

// A ball a player can follow: the renderer draws it at least this many pixels
// across (per 720 lines of screen), ringed by a dark outline, with a short fading
// trail and a mark where it last bounced. Drawing only: its body stays as it is.
class BallHighlight : public Component {
  public:
    bool enabled = true;
    float minimumPixels = 10.0f;
    Color outline{0.06f, 0.07f, 0.12f, 1.0f};
    Color trailColor{1.0f, 0.93f, 0.45f, 1.0f};
    Color bounceColor{1.0f, 0.42f, 0.12f, 1.0f};
    int trailFrames = 7;
    int bounceMarkFrames = 75;  // about 1.25 s at 60 frames a second

    // Kept by the renderer from frame to frame.
    std::vector<Vec3> recent;  // newest last
    Vec3 bouncePoint{0.0f};
    int bounceFramesLeft = 0;
};

// The sun: light along the object's forward (+z), plus an even ambient term.
// The renderer uses the first enabled one, or a default sun when there is none.
class DirectionalLight : public Component {
  public:
    bool enabled = true;
    Color color{1.0f, 0.97f, 0.9f, 1};
    float intensity = 1.0f;
    Color ambient{0.42f, 0.45f, 0.52f, 1};
    // The haze distant things fade into: the sky's colour at the horizon.
    Color fog{0.74f, 0.82f, 0.92f, 1};
    float fogDensity = 0.0022f;
    // Real-time shadows from this light (when the quality setting allows them).
    bool castsShadows = true;
};

// Spectators: one small seated figure drawn at every seat, all copies in one
// instanced draw. Drawing only: nothing of the match reads it.
class Crowd : public Component {
  public:
    struct Seat {
        Vec3 position;     // the seat, on its tread
        float facing = 0;  // degrees about y: the way the spectator looks (+z at 0)
        Color shirt;
        float eagerness = 0;  // 0..1: the lower, the sooner this one stands up
    };
    bool enabled = true;
    std::shared_ptr<const Mesh> seated;  // facing +z, the seat at its origin
    std::shared_ptr<const Mesh> arms;    // raised arms about the shoulders, on those standing
    Vec3 shoulders{0.0f};                // where the arms turn, in the seated mesh's space
    std::vector<Seat> seats;
    float standing = 0;  // the share of the crowd on its feet, 0..1 (set by the scene)
    float rise = 0.32f;  // how much higher a standing spectator is than a seated one
    float light = 1.0f;  // shirts' brightness: under floodlights the stands are in the dark
    // Bounds of runs of seats, made by the renderer on first use, for culling.
    struct Group {
        std::size_t first = 0, count = 0;
        Vec3 centre{0.0f};
        float radius = 0;
    };
    std::vector<Group> groups;
};

}  // namespace platform
