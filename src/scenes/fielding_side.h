#pragma once
// The fielding side and the umpiring of an innings scene: the fielders and the
// keeper, the landing marker, the umpire with his camera and banners, the
// boundary boards, the follow camera and the delivery camera's hand-over. Both
// innings scenes build it; each gives its own field and the classes of its innings.
#include <vector>

#include "match/innings.h"
#include "platform/math.h"
#include "platform/runtime.h"

namespace game {
class Wicketnoball;
class feildset;
}  // namespace game

namespace scenes {

struct FielderPlace {
    const char* name;
    platform::Vec3 position;
    bool deep;  // runs to the landing marker from anywhere while the ball is in the air
};

namespace batting {

// A limited-overs field for a right-handed batsman (the off side is -x): a slip,
// the ring, and two deep fielders straight down the ground, where a lofted
// stroke most often comes down. The ring stands 22-30 units from the striker,
// a little beyond the 20 at which a run is offered: a push into the ring is a
// single, one between them two, and only a stroke straight at a fielder a dot
// (at 16-24 units every square stroke was a dot or a boundary). The deep
// fielders stand within 60 units of the striker: from farther, a fielder drops
// to a walk the moment the ball is struck and is no use in the deep.
inline const std::vector<FielderPlace>& fielderPlaces() {
    static const std::vector<FielderPlace> places = {
        {"Slip", {-2.8f, 0, 23.2f}, false},      {"Point", {-22.0f, 0, 16.9f}, false},
        {"Cover", {-14.3f, 0, 0.2f}, false},     {"MidOff", {-5.3f, 0, -12.7f}, false},
        {"MidOn", {5.0f, 0, -12.7f}, false},     {"Midwicket", {15.3f, 0, 0.2f}, false},
        {"SquareLeg", {21.7f, 0, 19.4f}, false}, {"LongOff", {-17.5f, 0, -39.5f}, true},
        {"LongOn", {16.6f, 0, -39.6f}, true},
    };
    return places;
}

// The keeper stands back, his gloves at the catching zone.
constexpr platform::Vec3 kKeeperStart{-0.5f, 0.0f, 21.4f};

}  // namespace batting

namespace fielding {

// A sprinting fielder, in units (metres) per second.
constexpr float kFielderSpeed = 7.0f;
constexpr float kDeepFielderSpeed = 7.5f;
// Half-width of the keeper's sideways range, about the wide volume's inner edge.
constexpr float kKeeperRange = 1.6f;
// Where the landing marker waits until a lofted stroke places it.
constexpr platform::Vec3 kLandingMarkerRest{0.0f, 0.0f, 8.65f};
// The bowler's end umpire, beside the non-striker, out of the bowler's path.
constexpr platform::Vec3 kUmpireStart{1.2f, 0.0f, -2.8f};
// The follow camera's height and depth; its x is ±17 from the first reset on.
constexpr platform::Vec3 kFollowCameraStart{17.0f, 9.0f, 8.65f};

}  // namespace fielding

// What the fielding side is wired to in the rest of the scene.
struct FieldingSideLinks {
    game::Innings innings;
    const std::vector<FielderPlace>& places;
    platform::Vec3 keeperStart;
    int kit;  // the fielding side's team index
    platform::GameObject& ball;
    platform::GameObject& ballLook;      // the free ball's look, hidden while a fielder holds it
    platform::GameObject& wicketBanner;  // the dismissal indicator
    platform::GameObject& wideVolume;
    platform::GameObject& deliveryCamera;
    platform::GameObject& bowler;
    platform::Transform& striker;
    game::feildset& roster;
    game::Wicketnoball& umpiring;
    // How far past the bowler's watching spot each return is aimed. The throw comes
    // down at four fifths of the way and rolls on, into his reach.
    float throwPastBowler = 2.0f;
    // Aim each return through the bowler from wherever the fielder stands, instead
    // of at a fixed point past him seen from the fielder's place.
    bool aimReturnsAtTheBowler = false;
    // Sprinting speeds, units (metres) per second.
    float fielderSpeed = fielding::kFielderSpeed;
    float deepFielderSpeed = fielding::kDeepFielderSpeed;
};

void addFieldingSide(platform::Runtime& runtime, const FieldingSideLinks& links);

}  // namespace scenes
