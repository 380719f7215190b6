/*
 * Builds the game's materials on first use and hands out shared pointers to those same objects
 * from then on. Each lookup keeps its table in a function-local static, so a colour changed
 * through one pointer shows on everything that holds it, and two threads asking at once still fill
 * the table only once.
 */
#include "render/materials.h"

#include <map>
#include <string>

namespace render {

namespace {

std::shared_ptr<platform::Material> make(std::string name, platform::Color color, bool unlit = false) {
    auto material = std::make_shared<platform::Material>();
    material->name = std::move(name);
    material->color = color;
    material->unlit = unlit;
    return material;
}

}  // namespace

// The position in the array is the team index that kitMaterial() looks up, so moving an entry
// changes which team wears it.
const std::array<std::shared_ptr<platform::Material>, kTeamCount>& kitMaterials() {
    static const std::array<std::shared_ptr<platform::Material>, kTeamCount> kits = {
        make("kit-red", {0.82f, 0.12f, 0.12f, 1}),   make("kit-blue", {0.13f, 0.32f, 0.85f, 1}),
        make("kit-green", {0.08f, 0.50f, 0.22f, 1}), make("kit-white", {0.93f, 0.93f, 0.90f, 1}),
        make("kit-black", {0.11f, 0.11f, 0.13f, 1}), make("kit-yellow", {0.97f, 0.80f, 0.10f, 1}),
    };
    return kits;
}

std::shared_ptr<platform::Material> kitMaterial(int team) {
    if (team < 0 || team >= kTeamCount) {
        return nullptr;
    }
    return kitMaterials()[static_cast<std::size_t>(team)];
}

std::shared_ptr<platform::Material> surfaceMaterial(Surface surface) {
    static const std::map<Surface, std::shared_ptr<platform::Material>> materials = {
        {Surface::Skin, make("skin", {0.80f, 0.60f, 0.46f, 1})},
        {Surface::Wood, make("wood", {0.86f, 0.72f, 0.48f, 1})},
        {Surface::Whites, make("whites", {0.95f, 0.95f, 0.92f, 1})},
        {Surface::UmpireDark, make("umpire-dark", {0.16f, 0.16f, 0.19f, 1})},
        {Surface::Metal, make("metal", {0.55f, 0.57f, 0.60f, 1})},
        {Surface::Grass, make("grass", {1, 1, 1, 1})},
        {Surface::Pitch, make("pitch", {1, 1, 1, 1})},
        {Surface::Rope, make("rope", {0.95f, 0.95f, 0.95f, 1})},
        {Surface::Stands, make("stands", {1, 1, 1, 1})},
        {Surface::StandsAtNight, make("stands-night", {0.45f, 0.45f, 0.5f, 1})},
        {Surface::SightScreen, make("sight-screen", {0.10f, 0.10f, 0.12f, 1})},
        {Surface::Stumps, make("stumps", {0.93f, 0.88f, 0.74f, 1})},
        {Surface::Ball, make("ball", {0.97f, 0.97f, 0.95f, 1})},
        {Surface::Sky, make("sky", {1, 1, 1, 1}, true)},
        {Surface::LampDark, make("lamp-dark", {0.62f, 0.64f, 0.66f, 1})},
        {Surface::LampLit, make("lamp-lit", {1.0f, 0.98f, 0.88f, 1}, true)},
        {Surface::LampGlow, make("lamp-glow", {1.0f, 0.96f, 0.8f, 0.22f}, true)},
        {Surface::Crowd, make("crowd", {1, 1, 1, 1})},
        {Surface::ScoreboardLights, make("scoreboard-lights", {1, 1, 1, 1}, true)},
    };
    // at() throws std::out_of_range for a Surface without an entry, so a new enum value needs a
    // row in this map as well.
    return materials.at(surface);
}

// Tone 0 is the very object surfaceMaterial() returns for Surface::Skin, so a change to either
// shows in both.
std::shared_ptr<platform::Material> skinMaterial(int variant) {
    static const std::array<std::shared_ptr<platform::Material>, 3> tones = {
        surfaceMaterial(Surface::Skin),
        make("skin-dark", {0.45f, 0.30f, 0.20f, 1}),
        make("skin-light", {0.92f, 0.74f, 0.62f, 1}),
    };
    // In C++ -1 % 3 is -1, so 3 is added before the second remainder: -1 gives tone 2 and 4 gives
    // tone 1.
    const int index = ((variant % 3) + 3) % 3;
    return tones[static_cast<std::size_t>(index)];
}

}  // namespace render
