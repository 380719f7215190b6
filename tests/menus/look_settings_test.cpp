// The look's two settings, chosen on the screens and kept across a restart: Day or
// Night on the quick-match screen, the graphics quality on the main menu. Neither
// changes a match: the same seed plays the same innings under either light.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/autoplay.h"
#include "menus/menu_fixture.h"
#include "platform/renderable.h"
#include "platform/settings.h"
#include "render/quality.h"
#include "scenes/stadium.h"

namespace {

using testing_support::MenuFlowTest;

class LookSettingsTest : public MenuFlowTest {
  protected:
    // Reads the file from disk rather than asking Settings, so a test sees what was really
    // written; a file that can't be opened gives an empty string.
    std::string settingsFile() {
        std::ifstream in(directory_ / platform::kSettingsFileName);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // An absent object gives "", so a comparison fails instead of crashing, but an object that is
    // found must carry a MeshRenderer with a mesh, since neither is checked.
    std::string meshOf(const char* name) {
        platform::GameObject* object = runtime().findIncludingInactive(name);
        return object ? object->getComponent<platform::MeshRenderer>()->mesh->name : "";
    }
};

TEST_F(LookSettingsTest, NightIsChosenOnTheQuickMatchScreenKeptAndLightsTheMatch) {
    press("Play");
    EXPECT_EQ(text("Lighting"), "Day");
    EXPECT_EQ(meshOf("Sky"), "sky");
    press("Lighting");
    EXPECT_EQ(text("Lighting"), "Night");
    // The ground behind the screen shows it at once.
    EXPECT_EQ(meshOf("Sky"), "sky-night");
    EXPECT_NE(settingsFile().find("light = night"), std::string::npos) << settingsFile();

    // A later run plays its matches under the floodlights.
    startProgram();
    harness().load("batting");
    EXPECT_EQ(meshOf("Sky"), "sky-night");
    EXPECT_TRUE(shown("FloodlightGlow"));
    const auto* light = runtime().find("Sun")->getComponent<platform::DirectionalLight>();
    // Measured against a default-constructed light, so the test holds no brightness figure of its
    // own.
    EXPECT_LT(light->ambient.r, platform::DirectionalLight{}.ambient.r);
    // Back through the pause menu to the quick-match screen: the setting is still Night there, so
    // a single press turns it to Day.
    press("Paused");
    press("PauseMenu");
    press("Play");
    press("Lighting");
    EXPECT_EQ(text("Lighting"), "Day");
    harness().load("balling");
    EXPECT_FALSE(shown("FloodlightGlow"));
}

TEST_F(LookSettingsTest, TheGraphicsQualityTurnsAutoHighLowAndIsKept) {
    EXPECT_EQ(text("Quality"), "Graphics: Auto");
    press("Quality");
    EXPECT_EQ(text("Quality"), "Graphics: High");
    press("Quality");
    EXPECT_EQ(text("Quality"), "Graphics: Low");
    EXPECT_NE(settingsFile().find("quality = low"), std::string::npos) << settingsFile();
    startProgram();
    EXPECT_EQ(text("Quality"), "Graphics: Low");
    // A fresh controller is handed the stored text, which shows that the word the menu saved is
    // one the renderer understands.
    render::QualityController quality;
    quality.follow(platform::Settings::current().text(render::kQualitySetting));
    EXPECT_EQ(quality.quality(), render::Quality::Low);
}

TEST_F(LookSettingsTest, TheSameSeedPlaysTheSameInningsByDayAndAtNight) {
    const auto innings = [] {
        app::SimulationOptions options;
        options.overs = 2;
        options.innings = 1;
        options.seed = 23;
        std::FILE* out = std::tmpfile();
        app::simulateInnings(options, out);
        // The log was just written through this same stream, so it must go back to the start
        // before reading; C also requires a repositioning between a write and a read.
        std::rewind(out);
        std::string log;
        for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
            log.push_back(static_cast<char>(c));
        }
        std::fclose(out);
        return log;
    };
    // Options and seed are built anew inside the lambda, so the lighting is the one thing set
    // differently between the two runs.
    scenes::chooseLighting(scenes::Lighting::Day);
    const std::string day = innings();
    scenes::chooseLighting(scenes::Lighting::Night);
    const std::string night = innings();
    // Two empty logs would also be equal, so the first must hold real play before the comparison
    // means anything.
    ASSERT_GT(day.size(), 100u);
    EXPECT_EQ(day, night);
}

}  // namespace
