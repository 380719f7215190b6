#pragma once
// The jointed figures of the innings scenes: players and umpires built from
// primitives, each with an animation controller whose states and bool
// parameters are the ones the game's behaviours drive.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/object.h"
#include "platform/renderable.h"
#include "platform/runtime.h"

namespace scenes {

enum class FigureRole {
    Striker,     // bat, pads, gloves, helmet; shot states
    NonStriker,  // bat, pads; runs on "ru"
    Bowler,      // run-up and delivery, pick-ups, throw
    Fielder,     // chase, pick-ups, throw ("tridle" leading to "hand")
    Keeper,      // gloves and pads; the take ("th")
    Umpire,      // signals "out", "wide", "four", "six"
};

struct FigureOptions {
    std::string name;
    FigureRole role = FigureRole::Fielder;
    int kit = 0;      // team index 0..5: red, blue, green, white, black, yellow (red for any other)
    std::string tag;  // empty: leave "Untagged"
    // Empty: the role's own (figureController). Any other must drive the same joints.
    std::shared_ptr<const platform::AnimatorController> controller = nullptr;
};

// Builds a figure standing at the origin, facing +z, its feet at y 0. The root
// object carries the Animator; the joints are named children.
//
// Joints (descendants, unique within a figure): "hips", "spine", "head",
// "armLeft", "forearmLeft", "handLeft", "armRight", "forearmRight", "handRight",
// "legLeft", "shinLeft", "footLeft", "legRight", "shinRight", "footRight", and
// "bat" on batsmen. "handPoint", a child of "handRight", is where a held ball sits.
// A batsman's clips are made for a figure turned to face the bowler.
//
// States and bool parameters by role (states named like a bool are entered when
// it is set):
//   Striker:    "stance"; shots "coverdrive", "straight", "sweep", "agri", "heli",
//               "left", "right", "bak", "ondown" (the shot's bool and "down");
//               "run" while "runn"; "stand" after a run; back to "stance" once
//               "down" is cleared.
//   NonStriker: "idle"; "run" while "ru".
//   Bowler:     "idle" while "throw"; "runup" on "runing" with "throw" cleared (carries the figure
//               kRunUpDistance forward, ending early when "runing" is cleared);
//               "deliver" (the stride, kDeliveryDistance), "follow"; takes
//               "pick", "mm", "uu".
//   Fielder:    "idle"; "run" while "runs"; takes "pick", "mm", "uu"; "tridle",
//               then "hand" (the release) and "throw" (the follow-through).
//   Keeper:     "idle" (crouched); "th" while "th"; "run" while "runs"; "pick".
//   Umpire:     "idle"; "out", "wide", "four", "six" while their bools are set.
// Every role has a state "run" to cross-fade to.
platform::GameObject& makeFigure(platform::Runtime& runtime, const FigureOptions& options);

// The controller every figure of a role shares.
std::shared_ptr<const platform::AnimatorController> figureController(FigureRole role);

// The bowler's run-up: the figure moves kRunUpDistance along its facing while
// the "runup" state plays through, then the delivery stride and follow-through
// add kDeliveryDistance and kFollowDistance. The fades between them shave off
// up to half a unit, the same at any frame rate to within a quarter of a unit.
constexpr float kRunUpSpeed = 6.5f;
constexpr float kRunUpSeconds = 1.4f;
constexpr float kRunUpDistance = kRunUpSpeed * kRunUpSeconds;
constexpr float kDeliverySpeed = 3.0f;
constexpr float kDeliverySeconds = 0.55f;
constexpr float kDeliveryDistance = kDeliverySpeed * kDeliverySeconds;
constexpr float kFollowSpeed = 1.4f;
constexpr float kFollowSeconds = 0.7f;
constexpr float kFollowDistance = kFollowSpeed * kFollowSeconds;

// The renderers of the parts that wear the team's colours (shirt, trousers,
// helmet or cap): the parts the team kits recolour.
std::vector<platform::MeshRenderer*> kitRenderers(platform::GameObject& figure);
// Dresses those parts in the kit of a team index (0..5); any other index leaves them as they are.
void setKit(platform::GameObject& figure, int team);

// Which side's chosen colours a figure wears through the match.
enum class KitSide { Player, Computer };
// Puts the side's kit behaviour (`Materialss` or `Material2S`) on each of those
// parts, with the renderer's six kit materials as its list.
void wearKit(platform::GameObject& figure, KitSide side);
// Where a held ball sits: the "handPoint" object in the figure's right hand.
platform::GameObject& handPoint(platform::GameObject& figure);

}  // namespace scenes
