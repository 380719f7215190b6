#pragma once
// The captain of the fielding side in "balling": between deliveries he sets the
// field the match calls for, from the named positions of the field table. An
// attacking field (a slip, the ring up) while the innings is young and to a new
// batsman, a spread field at the death, and between them a ring that saves the
// single with a sweeper where the batsman has been scoring. Each figure takes
// the name of the position it goes to, so a catch is credited to that position
// on the card ("c deep midwicket"); the fielders jog to their new places.
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace game {

// The kinds of field, in the order the captain's rule considers them.
enum class FieldKind { attacking, saving, spread };
const char* fieldKindName(FieldKind kind);

// Where the innings stands for the captain.
struct FieldSituation {
    int ballsBowled = 0;  // legal balls of the innings so far
    int ballsInInnings = 60;
    int strikerBalls = 0;  // balls the striker has faced
};

// One field: position names of the table. `kSweeper` stands for the deep
// position, among `sweeperChoices`, that covers where the batsman scores most.
struct FieldPlan {
    FieldKind kind = FieldKind::saving;
    std::vector<const char*> positions;
    // How much deeper than the table the ring (every position not in the deep) stands.
    float ringBack = 0;
};

class BallingField : public platform::Behaviour {
  public:
    static platform::InstanceSlot<BallingField> instance;
    static constexpr const char* kSweeper = "sweeper";

    // The figures the captain moves (the roster's: the plainer mid-off stays put),
    // and for each kind of field their positions.
    std::vector<platform::GameObject*> figures;
    std::vector<FieldPlan> plans;
    // For a side made to loft every stroke (the floor at `loftingFloor` or above):
    // plans of their own, by kind; a kind they lack comes from `plans`.
    std::vector<FieldPlan> loftingPlans;
    float loftingFloor = 8.0f;
    std::vector<const char*> sweeperChoices;
    platform::Vec3 striker{0.0f};
    // The share of the innings, from its start, bowled to an attacking field, and
    // from its end to a spread one; a batsman who has faced fewer balls than
    // `newBatsmanBalls` gets the attacking field too (the death excepted).
    float attackingShare = 0.3f;
    float spreadShare = 0.25f;
    int newBatsmanBalls = 6;
    // Running speeds of a ring and a deep fielder, and the jog to a new place.
    float ringSpeed = 7.0f;
    float deepSpeed = 7.5f;
    float jogSpeed = 12.0f;

    // The field set for the coming delivery, and where each moved figure stands in it.
    FieldKind current = FieldKind::saving;
    std::vector<std::string> positionsSet;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    // The captain's rule.
    FieldKind choose(const FieldSituation& situation) const;
    // The deep position among the choices nearest to where the batsman's runs have
    // come from, by (bearing, runs) of his scoring strokes; the first with none.
    static const char* sweeperFor(const std::vector<const char*>& choices,
                                  const std::vector<std::pair<float, int>>& scoring);
    // Sets the field for the situation now, walking the figures to their places
    // (at once when `immediately`).
    void setField(bool immediately);

  private:
    static FieldSituation readSituation();
    const FieldPlan* planFor(FieldKind kind) const;
    unsigned long resetsSeen_ = 0;
    std::vector<platform::Vec3> places_;
};

}  // namespace game
