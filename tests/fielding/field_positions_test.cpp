// The table of fielding positions: every position inside the rope and within a
// sprinting fielder's reach of the play, each name once, and the card's name
// coming back from the figure's.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "fielding/field_positions.h"
#include "fielding/fielder_base.h"
#include "match/scorecard.h"
#include "render/meshes.h"

namespace {

constexpr platform::Vec3 kStriker{0.45f, 0.0f, 17.5f};

TEST(FieldPositions, EachStandsInsideTheRopeWithinReachAndIsNamedOnce) {
    std::set<std::string> names;
    for (const game::FieldPosition& position : game::fieldPositions()) {
        SCOPED_TRACE(position.name);
        EXPECT_TRUE(names.insert(position.name).second);
        const platform::Vec3 place = game::fieldPositionPlace(kStriker, position);
        const float across = place.x / render::kBoundaryRadiusX;
        const float along = (place.z - render::kPitchCenterZ) / render::kBoundaryRadiusZ;
        EXPECT_LT(std::sqrt(across * across + along * along), 0.95f);
        // From farther, a fielder drops to a walk the moment the ball is struck.
        EXPECT_LT(position.distance, game::FieldingRules::kFarDistance);
        EXPECT_NEAR(game::bearingFrom(kStriker, place), position.bearing, 0.01f);
        const std::string figure = game::fieldPositionObjectName(position.name);
        EXPECT_EQ(figure.find(' '), std::string::npos);
        EXPECT_EQ(game::fieldPositionCardName(figure), position.name);
        EXPECT_EQ(game::findFieldPosition(figure), &position);
    }
}

TEST(FieldPositions, TheCardNamesTheCatchersPosition) {
    game::BatterLine line;
    line.batted = true;
    line.how = game::Dismissal::Caught;
    line.bowler = 0;
    line.fielder = game::fieldPositionObjectName("deep backward square leg");
    EXPECT_EQ(game::Scorecard::HowOut(line), "c deep backward square leg b Bowler 1");
    line.fielder = "Sweeper";  // a figure at no position of the table reads as its name
    EXPECT_EQ(game::Scorecard::HowOut(line), "c sweeper b Bowler 1");
}

}  // namespace
