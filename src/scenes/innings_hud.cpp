#include "scenes/innings_hud.h"

#include "batting/delivered_ball.h"
#include "match/delivery_reset.h"
#include "match/intermediari.h"
#include "match/match_result.h"
#include "match/overdisplay.h"
#include "match/players_line.h"
#include "match/wicketnoball.h"
#include "platform/ads.h"
#include "presentation/controls_under_signal.h"
#include "presentation/dismissal_banner.h"
#include "scenes/innings_parts.h"

namespace scenes::innings {

using platform::GameObject;
using platform::Rect;
using platform::Runtime;

GameObject& addScoreboard(Runtime& runtime, game::DeliveredBall& ball, game::Wicketnoball& umpiring,
                          const ScoreboardRows& rows) {
    GameObject& score = label(runtime, "ScoreLabel", Rect{24, 650, 240, 48}, "0/0", 40, platform::TextAlign::Left);
    if (rows.keepScore) {
        rows.keepScore(score);
    }
    label(runtime, "OverLabel", Rect{24, 606, 240, 40}, "over: 0.0", 30, platform::TextAlign::Left)
        .addComponent<game::Overdisplay>();
    if (rows.showsTarget) {
        // Empty in the first innings.
        label(runtime, "TargetLabel", Rect{24, 566, 420, 36}, "", 26, platform::TextAlign::Left)
            .addComponent<game::Intermediari>();
    }

    GameObject& wicketBanner = addWicketBanner(runtime);
    ball.wicket = &wicketBanner;
    umpiring.wick = &wicketBanner;
    if (game::Eliminator::running()) {
        // Level after the match: this innings is the eliminator's, and says so.
        label(runtime, "EliminatorBanner", Rect{390, 664, 500, 44}, "ONE-OVER ELIMINATOR", 34)
            .getComponent<platform::Label>()
            ->color = platform::Color{1.0f, 0.85f, 0.25f, 1};
    }
    // Named by how the batsman is out, in both innings, and under it who, and to whom.
    auto& dismissal = runtime.createObject("DismissalBanner").addComponent<game::DismissalBanner>();
    dismissal.banner = wicketBanner.getComponent<platform::Image>();
    GameObject& names = label(runtime, "WicketNames", Rect{290, 420, 700, 44}, "", 30);
    names.transform().setParent(&wicketBanner, false);
    dismissal.names = names.getComponent<platform::Label>();

    // The striker and the bowler by name, with their figures, low in the middle.
    auto& players = runtime.createObject("PlayersLine").addComponent<game::PlayersLine>();
    players.striker =
        label(runtime, "StrikerLabel", Rect{440, 58, 400, 34}, "", 26).getComponent<platform::Label>();
    players.bowler =
        label(runtime, "BowlerLabel", Rect{440, 22, 400, 34}, "", 26).getComponent<platform::Label>();

    // The timing gauges, shown from the first stroke that connects.
    const TimingGauges gauges = addTimingGauges(runtime);
    ball.slid = &gauges.slid;
    ball.slide = &gauges.slide;
    ball.sta = &gauges.panel;
    // Tells the player the stroke is on its way into the field.
    GameObject& inPlay =
        label(runtime, "InPlayLabel", Rect{24, rows.inPlayY, 240, 36}, "In play", 26, platform::TextAlign::Left);
    inPlay.setActive(false);
    ball.wave = &inPlay;
    return wicketBanner;
}

SpeedControl addSpeedControl(Runtime& runtime, const std::string& name, Rect rect, float start,
                             std::function<void()> changed, const std::string& readingName) {
    GameObject& object = runtime.createObject(name);
    auto& slider = object.addComponent<platform::Slider>(rect);
    slider.setValueSilently(start);
    slider.onValueChanged = [changed = std::move(changed)](float) { changed(); };
    auto& reading = *label(runtime, readingName, Rect{24, 100, 280, 34}, "", 28, platform::TextAlign::Left)
                         .getComponent<platform::Label>();
    return SpeedControl{object, reading};
}

platform::Label& addTrajectoryToggle(Runtime& runtime, Rect rect, std::function<void()> toggled) {
    button(runtime, "TrajectoryButton", rect, "", std::move(toggled));
    return *label(runtime, "TrajectoryButtonText", rect, "Trajectory: Disabled", 24).getComponent<platform::Label>();
}

void anchorHudToCorners(Runtime& runtime) {
    using platform::Anchor;
    using platform::VerticalAnchor;
    using platform::kLayoutHeight;
    using platform::kLayoutWidth;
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
                widget->anchor = middle.x < kLayoutWidth / 3   ? Anchor::Left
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

void hideControlsUnderSignal(Runtime& runtime, game::Innings innings, GameObject& banner,
                             std::vector<GameObject*> controls) {
    auto& guard = runtime.createObject("ControlsUnderSignal").addComponent<game::ControlsUnderSignal>();
    guard.innings = innings;
    guard.banner = &banner;
    guard.controls = std::move(controls);
}

GameObject& addResetButton(Runtime& runtime, Rect rect, game::Innings innings, game::DeliveredBall& ball) {
    GameObject& resetButton = button(runtime, "ResetButton", rect, "Reset", [innings] { game::resetDelivery(innings); });
    resetButton.setActive(false);
    ball.retbu = &resetButton;
    return resetButton;
}

}  // namespace scenes::innings
