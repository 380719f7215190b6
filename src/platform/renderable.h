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
    Vec3 color{1.0f};  // multiplied with the material's colour
};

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
};

// A soft round shadow on the ground under the object (players judge a ball by it).
// It spreads a little and fades as the object rises.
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
};

}  // namespace platform
