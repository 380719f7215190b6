#include "scenes/innings_hud.h"

#include "batting/delivered_ball.h"
#include "match/delivery_reset.h"
#include "match/intermediari.h"
#include "match/match_result.h"
#include "match/overdisplay.h"
#include "match/players_line.h"
#include "match/wicketnoball.h"
#include "menus/tosss.h"
#include "platform/ads.h"
#include "platform/sdl_audio.h"
#include "presentation/commentary.h"
#include "presentation/controls_under_signal.h"
#include "presentation/crowd_sound.h"
#include "presentation/dismissal_banner.h"
#include "presentation/replay.h"
#include "presentation/scorebug.h"
#include "render/meshes.h"
#include "scenes/innings_parts.h"

namespace scenes::innings {

using platform::GameObject;
using platform::Rect;
using platform::Runtime;

namespace {

// The scorebug's strip, top left: a badge and the score, then rows of figures. Every
// text in it is at the HUD's least size, and the strip is as wide as its longest row
// needs ("Wickramasinghe to bowl  2.0-0-72-3"), clear of the first-ball coach at x 456.
constexpr float kBugLeft = 12;
constexpr float kBugWidth = 416;
constexpr float kBugTop = 708;
constexpr float kBugHeadHeight = 48;
constexpr float kBugRowHeight = 28;
constexpr float kBugFont = kHudFont;
constexpr float kOverBoxWidth = 44;  // "wd" and "nb" inside, nine to an over
constexpr float kOverBoxHeight = 30;
constexpr float kBugPadding = 8;
// Three lines of the longest commentary, right of the strip and left of the pause button,
// above the far batsman's head at every shape.
constexpr Rect kCommentaryRect{440, 618, 448, 86};

platform::Label& bugLabel(Runtime& runtime, GameObject& strip, const std::string& name, Rect rect,
                          const std::string& text, float size, platform::TextAlign align) {
    auto& made = runtime.createObject(name, &strip).addComponent<platform::Label>(rect, text, size);
    made.align = align;
    return made;
}

}  // namespace

GameObject& addScoreboard(Runtime& runtime, game::DeliveredBall& ball, game::Wicketnoball& umpiring,
                          const ScoreboardRows& rows) {
    using platform::TextAlign;
    const game::MatchResult match = game::currentMatchResult(false);
    // A chase: the match's second innings, or the eliminator's.
    const bool chase = game::Eliminator::running() ? game::Eliminator::stage == 2 : game::Tosss::which == 3;
    const int rowCount = chase ? 4 : 3;
    const float bottom = kBugTop - kBugHeadHeight - kBugRowHeight * static_cast<float>(rowCount) -
                         kOverBoxHeight - 1.5f * kBugPadding;

    GameObject& strip = runtime.createObject("Scorebug");
    auto& bug = strip.addComponent<game::Scorebug>();
    bug.battingTeam = rows.playerBats ? match.playerTeam : match.computerTeam;
    bug.bowlingTeam = rows.playerBats ? match.computerTeam : match.playerTeam;
    bug.backing =
        &strip.addComponent<platform::Image>(Rect{kBugLeft, bottom, kBugWidth, kBugTop - bottom}, "strip");
    bug.backing->tint = platform::Color{0.03f, 0.06f, 0.12f, 0.82f};
    auto& badge = runtime.createObject("ScorebugBadge", &strip)
                      .addComponent<platform::Image>(
                          Rect{kBugLeft, kBugTop - kBugHeadHeight, 66, kBugHeadHeight}, "strip");
    bug.battingBadge = &badge;
    bug.battingName = &bugLabel(runtime, strip, "ScorebugSide", badge.rect, "", kBugFont, TextAlign::Center);

    // The HUD's score label is the strip's score; the over label's words are kept for
    // the record but drawn by the strip's own overs cell.
    const Rect scoreCell{kBugLeft + 74, kBugTop - kBugHeadHeight, 128, kBugHeadHeight};
    GameObject& score = label(runtime, "ScoreLabel", scoreCell, "0/0", 36, TextAlign::Left);
    if (rows.keepScore) {
        rows.keepScore(score);
    }
    GameObject& over = label(runtime, "OverLabel", scoreCell, "over: 0.0", kBugFont, TextAlign::Left);
    over.addComponent<game::Overdisplay>();
    over.getComponent<platform::Label>()->color.a = 0;
    bug.overs = &bugLabel(runtime, strip, "ScorebugOvers",
                          Rect{kBugLeft + kBugWidth - 104, kBugTop - kBugHeadHeight, 96, kBugHeadHeight},
                          "0.0 ov", kBugFont, TextAlign::Right);

    const float inner = kBugLeft + kBugPadding;
    const float innerWidth = kBugWidth - 2 * kBugPadding;
    float y = kBugTop - kBugHeadHeight - kBugRowHeight;
    bug.opponent = &bugLabel(runtime, strip, "ScorebugOpponent", Rect{inner, y, innerWidth, kBugRowHeight},
                             "", kBugFont, TextAlign::Left);
    bug.rate = &bugLabel(runtime, strip, "ScorebugRate", Rect{inner, y, innerWidth, kBugRowHeight}, "",
                         kBugFont, TextAlign::Right);
    if (chase) {
        y -= kBugRowHeight;
        bug.chase = &bugLabel(runtime, strip, "ScorebugChase", Rect{inner, y, innerWidth, kBugRowHeight}, "",
                              kBugFont, TextAlign::Left);
        bug.chase->color = platform::Color{1.0f, 0.88f, 0.35f, 1};
        bug.requiredRate =
            &bugLabel(runtime, strip, "ScorebugRequiredRate", Rect{inner, y, innerWidth, kBugRowHeight}, "",
                      kBugFont, TextAlign::Right);
        bug.requiredRate->color = bug.chase->color;
    }
    y -= kBugRowHeight;
    // The striker and the bowler by name, with their figures.
    auto& players = runtime.createObject("PlayersLine").addComponent<game::PlayersLine>();
    players.striker = &bugLabel(runtime, strip, "StrikerLabel", Rect{inner, y, innerWidth, kBugRowHeight}, "",
                                kBugFont, TextAlign::Left);
    y -= kBugRowHeight;
    players.bowler = &bugLabel(runtime, strip, "BowlerLabel", Rect{inner, y, innerWidth, kBugRowHeight}, "",
                               kBugFont, TextAlign::Left);
    y -= kOverBoxHeight + kBugPadding / 2;
    for (int box = 0; box < game::Scorebug::kOverBoxes; ++box) {
        const Rect cell{inner + static_cast<float>(box) * kOverBoxWidth, y, kOverBoxWidth - 2,
                        kOverBoxHeight};
        bug.overBoxes[static_cast<std::size_t>(box)] =
            &runtime.createObject("ScorebugBallBox-" + std::to_string(box), &strip)
                 .addComponent<platform::Image>(cell, "strip");
        bug.overBalls[static_cast<std::size_t>(box)] = &bugLabel(
            runtime, strip, "ScorebugBall-" + std::to_string(box), cell, "", kBugFont, TextAlign::Center);
    }

    // Each ball's line of commentary, for a few seconds after it is settled: across the top,
    // between the strip and the pause button, over the stands and above the far batsman.
    GameObject& commentaryBacking = runtime.createObject("CommentaryBacking");
    commentaryBacking.addComponent<platform::Image>(kCommentaryRect, "panel");
    auto& commentary = runtime.createObject("Commentary").addComponent<game::CommentaryCaption>();
    commentary.backing = &commentaryBacking;
    // Left-aligned, so a long line wraps onto a second and a third.
    commentary.label =
        &runtime.createObject("CommentaryLine")
             .addComponent<platform::Label>(Rect{kCommentaryRect.x + 10, kCommentaryRect.y + 3,
                                                 kCommentaryRect.width - 20, kCommentaryRect.height - 6},
                                            "", kHudFont);
    commentary.label->align = platform::TextAlign::Left;

    // The crowd, heard under the sound setting like every other sound.
    GameObject& crowd = runtime.createObject("Crowd");
    auto& crowdSound = crowd.addComponent<game::CrowdSound>();
    crowdSound.ball = &ball;
    crowdSound.stumpsZ = render::kStrikerStumpsZ;
    const auto crowdSource = [&](const char* name, const char* clip, float volume, bool loop) {
        return &runtime.createObject(name, &crowd).addComponent<platform::AudioSource>(clip, volume, loop);
    };
    // The murmur under everything, the rest over it.
    crowdSound.murmur = crowdSource("CrowdMurmur", platform::kMurmurClip, 0.22f, true);
    crowdSound.swell = crowdSource("CrowdSwell", platform::kSwellClip, 0.45f, false);
    crowdSound.cheer = crowdSource("CrowdCheer", platform::kCheerClip, 0.8f, false);
    crowdSound.groan = crowdSource("CrowdGroan", platform::kGroanClip, 0.6f, false);

    // Instant replays: the tag over the top of the picture while one plays (the commentary
    // waits under it), and the control for the last ball on the right, under the other toggles.
    GameObject& replayTag = runtime.createObject("ReplayTag");
    replayTag.addComponent<platform::Image>(Rect{560, 640, 160, 52}, "strip").tint =
        platform::Color{0.75f, 0.08f, 0.1f, 0.92f};
    runtime.createObject("ReplayTagText", &replayTag)
        .addComponent<platform::Label>(Rect{560, 640, 160, 52}, "REPLAY", 30.0f);
    runtime.createObject("ReplaySkipHint", &replayTag)
        .addComponent<platform::Label>(Rect{540, 606, 200, 32}, "Tap to skip", kHudFont);
    auto& replays = runtime.createObject("Replays").addComponent<game::ReplayDirector>();
    commentary.replays = &replays;
    replays.ball = &ball;
    replays.tag = &replayTag;
    replays.replayButton = &button(runtime, "ReplayButton", Rect{1000, 428, 260, 84}, "Replay",
                                   [director = &replays] { director->PlayLast(); });

    GameObject& wicketBanner = addWicketBanner(runtime);
    ball.wicket = &wicketBanner;
    umpiring.wick = &wicketBanner;
    if (game::Eliminator::running()) {
        // Level after the match: this innings is the eliminator's, and says so.
        // Low in the middle, under the swipe and clear of the commentary along the top.
        label(runtime, "EliminatorBanner", Rect{440, 60, 400, 44}, "ONE-OVER ELIMINATOR", 32)
            .getComponent<platform::Label>()
            ->color = platform::Color{1.0f, 0.85f, 0.25f, 1};
    }
    // Named by how the batsman is out, in both innings, and under it who, and to whom.
    auto& dismissal = runtime.createObject("DismissalBanner").addComponent<game::DismissalBanner>();
    dismissal.banner = wicketBanner.getComponent<platform::Image>();
    GameObject& names = label(runtime, "WicketNames", Rect{290, 420, 700, 44}, "", 30);
    names.transform().setParent(&wicketBanner, false);
    dismissal.names = names.getComponent<platform::Label>();

    // The timing gauges, shown from the first stroke that connects.
    const TimingGauges gauges = addTimingGauges(runtime);
    ball.slid = &gauges.slid;
    ball.slide = &gauges.slide;
    ball.sta = &gauges.panel;
    // Tells the player the stroke is on its way into the field.
    GameObject& inPlay = label(runtime, "InPlayLabel", Rect{24, bottom - 44, 240, 36}, "In play", 26,
                               platform::TextAlign::Left);
    inPlay.setActive(false);
    ball.wave = &inPlay;
    return wicketBanner;
}

// The callback gets no value, so `changed` has to read the slider itself. The reading starts empty
// and has a fixed place that does not follow `rect`; a caller who moves the slider must keep the
// two together.
SpeedControl addSpeedControl(Runtime& runtime, const std::string& name, Rect rect, float start,
                             std::function<void()> changed, const std::string& readingName) {
    GameObject& object = runtime.createObject(name);
    auto& slider = object.addComponent<platform::Slider>(rect);
    // The start value goes in before the handler is attached, so building the control cannot call
    // `changed`, which may depend on things the scene has not made yet.
    slider.setValueSilently(start);
    slider.onValueChanged = [changed = std::move(changed)](float) { changed(); };
    auto& reading = *label(runtime, readingName, Rect{24, 100, 280, 34}, "", 28, platform::TextAlign::Left)
                         .getComponent<platform::Label>();
    return SpeedControl{object, reading};
}

platform::Label& addTrajectoryToggle(Runtime& runtime, Rect rect, std::function<void()> toggled) {
    button(runtime, "TrajectoryButton", rect, "", std::move(toggled));
    return *label(runtime, "TrajectoryButtonText", rect, "Trajectory: Disabled", 24)
                .getComponent<platform::Label>();
}

void anchorHudToCorners(Runtime& runtime) {
    using platform::Anchor;
    using platform::kLayoutHeight;
    using platform::kLayoutWidth;
    using platform::VerticalAnchor;
    const auto covers = [](const platform::Widget& widget) {
        return widget.rect.width >= 0.9f * kLayoutWidth || widget.rect.height >= 0.9f * kLayoutHeight;
    };
    // A panel over the whole screen (the pause panel) keeps its own layout, centred in one piece.
    const auto underFullPanel = [&](const GameObject& object) {
        for (const GameObject* up = object.transform().parent(); up; up = up->transform().parent()) {
            for (const platform::Widget* widget : up->getComponents<platform::Widget>()) {
                if (covers(*widget)) {
                    return true;
                }
            }
        }
        return false;
    };
    // By the third of the screen its middle lies in: a label and the control it names lie in the
    // same third, so they move together, and each goes with its corner or edge.
    for (GameObject* object : runtime.objects()) {
        if (underFullPanel(*object)) {
            continue;
        }
        for (platform::Widget* widget : object->getComponents<platform::Widget>()) {
            if (covers(*widget) || widget->layer >= platform::kAdWidgetLayer) {
                continue;
            }
            const platform::Vec2 middle = widget->rect.center();
            if (widget->anchor == Anchor::Automatic) {
                widget->anchor = middle.x < kLayoutWidth / 3       ? Anchor::Left
                                 : middle.x > kLayoutWidth * 2 / 3 ? Anchor::Right
                                                                   : Anchor::Center;
            }
            if (widget->verticalAnchor == VerticalAnchor::Automatic) {
                widget->verticalAnchor = middle.y < kLayoutHeight / 3       ? VerticalAnchor::Bottom
                                         : middle.y > kLayoutHeight * 2 / 3 ? VerticalAnchor::Top
                                                                            : VerticalAnchor::Middle;
            }
        }
    }
}

// The guard sits on an object of its own, apart from the controls it hides. It keeps plain
// pointers, so the banner and the controls must outlast it.
void hideControlsUnderSignal(Runtime& runtime, game::Innings innings, GameObject& banner,
                             std::vector<GameObject*> controls) {
    auto& guard = runtime.createObject("ControlsUnderSignal").addComponent<game::ControlsUnderSignal>();
    guard.innings = innings;
    guard.banner = &banner;
    guard.controls = std::move(controls);
}

GameObject& addResetButton(Runtime& runtime, Rect rect, game::Innings innings, game::DeliveredBall& ball) {
    GameObject& resetButton =
        button(runtime, "ResetButton", rect, "Reset", [innings] { game::resetDelivery(innings); });
    resetButton.setActive(false);
    ball.retbu = &resetButton;
    return resetButton;
}

}  // namespace scenes::innings
