#include "scenes/stadium.h"

#include <cmath>
#include <string>

#include "platform/camera.h"
#include "platform/renderable.h"
#include "render/materials.h"

namespace scenes {

using platform::GameObject;
using platform::PhysicsMaterial;
using platform::Vec3;

PhysicsMaterial ballMaterial() {
    return PhysicsMaterial{0.85f, 0.6f, 1.0f};
}
PhysicsMaterial pitchMaterial() {
    return PhysicsMaterial{0.75f, 0.45f, 0.02f};
}
PhysicsMaterial outfieldMaterial() {
    return PhysicsMaterial{0.4f, 0.6f, 0.02f};
}
PhysicsMaterial standsMaterial() {
    return PhysicsMaterial{0.3f, 0.8f, 0.2f};
}

namespace {

GameObject& visual(platform::Runtime& runtime, const char* name, const render::MeshPointer& mesh,
                   std::shared_ptr<platform::Material> material, GameObject* parent = nullptr) {
    GameObject& object = runtime.createObject(name, parent);
    object.addComponent<platform::MeshRenderer>(mesh, std::move(material));
    return object;
}

// The ground and the stands neither cast the sun's shadow (nothing of them stands
// between the sun and the play) nor look it up at every pixel: the ground takes
// the shadows as marks laid on it.
GameObject& scenery(platform::Runtime& runtime, const char* name, const render::MeshPointer& mesh,
                    std::shared_ptr<platform::Material> material) {
    GameObject& object = visual(runtime, name, mesh, std::move(material));
    auto* renderer = object.getComponent<platform::MeshRenderer>();
    renderer->castsShadow = false;
    renderer->receivesShadow = false;
    return object;
}

void addStandColliders(platform::Runtime& runtime, GameObject& stands) {
    // A ring of boxes over the stands' footprint: a hit into the crowd stops
    // there, and the landing marker's sensor can tell it is in the stands.
    constexpr int kSegments = 40;
    constexpr float kDepth = 24.0f, kHeight = 14.0f;
    constexpr float kPi = 3.14159265f;
    const float innerX = render::kBoundaryRadiusX + render::kStandsGap;
    const float innerZ = render::kBoundaryRadiusZ + render::kStandsGap;
    for (int segment = 0; segment < kSegments; ++segment) {
        const float angle = 2 * kPi * (static_cast<float>(segment) + 0.5f) / kSegments;
        const float middleX = (innerX + kDepth * 0.5f) * std::cos(angle);
        const float middleZ = render::kPitchCenterZ + (innerZ + kDepth * 0.5f) * std::sin(angle);
        const float arc = 2 * kPi * (innerZ + kDepth) / kSegments * 1.05f;
        GameObject& block = runtime.createObject("stand-" + std::to_string(segment), &stands);
        block.setTag("stadium");
        block.transform().setPosition(Vec3(middleX, kHeight * 0.5f, middleZ));
        // Face the box's depth (z) outwards from the centre.
        block.transform().setRotation(platform::lookRotation(Vec3(std::cos(angle), 0, std::sin(angle))));
        auto& collider =
            block.addComponent<platform::Collider>(platform::Shape::box(Vec3(arc, kHeight, kDepth)));
        collider.setMaterial(standsMaterial());
    }
}

}  // namespace

Stadium buildStadium(platform::Runtime& runtime, const StadiumOptions& options) {
    Stadium stadium;
    using render::Surface;

    if (options.sky) {
        scenery(runtime, "Sky", render::sky(), render::surfaceMaterial(Surface::Sky));
    }
    GameObject& sun = runtime.createObject("Sun");
    // Late-afternoon sun from behind the bowler's arm and to one side.
    sun.transform().setRotation(platform::lookRotation(Vec3(-0.45f, -0.75f, 0.5f)));
    sun.addComponent<platform::DirectionalLight>();
    stadium.sun = &sun;

    GameObject& ground =
        scenery(runtime, "Ground", render::outfield(), render::surfaceMaterial(Surface::Grass));
    ground.setTag("Ground");
    ground.addComponent<platform::Collider>(platform::Shape::plane()).setMaterial(outfieldMaterial());
    stadium.ground = &ground;

    GameObject& pitch =
        scenery(runtime, "Pitch", render::pitchStrip(), render::surfaceMaterial(Surface::Pitch));
    pitch.setTag("Pitch");
    const float length = render::kPitchEndZ - render::kPitchStartZ;
    const float depth = 0.2f;
    pitch
        .addComponent<platform::Collider>(
            platform::Shape::box(Vec3(2 * render::kPitchHalfWidth, depth, length)), false,
            Vec3(0, render::kPitchTop - depth * 0.5f, (render::kPitchStartZ + render::kPitchEndZ) * 0.5f))
        .setMaterial(pitchMaterial());
    stadium.pitch = &pitch;

    stadium.rope =
        &scenery(runtime, "BoundaryRope", render::boundaryRope(), render::surfaceMaterial(Surface::Rope));

    if (options.stands) {
        GameObject& stands =
            scenery(runtime, "Stands", render::stands(), render::surfaceMaterial(Surface::Stands));
        stands.setTag("stadium");
        addStandColliders(runtime, stands);
        stadium.stands = &stands;
        scenery(runtime, "Floodlights", render::floodlights(), render::surfaceMaterial(Surface::Stands));
        for (const float end : {-1.0f, 1.0f}) {
            GameObject& screen = scenery(runtime, end > 0 ? "SightScreenStriker" : "SightScreenBowler",
                                        render::sightScreen(), render::surfaceMaterial(Surface::SightScreen));
            screen.setTag("stadium");
            screen.transform().setPosition(Vec3(
                0, 0, render::kPitchCenterZ + end * (render::kBoundaryRadiusZ + render::kStandsGap - 1.5f)));
            screen.transform().setEulerAngles(Vec3(0, end > 0 ? 180.0f : 0.0f, 0));
            screen
                .addComponent<platform::Collider>(platform::Shape::box(Vec3(14, 7, 0.4f)), false,
                                                  Vec3(0, 3.5f, 0))
                .setMaterial(standsMaterial());
        }
    }
    return stadium;
}

void dressBall(GameObject& ball, float radius) {
    ball.addComponent<platform::MeshRenderer>(render::ball(radius),
                                              render::surfaceMaterial(render::Surface::Ball));
    ball.addComponent<platform::BlobShadow>(radius * 1.6f);
    ball.addComponent<platform::BallHighlight>();
}

GameObject& addCamera(platform::Runtime& runtime, const char* name, Vec3 position, Vec3 target,
                      float fieldOfView, bool main) {
    GameObject& object = runtime.createObject(name);
    if (main) {
        object.setTag("MainCamera");
    }
    object.transform().setPosition(position);
    object.transform().lookAt(target);
    auto& camera = object.addComponent<platform::Camera>();
    camera.fieldOfView = fieldOfView;
    return object;
}

void addDecorativeWickets(platform::Runtime& runtime) {
    for (const float z : {render::kBowlerStumpsZ, render::kStrikerStumpsZ}) {
        GameObject& wicket =
            visual(runtime, "Wicket", render::wicket(), render::surfaceMaterial(render::Surface::Stumps));
        wicket.transform().setPosition(Vec3(0, render::kPitchTop, z));
    }
}

}  // namespace scenes
