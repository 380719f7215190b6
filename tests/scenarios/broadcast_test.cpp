// The match told as a broadcast, on whole matches the bots play through the real
// buttons: the scorebug's chase figures against the card, a line of commentary
// for every ball, the charts drawn from the innings played, and the report picture.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "app/match_autoplay.h"
#include "batting/delivered_ball.h"
#include "match/match_state.h"
#include "match/over.h"
#include "match/scorecard.h"
#include "match/squads.h"
#include "menus/tosss.h"
#include "platform/ads.h"
#include "platform/harness.h"
#include "platform/sdl_audio.h"
#include "platform/storage.h"
#include "presentation/charts.h"
#include "presentation/commentary.h"
#include "presentation/match_report.h"
#include "presentation/replay.h"
#include "presentation/scorebug.h"
#include "render/canvas.h"
#include "scenes/innings_hud.h"
#include "scenes/registry.h"

namespace {

using game::BallKind;
using game::BallRecord;

class Broadcast : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "broadcast-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        platform::setDataDirectoryOverride(directory_.string());
    }
    void TearDown() override {
        harness_.reset();
        game::resetMatchState();
        platform::setDataDirectoryOverride("");
        std::filesystem::remove_all(directory_);
    }
    // A quick match from the main menu; `watch` sees every frame, `log` gets the ball-by-ball log.
    app::MatchOutcome play(std::uint32_t seed, app::BattingOrder order,
                           std::function<void(platform::Runtime&)> watch, std::string* log = nullptr,
                           bool commentary = false) {
        harness_.reset();
        game::resetMatchState();
        harness_ = std::make_unique<platform::Harness>(seed);
        scenes::registerAll(harness_->runtime());
        harness_->load("mainmenu");
        app::MatchAutoplayOptions options;
        options.seed = seed;
        options.order = order;
        options.commentary = commentary;
        options.afterFrame = std::move(watch);
        std::FILE* file = std::tmpfile();
        const app::MatchOutcome outcome = app::playQuickMatch(*harness_, options, file);
        if (log) {
            log->assign(static_cast<std::size_t>(std::ftell(file)), '\0');
            std::rewind(file);
            log->resize(std::fread(log->data(), 1, log->size(), file));
        }
        std::fclose(file);
        return outcome;
    }
    static std::string text(platform::Runtime& runtime, const char* name) {
        platform::GameObject* object = runtime.find(name);
        const auto* label = object ? object->getComponent<platform::Label>() : nullptr;
        return label ? label->text : std::string();
    }

    std::filesystem::path directory_;
    std::unique_ptr<platform::Harness> harness_;
};

TEST(ScorebugFigures, ChaseFiguresAtItsEdges) {
    struct Case {
        int target, runs, balls, inningsBalls;
        int needed, ballsLeft;
        float rate;
    };
    for (const Case& c : {Case{38, 0, 0, 12, 38, 12, 19.0f}, Case{38, 30, 9, 12, 8, 3, 16.0f},
                          Case{38, 38, 11, 12, 0, 1, 0.0f}, Case{38, 45, 11, 12, 0, 1, 0.0f},
                          // Out of balls and short: the rate stands at what one more over would ask.
                          Case{38, 35, 12, 12, 3, 0, 18.0f}}) {
        const game::ChaseFigures figures = game::chaseFigures(c.target, c.runs, c.balls, c.inningsBalls);
        EXPECT_EQ(figures.needed, c.needed) << c.runs << " after " << c.balls;
        EXPECT_EQ(figures.ballsLeft, c.ballsLeft) << c.runs << " after " << c.balls;
        EXPECT_FLOAT_EQ(figures.requiredRate, c.rate) << c.runs << " after " << c.balls;
    }
    EXPECT_EQ(game::rateText(8.5f), "8.50");
    EXPECT_EQ(game::rateText(game::runRate(7, 0)), "0.00");
}

TEST_F(Broadcast, ScorebugCountsDownBothChasesFromTheCard) {
    for (const app::BattingOrder order : {app::BattingOrder::BatFirst, app::BattingOrder::BowlFirst}) {
        SCOPED_TRACE(order == app::BattingOrder::BatFirst ? "the computer chases" : "the player chases");
        int checked = 0;
        int endedShort = 0;
        std::set<std::string> shown;
        std::string broken, lastExpected;
        const auto watch = [&](platform::Runtime& runtime) {
            const std::string scene = runtime.activeSceneName();
            const game::InningsCard* card = game::Scorecard::current();
            if ((scene != "batting" && scene != "balling") || !card || !runtime.find("Scorebug") ||
                !runtime.pendingSceneName().empty()) {
                return;
            }
            const bool chasing = game::Scorecard::currentNumber() == game::Scorecard::kSecond;
            EXPECT_EQ(runtime.find("ScorebugChase") != nullptr, chasing);
            if (!chasing || text(runtime, "ScorebugChase").empty()) {
                return;
            }
            const int target = game::Scorecard::card(game::Scorecard::kFirst)->runs + 1;
            const int needed = target - card->runs;
            const int left = game::Over::overs - card->balls;
            char rate[16];
            std::snprintf(rate, sizeof rate, "RRR %.2f", needed * 6.0 / std::max(1, left));
            // Out of balls and short, the strip says by how much and asks no rate.
            const std::string expected =
                left > 0 ? "Need " + std::to_string(needed) + " from " + std::to_string(left) + " / " + rate
                : needed == 1 ? "Scores level / "
                              : "Short by " + std::to_string(needed - 1) + " / ";
            const std::string chase = text(runtime, "ScorebugChase");
            const std::string said = chase + " / " + text(runtime, "ScorebugRequiredRate");
            // The strip is drawn from the card as it stood when the strip's turn came in the frame:
            // now, or before this frame's play changed it.
            if (needed > 0 && said != expected && said != lastExpected && broken.empty()) {
                broken = said + " where the card says " + expected;
            }
            if (needed > 0 && left == 0) {
                ++endedShort;
            }
            lastExpected = expected;
            shown.insert(chase);
            ++checked;
        };
        const app::MatchOutcome outcome = play(21, order, watch);
        ASSERT_TRUE(outcome.finished) << outcome.failure;
        EXPECT_EQ(broken, "");
        EXPECT_GT(checked, 100);
        // Both chases of this seed end short of the target.
        EXPECT_GT(endedShort, 0);
        // It counts down as the chase goes, not one figure for the whole innings.
        EXPECT_GE(shown.size(), 4u);
    }
}

TEST(CommentaryLines, EachKindOfBallIsToldWithItsFacts) {
    struct Case {
        const char* what;
        BallRecord ball;
        std::string timing;
        std::vector<std::string> words;  // one of the line's words in each group must be there
    };
    const auto ball = [](BallKind kind, int runs, bool stroke, float bearing) {
        BallRecord record;
        record.kind = kind;
        record.runs = runs;
        record.stroke = stroke;
        record.bearing = bearing;
        record.speedKmh = 131;
        return record;
    };
    BallRecord caught = ball(BallKind::Wicket, 0, true, 30);
    caught.how = game::Dismissal::Caught;
    caught.fielder = "LongOff";
    BallRecord bowled = ball(BallKind::Wicket, 0, false, 0);
    bowled.how = game::Dismissal::Bowled;
    BallRecord runOut = ball(BallKind::Wicket, 1, true, -60);
    runOut.how = game::Dismissal::RunOut;
    const Case cases[] = {
        {"four through the covers", ball(BallKind::Four, 4, true, 55), "perfect", {"four", "FOUR"}},
        {"six over midwicket", ball(BallKind::Six, 6, true, -50), "", {"six", "SIX", "stands"}},
        {"two to third man", ball(BallKind::Runs, 2, true, 130), "", {"two"}},
        {"a beaten dot", ball(BallKind::Dot, 0, false, 0), "", {"Beaten", "misses", "beats"}},
        {"a wide", ball(BallKind::Wide, 1, false, 0), "", {"wide", "Wide"}},
        {"caught at long off", caught, "", {"long off"}},
        {"bowled", bowled, "", {"owled", "stumps", "Timber"}},
        {"run out", runOut, "", {"run out", "Run out"}},
    };
    for (const Case& c : cases) {
        std::set<std::string> lines;
        for (std::uint32_t variant = 0; variant < 12; ++variant) {
            game::CommentaryFacts facts;
            facts.ball = &c.ball;
            facts.bowler = "Bowler 2";
            facts.striker = "Batter 3";
            facts.outBatter = "Batter 3";
            facts.timing = c.timing;
            facts.variant = variant;
            const std::string line = game::commentaryLine(facts);
            bool found = false;
            for (const std::string& word : c.words) {
                found = found || line.find(word) != std::string::npos;
            }
            EXPECT_TRUE(found) << c.what << ": " << line;
            lines.insert(line);
        }
        // The same event is not told the same way every time.
        EXPECT_GE(lines.size(), 2u) << c.what;
    }
    // Where the stroke went follows its bearing, the off side positive.
    EXPECT_NE(game::strokeDirection(55, 0).find("cover"), std::string::npos);
    EXPECT_NE(game::strokeDirection(-100, 0).find("leg"), std::string::npos);
    EXPECT_NE(game::strokeDirection(3, 0).find("straight"), std::string::npos);
}

TEST(CommentaryLines, AChaseIsToldWhereItTurns) {
    BallRecord four;
    four.kind = BallKind::Four;
    four.runs = 4;
    four.stroke = true;
    game::CommentaryFacts facts;
    facts.ball = &four;
    facts.striker = "Batter 1";
    facts.target = 30;
    facts.inningsBalls = 12;
    facts.runsAfter = 22;
    facts.ballsAfter = 8;
    EXPECT_NE(game::commentaryLine(facts).find("8 runs"), std::string::npos) << game::commentaryLine(facts);
    facts.runsAfter = 31;
    const std::string won = game::commentaryLine(facts);
    EXPECT_TRUE(won.find("win") != std::string::npos || won.find("complete") != std::string::npos) << won;
    facts.target = 0;
    EXPECT_EQ(game::commentaryLine(facts).find("need"), std::string::npos);
}

TEST_F(Broadcast, EveryBallOfAMatchHasItsLineOfCommentary) {
    std::string log;
    // Told again on the result screen, the first innings names its own batsmen, not the side that
    // batted last.
    int named = -1, misnamed = 0;
    const auto watch = [&](platform::Runtime& runtime) {
        const std::string scene = runtime.activeSceneName();
        const game::InningsCard* first = game::Scorecard::card(game::Scorecard::kFirst);
        const game::InningsCard* second = game::Scorecard::card(game::Scorecard::kSecond);
        if (named >= 0 || (scene != "win" && scene != "loss") || !first || !second) {
            return;
        }
        named = 0;
        for (int i = 0; i < static_cast<int>(first->deliveries.size()); ++i) {
            const std::string told = game::Commentary::LineFor(game::Scorecard::kFirst, i);
            const BallRecord& ball = first->deliveries[static_cast<std::size_t>(i)];
            named += told.find(game::Scorecard::BatterName(*first, ball.striker)) != std::string::npos;
            // The batsman of the same place in the other side's order has no business in this line
            // (unless he bowled the ball).
            const std::string other = game::Scorecard::BatterName(*second, ball.striker);
            misnamed += other != game::Scorecard::BowlerName(*first, ball.bowler) &&
                        told.find(other) != std::string::npos;
        }
    };
    const app::MatchOutcome outcome = play(9, app::BattingOrder::EitherWay, watch, &log, true);
    ASSERT_TRUE(outcome.finished) << outcome.failure;
    std::istringstream lines(log);
    std::string line, previous;
    int balls = 0, told = 0;
    std::set<std::string> distinct;
    while (std::getline(lines, line)) {
        if (line.rfind("commentary: ", 0) == 0) {
            ++told;
            distinct.insert(line);
            // Right after its ball's line, and never empty.
            EXPECT_EQ(previous.rfind("  ", 0), 0u) << line;
            EXPECT_GT(line.size(), std::string("commentary: ").size() + 8);
        } else if (line.rfind("  ", 0) == 0 && line.find('/') != std::string::npos) {
            ++balls;
        }
        previous = line;
    }
    EXPECT_EQ(told, balls);
    EXPECT_GT(distinct.size(), static_cast<std::size_t>(balls) * 2 / 3);
    EXPECT_GE(balls, 12);
    EXPECT_GT(named, 0);
    EXPECT_EQ(misnamed, 0);
}

TEST_F(Broadcast, ChartsAndTheReportAreDrawnFromThePlayedMatch) {
    bool seen = false;
    const auto watch = [&](platform::Runtime& runtime) {
        const std::string scene = runtime.activeSceneName();
        if (seen || (scene != "win" && scene != "loss") || !runtime.find("Charts")) {
            return;
        }
        seen = true;
        const game::ChartMatch match = game::chartMatchNow();
        ASSERT_EQ(match.innings.size(), 2u);
        for (const game::ChartInnings& innings : match.innings) {
            const game::InningsCard& card = *innings.card;
            int strokes = 0, pitched = 0;
            for (const BallRecord& ball : card.deliveries) {
                strokes += ball.stroke && ball.runs > 0 &&
                           (ball.kind == BallKind::Runs || ball.kind == BallKind::Four ||
                            ball.kind == BallKind::Six);
                pitched += ball.pitched;
            }
            EXPECT_EQ(static_cast<int>(game::wagonStrokes(card).size()), strokes);
            EXPECT_EQ(static_cast<int>(game::pitchPoints(card).size()), pitched);
            const std::vector<int> overs = game::runsPerOver(card);
            int total = 0;
            for (const int runs : overs) {
                total += runs;
            }
            EXPECT_EQ(total, card.runs);
            EXPECT_EQ(game::wormTotals(card).back(), card.runs);
            int wickets = 0;
            for (const int fallen : game::wicketsPerOver(card)) {
                wickets += fallen;
            }
            EXPECT_EQ(wickets, card.wickets);
        }
        // Each scoring stroke is a line of its runs' colour on the wagon wheel.
        const auto wheel = game::drawChart(game::ChartKind::WagonWheel, match, platform::Vec2(440, 300));
        int strokeLines = 0;
        for (const platform::SketchItem& item : wheel) {
            for (const int runs : {1, 2, 3, 4, 6}) {
                const platform::Color colour = game::runsColour(runs);
                strokeLines += item.kind == platform::SketchItem::Kind::Line && item.color.r == colour.r &&
                               item.color.g == colour.g && item.color.b == colour.b;
            }
        }
        EXPECT_EQ(strokeLines, static_cast<int>(game::wagonStrokes(*match.innings[0].card).size() +
                                                game::wagonStrokes(*match.innings[1].card).size()));
        // A tap turns the charts round, and back to the first after the fourth.
        auto& pages = *runtime.find("Charts")->getComponent<game::ChartPages>();
        const auto first = pages.sketch->items.size();
        for (int tap = 0; tap < 4; ++tap) {
            pages.turn();
        }
        EXPECT_EQ(pages.shown, 0);
        EXPECT_EQ(pages.sketch->items.size(), first);

        // The report picture, headless: a PNG of the report's size.
        const std::string path = (directory_ / "report.png").string();
        std::string error;
        ASSERT_TRUE(game::writeMatchReport(game::currentMatchResult(scene == "win"), path, error)) << error;
        std::ifstream file(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 24u);
        EXPECT_EQ(bytes.substr(1, 3), "PNG");
        const auto bigEndian = [&](std::size_t at) {
            return (static_cast<unsigned char>(bytes[at]) << 24) |
                   (static_cast<unsigned char>(bytes[at + 1]) << 16) |
                   (static_cast<unsigned char>(bytes[at + 2]) << 8) |
                   static_cast<unsigned char>(bytes[at + 3]);
        };
        EXPECT_EQ(bigEndian(16), static_cast<unsigned>(game::kReportWidth));
        EXPECT_EQ(bigEndian(20), static_cast<unsigned>(game::kReportHeight));
        // Words and charts, not a blank picture.
        EXPECT_GT(bytes.size(), 40'000u);

        // From the result screen: saved in the data folder, and said where.
        ASSERT_TRUE(runtime.find("Report")->getComponent<platform::Button>()->click());
        const std::string said = text(runtime, "ReportSaid");
        EXPECT_EQ(said.rfind("Match report saved in " + directory_.string(), 0), 0u) << said;
        int reports = 0;
        for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
            reports += entry.path().filename().string().rfind("match-report-", 0) == 0;
        }
        EXPECT_EQ(reports, 1);
    };
    const app::MatchOutcome outcome = play(5, app::BattingOrder::EitherWay, watch);
    ASSERT_TRUE(outcome.finished) << outcome.failure;
    EXPECT_TRUE(seen);
}

}  // namespace

namespace {

// The innings' least text size, as the scenes set it.
constexpr float kHudSize = scenes::innings::kHudFont;

// Whether `text` at `size` lies inside `box` as the screen draws it: on one line, or, left-aligned,
// wrapped at spaces into the box's width, every line inside its height.
bool fitsItsBox(const render::Canvas& font, const std::string& text, float size, const platform::Rect& box,
                platform::TextAlign align) {
    // A little room for the screen's own sums of the same advances.
    const auto width = [&](const std::string& words) { return font.textWidth(size, words) * 1.01f; };
    if (align != platform::TextAlign::Left) {
        return width(text) <= box.width && size <= box.height + 0.5f;
    }
    std::istringstream words(text);
    std::string word, line;
    int lines = 0;
    while (words >> word) {
        if (width(word) > box.width) {
            return false;
        }
        if (!line.empty() && width(line + " " + word) <= box.width) {
            line += " " + word;
        } else {
            line = word;
            ++lines;
        }
    }
    return static_cast<float>(lines) * size <= box.height + 0.5f;
}

// 12 CSS px on the smallest phone held sideways (390 px high for the layout's 720 units): every word
// of every screen of a quick match, each card page, hidden panel and passing line of the innings
// included, is at least that; and every text of the innings lies inside its own box.
TEST_F(Broadcast, EveryTextOfAMatchIsReadableOnTheSmallestPhone) {
    constexpr float kLeast = 12.0f * 720.0f / 390.0f;
    const render::Canvas font(1, 1, platform::Color{0, 0, 0, 1});
    std::set<std::string> scenes, small, outside;
    int frame = 0;
    const auto watch = [&](platform::Runtime& runtime) {
        const std::string scene = runtime.activeSceneName();
        // Each scene whole as it opens (panels shown later included); then what shows, now and then,
        // for the lines that come and go (the commentary, this over's balls, the players' figures).
        const bool opened = scenes.insert(scene).second || scene == "win" || scene == "loss" ||
                            scene == "Tobat" || scene == "Toball";
        if (!opened && ++frame % 8 != 0) {
            return;
        }
        const bool innings = scene == "batting" || scene == "balling";
        const auto check = [&](const platform::GameObject& object, const platform::Widget& widget,
                               const std::string& text, float size, platform::TextAlign align) {
            const bool shown = widget.shown();
            if (text.empty() || (!opened && !shown) || widget.layer >= platform::kAdWidgetLayer) {
                return;
            }
            const std::string said =
                scene + ": " + object.name() + " \"" + text + "\" at " + std::to_string(size);
            if (size < kLeast) {
                small.insert(said);
            }
            if (innings && shown && font.hasFont() && !fitsItsBox(font, text, size, widget.rect, align)) {
                outside.insert(said + " leaves its box");
            }
        };
        for (platform::GameObject* object : runtime.objects()) {
            for (const platform::Label* label : object->getComponents<platform::Label>()) {
                check(*object, *label, label->text, label->fontSize, label->align);
            }
            for (const platform::Button* button : object->getComponents<platform::Button>()) {
                check(*object, *button, button->text, button->fontSize, platform::TextAlign::Center);
            }
        }
    };
    const app::MatchOutcome outcome = play(7, app::BattingOrder::EitherWay, watch);
    EXPECT_TRUE(outcome.finished);
    for (const char* scene : {"batting", "balling", "win", "loss"}) {
        if (std::string(scene) == "win" || std::string(scene) == "loss") {
            EXPECT_TRUE(scenes.count("win") || scenes.count("loss"));
        } else {
            EXPECT_TRUE(scenes.count(scene)) << scene;
        }
    }
    EXPECT_TRUE(scenes.count("Tobat") || scenes.count("Toball"));
    EXPECT_TRUE(font.hasFont()) << "no font to measure the innings' texts with";
    for (const std::string& each : small) {
        ADD_FAILURE() << each;
    }
    for (const std::string& each : outside) {
        ADD_FAILURE() << each;
    }
}

// The scorebug at its fullest: the longest name of any squad facing and about to bowl, three-figure
// scores, two-figure rates and a three-figure chase, each row's words inside the strip and the left
// and right words of a row apart.
TEST_F(Broadcast, TheScorebugHoldsTheLongestNamesAndFigures) {
    const render::Canvas font(1, 1, platform::Color{0, 0, 0, 1});
    ASSERT_TRUE(font.hasFont());
    std::string longest;
    for (int team = 0; team < game::Squads::kTeams; ++team) {
        for (const game::Cricketer& player : game::Squads::of(team).players) {
            if (font.textWidth(kHudSize, player.surname) > font.textWidth(kHudSize, longest)) {
                longest = player.surname;
            }
        }
    }
    for (const char* scene : {"batting", "balling"}) {
        SCOPED_TRACE(scene);
        game::resetMatchState();
        game::Tosss::which = 3;  // the chase: the strip's every row
        // A big first innings to chase.
        game::Scorecard::NewMatch();
        game::Scorecard::BeginInnings(game::Scorecard::kFirst, std::string(scene) == "balling", 10);
        game::Scorecard::current()->runs = 187;
        platform::Harness harness{5};
        scenes::registerAll(harness.runtime());
        harness.load(scene);
        harness.step();
        game::InningsCard* card = game::Scorecard::current();
        ASSERT_NE(card, nullptr);
        ASSERT_EQ(game::Scorecard::currentNumber(), game::Scorecard::kSecond);
        ASSERT_EQ(game::Scorecard::card(game::Scorecard::kFirst)->runs, 187);
        game::Over::overs = 60;
        card->runs = 63;
        card->balls = 0;  // between overs: the bowler's line says he is about to bowl
        card->overBowlers.clear();
        card->inPlay = false;
        card->batters[static_cast<std::size_t>(card->striker)].name = longest;
        card->batters[static_cast<std::size_t>(card->striker)].runs = 108;
        card->batters[static_cast<std::size_t>(card->striker)].balls = 59;
        game::BowlerLine& bowler = card->bowlers[static_cast<std::size_t>(card->bowling)];
        bowler = game::BowlerLine{12, 78, 3, 2, longest};
        harness.step();
        const auto labelOf = [&](const char* name) -> const platform::Label& {
            const platform::GameObject* object = harness.runtime().findIncludingInactive(name);
            EXPECT_NE(object, nullptr) << name;
            static const platform::Label none{platform::Rect{}, ""};
            return object ? *object->getComponent<platform::Label>() : none;
        };
        EXPECT_NE(labelOf("BowlerLabel").text.find(" to bowl "), std::string::npos)
            << labelOf("BowlerLabel").text;
        for (const char* name :
             {"StrikerLabel", "BowlerLabel", "ScorebugSide", "ScorebugOvers", "ScoreLabel"}) {
            const platform::Label& label = labelOf(name);
            EXPECT_TRUE(fitsItsBox(font, label.text, label.fontSize, label.rect, label.align))
                << name << " \"" << label.text << "\" at " << label.fontSize << " leaves its box";
        }
        // Rows with words at both ends: the two must not run into each other.
        for (const auto& [left, right] : {std::pair{"ScorebugOpponent", "ScorebugRate"},
                                          std::pair{"ScorebugChase", "ScorebugRequiredRate"}}) {
            const platform::Label& a = labelOf(left);
            const platform::Label& b = labelOf(right);
            ASSERT_FALSE(a.text.empty() || b.text.empty()) << left << " / " << right;
            const float both = font.textWidth(a.fontSize, a.text) + font.textWidth(b.fontSize, b.text);
            EXPECT_LE(both * 1.01f + 12, a.rect.width)
                << "\"" << a.text << "\" and \"" << b.text << "\" run into each other";
        }
    }
    game::resetMatchState();
}

class Replays : public Broadcast {
  protected:
    void SetUp() override {
        Broadcast::SetUp();
        game::ReplayDirector::recordsUnseen = true;
    }
    void TearDown() override {
        game::ReplayDirector::recordsUnseen = false;
        Broadcast::TearDown();
    }
};

TEST_F(Replays, BoundariesAndWicketsReplayTheirRecordedFramesAndATapSkips) {
    std::set<std::string> replayed;
    int shownFrames = 0, lastShown = -1, skipped = 0, onDemand = 0;
    bool tapQueued = false;
    std::string broken;
    const auto watch = [&](platform::Runtime& runtime) {
        platform::GameObject* object = runtime.find("Replays");
        auto* director = object ? object->getComponent<game::ReplayDirector>() : nullptr;
        if (!director) {
            return;
        }
        if (tapQueued) {
            tapQueued = false;
            // The tap of the frame before ended it, and the live picture is back.
            if (director->playing() || runtime.replayPicture()) {
                broken = "a tap did not skip the replay";
            }
            ++skipped;
        }
        if (!director->playing()) {
            lastShown = -1;
            // The control between balls plays the last one again, whole.
            platform::GameObject* control = runtime.find("ReplayButton");
            if (control && onDemand == 0 && !replayed.empty()) {
                control->getComponent<platform::Button>()->click();
                onDemand += director->showing() == "the last ball" ? 1 : 0;
            }
            return;
        }
        replayed.insert(director->showing());
        // A replay shows another moment: the grade of the stroke just played is gone.
        if (runtime.find("StrokeGrade")) {
            broken = "the stroke's grade stayed up over a replay";
        }
        if (runtime.replayPicture() != &director->picture() || !runtime.find("ReplayTag")) {
            broken = "a replay without its picture or its tag";
        }
        // Slowed: a recorded frame is shown for two, and the frames run forwards.
        if (director->shownFrame() < lastShown || director->shownFrame() >= director->recordedFrames()) {
            broken = "the replay did not play its recorded frames in order";
        }
        shownFrames += director->shownFrame() != lastShown;
        lastShown = director->shownFrame();
        const game::DeliveredBall* ball = game::DeliveredBall::of(game::Innings::batting)
                                              ? game::DeliveredBall::of(game::Innings::batting)
                                              : game::DeliveredBall::of(game::Innings::balling);
        if (!director->picture().find(ball->gameObject().serial())) {
            broken = "the ball is not in the replay";
        }
        // The second replay of the match is skipped by a tap on an empty part of the screen.
        if (replayed.size() >= 2 && skipped == 0 && !tapQueued) {
            runtime.input().queuePointer({platform::PointerPhase::Down, platform::Vec2(640, 640), 1});
            runtime.input().queuePointer({platform::PointerPhase::Up, platform::Vec2(640, 640), 1});
            tapQueued = true;
        }
    };
    const app::MatchOutcome outcome = play(3, app::BattingOrder::BatFirst, watch);
    ASSERT_TRUE(outcome.finished) << outcome.failure;
    EXPECT_EQ(broken, "");
    bool boundary = false, wicket = false;
    for (const std::string& what : replayed) {
        boundary = boundary || what == "four" || what == "six";
        wicket = wicket || what.rfind("wicket", 0) == 0;
    }
    EXPECT_TRUE(boundary);
    EXPECT_TRUE(wicket);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(onDemand, 1);
    EXPECT_GT(shownFrames, 60);
    EXPECT_GE(harness_->log().count("replay: four") + harness_->log().count("replay: six"), 1u);
    // The crowd was heard: its murmur from the start of each innings, a cheer for each boundary or wicket.
    const platform::AudioOutput& sound = harness_->runtime().audio();
    EXPECT_GE(sound.playCount(platform::kMurmurClip), 2);
    EXPECT_GE(sound.playCount(platform::kCheerClip), 2);
    EXPECT_GE(sound.playCount(platform::kSwellClip), 12);
}

}  // namespace
