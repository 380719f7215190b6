#pragma once
// Team kits: each kit-coloured part of a figure wears its side's colour, chosen
// again every frame from the quick-match screen or, in a tournament, from the
// settings object. `Materialss` dresses the player's side, `Material2S` the
// computer's; they differ only in which choice they read. The choice is read once a
// frame, before the frame ticks, for all the started parts of a side at once.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/behaviour.h"
#include "platform/renderable.h"
#include "platform/runtime.h"

namespace game {

// One kit material per team index: 0 red, 1 blue, 2 green, 3 white, 4 black, 5 yellow.
using KitMaterials = std::array<std::shared_ptr<platform::Material>, 6>;

template <class Side>
class KitMaterialBase : public platform::Behaviour {
  public:
    KitMaterials mate;
    platform::MeshRenderer* rend = nullptr;

    ~KitMaterialBase() override {
        Wardrobe& all = wardrobe();
        all.worn.erase(std::remove(all.worn.begin(), all.worn.end(), this), all.worn.end());
        ++all.changes;
    }

    void onStart() override {
        rend = this->gameObject().template getComponent<platform::MeshRenderer>();
        if (rend) {
            rend->enabled = true;
        }
        // Every part of a side is dressed by one piece of frame work instead of a
        // frame tick of its own: a dozen figures carry a hundred parts.
        wardrobe().worn.push_back(this);
        ++wardrobe().changes;
        platform::Runtime& runtime = this->runtime();
        runtime.addFrameWork(Side::kWardrobe, [&runtime] { dressAll(runtime); });
    }

    // Puts the colour of team `team` (the side's choice this frame) on the part.
    void dress(int team) {
        // Anything outside the six leaves the part as it was.
        if (!rend || team < 0 || team >= static_cast<int>(mate.size())) {
            return;
        }
        // The list's own material, shared with every part of that colour.
        if (const auto& material = mate[static_cast<std::size_t>(team)];
            material && rend->material != material) {
            rend->material = material;
        }
    }

  private:
    // Started parts of this side, in every runtime, and what the last dressing saw:
    // nothing but the kits themselves puts a material on a kit part, so with the same
    // choice and the same parts, all of them dressed then, there is nothing to do.
    struct Wardrobe {
        std::vector<KitMaterialBase*> worn;
        std::uint64_t changes = 0;  // parts started or gone
        const platform::Runtime* dressedIn = nullptr;
        int dressedTeam = 0;
        std::uint64_t dressedAt = 0;
        bool everyPartDressed = false;
    };
    static Wardrobe& wardrobe() {
        static Wardrobe list;
        return list;
    }
    // Each frame, the parts that would get a frame tick: enabled, on an active object.
    static void dressAll(platform::Runtime& runtime) {
        Wardrobe& all = wardrobe();
        const int team = Side::chosenTeam();
        if (all.everyPartDressed && all.dressedIn == &runtime && all.dressedTeam == team &&
            all.dressedAt == all.changes) {
            return;
        }
        bool everyPart = true;
        for (KitMaterialBase* kit : all.worn) {
            const platform::GameObject& object = kit->gameObject();
            if (&kit->runtime() != &runtime) {
                continue;
            }
            if (kit->enabled() && object.activeInHierarchy() && !object.destroyed()) {
                kit->dress(team);
            } else {
                everyPart = false;  // it is dressed when it is back
            }
        }
        all.dressedIn = &runtime;
        all.dressedTeam = team;
        all.dressedAt = all.changes;
        all.everyPartDressed = everyPart;
    }
};

// The team index a side wears: the quick match's choice, or the tournament's
// when the settings object says the match is a tournament match.
struct PlayerSide {
    static constexpr const char* kWardrobe = "player's kits";
    static int chosenTeam();
};
struct ComputerSide {
    static constexpr const char* kWardrobe = "computer's kits";
    static int chosenTeam();
};

class Materialss : public KitMaterialBase<PlayerSide> {};
class Material2S : public KitMaterialBase<ComputerSide> {};

}  // namespace game
