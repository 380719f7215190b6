#include "app/monkey.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "app/autoplay.h"
#include "app/bowling_bot.h"
#include "match/match_state.h"
#include "match/scoreboard.h"
#include "scenes/registry.h"

namespace app {

using platform::Vec2;
using Pressable = platform::Harness::PressableWidget;

namespace {

// A position this far from the ground's centre has left the world.
constexpr float kRunawayDistance = 10000.0f;
// Objects a scene may make beyond what it was built with (trajectory markers,
// copies of templates) before the count is taken to be growing without end.
constexpr std::size_t kObjectAllowance = 4000;
// The logical screen, and how far beyond it the monkey's pointer may stray.
constexpr float kScreenWidth = 1280.0f;
constexpr float kScreenHeight = 720.0f;
constexpr float kStray = 300.0f;

bool finite(platform::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string describeObject(const platform::GameObject& object) {
    return "'" + object.name() + "' (serial " + std::to_string(object.serial()) + ")";
}

}  // namespace

std::string InvariantWatch::check(platform::Harness& harness, const MonkeyOptions& options) {
    platform::Runtime& runtime = harness.runtime();
    const std::vector<platform::GameObject*> objects = runtime.objects();
    if (runtime.scenesLoaded() != sceneLoads_) {
        // A new scene, or the same one loaded again: a new innings as far as the board goes.
        sceneLoads_ = runtime.scenesLoaded();
        scene_ = runtime.activeSceneName();
        haveBoard_ = false;
        baselineObjects_ = objects.size();
        unsettledSince_ = -1;
        deadEndSince_ = -1;
    }

    // An innings that has just ended clears its board for the next one in the
    // frame it asks for the next scene; that is no wicket taken back.
    const bool innings = runtime.pendingSceneName().empty();
    if (!innings) {
        haveBoard_ = false;
    }
    const std::optional<game::Scoreboard> board =
        innings ? game::readScoreboard(runtime) : std::optional<game::Scoreboard>();
    if (board) {
        if (board->length > 0 && board->legalBalls > board->length) {
            return "legal balls " + std::to_string(board->legalBalls) + " above the innings' length of " +
                   std::to_string(board->length);
        }
        if (board->wickets < 0 || board->wickets > 10) {
            return "wickets at " + std::to_string(board->wickets);
        }
        if (haveBoard_) {
            if (board->wickets < lastWickets_) {
                return "wickets fell from " + std::to_string(lastWickets_) + " to " +
                       std::to_string(board->wickets) + " within an innings";
            }
            if (board->runs < lastRuns_) {
                return "the score fell from " + std::to_string(lastRuns_) + " to " +
                       std::to_string(board->runs);
            }
            if (board->legalBalls < lastBalls_) {
                return "legal balls fell from " + std::to_string(lastBalls_) + " to " +
                       std::to_string(board->legalBalls);
            }
        }
        haveBoard_ = true;
        lastRuns_ = board->runs;
        lastWickets_ = board->wickets;
        lastBalls_ = board->legalBalls;
    }

    if (objects.size() > baselineObjects_ + kObjectAllowance) {
        return "object count grew from " + std::to_string(baselineObjects_) + " to " +
               std::to_string(objects.size());
    }
    for (const platform::GameObject* object : objects) {
        const platform::Vec3 position = object->transform().position();
        if (!finite(position)) {
            return "object " + describeObject(*object) + " is at a position that is not a number";
        }
        if (glm::length(position) > kRunawayDistance) {
            return "object " + describeObject(*object) + " ran away to distance " +
                   std::to_string(glm::length(position));
        }
    }
    if (!std::isfinite(runtime.time().time())) {
        return "game time is not a number";
    }

    const game::DeliveryPhase phase = game::deliveryPhase(runtime);
    const double now = runtime.time().time();
    if (phase == game::DeliveryPhase::inFlight || phase == game::DeliveryPhase::settling) {
        if (unsettledSince_ < 0) {
            unsettledSince_ = now;
        } else if (now - unsettledSince_ > options.stuckDeliverySeconds) {
            return std::string("a delivery has been unsettled for ") + std::to_string(now - unsettledSince_) +
                   " s of game time (" + game::describe(phase) + ")";
        }
    } else {
        unsettledSince_ = -1;
    }

    // A scene with nothing to press, no innings in play and no change of its own is a dead end.
    const bool deadEnd = phase == game::DeliveryPhase::none && harness.pressableWidgets().empty() &&
                         runtime.pendingSceneName().empty() && !runtime.quitRequested();
    const double realNow = runtime.time().unscaledTime();
    if (!deadEnd) {
        deadEndSince_ = -1;
    } else if (deadEndSince_ < 0) {
        deadEndSince_ = realNow;
    } else if (realNow - deadEndSince_ > options.noWayOutSeconds) {
        return "the scene '" + scene_ + "' has offered no way out for " +
               std::to_string(static_cast<int>(realNow - deadEndSince_)) + " s";
    }
    return {};
}

namespace {

class Monkey {
  public:
    Monkey(const MonkeyOptions& options, std::FILE* out)
        : options_(options), out_(out), harness_(options.seed), random_(options.seed ^ 0x9e3779b9u) {
        scenes::registerAll(harness_.runtime());
    }

    MonkeyResult run() {
        std::vector<std::string> scenes = options_.scenes;
        if (scenes.empty()) {
            scenes = harness_.runtime().sceneNames();
        }
        for (const std::string& scene : scenes) {
            if (!visit(scene)) {
                return result_;
            }
        }
        if (options_.menuWalk > 0) {
            walkTheMenus();
        }
        return result_;
    }

  private:
    platform::Runtime& runtime() { return harness_.runtime(); }

    // One frame, then the invariants. False once one is broken.
    bool frame() {
        harness_.step();
        ++result_.frames;
        const std::string broken = watch_.check(harness_, options_);
        if (broken.empty()) {
            return true;
        }
        result_.ok = false;
        result_.violation = "in scene '" + runtime().activeSceneName() + "' at frame " +
                            std::to_string(result_.frames) + " (cricket --headless --monkey " +
                            std::to_string(options_.events) + " --seed " + std::to_string(options_.seed) +
                            "): " + broken;
        result_.violation += "\n  last actions:";
        for (const std::string& action : recent_) {
            result_.violation += "\n    " + action;
        }
        return false;
    }
    bool frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (!frame()) {
                return false;
            }
        }
        return true;
    }

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
    bool chance(float p) { return uniform(0.0f, 1.0f) < p; }

    Vec2 anywhere() {
        return Vec2(uniform(-kStray, kScreenWidth + kStray), uniform(-kStray, kScreenHeight + kStray));
    }
    Vec2 inside(const platform::Rect& rect) {
        return Vec2(uniform(rect.x, rect.x + rect.width), uniform(rect.y, rect.y + rect.height));
    }
    // What the last few actions were, for the report of a violation.
    void note(std::string action) {
        recent_.push_back("frame " + std::to_string(result_.frames) + ": " + std::move(action));
        if (recent_.size() > 10) {
            recent_.erase(recent_.begin());
        }
    }
    static std::string at(Vec2 point) {
        return "(" + std::to_string(static_cast<int>(point.x)) + ", " +
               std::to_string(static_cast<int>(point.y)) + ")";
    }

    void pointer(platform::PointerPhase phase, Vec2 point) {
        runtime().input().queuePointer({phase, point, 0});
    }
    void press(Vec2 point) {
        pointer(platform::PointerPhase::Down, point);
        pointer(platform::PointerPhase::Up, point);
    }

    // A widget that can be pressed this frame, of a kind if asked; looked up afresh each time.
    const Pressable* pick(std::vector<Pressable>& widgets, int kind = -1) {
        std::vector<const Pressable*> of;
        for (const Pressable& widget : widgets) {
            if (kind < 0 || static_cast<int>(widget.kind) == kind) {
                of.push_back(&widget);
            }
        }
        return of.empty() ? nullptr
                          : of[static_cast<std::size_t>(uniform(0, static_cast<int>(of.size()) - 1))];
    }

    bool visit(const std::string& scene) {
        // Each scene as the program opens it on its own.
        game::resetMatchState();
        runtime().time().setTimeScale(1);
        runtime().loadScene(scene);
        ++result_.scenesVisited;
        if (!frame()) {
            return false;
        }
        for (int i = 0; i < options_.events; ++i) {
            ++result_.actions;
            if (!act()) {
                return false;
            }
        }
        return true;
    }

    bool act() {
        std::vector<Pressable> widgets = harness_.pressableWidgets();
        const int roll = uniform(0, 99);
        if (roll < 24) {
            // A press on something that takes it.
            if (const Pressable* widget = pick(widgets, static_cast<int>(Pressable::Kind::button))) {
                note("press '" + widget->name + "'");
                press(widget->rect.center());
            }
            return frame();
        }
        if (roll < 32) {
            // A press, and another in the same frame: the first may change the scene under the second.
            if (const Pressable* first = pick(widgets)) {
                note("press '" + first->name + "' and, in the same frame, another");
                press(first->rect.center());
            }
            if (const Pressable* second = pick(widgets)) {
                note("  press '" + second->name + "'");
                press(inside(second->rect));
            }
            return frame();
        }
        if (roll < 46) {
            // Anywhere, the screen's edges and beyond included.
            const Vec2 point = anywhere();
            note("pointer down at " + at(point));
            pointer(platform::PointerPhase::Down, point);
            if (!frames(uniform(1, 3))) {
                return false;
            }
            pointer(platform::PointerPhase::Up, chance(0.3f) ? anywhere() : point);
            return frame();
        }
        if (roll < 54) {
            // A long drag, ending wherever it ends.
            Vec2 point = anywhere();
            note("long drag from " + at(point));
            pointer(platform::PointerPhase::Down, point);
            const int moves = uniform(10, 60);
            for (int m = 0; m < moves; ++m) {
                point += Vec2(uniform(-80.0f, 80.0f), uniform(-80.0f, 80.0f));
                pointer(platform::PointerPhase::Move, point);
                if (!frame()) {
                    return false;
                }
            }
            pointer(platform::PointerPhase::Up, point);
            return frame();
        }
        if (roll < 62) {
            // Rapid taps at one place, all in one frame.
            const Pressable* widget = pick(widgets);
            const Vec2 point = widget && chance(0.7f) ? widget->rect.center() : anywhere();
            const int taps = uniform(2, 8);
            note(std::to_string(taps) + " taps at " + at(point));
            for (int t = 0; t < taps; ++t) {
                press(point);
            }
            return frame();
        }
        if (roll < 72) {
            // A slider set anywhere along it, or a little past its ends.
            if (const Pressable* slider = pick(widgets, static_cast<int>(Pressable::Kind::slider))) {
                const platform::Rect& rect = slider->rect;
                note("slider '" + slider->name + "'");
                press(Vec2(uniform(rect.x - 20, rect.x + rect.width + 20), rect.y + rect.height * 0.5f));
            }
            return frame();
        }
        if (roll < 80) {
            // A swipe across a drag surface, as a stroke or a marker drag would go.
            if (const Pressable* surface = pick(widgets, static_cast<int>(Pressable::Kind::dragSurface))) {
                const Vec2 from = inside(surface->rect);
                const Vec2 to = from + Vec2(uniform(-200.0f, 200.0f), uniform(-200.0f, 200.0f));
                note("swipe on '" + surface->name + "' from " + at(from) + " to " + at(to));
                pointer(platform::PointerPhase::Down, from);
                pointer(platform::PointerPhase::Move, (from + to) * 0.5f);
                pointer(platform::PointerPhase::Move, to);
                if (!frame()) {
                    return false;
                }
                pointer(platform::PointerPhase::Up, to);
            }
            return frame();
        }
        if (roll < 95) {
            // Nothing for a while: the game plays on.
            const int wait = uniform(1, 120);
            note("wait " + std::to_string(wait) + " frames");
            return frames(wait);
        }
        return letTheBotPlay();
    }

    // From the main menu, one press of a shown button at a time, as a player finds
    // their way: the screens lead on by their own buttons, and in an innings a bot
    // plays for a stretch before the walk presses on (pause, the way home, ...).
    bool walkTheMenus() {
        game::resetMatchState();
        runtime().time().setTimeScale(1);
        runtime().loadScene("mainmenu");
        if (!frame()) {
            return false;
        }
        for (int step = 0; step < options_.menuWalk; ++step) {
            ++result_.actions;
            const std::string scene = runtime().activeSceneName();
            if (std::find(result_.walked.begin(), result_.walked.end(), scene) == result_.walked.end()) {
                result_.walked.push_back(scene);
            }
            if ((scene == "batting" || scene == "balling") && chance(0.7f)) {
                if (!letTheBotPlay()) {
                    return false;
                }
                continue;
            }
            std::vector<Pressable> buttons;
            for (const Pressable& widget : harness_.pressableWidgets()) {
                // Quitting would end the walk; the switches of the look's settings lead
                // nowhere (the innings play the same by day or night, at either quality).
                // Every other way on is fair.
                if (widget.kind == Pressable::Kind::button && widget.name != "Quit" &&
                    widget.name != "Quality" && widget.name != "Lighting") {
                    buttons.push_back(widget);
                }
            }
            if (const Pressable* button = pick(buttons)) {
                note("walk: press '" + button->name + "' in '" + scene + "'");
                press(button->rect.center());
            }
            if (!frames(uniform(1, 30))) {
                return false;
            }
        }
        return true;
    }

    // The bots play a stretch of the innings, so that strokes connect, runs are run and
    // deliveries settle the ordinary way.
    bool letTheBotPlay() {
        const std::string scene = runtime().activeSceneName();
        if (scene != "batting" && scene != "balling") {
            return frame();
        }
        const BotSettings settings{uniform(0.3f, 1.0f), static_cast<std::uint32_t>(uniform(1, 1 << 30))};
        BattingBot batter(runtime(), settings);
        BowlingBot bowler(runtime(), settings);
        const bool batting = scene == "batting";
        const long loads = runtime().scenesLoaded();
        const int playFrames = uniform(600, 2400);
        note(std::string("the bot ") + (batting ? "bats" : "bowls") + " for " + std::to_string(playFrames) +
             " frames");
        for (int f = 0; f < playFrames && runtime().scenesLoaded() == loads; ++f) {
            if (batting) {
                batter.act();
            } else {
                bowler.act();
            }
            if (!frame()) {
                return false;
            }
        }
        return true;
    }

    MonkeyOptions options_;
    std::FILE* out_;
    platform::Harness harness_;
    std::mt19937 random_;
    InvariantWatch watch_;
    MonkeyResult result_;
    std::vector<std::string> recent_;
};

}  // namespace

MonkeyResult runMonkey(const MonkeyOptions& options, std::FILE* out) {
    Monkey monkey(options, out);
    MonkeyResult result = monkey.run();
    if (out) {
        if (result.ok) {
            std::fprintf(out, "monkey: %d scenes, %d actions, %ld frames, no invariant broken (seed %u)\n",
                         result.scenesVisited, result.actions, result.frames, options.seed);
            if (!result.walked.empty()) {
                std::string walked;
                for (const std::string& scene : result.walked) {
                    walked += (walked.empty() ? "" : ", ") + scene;
                }
                std::fprintf(out, "monkey: the walk from the main menu reached %zu screens: %s\n",
                             result.walked.size(), walked.c_str());
            }
        } else {
            std::fprintf(out, "monkey: %s\n", result.violation.c_str());
        }
    }
    game::resetMatchState();
    return result;
}

}  // namespace app
