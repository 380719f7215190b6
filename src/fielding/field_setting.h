#pragma once
// The computer captain's field while the player bats. Before every delivery he
// reads the match: early in the innings and to a new batsman he attacks (a slip,
// the ring in close, only the fine men back); through the middle he keeps a ring
// that saves the single, a sweeper and the deep where this batsman hits the ball;
// at the death he spreads the field. The positions come from the table of
// fielding positions by name; each figure takes the name of the position it
// stands at, so a catch is written on the card by the position.
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace game {

class FieldSetting : public platform::Behaviour {
  public:
    static platform::InstanceSlot<FieldSetting> instance;

    enum class Plan { attacking, standard, spread };

    // --- scene values ---
    std::vector<platform::GameObject*> fielders;  // the roster's figures, one a position
    platform::Vec3 striker{0.0f};                 // where the distances are measured from
    // Each plan's fixed positions; the rest of its fielders go to the deep
    // positions of `deepChoices` where the batsman hits the ball most.
    std::vector<const char*> attacking;
    std::vector<const char*> standard;
    std::vector<const char*> spread;
    std::vector<const char*> deepChoices;
    // The share of the innings attacked, and the share from which the field spreads.
    float attackUntil = 0.2f;
    float spreadFrom = 0.75f;
    // A batsman who has faced fewer balls than this is new: attacked before the death.
    int newBatsmanBalls = 4;
    // Running speeds of ring and deep fielders, units per second.
    float ringSpeed = 7.0f;
    float deepSpeed = 5.5f;
    // Anyone's speed fetching a ball nobody is near.
    float groundSpeed = 7.0f;
    // Each fielder's return is aimed this far past where the bowler watches, on the
    // line from the fielder's place (as the scene aims them).
    platform::Vec3 bowlerWatch{0.0f};
    float throwPastBowler = 2.0f;
    // How quickly the memory of where he hits fades: each stroke keeps this share of the last.
    float memory = 0.9f;

    // --- state ---
    Plan plan = Plan::attacking;
    // Where the player's hard strokes went, by bearing: weights per `deepChoices` entry.
    std::vector<float> hitWeights;

    void onCreate() override;
    // Reads the match and sets the field for the next delivery. Called by the
    // scene's reset before the fielders are put back at their places.
    void SetTheField();
    // The positions of the field as it stands, by the card's names.
    std::vector<std::string> positions() const;

  private:
    Plan choosePlan() const;
    void rememberLastStroke();
    long strokesSeen_ = 0;
};

}  // namespace game
