// What the page asks of the game: the saved progress goes through the settings
// object's own save and comes back after a restart of the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.h"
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

// The page address's options: what a player may put in a link becomes the command
// line; what only the desktop's tools can do, and malformed values, are refused in
// words; names the game does not know are left out with a notice.
TEST(PageOptionsTest, BecomeTheCommandLineOrARefusalInWords) {
    struct Case {
        std::vector<std::string> pairs;
        std::vector<std::string> arguments;
        std::string refusalMentions;  // empty: accepted
        std::size_t notices;
    };
    const std::vector<Case> cases = {
        {{"scene=batting", "seed=3", "verbose"}, {"--scene", "batting", "--seed", "3", "--verbose"}, "", 0},
        {{"verbose=1"}, {"--verbose"}, "", 0},
        {{"verbose=0", "no-ads=true"}, {"--no-ads"}, "", 0},
        {{"colour=red", "seed=4", "=x"}, {"--seed", "4"}, "", 2},
        {{"verbose=loud"}, {}, "switch", 0},
        {{"seed"}, {}, "needs a value", 0},
        {{"headless"}, {}, "desktop", 0},
        {{"frames=10"}, {}, "desktop", 0},
        {{"screenshot=x.png"}, {}, "desktop", 0},
        {{"window=800x600"}, {}, "desktop", 0},
        {{"data-dir=/tmp"}, {}, "desktop", 0},
        {{"monkey=5"}, {}, "desktop", 0},
        {{"autoplay"}, {}, "desktop", 0},
    };
    for (const Case& c : cases) {
        const app::PageOptions page = app::readPageOptions(c.pairs);
        const std::string label = c.pairs.front();
        if (c.refusalMentions.empty()) {
            EXPECT_EQ(page.refusal, "") << label;
            EXPECT_EQ(page.arguments, c.arguments) << label;
        } else {
            EXPECT_NE(page.refusal.find(c.refusalMentions), std::string::npos)
                << label << ": " << page.refusal;
        }
        EXPECT_EQ(page.notices.size(), c.notices) << label;
    }
    // What the page lets through, the command line itself still checks.
    const app::PageOptions page = app::readPageOptions({"seed=abc"});
    std::vector<const char*> argv{"cricket"};
    for (const std::string& argument : page.arguments) {
        argv.push_back(argument.c_str());
    }
    app::Options options;
    std::string error;
    EXPECT_FALSE(app::parseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error));
    EXPECT_NE(error.find("abc"), std::string::npos);
}

}  // namespace
