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
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside in the game's axes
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

}  // namespace platform
