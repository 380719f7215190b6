/*
 * Plays whole matches through the game's own screens by pressing its buttons and letting bots bat
 * and bowl, then checks the scorecards against one another. runMatchAutoplay turns the program's
 * options into settings and starts a quick match or a tournament from the main menu. Both hand
 * each match to playFromToss, which runs the toss, the innings and the result screen, while an
 * InningsScorer watches every frame. State passes between steps through the active scene's name
 * and the game's static records, so each step first checks that the expected scene is open.
 * Failures travel back as text in the outcome and end as the exit code.
 */
#include "app/match_autoplay.h"

#include <array>
#include <memory>
#include <random>
#include <string>

#include "app/autoplay.h"
#include "app/bowling_bot.h"
#include "batting/delivered_ball.h"
#include "match/boundary.h"
#include "match/innings.h"
#include "match/match_result.h"
#include "match/over.h"
#include "match/score.h"
#include "match/scorecard.h"
#include "match/wicketnoball.h"
#include "menus/back.h"
#include "menus/forwarder.h"
#include "menus/match_record.h"
#include "platform/storage.h"
#include "platform/widgets.h"
#include "presentation/match_report.h"
#include "scenes/registry.h"

namespace app {

namespace {

using platform::Harness;
using platform::Runtime;

// Being found by name counts as being shown, which is how the toss result and the tournament's
// closing panels are detected.
bool shown(Runtime& runtime, const char* name) {
    return runtime.find(name) != nullptr;
}

// A missing object, or one without a Button, reads as false, so the schedule can be probed for
// buttons that may not be there.
bool interactable(Runtime& runtime, const char* name) {
    platform::GameObject* object = runtime.find(name);
    auto* button = object ? object->getComponent<platform::Button>() : nullptr;
    return button && button->interactable;
}

// Presses a button by name as a player's tap would, then lets a scene it asks for load.
bool press(Harness& harness, const char* name) {
    // When the press is refused no frame is stepped, so the caller gets false with the game still
    // on the same frame.
    if (!harness.pressButton(name)) {
        return false;
    }
    harness.step();
    return true;
}

// Writes one line a delivery from the scoreboard of the running innings.
class InningsScorer {
  public:
    // The side is fixed for the scorer's life, because it picks both the ball to watch and the
    // score to fall back on; a new scorer is built for each innings.
    InningsScorer(game::Innings innings, std::FILE* out, bool print, bool commentary)
        : innings_(innings), out_(out), print_(print), commentary_(commentary) {}

    // Call it once after every frame. A delivery opens when a thrown ball is first seen and closes
    // when the ball is reset and no longer thrown; in between, the line's totals are refreshed
    // each frame. With no ball in the scene it leaves the line as it was.
    void watch(InningsLine& line) {
        game::DeliveredBall* ball = game::DeliveredBall::of(innings_);
        if (!ball) {
            return;
        }
        if (ball->isBallThrown && !inDelivery_) {
            inDelivery_ = true;
            // The card number must be taken before the two reads below, since runs() and wickets()
            // look up their card through it.
            cardNumber_ = game::Scorecard::currentNumber();
            runsBefore_ = runs();
            wicketsBefore_ = wickets();
            // Counts the balls bowled before this one. With 3 in fstdigit and 2 in teover this is
            // 20, which finish() prints as 20 / 6 = 3 and 20 % 6 + 1 = 3, so "3.3".
            ballsBefore_ = ball->fstdigit * 6 + ball->teover;
            wide_ = false;
        }
        if (!inDelivery_) {
            return;
        }
        // Once seen, the wide is remembered until the delivery closes, so it still counts if the
        // ball's flag changes before then. Despite its name, a set notwide is read as a wide.
        wide_ = wide_ || ball->notwide;
        line.runs = runs();
        line.wickets = wickets();
        if (ball->reseted && !ball->isBallThrown) {
            finish(line);
        }
    }
    // The innings ended in the middle of a delivery (the tenth wicket, a chase won).
    void flush(InningsLine& line) {
        // Does nothing when the last delivery had already settled, so the caller can flush after
        // every innings without counting a ball twice.
        if (inDelivery_) {
            finish(line);
        }
    }

  private:
    // The game's own record of the innings: it outlives the scene, so the tenth
    // wicket and a chase won mid-delivery are written as the game counted them.
    const game::InningsCard* card() const { return game::Scorecard::card(cardNumber_); }
    // Without a card the total comes from the live scoreboard of the side that is batting: the
    // player's score in "batting", the computer's in "balling".
    int runs() const {
        if (card()) {
            return card()->runs;
        }
        return innings_ == game::Innings::batting ? game::score::scorevalue : game::Aiscore::scorevalue;
    }
    // There is no scoreboard to fall back on here: without a card the wickets read as 0.
    int wickets() const { return card() ? card()->wickets : 0; }
    void finish(InningsLine& line) {
        // Closing the delivery first lets the next thrown ball open a new one, and keeps flush()
        // from finishing this one again.
        inDelivery_ = false;
        // Uses the total that watch() last stored in the line, less the total at release: 47 after
        // 45 gives "2 runs" if the card has no word for the ball.
        const int scored = line.runs - runsBefore_;
        // The card's own record of the delivery says what it came to.
        std::string what = "dot";
        // The card's word for its last delivery wins; the run difference is used only when the
        // card is missing or has no deliveries, and "dot" remains when nothing was scored.
        const game::InningsCard* innings = card();
        if (innings && !innings->deliveries.empty()) {
            what = innings->deliveries.back().word;
        } else if (scored > 0) {
            what = std::to_string(scored) + (scored == 1 ? " run" : " runs");
        }
        // A wide gets its line in the log but is not a ball of the innings, so the next delivery
        // can carry the same ball number.
        if (!wide_) {
            ++line.balls;
        }
        // A heading is written when the last recorded delivery belongs to another over than the
        // one named last. It needs that record for the names, so it comes once the over's first
        // delivery is finished, just above that delivery's line.
        if (print_ && innings && !innings->deliveries.empty() &&
            innings->deliveries.back().over != overNamed_) {
            const game::BallRecord& ball = innings->deliveries.back();
            // Overs are counted from 0 on the card and from 1 in the log: over 0 is headed "over
            // 1".
            overNamed_ = ball.over;
            std::fprintf(out_, "  over %d: %s to bowl, %s facing\n", ball.over + 1,
                         game::Scorecard::BowlerName(*innings, ball.bowler).c_str(),
                         game::Scorecard::BatterName(*innings, ball.striker).c_str());
        }
        if (print_) {
            std::fprintf(out_, "  %d.%d %s, %d/%d\n", ballsBefore_ / 6, ballsBefore_ % 6 + 1, what.c_str(),
                         line.runs, line.wickets);
            // Commentary depends on printing: with print_ off, nothing is written even if
            // commentary was asked for.
            if (commentary_) {
                tellCommentary(out_, cardNumber_);
            }
        }
    }

    game::Innings innings_;
    std::FILE* out_;
    bool print_;
    bool commentary_;
    bool inDelivery_ = false;
    // The score, wickets and balls as they stood when the current delivery was released.
    int runsBefore_ = 0, wicketsBefore_ = 0, ballsBefore_ = 0;
    int cardNumber_ = -1;
    // Starts at -1, which no over has, so that over 0 gets its heading too.
    int overNamed_ = -1;
    bool wide_ = false;
};

// The index is the team number that game::teamName also takes, and it must lie in 0 to 5 because
// the lookup is unchecked. The spellings, capitals included, are the names the buttons are looked
// up by.
const char* colourButton(int index, bool opponent) {
    static const std::array<const char*, 6> own{"REd", "Blue", "Green", "White", "Black", "Yellow"};
    static const std::array<const char*, 6> other{"REd2", "Blue2", "Green2", "White2", "Black2", "Yellow2"};
    return (opponent ? other : own)[static_cast<std::size_t>(index)];
}

// Anything other than 10 or 5 presses "Two", so the caller must pass a length the screen really
// offers.
const char* oversButton(int overs) {
    return overs == 10 ? "Ten" : (overs == 5 ? "Five" : "Two");
}

// What the game's own record must hold at the end of a match: each card adds up
// (batsmen's runs and extras, and the bowlers' runs, are the total; the balls
// faced are the balls bowled; a fall for every wicket), its wickets are the
// game's count, and an innings that ended all out shows ten.
std::string checkScorecards(const MatchOutcome& outcome) {
    // Numbers without a card are innings that were not played, such as the eliminator's in most
    // matches, and are passed over.
    for (int number = game::Scorecard::kFirst; number <= game::Scorecard::kEliminatorSecond; ++number) {
        const game::InningsCard* card = game::Scorecard::card(number);
        if (!card) {
            continue;
        }
        const std::string which = "innings " + std::to_string(number + 1);
        int faced = 0;
        for (const game::BatterLine& batter : card->batters) {
            faced += batter.balls;
        }
        int bowled = 0;
        for (const game::BowlerLine& bowler : card->bowlers) {
            bowled += bowler.balls;
        }
        // For example, batters' runs of 40 and extras of 5 must stand against a total of 45; the
        // first sum that fails is returned as text, and an empty string means all agreed.
        if (card->battersRuns() + card->extras() != card->runs) {
            return which + ": batsmen's runs and extras are not the total";
        }
        if (card->bowlersRuns() != card->runs) {
            return which + ": bowlers' runs are not the total";
        }
        // Both sums are compared with the card's own count, so one ball credited to a batter but
        // not to a bowler is caught.
        if (faced != card->balls || bowled != card->balls) {
            return which + ": balls faced or bowled are not the balls of the innings";
        }
        if (static_cast<int>(card->fall.size()) != card->wickets) {
            return which + ": a wicket without its fall";
        }
        const std::size_t index = static_cast<std::size_t>(number);
        // The card's number doubles as the index into the played innings, so outcome.innings must
        // be filled in the order of play. This compares what the scorer saw frame by frame with
        // what the game recorded.
        if (index < outcome.innings.size()) {
            const InningsLine& line = outcome.innings[index];
            if (line.runs != card->runs || line.wickets != card->wickets) {
                return which + ": the log's line is not the card";
            }
        }
    }
    const game::InningsCard* first = game::Scorecard::card(game::Scorecard::kFirst);
    const game::InningsCard* second = game::Scorecard::card(game::Scorecard::kSecond);
    // The loop above skips absent cards, so the two innings every match has are demanded here.
    if (!first || !second) {
        return "an innings without its card";
    }
    // The game's own count of wickets at each innings' end.
    const int firstCount =
        outcome.eliminator ? game::Eliminator::first.wickets : game::Over::firstInningsWickets;
    // When an eliminator was played, the counts for the first two innings are taken from the
    // eliminator's record, so outcome.eliminator must be set before this check runs.
    const int secondCount =
        outcome.eliminator ? game::Eliminator::second.wickets : game::SecondInnings::wickets;
    if (first->wickets != firstCount || second->wickets != secondCount) {
        return "a card's wickets are not the game's count";
    }
    return "";
}

// The toss, both innings and the result screen, from "TOSS" to the scene the
// result screen's first button leads to.
MatchOutcome playFromToss(Harness& harness, const MatchAutoplayOptions& options, std::mt19937& random,
                          std::FILE* out) {
    Runtime& runtime = harness.runtime();
    MatchOutcome outcome;
    // The caller must already have opened the toss screen. A press that failed to lead there is
    // reported here.
    if (runtime.activeSceneName() != "TOSS") {
        outcome.failure = "the toss screen did not open";
        return outcome;
    }
    // The call is drawn first and the batting order only when it is left open, so a fixed order
    // uses one draw fewer and shifts the later draws of a tournament.
    const bool callHeads = std::uniform_int_distribution<int>(0, 1)(random) == 0;
    press(harness, callHeads ? "Heads" : "Tails");
    // The coin spins and lands before the result shows.
    harness.runUntil([&] { return shown(runtime, "won") || shown(runtime, "loss"); }, 3.0f);
    // Used for the log line alone; the choice of innings below presses the same button whether the
    // toss was won or lost.
    const bool tossWon = shown(runtime, "won");
    bool batFirst = options.order == BattingOrder::BatFirst;
    if (options.order == BattingOrder::EitherWay) {
        batFirst = std::uniform_int_distribution<int>(0, 1)(random) == 0;
    }
    if (out && options.print) {
        std::fprintf(out, "toss: called %s, %s; %s first\n", callHeads ? "heads" : "tails",
                     tossWon ? "won" : "lost", batFirst ? "bats" : "bowls");
    }
    if (!press(harness, batFirst ? "Batt" : "Ball")) {
        outcome.failure = "no choice of innings after the toss";
        return outcome;
    }
    outcome.playerBattedFirst = batFirst;

    // Every delivery settles well inside a minute; an innings that runs past this is stuck.
    const double inningsLimit = 60.0 * (options.overs * 6 + 10);
    // Two innings, and a level tournament match the eliminator's two more.
    for (int inningsNumber = 1; inningsNumber <= 4; ++inningsNumber) {
        // The scene that opened decides who bats, not the choice made at the toss, so the same
        // loop serves later innings and the eliminator.
        const std::string scene = runtime.activeSceneName();
        if (scene != "batting" && scene != "balling") {
            outcome.failure =
                "innings " + std::to_string(inningsNumber) + " did not start (scene \"" + scene + "\")";
            return outcome;
        }
        const bool playerBats = scene == "batting";
        const game::Innings innings = playerBats ? game::Innings::batting : game::Innings::balling;
        if (out && options.print) {
            std::fprintf(out, "innings %d: %s\n", inningsNumber, playerBats ? "you bat" : "you bowl");
        }
        // The unsigned product wraps, which is well defined, and the innings number makes each
        // innings of a match play differently. Matches of one tournament share options.seed, so
        // innings of the same number get the same bot seed.
        const std::uint32_t botSeed = options.seed * 2654435761u + static_cast<std::uint32_t>(inningsNumber);
        // Both bots are built for every innings but only the one for the player's side acts; the
        // changed seed below gives the two different random streams.
        BattingBot batter(runtime, BotSettings{options.skill, botSeed});
        BowlingBot bowler(runtime, BotSettings{options.skill, botSeed ^ 0x5bd1e995u});
        // Printing is turned off when there is no output file, so the scorer never writes to a
        // null one.
        InningsScorer scorer(innings, out, options.print && out, options.commentary);
        InningsLine line;
        line.playerBatting = playerBats;
        const double started = runtime.time().frameTime();
        while (runtime.activeSceneName() == scene) {
            // Measured from the innings' own start, as the clock is not restarted between innings
            // here. For 2 overs the limit is 60 * (12 + 10) = 1320 seconds of game time.
            if (runtime.time().frameTime() - started > inningsLimit) {
                outcome.failure = "innings " + std::to_string(inningsNumber) + " ran past its time limit";
                return outcome;
            }
            if (playerBats) {
                batter.act();
            } else {
                bowler.act();
            }
            // The order matters: the bot acts, the frame runs, and only then does the scorer read
            // what the frame did.
            harness.step();
            scorer.watch(line);
            if (options.afterFrame) {
                options.afterFrame(runtime);
            }
        }
        // The scene has already changed here, so a delivery still open must be closed before the
        // line is stored.
        scorer.flush(line);
        outcome.innings.push_back(line);
        if (out && options.print) {
            std::fprintf(out, "innings %d: %d/%d from %d balls\n", inningsNumber, line.runs, line.wickets,
                         line.balls);
        }
        const std::string next = runtime.activeSceneName();
        if (next == "win" || next == "loss") {
            break;
        }
        // Only a second innings can lead into an eliminator, and only while the game says one is
        // running.
        const bool eliminatorNext = inningsNumber == 2 && game::Eliminator::running();
        if (out && options.print && eliminatorNext) {
            std::fprintf(out, "scores level: a one-over eliminator\n");
        }
        // Going on is allowed after the first innings, after the second if an eliminator follows,
        // and after the third; the next scene must also be a break screen. After a fourth innings
        // only "win" or "loss" is accepted, and those have already left the loop.
        if ((inningsNumber >= 2 && !eliminatorNext && inningsNumber != 3) || inningsNumber == 4 ||
            (next != "Tobat" && next != "Toball")) {
            outcome.failure = "after innings " + std::to_string(inningsNumber) + " came \"" + next + "\"";
            return outcome;
        }
        // The break screen: its one button starts the other innings.
        harness.step();
        if (!press(harness, next == "Tobat" ? "BatButton" : "BowlButton")) {
            outcome.failure = "the break screen's button did not start the second innings";
            return outcome;
        }
    }
    const std::string result = runtime.activeSceneName();
    if (result != "win" && result != "loss") {
        outcome.failure = "the match ended on \"" + result + "\"";
        return outcome;
    }
    // Gives the result screen a frame before its result is read and its button pressed.
    harness.step();
    outcome.finished = true;
    outcome.won = result == "win";
    // The level stays 0 outside a tournament, that is, without a Forwarder or with its Cup unset.
    outcome.level =
        game::Forwarder::instance && game::Forwarder::instance->Cup ? game::Forwarder::instance->level : 0;
    const game::MatchResult decided = game::currentMatchResult(outcome.won);
    outcome.tied = decided.winner == game::Winner::Tie;
    outcome.eliminator = decided.eliminator;
    // Must follow the two lines that fill in the innings and the eliminator flag, since the check
    // reads both. A mismatch withdraws finished, but the result and cards are still printed, which
    // helps in tracing it.
    outcome.failure = checkScorecards(outcome);
    if (!outcome.failure.empty()) {
        outcome.finished = false;
        outcome.failure = "the scorecard does not add up: " + outcome.failure;
    }
    if (out && options.print) {
        const game::ResultText text = game::describe(decided);
        const char* said = outcome.tied ? "tied" : outcome.won ? "won" : "lost";
        std::fprintf(out, "result: %s, %s; %s%s%s\n", said, text.margin.c_str(), text.totals.c_str(),
                     text.stage.empty() ? "" : "; ", text.stage.c_str());
        // The match's scorecards, as the game kept them.
        for (int number = game::Scorecard::kFirst; number <= game::Scorecard::kEliminatorSecond; ++number) {
            const game::InningsCard* card = game::Scorecard::card(number);
            if (!card) {
                continue;
            }
            const std::string side = card->playerBats ? game::teamName(decided.playerTeam) + " (you)"
                                                      : game::teamName(decided.computerTeam);
            const char* title = number >= game::Scorecard::kEliminatorFirst ? "eliminator, " : "";
            std::fprintf(out, "scorecard: %s%s", title, game::Scorecard::Text(number, side).c_str());
        }
        const game::Scorecard::Award award = game::Scorecard::PlayerOfTheMatch(decided.winner);
        // A negative team means there is no award to print.
        if (award.team >= 0) {
            std::fprintf(out, "player of the match: %s (%s) %s\n", award.name.c_str(),
                         game::teamName(award.team).c_str(), award.figures.c_str());
        }
    }
    // The report is written whether or not the log is printed, and its notice goes to stderr so
    // that the log holds only the match. A report that cannot be written makes the match count as
    // unfinished.
    if (!options.report.empty()) {
        std::string error;
        if (game::writeMatchReport(decided, options.report, error)) {
            std::fprintf(stderr, "cricket: the match report is in %s\n", options.report.c_str());
        } else {
            outcome.finished = false;
            outcome.failure = "the match report was not written: " + error;
        }
    }
    // The result of this press is not checked here; the callers look at the scene it leads to, the
    // main menu or the schedule.
    press(harness, "Menu");
    return outcome;
}

}  // namespace

MatchOutcome playQuickMatch(Harness& harness, const MatchAutoplayOptions& options, std::FILE* out) {
    Runtime& runtime = harness.runtime();
    // One generator serves the whole match and is handed on to playFromToss, so the same seed
    // repeats the colours, the call and the order. The tournament mixes the seed differently and
    // so draws other values.
    std::mt19937 random(options.seed ^ 0x9e3779b9u);
    MatchOutcome outcome;
    if (runtime.activeSceneName() != "mainmenu" || !press(harness, "Play")) {
        outcome.failure = "the main menu's Play did not open the quick-match screen";
        return outcome;
    }
    const int own = std::uniform_int_distribution<int>(0, 5)(random);
    // Adding 1 to 5 and wrapping at 6 can never give the player's own colour: own 4 with a draw of
    // 3 gives 7 % 6 = 1.
    const int other = (own + std::uniform_int_distribution<int>(1, 5)(random)) % 6;
    if (!press(harness, colourButton(own, false)) || !press(harness, colourButton(other, true)) ||
        !press(harness, oversButton(options.overs))) {
        outcome.failure = "the quick-match screen did not take the colours and overs";
        return outcome;
    }
    if (out && options.print) {
        std::fprintf(out, "quick match: %s against %s, %d overs a side\n", game::teamName(own).c_str(),
                     game::teamName(other).c_str(), options.overs);
    }
    // This replaces the whole outcome, so nothing set on it earlier survives.
    outcome = playFromToss(harness, options, random, out);
    if (outcome.finished && runtime.activeSceneName() != "mainmenu") {
        outcome.failure = "the result screen did not lead back to the main menu";
        outcome.finished = false;
    }
    return outcome;
}

TournamentOutcome playTournament(Harness& harness, const MatchAutoplayOptions& options, std::FILE* out) {
    Runtime& runtime = harness.runtime();
    std::mt19937 random(options.seed ^ 0x7f4a7c15u);
    TournamentOutcome outcome;
    // Tournament lines pass through here, so a null file or printing switched off silences them in
    // one place.
    const auto print = [&](const std::string& line) {
        if (out && options.print) {
            std::fprintf(out, "%s\n", line.c_str());
        }
    };
    if (runtime.activeSceneName() != "mainmenu" || !press(harness, "Champion")) {
        outcome.failure = "the main menu's Champion did not open the tournament";
        return outcome;
    }
    harness.step();  // the Continue button shows from the entry's first frame tick
    if (options.resume) {
        // A file that is there but could not be read is not "no tournament": it is refused, saying where it
        // went.
        if (game::Forwarder::instance && !game::Forwarder::instance->readProblem.empty()) {
            // Marks a start that was declined rather than a run that broke; runMatchAutoplay
            // returns 2 for it instead of 1.
            outcome.refused = true;
            outcome.failure = game::Forwarder::instance->readProblem;
            return outcome;
        }
        if (!press(harness, "Continue")) {
            outcome.failure = "there is no saved tournament to continue";
            return outcome;
        }
        if (runtime.activeSceneName() != "schedule") {
            press(harness, oversButton(options.overs));  // saved before its length was chosen
        }
        print("tournament continued");
    } else {
        if (game::Forwarder::instance && game::Forwarder::instance->savedTournament()) {
            // A new tournament would replace the saved one: only when asked, and never lost.
            if (!options.fresh) {
                outcome.refused = true;
                outcome.failure =
                    "a tournament is saved in " + platform::dataDirectory() +
                    "; add --continue to play it on, or --new to start a new one (the saved one "
                    "is kept aside)";
                return outcome;
            }
            std::string problem;
            // Must come before "Newgame" is pressed, while the saved tournament is still there to
            // keep. An empty result means it could not be kept, with the reason in problem, and
            // the run stops without starting a new one.
            const auto keptAs = game::Forwarder::instance->keepSavedAside(problem);
            if (!keptAs) {
                outcome.refused = true;
                outcome.failure = "the saved tournament could not be kept aside (" + problem +
                                  "), so no new one was started";
                return outcome;
            }
            print("saved tournament kept as " + *keptAs);
        }
        const int own = std::uniform_int_distribution<int>(0, 5)(random);
        if (!press(harness, "Newgame") || !press(harness, colourButton(own, false)) ||
            !press(harness, oversButton(options.overs))) {
            outcome.failure = "the tournament's entry did not take the colour and overs";
            return outcome;
        }
        print("new tournament: " + game::teamName(own) + ", " + std::to_string(options.overs) +
              " overs a side");
    }
    static const std::array<const char*, 7> buttons{"Fstmatch", "SEC", "TH", "FOR", "FIV", "SEMI", "FINAL"};
    int played = 0;
    // Each pass begins on the schedule, which is where a finished match must lead back to; any
    // other scene ends the tournament with a failure.
    while (true) {
        if (runtime.activeSceneName() != "schedule") {
            outcome.failure = "the schedule did not open (scene \"" + runtime.activeSceneName() + "\")";
            break;
        }
        // The schedule needs a frame before its panels and buttons are looked at.
        harness.step();
        const game::Forwarder& progress = *game::Forwarder::instance;
        // Copied on every pass, before any exit below, so the standing includes the match just
        // played.
        outcome.wins = progress.nofw;
        outcome.level = progress.level;
        if (shown(runtime, "exitpanel")) {
            outcome.out = true;
            break;
        }
        if (shown(runtime, "ChampionPanel")) {
            outcome.champion = true;
            break;
        }
        // Tested after the two closing panels, so a tournament that ends exactly at the limit is
        // still reported as won or lost. A limit of 0 means no limit, and only matches of this run
        // count, not those played before a resume.
        if (options.matchLimit > 0 && played >= options.matchLimit) {
            break;
        }
        const char* next = nullptr;
        int nextLevel = 0;
        // The first button that can be pressed is the next match, and its place gives the level:
        // "TH" at index 2 is level 3.
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (interactable(runtime, buttons[i])) {
                next = buttons[i];
                nextLevel = static_cast<int>(i) + 1;
                break;
            }
        }
        if (!next) {
            outcome.failure = "no match of the schedule can be started";
            break;
        }
        print("match " + std::to_string(nextLevel) + ": " + game::stageName(nextLevel));
        // An unsuccessful press is not handled here, as playFromToss then finds that the toss
        // screen did not open.
        press(harness, next);
        if (out && options.print && game::Forwarder::instance) {
            std::fprintf(out, "opponent: %s\n", game::teamName(game::Forwarder::instance->team2).c_str());
        }
        MatchOutcome match = playFromToss(harness, options, random, out);
        ++played;
        // Stored before the check below, so a match that broke off is also in the list.
        outcome.matches.push_back(match);
        if (!match.finished) {
            outcome.failure = match.failure;
            break;
        }
    }
    // The standing is printed only for a run without a failure; stopping at the match limit is not
    // one and reads "to be continued".
    if (outcome.failure.empty()) {
        std::string standing = "standing: " + std::to_string(outcome.wins) +
                               (outcome.wins == 1 ? " win" : " wins") + " after " +
                               (outcome.level > 0 ? game::stageName(outcome.level) : std::string("no match"));
        if (outcome.champion) {
            standing += "; tournament won";
        } else if (outcome.out) {
            standing += "; out of the tournament";
        } else {
            standing += "; to be continued";
        }
        print(standing);
    }
    return outcome;
}

}  // namespace app

namespace app {

int runMatchAutoplay(const Options& options, std::FILE* out) {
    // The option table has refused values and combinations that mean nothing here.
    const int overs = options.overs == 0 ? 2 : options.overs;
    MatchAutoplayOptions play;
    play.overs = overs;
    play.skill = options.skill;
    // Without a given seed the run uses 1, so a plain run repeats itself rather than varying.
    play.seed = options.seedGiven ? options.seed : 1;
    play.order = options.batFirst ? BattingOrder::BatFirst
                                  : (options.bowlFirst ? BattingOrder::BowlFirst : BattingOrder::EitherWay);
    play.resume = options.resume;
    play.fresh = options.newTournament;
    play.matchLimit = options.matchLimit;
    play.commentary = options.commentary;
    play.report = options.report;

    // The order counts: the scenes must be registered before the main menu can be loaded by name,
    // and both modes expect to start there.
    platform::Harness harness(play.seed);
    scenes::registerAll(harness.runtime());
    harness.load("mainmenu");
    std::string failure;
    if (options.tournament) {
        const TournamentOutcome tournament = playTournament(harness, play, out);
        // Nothing was played, so this leaves with 2 without going through the report of save
        // trouble.
        if (tournament.refused) {
            std::fprintf(stderr, "cricket: %s\n", tournament.failure.c_str());
            return 2;
        }
        failure = tournament.failure;
    } else {
        failure = playQuickMatch(harness, play, out).failure;
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "cricket: autoplay stopped: %s\n", failure.c_str());
        return reportSaveTrouble(1);
    }
    return reportSaveTrouble(0);
}

// Prints any trouble with saving and turns a successful exit code into 1; a code that is already
// nonzero is kept, so the first cause is not hidden.
int reportSaveTrouble(int exitCode) {
    if (!game::MatchRecord::problem().empty()) {
        std::fprintf(stderr, "cricket: %s\n", game::MatchRecord::problem().c_str());
        exitCode = exitCode == 0 ? 1 : exitCode;
    }
    const game::Forwarder* progress = game::Forwarder::instance.get();
    // Counts failures over the run, so a save that failed once still makes the exit code nonzero
    // even if a later one worked.
    if (!progress || progress->failedSaves == 0) {
        return exitCode;
    }
    // A current problem is told as it stands; when it is empty although saves have failed, the
    // last problem is told with the note that a later save succeeded.
    if (!progress->saveProblem.empty()) {
        std::fprintf(stderr, "cricket: %s\n", progress->saveProblem.c_str());
    } else {
        std::fprintf(stderr, "cricket: %s (a later save succeeded)\n", progress->lastSaveProblem.c_str());
    }
    return exitCode == 0 ? 1 : exitCode;
}

}  // namespace app
