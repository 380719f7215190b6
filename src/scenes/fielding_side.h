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

// A fielder's place told as a cricketer would: the bearing from the striker (0
// straight back past the bowler, positive to the off side, -x) and the distance.
struct FieldPosition {
    const char* name;
    float bearing;
    float distance;
    bool deep;
};
std::vector<FielderPlace> placesAround(platform::Vec3 striker, const std::vector<FieldPosition>& field);

// A field chosen by position names from the table (`game::fieldPositions`), each
// figure named for its position ("deep midwicket" stands as "DeepMidwicket").
// An unknown name is a fault of the scene: it throws std::invalid_argument.
std::vector<FielderPlace> placesAt(platform::Vec3 striker, const std::vector<const char*>& positions);

namespace batting {

// The captain's fields while the player bats (a right-handed batsman: the off
// side is -x), by the positions' names. Early and to a new batsman he attacks:
// a slip and the ring in close, only the fine men back. Through the middle: the
// ring saves the single, a sweeper on the off side, and the deep where this
// batsman hits the ball. At the death: four in the ring and five back.
inline const std::vector<const char*> kAttackingField = {
    "slip", "point", "cover", "mid off", "mid on", "midwicket", "square leg", "third man", "fine leg"};
inline const std::vector<const char*> kStandardField = {"point",     "cover",          "mid off",   "mid on",
                                                        "midwicket", "short fine leg", "deep cover"};
inline const std::vector<const char*> kSpreadField = {"point",          "extra cover",   "midwicket",
                                                      "short fine leg", "long off",      "long on",
                                                      "deep cover",     "deep midwicket"};
// The deep positions the rest go to, where the batsman hits the ball most; in
// this order while he has shown nothing.
inline const std::vector<const char*> kDeepChoices = {
    "long on",    "deep midwicket",   "long off",  "deep square leg", "deep point",
    "cow corner", "deep extra cover", "third man", "fine leg",        "deep backward square leg"};

// The keeper stands back, his gloves at the catching zone.
constexpr platform::Vec3 kKeeperStart{-0.5f, 0.0f, 21.4f};

}  // namespace batting

namespace fielding {

// A sprinting fielder, in units (metres) per second.
constexpr float kFielderSpeed = 7.0f;
constexpr float kDeepFielderSpeed = 7.5f;
// Half-width of the keeper's sideways range, about the wide volume's inner edge.
constexpr float kKeeperRange = 1.6f;
// Where the bowler stands watching for the return, after his follow-through.
constexpr platform::Vec3 kBowlerWatch{-0.55f, 0.0f, 1.0f};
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
    // The place (by name) whose fielder is the plainer `AiFeilder`, off the roster;
    // none when null.
    const char* variantFielder = nullptr;
};

void addFieldingSide(platform::Runtime& runtime, const FieldingSideLinks& links);

}  // namespace scenes
