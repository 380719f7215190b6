#include "scenes/mainmenu.h"

#include <string>

#include "ads/ad_placement.h"
#include "match/over.h"
#include "match/score.h"
#include "match/transfervalue.h"
#include "menus/forwarder.h"
#include "menus/tosss.h"
#include "platform/physics.h"
#include "platform/widgets.h"
#include "scenes/stadium.h"

namespace scenes {

using platform::GameObject;
using platform::Rect;
using platform::Runtime;
using platform::Vec3;

namespace {

// Until the team choice and the toss have screens of their own, each innings
// length starts a match in which the player bats first.
void startBattingMatch(Runtime& runtime, int overs) {
    game::score::scorevalue = 0;
    game::Aiscore::scorevalue = 0;
    game::Tosss::which = 1;
    game::Transfervalue::overss = overs;
    runtime.loadScene("batting");
}

}  // namespace

void buildMainMenu(Runtime& runtime) {
    // The one settings object; a later copy removes itself.
    runtime.createObject("Forwarder").addComponent<game::Forwarder>();
    // The ad placement, made before the quick-match screen first loads; a later copy removes itself.
    game::addAdPlacement(runtime);
    // Passing the main menu clears the last match's innings flags.
    runtime.createObject("MatchFlags").addComponent<game::Over>().ll = true;

    runtime.physics().setGravity(Vec3(0, -20, 0));
    buildStadium(runtime);
    addDecorativeWickets(runtime);
    addCamera(runtime, "MenuCamera", Vec3(-14.0f, 7.0f, -6.0f), Vec3(0, 0.5f, 9.0f), 40.0f);

    runtime.createObject("MenuPanel").addComponent<platform::Image>(Rect{390, 120, 500, 500}, "panel");
    auto& title = runtime.createObject("Title").addComponent<platform::Label>(Rect{390, 520, 500, 80}, "Cricket", 64);
    title.align = platform::TextAlign::Center;
    runtime.createObject("Subtitle")
        .addComponent<platform::Label>(Rect{390, 470, 500, 44}, "Bat first: choose the overs", 30);
    struct Choice {
        const char* name;
        const char* text;
        int overs;
    };
    const Choice choices[] = {{"Two", "2 overs", 2}, {"Five", "5 overs", 5}, {"Ten", "10 overs", 10}};
    float y = 370;
    for (const Choice& choice : choices) {
        const int overs = choice.overs;
        runtime.createObject(choice.name)
            .addComponent<platform::Button>(Rect{490, y, 300, 80}, choice.text,
                                            [&runtime, overs] { startBattingMatch(runtime, overs); });
        y -= 100;
    }
    runtime.createObject("Quit").addComponent<platform::Button>(Rect{1100, 30, 150, 70}, "Quit",
                                                                [&runtime] { runtime.quit(); });
}

}  // namespace scenes
