#pragma once
// The field of both innings scenes, told once: the match desk, the ground, the
// batsmen, the bowler with his release and stop sensors, the ball with its
// controller, judge and prediction, the volumes along its path, and the
// striker's bat. "batting" and "balling" build it with their rows (the classes
// of their innings) and their layout (kits, places, the ball's behaviour), then
// add their own HUD and fielding side.
#include <functional>
#include <vector>

#include "batsmen/batsmanmove.h"
#include "batsmen/idlebater.h"
#include "batsmen/striker_charge.h"
#include "fielding/feildset.h"
#include "fielding/predict.h"
#include "fielding/test_throw.h"
#include "match/bowlingf.h"
#include "match/perfect.h"
#include "match/transfervalue.h"
#include "match/wicketnoball.h"
#include "menus/tosss.h"
#include "platform/physics.h"
#include "platform/runtime.h"
#include "scenes/figure.h"
#include "scenes/innings_parts.h"
#include "scenes/stadium.h"

namespace scenes::innings {

struct FieldLayout {
    // The toss's outcome a scene opened straight from the command line plays as.
    int toss = 1;
    // Its innings length then, in overs.
    int developmentOvers = 2;
    // Team indices of the colours shown until the first frame puts on the kits.
    int battingKit = 0;
    int bowlingKit = 1;
    // Whose kit the batsmen wear; the bowler wears the other side's.
    KitSide batsmen = KitSide::Player;
    platform::Vec3 markerStart{0.0f};
    platform::Vec3 strikerStart{0.0f};
    float strikerRadius = 0;
    platform::Vec3 nonStrikerStart{0.0f};
    platform::Vec3 bowlerMark{0.0f};
    // The release trigger and the run-up stop sensor: their middle and width.
    float releaseX = 0;
    float releaseWidth = 1.2f;
    platform::Vec3 ballRest{0.0f};
    float bounceScalar = 0;
    float spinScalar = 0;
    const std::vector<ZoneLayout>& timingZones;
    ZoneBand zoneBand;
    platform::Vec3 keepCenter{0.0f};
    platform::Vec3 keepSize{0.0f};
    // A stroke connects only while the ball is inside the impact volume.
    platform::Vec3 impactCenter{0.0f};
    platform::Vec3 impactSize{0.0f};
    platform::Vec3 wideCenter{0.0f};
    platform::Vec3 wideSize{0.0f};
    // Down the leg side: a second volume of the same wide, behind the striker's
    // crease and clear of him, past his legs. None when its size is zero.
    platform::Vec3 legSideWideCenter{0.0f};
    platform::Vec3 legSideWideSize{0.0f};
};

template <class Rows>
struct InningsField {
    game::Wicketnoball& umpiring;
    game::feildset& roster;
    Creases creases;
    platform::GameObject& marker;
    platform::GameObject& striker;
    game::Batsmanmove& strikerMove;
    platform::GameObject& nonStriker;
    game::Idlebater& nonStrikerMove;
    platform::GameObject& bowler;
    typename Rows::Bowler& bowlerBehaviour;
    platform::GameObject& ball;
    platform::GameObject& ballLook;
    typename Rows::Controller& controller;
    game::perfect& impactSensor;
    std::vector<platform::GameObject*> timingZones;
};

inline KitSide otherSide(KitSide side) {
    return side == KitSide::Player ? KitSide::Computer : KitSide::Player;
}

// `drawMarker` dresses the pitching target (the computer's stays unseen).
template <class Rows>
InningsField<Rows> addInningsField(platform::Runtime& runtime, const FieldLayout& layout,
                                   const std::function<void(platform::GameObject&)>& drawMarker) {
    using platform::GameObject;
    if (game::Tosss::which == 0) {
        game::Tosss::which = layout.toss;
    }
    if (game::Transfervalue::nbn == 0 && game::Transfervalue::overss == 0) {
        game::Transfervalue::overss = layout.developmentOvers;
    }

    const MatchDesk desk = addMatchDesk(runtime);
    game::feildset& roster = desk.roster;

    buildStadium(runtime);
    // The computer pitches as wide as x -1.98, and a player's spinning ball pitched
    // on the off side's edge lands there too, beyond the strip's edge at -1.52.
    addPitchMargin(runtime);
    addWickets(runtime);
    const Creases creases = addCreases(runtime);

    GameObject& marker = runtime.createObject("Marker");
    marker.transform().setPosition(layout.markerStart);
    if (drawMarker) {
        drawMarker(marker);
    }
    GameObject& trajectoryHolder = runtime.createObject("TrajectoryHolder");

    // --- the batsmen ---
    GameObject& striker =
        addStrikerFigure(runtime, layout.battingKit, layout.strikerStart, layout.strikerRadius);
    wearKit(striker, layout.batsmen);
    auto& strikerMove = striker.addComponent<game::Batsmanmove>();
    auto& strikerCharge = striker.addComponent<game::StrikerCharge>();
    strikerCharge.striker = &strikerMove;
    GameObject& nonStriker = addNonStrikerFigure(runtime, layout.battingKit, layout.nonStrikerStart);
    wearKit(nonStriker, layout.batsmen);
    auto& nonStrikerMove = nonStriker.addComponent<game::Idlebater>();
    nonStrikerMove.crease = &creases.striker.transform();
    nonStrikerMove.creas = &creases.bowler.transform();

    // --- the bowler ---
    const BowlerFigure bowlerFigure = addBowlerFigure(runtime, layout.bowlingKit, layout.bowlerMark);
    GameObject& bowler = bowlerFigure.figure;
    wearKit(bowler, otherSide(layout.batsmen));
    GameObject& ballInHand = bowlerFigure.ballInHand;
    auto& bowlerBehaviour = bowler.addComponent<typename Rows::Bowler>();
    bowlerBehaviour.fm = &roster;
    bowlerBehaviour.dball = &ballInHand;

    auto& release = addReleaseVolume(runtime, layout.releaseX, layout.releaseWidth)
                        .template addComponent<typename Rows::Trigger>();
    release.dball = &ballInHand;
    addRunUpStopVolume(runtime, layout.releaseX, layout.releaseWidth)
        .template addComponent<game::bowlingf>()
        .thob = &bowler;

    // --- the ball ---
    const BallParts ballParts = addBall(runtime, layout.ballRest);
    GameObject& ball = ballParts.ball;
    GameObject& ballLook = ballParts.look;
    auto& controller = ball.addComponent<typename Rows::Controller>();
    ball.addComponent<typename Rows::Judge>().fm = &roster;
    ball.addComponent<game::TestThrow>();
    ball.addComponent<game::Predict>().preball = &ball.transform();
    release.bball = &ballLook;
    bowlerBehaviour.bball = &ballLook;
    bowlerBehaviour.balls = &ball.transform();

    controller.marker = &marker;
    controller.ball = &ball;
    controller.trajectoryMarker = trajectoryMarkerTemplate();
    controller.bounceScalar = layout.bounceScalar;
    controller.spinScalar = layout.spinScalar;
    controller.trajectoryHolder = &trajectoryHolder;
    controller.fm = &roster;
    controller.batter = &striker.transform();
    controller.padCenter = kPadCenterFromGuard;
    controller.padSize = kPadSize;
    controller.wicketLine = strikersWicketLine();

    strikerMove.creas = &creases.striker.transform();
    strikerMove.crease = &creases.bowler.transform();
    strikerMove.mark = &marker.transform();
    strikerMove.ba = &ball.transform();
    strikerMove.ownWicket = platform::Vec3(0, 0, render::kStrikerStumpsZ);
    strikerMove.farWicket = platform::Vec3(0, 0, render::kBowlerStumpsZ);

    // --- volumes along the ball's path ---
    GameObject& impact = trigger(runtime, "ImpactVolume", "Untagged", layout.impactCenter, layout.impactSize);
    auto& impactSensor = impact.addComponent<game::perfect>();
    std::vector<GameObject*> zones = addTimingZones(runtime, layout.timingZones, layout.zoneBand);
    strikerCharge.swingVolumes.push_back(&impact.transform());
    for (GameObject* zone : zones) {
        strikerCharge.swingVolumes.push_back(&zone->transform());
    }
    trigger(runtime, "KeeperZone", "keep", layout.keepCenter, layout.keepSize);
    controller.wide = &trigger(runtime, "WideVolume", "Untagged", layout.wideCenter, layout.wideSize);
    if (layout.legSideWideSize.x > 0) {
        controller.wide->template addComponent<platform::Collider>(
            platform::Shape::box(layout.legSideWideSize), true, layout.legSideWideCenter - layout.wideCenter);
    }

    return InningsField<Rows>{desk.umpiring, roster,     creases,        marker,       striker,
                              strikerMove,   nonStriker, nonStrikerMove, bowler,       bowlerBehaviour,
                              ball,          ballLook,   controller,     impactSensor, std::move(zones)};
}

// The striker's bat: its facing is the stroke's direction. Returns its controller.
template <class BatClass>
BatClass& addStrikersBat(platform::Runtime& runtime, platform::Vec3 strikerStart, game::perfect& impactSensor,
                         float boundaryX) {
    using platform::GameObject;
    GameObject& bat = runtime.createObject("Bat");
    // In front of his off hip, where the figure holds its bat.
    bat.transform().setPosition(strikerStart + platform::Vec3(-0.5f, 0.45f, 0));
    GameObject& batPoint = runtime.createObject("BatPoint", &bat);
    batPoint.transform().setLocalPosition(platform::Vec3(0, -0.3f, 0));
    // The blade's own volume plays no part in a stroke, so losing it to the
    // impact volume's rule changes nothing.
    GameObject& blade = runtime.createObject("BatBlade", &bat);
    impactSensor.beet = &blade.addComponent<platform::Collider>(
        platform::Shape::box(platform::Vec3(0.11f, 0.56f, 0.04f)), true);
    auto& batController = bat.addComponent<BatClass>();
    batController.boundaryPointX = boundaryX;
    batController.batet = &batPoint.transform();
    return batController;
}

}  // namespace scenes::innings
