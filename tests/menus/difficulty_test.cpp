// The quick match's difficulty: chosen on the quick-match screen, kept in the
// settings across runs, and the strength of the computer's batsmen in "balling".
#include <fstream>
#include <sstream>
#include <string>

#include "bowling/bat_ai.h"
#include "menus/forwarder.h"
#include "menus/menu_fixture.h"
#include "platform/settings.h"
#include "platform/storage.h"

namespace {

using testing_support::MenuFlowTest;

class Difficulty : public MenuFlowTest {
  protected:
    bool lit(const std::string& name) {
        platform::GameObject* object = runtime().find(name);
        const auto* button = object ? object->getComponent<platform::Button>() : nullptr;
        return button && button->color.r > 0.5f;
    }
    std::string settingsText() {
        const auto path = platform::dataFilePath(platform::kSettingsFileName);
        std::ifstream file(path ? *path : std::string());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(Difficulty, TheChoiceIsLitKeptAcrossRunsAndSetsTheBatsmensStrength) {
    press("Play");
    // Medium until the player chooses.
    EXPECT_TRUE(lit("DifficultyMedium"));
    EXPECT_FALSE(lit("DifficultyEasy") || lit("DifficultyHard"));
    press("DifficultyHard");
    EXPECT_TRUE(lit("DifficultyHard"));
    EXPECT_FALSE(lit("DifficultyMedium"));
    EXPECT_NE(settingsText().find("difficulty = 2"), std::string::npos) << settingsText();

    // A later run reads it back.
    platform::Settings::current().reload();
    startProgram();
    press("Play");
    EXPECT_TRUE(lit("DifficultyHard"));
    harness().load("balling");
    EXPECT_FLOAT_EQ(game::BatAi::instance->strength.skill, game::skillOf(game::Difficulty::hard));
    EXPECT_FLOAT_EQ(game::BatAi::instance->strength.floor, 0.0f);

    // Easy is clearly weaker; a tournament's opponent goes by its stage instead.
    EXPECT_LT(game::skillOf(game::Difficulty::easy) + 0.4f, game::skillOf(game::Difficulty::hard));
    startProgram();
    game::Forwarder::instance->Cup = true;
    game::Forwarder::instance->min = 15;
    harness().load("balling");
    EXPECT_FLOAT_EQ(game::BatAi::instance->strength.floor, 15.0f);
    EXPECT_FLOAT_EQ(game::BatAi::instance->strength.skill, game::skillForFloor(15));
    EXPECT_GT(game::skillForFloor(15), game::skillForFloor(2));
}

}  // namespace
