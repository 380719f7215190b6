#pragma once
// The ground both innings scenes stand in: outfield, pitch, rope, stands, sight
// screens, floodlights, sky and sun, with the colliders and physics materials
// the ball plays off.
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/runtime.h"
#include "render/meshes.h"

namespace scenes {

// Restitution and friction multiply between the ball and what it meets, so the
// ball's own material is part of the tuning. Pitch: a firm bounce; outfield: a
// softer one, and rolling friction that stops a gentle ground stroke before the
// rope while a firm one runs on to it.
platform::PhysicsMaterial ballMaterial();
platform::PhysicsMaterial pitchMaterial();
platform::PhysicsMaterial outfieldMaterial();
platform::PhysicsMaterial standsMaterial();

// A match by day under the sun, or an evening match under the floodlights: the
// player's choice on the quick-match screen, kept in the settings, for every match
// and menu after. It changes the picture only.
enum class Lighting { Day, Night };
inline constexpr const char* kLightingSetting = "light";  // "day" or "night"
Lighting chosenLighting();
void chooseLighting(Lighting lighting);

struct Stadium {
    platform::GameObject* ground = nullptr;  // tagged "Ground": a plane at y 0
    platform::GameObject* pitch = nullptr;   // tagged "Pitch": the strip, top at render::kPitchTop
    platform::GameObject* rope = nullptr;    // the boundary rope (no collider)
    platform::GameObject* stands = nullptr;  // parent of the colliders tagged "stadium"
    platform::GameObject* sun = nullptr;     // the sun by day, the floodlights' light at night
    Lighting lighting = Lighting::Day;
};

struct StadiumOptions {
    bool stands = true;  // stands, sight screens and floodlights (drawing and colliders)
    bool sky = true;
};

Stadium buildStadium(platform::Runtime& runtime, const StadiumOptions& options = {});
// Lights the scene's ground by day or at night (the sky, the sun, the lamps) as it stands.
void applyLighting(platform::Runtime& runtime, Lighting lighting);

// Gives a ball object its look: the mesh and a blob shadow. Its body and collider
// are the scene's.
void dressBall(platform::GameObject& ball, float radius = 0.036f);

// A camera object looking from `position` at `target`, tagged "MainCamera" if `main`.
platform::GameObject& addCamera(platform::Runtime& runtime, const char* name, platform::Vec3 position,
                                platform::Vec3 target, float fieldOfView = 40.0f, bool main = true);

// Two decorative wickets at the stumps' places (the innings scenes build real ones).
void addDecorativeWickets(platform::Runtime& runtime);

}  // namespace scenes
