#pragma once
// The game's shared materials. Every renderer that shows a kit colour holds the
// one material of that team index, so swapping a renderer's material (the team
// kits do) is all it takes to recolour a part.
#include <array>
#include <memory>

#include "platform/renderable.h"

namespace render {

constexpr int kTeamCount = 6;  // 0 red, 1 blue, 2 green, 3 white, 4 black, 5 yellow

// The kit material of a team index; nothing for an index outside 0..5.
std::shared_ptr<platform::Material> kitMaterial(int team);
const std::array<std::shared_ptr<platform::Material>, kTeamCount>& kitMaterials();

enum class Surface {
    Skin,           // three tones, see skinMaterial()
    Wood,           // bats
    Whites,         // pads, gloves, shoes, umpire's shirt and hat
    UmpireDark,     // umpire's trousers
    Metal,          // helmet grilles
    Grass,          // the outfield (stripes come from vertex colour)
    Pitch,          // the strip
    Rope,           // the boundary rope
    Stands,         // stands and crowd (pattern from vertex colour)
    StandsAtNight,  // the same, out of the floodlights' pool
    SightScreen,    // dark, so a white ball stands out against it
    Stumps,
    Ball,
    Sky,               // unlit
    LampDark,          // floodlight lamps by day
    LampLit,           // floodlight lamps at night: unlit, so they glow
    LampGlow,          // the halo round a lit lamp bank: unlit, see-through
    Crowd,             // spectators (each copy takes its shirt's colour)
    ScoreboardLights,  // the scoreboard's figures: unlit, so they read by day and night
};

std::shared_ptr<platform::Material> surfaceMaterial(Surface surface);
// One of a few skin tones, picked by `variant` (any integer).
std::shared_ptr<platform::Material> skinMaterial(int variant);

}  // namespace render
