#pragma once
// Team kits: each kit-coloured part of a figure wears its side's colour, chosen
// again every frame from the quick-match screen or, in a tournament, from the
// settings object. `Materialss` dresses the player's side, `Material2S` the
// computer's; they differ only in which choice they read.
#include <array>
#include <memory>

#include "platform/behaviour.h"
#include "platform/renderable.h"

namespace game {

// One kit material per team index: 0 red, 1 blue, 2 green, 3 white, 4 black, 5 yellow.
using KitMaterials = std::array<std::shared_ptr<platform::Material>, 6>;

template <class Side>
class KitMaterialBase : public platform::Behaviour {
  public:
    KitMaterials mate;
    platform::MeshRenderer* rend = nullptr;

    void onStart() override {
        rend = this->gameObject().template getComponent<platform::MeshRenderer>();
        if (rend) {
            rend->enabled = true;
        }
    }

    void onFrame() override {
        const int team = Side::chosenTeam();
        // Anything outside the six leaves the part as it was.
        if (!rend || team < 0 || team >= static_cast<int>(mate.size())) {
            return;
        }
        // The list's own material, shared with every part of that colour.
        // Compared first: a copy of the shared pointer a hundred times a frame costs more.
        if (const auto& material = mate[static_cast<std::size_t>(team)]; material && rend->material != material) {
            rend->material = material;
        }
    }
};

// The team index a side wears: the quick match's choice, or the tournament's
// when the settings object says the match is a tournament match.
struct PlayerSide {
    static int chosenTeam();
};
struct ComputerSide {
    static int chosenTeam();
};

class Materialss : public KitMaterialBase<PlayerSide> {};
class Material2S : public KitMaterialBase<ComputerSide> {};

}  // namespace game
