// What the page asks of the game: the saved progress goes through the settings
// object's own save and comes back after a restart of the program.
#include <gtest/gtest.h>

#include <string>

#include "app/browser_hooks.h"
#include "menus/menu_fixture.h"

namespace {

using BrowserHooksTest = testing_support::MenuFlowTest;

TEST_F(BrowserHooksTest, SavedProgressComesBackAfterARestart) {
    ASSERT_TRUE(app::saveProgress(3, 4, 5));
    startProgram();
    EXPECT_EQ(app::loadProgress(), R"({"level":3,"team":4,"overs":5,"wins":0})");
}

TEST(BrowserHooksWithoutAGameTest, AnswerNullWithNothingToDescribe) {
    EXPECT_EQ(app::describeScreen(), R"({"scene":null,"widgets":[]})");
    EXPECT_EQ(app::describeObject("Ball"), "null");
}

}  // namespace
