/*
 * Builds the main menu, the quick-match setup and the help screen, and registers them, with the
 * toss, tournament and result screens built elsewhere, under their scene names. A builder creates
 * the screen's controller component first, then widgets whose handlers call that controller, and
 * last hands it pointers to the groups that start hidden. Choices that outlast a screen (picture
 * quality, difficulty, day or night) are not held here: each control reads the stored value when
 * it is built, and a click stores the new one before the control is redrawn. Movement between
 * screens goes by scene name, so the strings given to loadScene must match those registered at the
 * end.
 */
#include "scenes/mainmenu.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ads/ad_placement.h"
#include "bowling/bat_ai.h"
#include "match/match_result.h"
#include "match/over.h"
#include "menus/forwarder.h"
#include "menus/menu.h"
#include "menus/selectmenu.h"
#include "menus/tutorial.h"
#include "menus/userinput.h"
#include "platform/settings.h"
#include "platform/web.h"
#include "render/quality.h"
#include "scenes/menu_style.h"
#include "scenes/stadium.h"

namespace scenes {

using platform::GameObject;
using platform::Rect;
using platform::Runtime;
using platform::Vec3;
using namespace menu_style;

namespace {
// The quick match's difficulty buttons: the chosen one lit, the others as every button.
constexpr platform::Color kChosenColour{0.85f, 0.6f, 0.1f, 0.95f};
constexpr platform::Color kPlainColour{0.15f, 0.35f, 0.75f, 0.9f};
}  // namespace

// The order matters: the menu and Userinput components exist before the entries whose handlers
// hold references to them, and the background panel is resized only once the number of rows is
// known. The Play now and Quit cards are built after the entries and switched off, so they wait
// hidden over the finished menu.
void buildMainMenu(Runtime& runtime) {
    // The one settings object; a later copy removes itself.
    runtime.createObject("Forwarder").addComponent<game::Forwarder>();
    // The ad placement, made before the quick-match screen first loads; a later copy removes itself.
    game::addAdPlacement(runtime);
    // Passing the main menu clears the last match's innings flags.
    runtime.createObject("MatchFlags").addComponent<game::Over>().ll = true;
    menuMusic(runtime);
    backdrop(runtime, Vec3(-14.0f, 7.0f, -6.0f), Vec3(0, 0.5f, 9.0f));

    // The handlers below capture this component by reference and run long after the function has
    // returned. That works because the component belongs to its game object, not to this stack
    // frame; a plain local captured the same way would dangle.
    auto& menu = runtime.createObject("Menu").addComponent<game::menu>();
    panel(runtime, "MenuPanel", Rect{400, 24, 480, 644});
    caption(runtime, "Title", Rect{400, 590, 480, 76}, "Cricket", 64);
    caption(runtime, "Subtitle", Rect{400, 555, 480, 40}, "Limited overs", 28);
    auto& quick = runtime.createObject("Userinput").addComponent<game::Userinput>();
    struct Entry {
        const char* name;
        const char* text;
        std::function<void()> handler;
    };
    // A page cannot close itself: the browser build has no Quit.
    std::vector<Entry> entries{Entry{"PlayNow", "Play now", [&quick] { quick.New(); }},
                               Entry{"Play", "Quick match", [&menu] { menu.Play(); }},
                               Entry{"Champion", "Tournament", [&menu] { menu.Champion(); }},
                               Entry{"Tut", "How to play", [&menu] { menu.Tut(); }},
                               Entry{"Records", "Records", [&runtime] { runtime.loadScene("records"); }}};
    // The confirmation card does not exist yet when this handler is made, so it is looked up by
    // name at the click. The lookup must include inactive objects, because the card is hidden
    // until then.
    if (!platform::web::isBrowser()) {
        entries.push_back(Entry{"Quit", "Quit", [&runtime] {
                                    if (GameObject* ask = runtime.findIncludingInactive("QuitPanel")) {
                                        ask->setActive(true);
                                    }
                                }});
    }
    // A finger's gap between entries, the last clear of the home bar of a phone.
    // How to play and Records share a row, each half as wide.
    float y = 460;
    // Rows are laid from the top down with y as the lower edge of the next row. "Tut" must stay
    // directly before "Records": it leaves y alone, so the entry after it lands on the same row.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const bool half = std::string(entry.name) == "Tut" || std::string(entry.name) == "Records";
        const bool right = std::string(entry.name) == "Records";
        // Two halves and the gap between them add up to a full entry: the right one starts at 460
        // + width + gap + 1, so it ends at 460 + 360 = 820, level with the wide buttons.
        const float width = half ? (360 - platform::kTargetGap - 1) / 2 : 360;
        GameObject& made =
            button(runtime, entry.name,
                   Rect{right ? 460 + width + platform::kTargetGap + 1 : 460.0f, y, width, kButtonHeight},
                   entry.text, entry.handler);
        if (half) {
            made.getComponent<platform::Button>()->fontSize = 26;
        }
        if (std::string(entry.name) != "Tut") {
            y -= kButtonHeight + platform::kTargetGap + 1;
        }
    }
    // The panel ends below its last row, however many there are (the page has no Quit).
    if (GameObject* menuPanel = runtime.findIncludingInactive("MenuPanel")) {
        // A reference, so the assignments below change the panel itself.
        platform::Rect& rect = menuPanel->getComponent<platform::Image>()->rect;
        // The top edge is taken before rect.y changes; read afterwards, it would move with the
        // bottom and the height would come out wrong.
        const float top = rect.y + rect.height;
        // The loop leaves y one step below the last row. Adding the step back gives that row's
        // lower edge, and 20 less leaves a margin under it. In the browser there are four rows
        // instead of five, so the panel ends one step higher.
        rect.y = y + kButtonHeight + platform::kTargetGap + 1 - 20;
        rect.height = top - rect.y;
    }
    // The sound switch keeps to the screen's corner, outside the menu's block, and
    // the notice of a settings file that cannot be written stays beside it.
    auto& sound = *soundToggle(runtime, Rect{20, 24, 220, kButtonHeight}).getComponent<platform::Button>();
    sound.anchor = platform::Anchor::Left;
    sound.verticalAnchor = platform::VerticalAnchor::Bottom;
    // Above it, the picture's quality: Auto, High (the sun's shadows), Low; two
    // finger gaps apart, so a phone's home bar pushing the lower one up keeps one.
    const auto qualityText = [] {
        // Reads the setting at each call, so the same function serves the first label and the one
        // after a click.
        return "Graphics: " +
               render::qualityWords(platform::Settings::current().text(render::kQualitySetting));
    };
    // Made with an empty handler because the real one needs a reference to this very button; it is
    // set below.
    auto& quality = *button(runtime, "Quality",
                            Rect{20, 24 + kButtonHeight + 2 * platform::kTargetGap, 220, kButtonHeight},
                            qualityText(), {})
                         .getComponent<platform::Button>();
    quality.fontSize = 28;
    quality.anchor = platform::Anchor::Left;
    quality.verticalAnchor = platform::VerticalAnchor::Bottom;
    // The button is captured by reference, as it outlives this function, but qualityText is a
    // local and has to be copied.
    quality.onClick = [&quality, qualityText] {
        auto& settings = platform::Settings::current();
        // The next value is worked out from the stored one, not from the label, and stored before
        // the label is rebuilt from it.
        settings.set(render::kQualitySetting,
                     render::nextQualitySetting(settings.text(render::kQualitySetting)));
        quality.text = qualityText();
    };
    // Starts at x 256, 16 past the sound switch's right edge (20 + 220 = 240), and on the same
    // line.
    settingsNotice(runtime, Rect{256, 24, 900, kButtonHeight});
    // The notice needs the same corner anchors as the sound switch, or the two would drift apart
    // on other screen shapes. Its parts are found by name, hidden or not, and every widget on them
    // is anchored; a part that is absent is skipped.
    for (const char* name : {"SettingsNoticeBacking", "SettingsNotice"}) {
        if (GameObject* part = runtime.findIncludingInactive(name)) {
            for (platform::Widget* widget : part->getComponents<platform::Widget>()) {
                widget->anchor = platform::Anchor::Left;
                widget->verticalAnchor = platform::VerticalAnchor::Bottom;
            }
        }
    }

    // Play now: red or blue, then the length, then the toss.
    GameObject& colours = card(runtime, "PlayNowPanel", Rect{250, 60, 780, 600});
    caption(runtime, "PlayNowTitle", Rect{250, 580, 780, 64}, "Play now", 48, &colours);
    caption(runtime, "PlayNowColours", Rect{250, 520, 780, 44}, "Your colours", 34, &colours);
    // The choice shows: the other colour fades back.
    auto sides = std::make_shared<std::array<platform::Button*, 2>>();
    // Each handler has to reach both buttons, yet the second does not exist when the first handler
    // is made. The shared array solves this: it is filled as the loop goes, is complete before a
    // click can come, and lives as long as the handlers do. The pair spans x 390 to 890, centred
    // on the card's middle at 640.
    for (const auto& [name, index, x] : {std::tuple{"REd", 0, 390.0f}, std::tuple{"Blue", 1, 650.0f}}) {
        GameObject& side = button(
            runtime, name, Rect{x, 410, 240, kButtonHeight}, game::teamName(index),
            [&quick, sides, index = index] {
                // Only the alpha changes, so each button keeps its team colour: after Blue (index
                // 1), the red button is at 0.35 and the blue at 1.
                index == 0 ? quick.REd() : quick.Blue();
                for (int other = 0; other < 2; ++other) {
                    (*sides)[static_cast<std::size_t>(other)]->color.a = other == index ? 1.0f : 0.35f;
                }
            },
            &colours);
        (*sides)[static_cast<std::size_t>(index)] = side.getComponent<platform::Button>();
        (*sides)[static_cast<std::size_t>(index)]->color = teamColour(index);
    }
    // A child of the colour card with its own hidden state, so opening the card does not show the
    // lengths as well.
    GameObject& lengths = runtime.createObject("PlayNowOvers", &colours);
    caption(runtime, "PlayNowOversCaption", Rect{250, 330, 780, 44}, "Overs a side", 34, &lengths);
    lengthRow(runtime, 230, quick, &lengths);
    lengths.setActive(false);
    button(
        runtime, "PlayNowBack", Rect{290, 90, 220, kButtonHeight}, "Back", [&quick] { quick.Close(); },
        &colours);
    // Makes the same call as the Quick match entry, for a player who wants more than two colours.
    GameObject& more = button(
        runtime, "MoreChoices", Rect{730, 90, 260, kButtonHeight}, "More colours", [&menu] { menu.Play(); },
        &colours);
    colours.setActive(false);
    quick.secpanel = &colours;
    quick.contibut = &more;
    quick.overs = &lengths;

    // Quitting is asked first: a stray click must not end the game.
    if (!platform::web::isBrowser()) {
        // The No handler captures ask by reference; ask is itself a reference, so the handler
        // reaches the card and not a dead local.
        GameObject& ask = card(runtime, "QuitPanel", Rect{340, 220, 600, 280});
        caption(runtime, "QuitQuestion", Rect{340, 400, 600, 70}, "Quit the game?", 44, &ask);
        button(
            runtime, "QuitYes", Rect{390, 260, 220, kButtonHeight}, "Yes", [&menu] { menu.doExitGame(); },
            &ask);
        button(
            runtime, "QuitNo", Rect{670, 260, 220, kButtonHeight}, "No", [&ask] { ask.setActive(false); },
            &ask);
        ask.setActive(false);
    }
}

// How strong the computer's batsmen are in a quick match, kept in the settings;
// the chosen one is lit.
void difficultyRow(Runtime& runtime) {
    caption(runtime, "DifficultyCaption", Rect{350, 68, 200, 44}, "Opponent", 30);
    struct Choice {
        const char* name;
        game::Difficulty difficulty;
    };
    // The order is a rule: the lighting below compares a button's position with the numeric value
    // of its difficulty, so these must stand in the enum's order.
    constexpr std::array<Choice, 3> choices{Choice{"Easy", game::Difficulty::easy},
                                            Choice{"Medium", game::Difficulty::medium},
                                            Choice{"Hard", game::Difficulty::hard}};
    // The pointers start null and are filled as the buttons are made. The array is shared because
    // the click handlers, through their copies of light, use it after this function returns.
    auto buttons = std::make_shared<std::array<platform::Button*, 3>>();
    const auto light = [buttons](game::Difficulty chosen) {
        for (std::size_t i = 0; i < buttons->size(); ++i) {
            if (platform::Button* each = (*buttons)[i]) {
                each->color = static_cast<int>(i) == static_cast<int>(chosen) ? kChosenColour : kPlainColour;
            }
        }
    };
    // Lefts are 560, 765 and 970: 190 wide with 15 between, the last ending at 1160, inside the
    // panel's right edge at 1190.
    float x = 560;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const Choice choice = choices[i];
        (*buttons)[i] = button(runtime, std::string("Difficulty") + choice.name,
                               Rect{x, 50, 190, kButtonHeight}, choice.name,
                               [light, choice] {
                                   // The choice is stored first, then all three buttons are
                                   // recoloured, so the one lit before goes plain.
                                   game::BatAi::chooseQuickMatchDifficulty(choice.difficulty);
                                   light(choice.difficulty);
                               })
                            .getComponent<platform::Button>();
        x += 205;
    }
    // Lights the stored choice on arrival; it has to follow the loop, since before it there are no
    // buttons to colour.
    light(game::BatAi::quickMatchDifficulty());
}

// Day or night: the match under the sun or the floodlights, kept in the settings;
// the ground behind the screen shows the choice at once.
void lightingToggle(Runtime& runtime, Rect rect) {
    // The label names the lighting in force, not the one a click would bring.
    const auto words = [](Lighting lighting) {
        return std::string(lighting == Lighting::Night ? "Night" : "Day");
    };
    GameObject& object = button(runtime, "Lighting", rect, words(chosenLighting()), {});
    platform::Button& widget = *object.getComponent<platform::Button>();
    widget.fontSize = 30;
    // Set after creation because it changes the button's own text. The current choice is read
    // afresh at each click, so no second copy of it can fall out of step.
    widget.onClick = [&runtime, &widget, words] {
        const Lighting next = chosenLighting() == Lighting::Night ? Lighting::Day : Lighting::Night;
        // Storing the choice and relighting the scene are separate steps: without the second, the
        // ground behind this screen would keep its old light.
        chooseLighting(next);
        applyLighting(runtime, next);
        widget.text = words(next);
    };
}

// Only the player's own colours show at first. The opponent's colours and the innings lengths are
// each built under a parent object that is switched off and handed to Selectmenu, so that one
// setActive call on the parent governs a whole group.
void buildTeamSelect(Runtime& runtime) {
    menuMusic(runtime);
    backdrop(runtime, Vec3(10.0f, 5.0f, 30.0f), Vec3(0, 1.0f, 12.0f));
    auto& select = runtime.createObject("Selectmenu").addComponent<game::Selectmenu>();
    panel(runtime, "SelectPanel", Rect{90, 30, 1100, 636});
    // Clear of the banner across the top, at every aspect.
    caption(runtime, "Title", Rect{300, 618, 680, 48}, "Quick match", 44);
    lightingToggle(runtime, Rect{990, 580, 180, platform::kSmallestTarget});

    caption(runtime, "OwnCaption", Rect{300, 572, 680, 44}, "Your colours");
    // Names and handlers are separate lists matched by position, so a colour added or moved in one
    // must be added or moved in the other. With no parent given, this row is visible from the
    // start.
    colourRow(runtime, {"REd", "Blue", "Green", "White", "Black", "Yellow"}, 476, select,
              {&game::Selectmenu::REd, &game::Selectmenu::Blue, &game::Selectmenu::Green,
               &game::Selectmenu::White, &game::Selectmenu::Black, &game::Selectmenu::Yellow},
              nullptr);

    GameObject& opponents = runtime.createObject("opte");
    caption(runtime, "OpponentCaption", Rect{90, 420, 1100, 44}, "Opponent's colours", 34, &opponents);
    colourRow(runtime, {"REd2", "Blue2", "Green2", "White2", "Black2", "Yellow2"}, 325, select,
              {&game::Selectmenu::REd2, &game::Selectmenu::Blue2, &game::Selectmenu::Green2,
               &game::Selectmenu::White2, &game::Selectmenu::Black2, &game::Selectmenu::Yellow2},
              &opponents);
    opponents.setActive(false);
    select.opte = &opponents;

    GameObject& lengths = runtime.createObject("overs");
    caption(runtime, "OversCaption", Rect{90, 265, 1100, 44}, "Overs a side", 34, &lengths);
    lengthRow(runtime, 165, select, &lengths);
    lengths.setActive(false);
    select.overs = &lengths;

    button(runtime, "BackToMenu", Rect{110, 46, 220, kButtonHeight}, "Back",
           [&runtime] { runtime.loadScene("mainmenu"); });
    difficultyRow(runtime);
    // Fits under the difficulty buttons: it reaches up to 4 + 44 = 48 and they begin at 50.
    // Starting at x 350 keeps it clear of the Back button, which ends at 330.
    settingsNotice(runtime, Rect{350, 4, 800, 44});
}

// Both help pages are built at once and kept hidden over the three buttons; the Tutorial component
// receives a pointer to each.
void buildTutorial(Runtime& runtime) {
    menuMusic(runtime);
    backdrop(runtime, Vec3(0.0f, 3.0f, 24.0f), Vec3(0, 1.0f, 10.0f));
    auto& help = runtime.createObject("Tutorial").addComponent<game::Tutorial>();
    panel(runtime, "HelpPanel", Rect{390, 110, 500, 500});
    caption(runtime, "Title", Rect{390, 520, 500, 70}, "How to play", 52);
    button(runtime, "Battut", Rect{460, 400, 360, kButtonHeight}, "Batting", [&help] { help.Battut(); });
    button(runtime, "Ballut", Rect{460, 292, 360, kButtonHeight}, "Bowling", [&help] { help.Ballut(); });
    button(runtime, "Mer", Rect{460, 150, 360, kButtonHeight}, "Main menu", [&help] { help.Mer(); });

    struct Line {
        const char* picture;  // the control as the innings screens draw it
        const char* text;
    };
    // Captures everything by reference, which holds only because it is called inside this function
    // and never stored; the Back handler made within it keeps just the Tutorial component.
    const auto helpPanel = [&](const char* name, const char* title, const std::array<Line, 4>& lines) {
        // Opaque, so the menu under the page does not show through its text.
        GameObject& page = card(runtime, name, Rect{60, 40, 1160, 640});
        caption(runtime, std::string(name) + "-Title", Rect{60, 600, 1160, 60}, title, 46, &page);
        // Rows are 96 high with 16 between, so y runs 480, 368, 256, 144. The first tops out at
        // 576, under the title at 600; a fifth row would fall to 32 and cover the Back button.
        float y = 480;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string row = std::string(name) + "-" + std::to_string(i);
            // A line without a picture name gets no image object, and its text still starts at x
            // 240, in line with the others.
            if (lines[i].picture[0] != '\0') {
                runtime.createObject(row + "-Picture", &page)
                    .addComponent<platform::Image>(Rect{110, y, 96, 96}, lines[i].picture);
            }
            auto& text = runtime.createObject(row + "-Text", &page)
                             .addComponent<platform::Label>(Rect{240, y, 940, 96}, lines[i].text, 30);
            text.align = platform::TextAlign::Left;
            y -= 112;
        }
        button(
            runtime, "Back", Rect{530, 40, 220, kButtonHeight}, "Back", [&help] { help.Back(); }, &page);
        page.setActive(false);
        return &page;
    };
    help.bat =
        helpPanel("BattingHelp", "Batting",
                  {Line{"arrow-right",
                        "Swipe across the screen as the ball arrives: the swipe's direction is the shot's."},
                   Line{"loft-air",
                        "The loft button plays the next shot along the ground or in the air; the slider sets "
                        "its power."},
                   Line{"",
                        "RUN (or Space) starts a run; pressed while they run, it turns them back. After each "
                        "run it offers another, up to three."},
                   Line{"pause", "Pause stops the match; Escape does the same on a keyboard."}});
    help.ball =
        helpPanel("BowlingHelp", "Bowling",
                  {Line{"arrow-left", "Drag the marker on the pitch to where the ball should land."},
                   Line{"ball-spin-right", "Pick straight, or spin that turns either way off the pitch."},
                   Line{"", "Set the speed on the slider, then press Bowl to start the run-up."},
                   Line{"pause", "Pause stops the match; Escape does the same on a keyboard."}});
}

// Nothing is built here: the builders are only stored under their names.
void registerMenuScenes(Runtime& runtime) {
    // Every menu screen is laid out as one block, whatever the screen's shape.
    const auto inBlock = [](void (*build)(Runtime&)) {
        // The function pointer is copied into the returned lambda, which runs after inBlock has
        // returned.
        return [build](Runtime& r) {
            build(r);
            // Comes after the builder, once the objects it is to hold together exist.
            holdTogether(r);
        };
    };
    runtime.registerScene("mainmenu", inBlock(buildMainMenu));
    runtime.registerScene("TEAMSELECT", inBlock(buildTeamSelect));
    runtime.registerScene("Tutorial", inBlock(buildTutorial));
    runtime.registerScene("TOSS", inBlock(buildToss));
    runtime.registerScene("Selectcupteam", inBlock(buildTournamentEntry));
    runtime.registerScene("schedule", inBlock(buildSchedule));
    // buildResult takes a second argument, so a small lambda fixes it; having no captures, the
    // lambda converts to the plain function pointer inBlock expects.
    runtime.registerScene("win", inBlock([](Runtime& r) { buildResult(r, true); }));
    runtime.registerScene("loss", inBlock([](Runtime& r) { buildResult(r, false); }));
    // Registers its own scene, without passing through inBlock here.
    registerRecordsScene(runtime);
}

}  // namespace scenes
