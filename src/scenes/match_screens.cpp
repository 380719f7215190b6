// The toss, the tournament's entry and schedule, and the result screens.
#include <array>
#include <string>

#include "match/over.h"
#include "match/scorecard.h"
#include "menus/back.h"
#include "menus/batting_order.h"
#include "menus/forwarder.h"
#include "menus/match_record.h"
#include "menus/matches.h"
#include "menus/newcreate.h"
#include "menus/tosss.h"
#include "platform/behaviour.h"
#include "platform/storage.h"
#include "platform/web.h"
#include "presentation/match_report.h"
#include "scenes/mainmenu.h"
#include "scenes/menu_style.h"
#include "scenes/scorecard_view.h"

namespace scenes {

void addReportButton(platform::Runtime& runtime, const game::MatchResult& result);

using platform::Color;
using platform::GameObject;
using platform::Rect;
using platform::Runtime;
using platform::Vec3;
using namespace menu_style;

namespace {

// The captain's batting order, opened beside the toss: his eleven in two columns,
// and Done in the twelfth place.
void addBattingOrder(Runtime& runtime) {
    auto& order = runtime.createObject("BattingOrder").addComponent<game::BattingOrder>();
    button(runtime, "OrderButton", Rect{40, 90, 270, kButtonHeight}, "Batting order",
           [&order] { order.Open(); });
    // Opaque, over the toss, and clear of the banner across the top.
    GameObject& sheet = card(runtime, "OrderPanel", Rect{30, 16, 1220, 626});
    caption(runtime, "OrderTitle", Rect{30, 588, 1220, 50}, "Batting order: tap two to swap them", 32,
            &sheet);
    constexpr float kRow = 84;
    constexpr float kRowGap = 8;
    constexpr float kColumnWidth = 580;
    for (int place = 0; place <= game::Squad::kPlayers; ++place) {
        const Rect rect{60 + (place / 6) * (kColumnWidth + 40), 496 - (place % 6) * (kRow + kRowGap),
                        kColumnWidth, kRow};
        if (place == game::Squad::kPlayers) {
            button(
                runtime, "OrderDone", rect, "Done", [&order] { order.Close(); }, &sheet);
            break;
        }
        GameObject& row = button(
            runtime, "OrderPlace" + std::to_string(place + 1), rect, "",
            [&order, place] { order.Tap(place); }, &sheet);
        row.getComponent<platform::Button>()->fontSize = 26;
        order.places[static_cast<std::size_t>(place)] = row.getComponent<platform::Button>();
    }
    sheet.setActive(false);
    order.panel = &sheet;
}

// Moves a button to the middle of its row while its partner is hidden, and back
// beside it once the partner shows; runs after the screen's own frame ticks.
class CentredWhenAlone : public platform::Behaviour {
  public:
    GameObject* partner = nullptr;
    platform::Button* button = nullptr;
    float alone = 0, paired = 0;  // the button's left edge on the layout
    void onStart() override { onFrame(); }
    void onFrame() override {
        if (partner && button) {
            button->rect.x = partner->activeSelf() ? paired : alone;
        }
    }
};

}  // namespace

void buildToss(Runtime& runtime) {
    // Every match passes the toss, so its innings flags are cleared here, whether it
    // came from the quick-match screen or from the tournament schedule.
    runtime.createObject("MatchFlags").addComponent<game::Over>().ll = true;
    backdrop(runtime, Vec3(3.0f, 2.2f, 3.0f), Vec3(0, 0.3f, 9.0f));
    auto& toss = runtime.createObject("Tosss").addComponent<game::Tosss>();
    panel(runtime, "TossPanel", Rect{340, 90, 600, 540});
    caption(runtime, "Title", Rect{340, 550, 600, 60}, "The toss", 50);

    GameObject& calls = runtime.createObject("Calls");
    caption(runtime, "CallCaption", Rect{340, 480, 600, 50}, "Call it: heads or tails?", 34, &calls);
    GameObject& heads = button(
        runtime, "Heads", Rect{420, 250, 200, 200}, "", [&toss] { toss.Heads(); }, &calls);
    heads.getComponent<platform::Button>()->picture = "coin-heads";
    GameObject& tails = button(
        runtime, "Tails", Rect{660, 250, 200, 200}, "", [&toss] { toss.Tails(); }, &calls);
    tails.getComponent<platform::Button>()->picture = "coin-tails";
    caption(runtime, "HeadsText", Rect{420, 190, 200, 50}, "Heads", 32, &calls);
    caption(runtime, "TailsText", Rect{660, 190, 200, 50}, "Tails", 32, &calls);
    toss.callButtons = &calls;

    // Both panels offer both orders: the computer makes no choice of its own, so a
    // lost toss still leaves the choice to the player (and every order stays reachable).
    const auto choicePanel = [&](const char* name, const char* text, const char* ask) {
        GameObject& result = runtime.createObject(name);
        caption(runtime, std::string(name) + "-Text", Rect{340, 380, 600, 60}, text, 36, &result);
        caption(runtime, std::string(name) + "-Ask", Rect{340, 320, 600, 50}, ask, 32, &result);
        button(
            runtime, "Batt", Rect{390, 160, 240, kButtonHeight}, "Bat first", [&toss] { toss.Batt(); },
            &result);
        button(
            runtime, "Ball", Rect{650, 160, 240, kButtonHeight}, "Bowl first", [&toss] { toss.Ball(); },
            &result);
        result.setActive(false);
        return &result;
    };
    toss.won = choicePanel("won", "You won the toss!", "Bat or bowl first?");
    // Said so that a lost toss followed by the player's own choice does not read as a contradiction.
    toss.loss = choicePanel("loss", "You lost the toss.", "They let you choose: bat or bowl?");
    toss.wonText = runtime.findIncludingInactive("won-Text")->getComponent<platform::Label>();
    toss.lossText = runtime.findIncludingInactive("loss-Text")->getComponent<platform::Label>();
    GameObject& coin = button(runtime, "Coin", Rect{565, 155, 150, 150}, "", [&toss] { toss.Land(); });
    toss.coin = coin.getComponent<platform::Button>();
    toss.coin->picture = "coin-heads";
    coin.setActive(false);
    addBattingOrder(runtime);
}

void buildTournamentEntry(Runtime& runtime) {
    menuMusic(runtime);
    backdrop(runtime, Vec3(-20.0f, 9.0f, 40.0f), Vec3(0, 0.5f, 9.0f));
    auto& entry = runtime.createObject("Newcreate").addComponent<game::Newcreate>();
    auto& teams = runtime.createObject("cupteams").addComponent<game::cupteams>();
    panel(runtime, "EntryPanel", Rect{90, 30, 1100, 636});
    // Clear of the banner across the top, at every aspect.
    caption(runtime, "Title", Rect{90, 612, 1100, 56}, "Tournament", 48);
    caption(runtime, "Subtitle", Rect{90, 574, 1100, 38}, "Five group matches, a semi-final and a final", 28);

    GameObject& proceed = button(runtime, "Continue", Rect{300, 470, 320, kButtonHeight}, "Continue",
                                 [&entry] { entry.Continue(); });
    proceed.setActive(false);
    entry.con = &proceed;
    GameObject& fresh = button(runtime, "Newgame", Rect{660, 470, 320, kButtonHeight}, "New tournament",
                               [&entry] { entry.Newgame(); });
    // Without a saved tournament there is no Continue: the one choice stands in the middle.
    auto& pair = runtime.createObject("EntryChoices").addComponent<CentredWhenAlone>();
    pair.partner = &proceed;
    pair.button = fresh.getComponent<platform::Button>();
    pair.alone = 480;
    pair.paired = 660;

    GameObject& colours = runtime.createObject("selectpanel");
    caption(runtime, "ColourCaption", Rect{90, 400, 1100, 44}, "Your colours", 34, &colours);
    colourRow(runtime, {"REd", "Blue", "Green", "White", "Black", "Yellow"}, 305, teams,
              {&game::cupteams::REd, &game::cupteams::Blue, &game::cupteams::Green, &game::cupteams::White,
               &game::cupteams::Black, &game::cupteams::Yellow},
              &colours);
    colours.setActive(false);
    entry.selectpanel = &colours;

    // Apart from the colours, so that a tournament continued without a stored length can ask for one.
    GameObject& lengths = runtime.createObject("overs");
    caption(runtime, "OversCaption", Rect{90, 245, 1100, 44}, "Overs a side, for the whole tournament", 34,
            &lengths);
    lengthRow(runtime, 145, teams, &lengths);
    lengths.setActive(false);
    teams.overs = &lengths;

    button(runtime, "BackToMenu", Rect{110, 46, 220, kButtonHeight}, "Back",
           [&runtime] { runtime.loadScene("mainmenu"); });
    saveNotice(runtime, Rect{350, 36, 820, 108}, true);

    // Asked before a saved tournament is given up; opaque, so the choices under it do not show through.
    GameObject& replace = card(runtime, "ReplacePanel", Rect{190, 170, 900, 380});
    GameObject& question = caption(runtime, "ReplaceText", Rect{190, 360, 900, 140}, "", 36, &replace);
    button(
        runtime, "ReplaceYes", Rect{330, 210, 280, kButtonHeight}, "Yes, start new",
        [&entry] { entry.ReplaceYes(); }, &replace);
    button(
        runtime, "ReplaceNo", Rect{670, 210, 280, kButtonHeight}, "No", [&entry] { entry.ReplaceNo(); },
        &replace);
    replace.setActive(false);
    entry.replacePanel = &replace;
    entry.replaceText = question.getComponent<platform::Label>();
}

void buildSchedule(Runtime& runtime) {
    menuMusic(runtime);
    backdrop(runtime, Vec3(25.0f, 12.0f, 5.0f), Vec3(0, 0.5f, 9.0f));
    auto& matches = runtime.createObject("Matches").addComponent<game::Matches>();
    panel(runtime, "SchedulePanel", Rect{60, 30, 1160, 636});
    // Clear of the banner across the top, at every aspect.
    caption(runtime, "Title", Rect{60, 612, 1160, 56}, "Tournament schedule", 48);
    GameObject& standing = caption(runtime, "Standing", Rect{60, 566, 1160, 42}, "", 30);
    matches.standing = standing.getComponent<platform::Label>();

    struct Slot {
        const char* name;
        const char* text;
        void (game::Matches::*handler)();
        platform::Button* game::Matches::*field;
        GameObject* game::Matches::*won;
        GameObject* game::Matches::*lost;
        Rect rect;
    };
    using M = game::Matches;
    constexpr float kWidth = 196.0f;
    constexpr float kGap = 20.0f;
    constexpr float kLeft = (kScreenWidth - (5 * kWidth + 4 * kGap)) * 0.5f;
    const auto group = [&](int i) {
        return Rect{kLeft + static_cast<float>(i) * (kWidth + kGap), 400, kWidth, 100};
    };
    const std::array<Slot, 7> slots{
        Slot{"Fstmatch", "Match 1", &M::Fstmatch, &M::on, &M::wo, &M::lo, group(0)},
        Slot{"SEC", "Match 2", &M::SEC, &M::tw, &M::wt, &M::lt, group(1)},
        Slot{"TH", "Match 3", &M::TH, &M::th, &M::wth, &M::lth, group(2)},
        Slot{"FOR", "Match 4", &M::FOR, &M::fo, &M::wf, &M::lf, group(3)},
        Slot{"FIV", "Match 5", &M::FIV, &M::fiv, &M::wfi, &M::lfi, group(4)},
        Slot{"SEMI", "Semi-final", &M::SEMI, &M::si, &M::ws, &M::ls, Rect{300, 220, 320, 100}},
        Slot{"FINAL", "Final", &M::FINAL, &M::fi, nullptr, nullptr, Rect{660, 220, 320, 100}},
    };
    for (const Slot& slot : slots) {
        GameObject& object = button(runtime, slot.name, slot.rect, slot.text,
                                    [&matches, handler = slot.handler] { (matches.*handler)(); });
        matches.*slot.field = object.getComponent<platform::Button>();
        const Rect mark{slot.rect.x, slot.rect.y + slot.rect.height + 6, slot.rect.width, 40};
        if (slot.won) {
            GameObject& won = caption(runtime, std::string(slot.name) + "-Won", mark, "WON", 32);
            won.getComponent<platform::Label>()->color = Color{0.35f, 1.0f, 0.4f, 1};
            won.setActive(false);
            matches.*slot.won = &won;
            GameObject& lost = caption(runtime, std::string(slot.name) + "-Lost", mark, "LOST", 32);
            lost.getComponent<platform::Label>()->color = Color{1.0f, 0.35f, 0.3f, 1};
            lost.setActive(false);
            matches.*slot.lost = &lost;
        }
    }
    button(runtime, "lod", Rect{530, 56, 220, kButtonHeight}, "Main menu", [&matches] { matches.lod(); });

    // The two ends of a tournament; each covers the schedule and offers the way back and a new one.
    const auto endPanel = [&](const char* name, const char* title, const char* text) {
        // Opaque, so the schedule under it does not show through.
        GameObject& end = card(runtime, name, Rect{190, 140, 900, 440});
        caption(runtime, std::string(name) + "-Title", Rect{190, 470, 900, 70}, title, 50, &end);
        caption(runtime, std::string(name) + "-Text", Rect{190, 330, 900, 120}, text, 30, &end);
        button(
            runtime, std::string(name) + "-Menu", Rect{300, 200, 320, kButtonHeight}, "Main menu",
            [&matches] { matches.lod(); }, &end);
        button(
            runtime, std::string(name) + "-New", Rect{660, 200, 320, kButtonHeight}, "New tournament",
            [&matches] { matches.NewTournament(); }, &end);
        end.setActive(false);
        return &end;
    };
    matches.exitpanel = endPanel("exitpanel", "You are out", "This tournament is over for you.");
    matches.exitReason = runtime.findIncludingInactive("exitpanel-Text")->getComponent<platform::Label>();
    matches.championPanel = endPanel("ChampionPanel", "Champions!", "You have won the tournament.");
    // Over the end panels too: the save after the final matters as much as any.
    saveNotice(runtime, Rect{80, 140, 1120, 58}, false);
}

void buildResult(Runtime& runtime, bool won) {
    backdrop(runtime, Vec3(0.0f, 14.0f, 45.0f), Vec3(0, 0.0f, 8.0f));
    auto& back = runtime.createObject("Back").addComponent<game::Back>();
    // Wide enough for a card and the charts beside it, at every aspect from 4:3.
    panel(runtime, "ResultPanel", Rect{30, 60, 1220, 600});
    const game::MatchResult result = game::currentMatchResult(won);
    const game::ResultText text = game::describe(result);
    // The match is over: into the record, once.
    game::MatchRecord::RecordFinishedMatch(result);
    GameObject& headline = caption(runtime, "Headline", Rect{30, 570, 1220, 76}, text.headline, 60);
    headline.getComponent<platform::Label>()->color = result.winner == game::Winner::Tie
                                                          ? Color{1.0f, 0.85f, 0.3f, 1}
                                                      : won ? Color{0.4f, 1.0f, 0.45f, 1}
                                                            : Color{1.0f, 0.45f, 0.4f, 1};
    caption(runtime, "Margin", Rect{30, 520, 1220, 48}, text.margin, 36);
    caption(runtime, "Totals", Rect{30, 472, 1220, 44}, text.totals, 30);
    caption(runtime, "Stage", Rect{30, 424, 1220, 40}, text.stage, 28);
    caption(runtime, "Standing", Rect{30, 384, 1220, 40}, text.standing, 28);
    // Below the words, down to the buttons: both innings' cards, a tap turning between them.
    // Down to the totals in a quick match; a tournament's stage and standing stand above it.
    const float cardsHeight = result.tournament ? 128.0f : 212.0f;
    addScorecardPages(runtime, "Scorecard", Rect{44, 250, 730, cardsHeight},
                      {game::Scorecard::kFirst, game::Scorecard::kSecond});
    // Beside the cards, the match in four charts.
    addChartPages(runtime, Rect{792, 250, 444, cardsHeight});
    const game::Scorecard::Award award = game::Scorecard::PlayerOfTheMatch(result.winner);
    if (award.team >= 0) {
        caption(
            runtime, "PlayerOfTheMatch", Rect{30, 204, 1220, 40},
            "Player of the match: " + award.name + " (" + game::teamName(award.team) + ")  " + award.figures,
            26);
    }

    // A won final says no standing: its line is the trophy's.
    GameObject& trophy = caption(runtime, "woon", Rect{30, 380, 1220, 44}, "Tournament champions!", 40);
    trophy.getComponent<platform::Label>()->color = Color{1.0f, 0.85f, 0.2f, 1};
    trophy.setActive(false);
    back.woon = &trophy;

    const bool tournament = game::Forwarder::instance && game::Forwarder::instance->Cup;
    if (tournament) {
        button(runtime, "Menu", Rect{300, 110, 320, kButtonHeight}, "Schedule", [&back] { back.Menu(); });
        button(runtime, "Maime", Rect{660, 110, 320, kButtonHeight}, "Main menu", [&back] { back.Maime(); });
    } else {
        button(runtime, "Menu", Rect{480, 110, 320, kButtonHeight}, "Main menu", [&back] { back.Menu(); });
    }
    addReportButton(runtime, result);
    saveNotice(runtime, Rect{60, 2, 1160, 56}, false);
}

void addReportButton(Runtime& runtime, const game::MatchResult& result) {
    GameObject& said = caption(runtime, "ReportSaid", Rect{40, 64, 1200, 40}, "", 24);
    said.setActive(false);
    const bool browser = platform::web::isBrowser();
    GameObject& report =
        button(runtime, "Report", Rect{1016, 110, 220, kButtonHeight},
               browser ? "Share report" : "Save report", [result, said = &said, browser] {
                   const std::unique_ptr<render::Canvas> picture = game::drawMatchReport(result);
                   const std::string name = game::reportFileName();
                   std::string words;
                   if (browser) {
                       const platform::web::Handed handed =
                           platform::web::shareFile(name, picture->png(), "image/png");
                       words = handed == platform::web::Handed::Shared ? "The match report is shared"
                               : handed == platform::web::Handed::Downloaded
                                   ? "The match report is in your downloads as " + name
                                   : "This browser cannot share or download the report";
                   } else if (const auto path = platform::dataFilePath(name)) {
                       std::string error;
                       words = picture->writePng(*path, error) ? "Match report saved in " + *path
                                                               : "The match report was not saved: " + error;
                   } else {
                       words = "The match report was not saved: there is no data folder";
                   }
                   said->getComponent<platform::Label>()->text = words;
                   said->setActive(true);
               });
    // Two words in a button of two thirds the width of the others.
    report.getComponent<platform::Button>()->fontSize = 26;
}

}  // namespace scenes
