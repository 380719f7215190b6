#include "scenes/batting.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "batsmen/batsmanmove.h"
#include "batsmen/idlebater.h"
#include "batting/bal.h"
#include "batting/balai.h"
#include "batting/bat_controller.h"
#include "batting/bat_swipe_panel.h"
#include "batting/controller_script.h"
#include "batting/manager_script.h"
#include "batting/outfield_drag.h"
#include "batting/trigge.h"
#include "fielding/feildset.h"
#include "fielding/field_setting.h"
#include "fielding/fielde.h"
#include "fielding/keepe.h"
#include "fielding/predict.h"
#include "fielding/test_throw.h"
#include "match/boundary.h"
#include "match/bowlingf.h"
#include "match/intermediari.h"
#include "match/over.h"
#include "match/overdisplay.h"
#include "match/perfect.h"
#include "match/score.h"
#include "match/scorecard.h"
#include "match/stumps_controller_script.h"
#include "match/transfervalue.h"
#include "match/wicketnoball.h"
#include "menus/tosss.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/renderable.h"
#include "platform/sdl_audio.h"
#include "platform/widgets.h"
#include "presentation/audio_manager_script.h"
#include "presentation/cambal.h"
#include "presentation/dismissal_banner.h"
#include "presentation/first_ball_coach.h"
#include "presentation/key_shortcuts.h"
#include "presentation/movecam.h"
#include "presentation/replay.h"
#include "presentation/run_feedback.h"
#include "presentation/stroke_feedback.h"
#include "render/materials.h"
#include "render/meshes.h"
#include "scenes/fielding_side.h"
#include "scenes/figure.h"
#include "scenes/innings_field.h"
#include "scenes/innings_hud.h"
#include "scenes/innings_parts.h"
#include "scenes/menu_style.h"
#include "scenes/pause_panel.h"
#include "scenes/scorecard_view.h"
#include "scenes/stadium.h"

namespace scenes {

using platform::Collider;
using platform::GameObject;
using platform::Rect;
using platform::RigidBody;
using platform::Runtime;
using platform::Shape;
using platform::Vec3;

namespace {

using namespace batting;
using namespace innings;

// --- match ---
// A scene opened straight from the command line plays as after a won toss and
// a choice to bat, over the shortest innings.
constexpr int kDevelopmentOvers = 2;

// --- the delivery ---
// The first delivery is bowled before any reset draws one: a good length on off stump.
constexpr Vec3 kFirstTarget{-0.5f, 0.0f, 14.5f};
constexpr float kFirstBallSpeed = 21.0f;  // the middle of the computer's 15..28
// The bounce's steepness. The computer's fastest short ball (28 at z 11.4) still
// passes the striker below 2 units and never climbs to the landing prediction's
// height of 3 before the keeper; its slowest full ball still leaves the pitch.
constexpr float kBounceScalar = 0.045f;
// Sideways speed a spinning ball gains at the bounce, before normalising: 5 over
// the 15..28 speeds turns it about 0.3 to 0.6 units by the crease.
constexpr float kSpinScalar = 5.0f;
// The colours shown until the first frame puts on the sides' chosen kits.
constexpr int kBattingKit = 0;
constexpr int kFieldingKit = 1;

// --- the batsmen ---
// Backing up on the other side of the stumps from the bowler's run-in.
constexpr Vec3 kNonStrikerStart{0.9f, 0.0f, kBowlerCreaseZ - 0.3f};

// --- the striker's bat ---
// A little wider than the impact volume along z: the volume decides whether a
// stroke connects, the reach only whether the bat swings at the ball at all.
constexpr float kReachMinimumZ = 14.3f;
constexpr float kReachMaximumZ = 18.4f;
constexpr float kBatBoundaryX = 1.5f;  // the pitch's half-width

// --- the swipe ---
// About a finger's flick: a quick swipe reaches it 20 to 40 ms after it starts.
constexpr float kMinimumDrag = 60.0f;

// --- the HUD ---
// The stroke's grade while the dismissal banner (470-580) shows: just above it, so both read.
constexpr float kGradeOverBannerY = 584.0f;
// Stroke speed is the bat speed plus half the ball speed (7.5 to 14). Lofted, the
// top of the range carries a fast ball 100 units into the stands, the middle about
// to the rope (65 to 75 from the striker), the bottom 35 to 55, into the deep field.
constexpr float kMinimumBatSpeed = 18.0f;
// With timing deciding the power, the top of the slider clears the rope only when
// the stroke is well timed; at 27 even a perfect lofted stroke at full power fell
// to the deep fielders.
constexpr float kMaximumBatSpeed = 30.0f;
constexpr float kMinimumBatSpeedKmph = 80.0f;
constexpr float kMaximumBatSpeedKmph = 140.0f;
constexpr float kStartingBatSlider = 0.5f;  // mid-range: boundaries need the player's choice

// Timing zones along the ball's path, graded by the first one the ball enters
// after a swipe begins. A swipe that connects in the middle of the impact volume
// begins about a swipe's length earlier, in the "perfect" zone's reach.
const std::vector<ZoneLayout> kTimingZones = {
    {"early", 10.5f, 13.0f}, {"nice", 13.0f, 14.6f}, {"perfect", 14.6f, 16.2f},
    {"good", 16.2f, 17.3f},  {"late", 17.3f, 18.3f},
};
// Across every line the computer bowls, wides included.
constexpr ZoneBand kZoneBand{-3.9f, 2.3f, 3.0f};
// The keeper's catching zone, behind the striker's stumps: tall enough for every
// unplayed ball (they all pass below 2.3 there), and as wide as every line the
// computer bowls, wides included, since it stays put while the keeper slides.
constexpr Vec3 kKeepCenter{-0.8f, 1.25f, 20.6f};
constexpr Vec3 kKeepSize{6.2f, 2.5f, 1.0f};

// --- the pace of the innings ---
// From the reset to the run-up: long enough to see the field set and the ball
// change hands, short enough that nobody waits on a bowler standing still.
// With the run-up the ball comes about 3.5 s after each reset.
constexpr float kRunUpDelay = 1.5f;

// --- the cameras ---
// The delivery camera hands over once the ball is this far inside its frame's
// edges, where the HUD would hide it.
constexpr float kDeliveryViewMargin = 0.12f;
// The follow camera keeps at least this much ground around the ball, so the
// fielder going to it is in the picture, and widens for a ball in the air so
// the ground beneath it stays in view.
constexpr float kFollowMinimumSpan = 10.0f;
constexpr float kFollowSpanPerHeight = 1.5f;

// --- the outfield ---
// Speed a ball running along the grass loses each second, on top of the ground's
// own grip: a stroke along the ground pulls up in the deep, where it is chased
// and the batsmen can run two; fours come from strokes that carry most of the way
// and run on. At 4.5-6, ground strokes reached the rope but 4-5 % of deliveries
// stopped in the deep beyond every fielder's chase; at 12, under 1 %.
constexpr float kOutfieldDeceleration = 10.0f;
// The deep fielders of this innings come in at a jog under a catch, units per
// second (everyone fetches a ball nobody is near at full tilt): at a sprint they
// reached every lofted stroke, and at 5.5 a wicket fell every 13 balls.
constexpr float kDeepFielderJog = 4.0f;
// The ring's first strides at a ball struck past them: at a sprint from the
// moment of the stroke, the close ring cut off every ground stroke.
constexpr float kRingFielderSpeed = 5.5f;

// --- the captain's field ---
// The first fifth of the innings is attacked (two overs of ten), and a new
// batsman for his first four balls; the last quarter is the death, when the
// field spreads.
constexpr float kAttackUntil = 0.2f;
constexpr float kSpreadFrom = 0.75f;
constexpr int kNewBatsmanBalls = 4;

}  // namespace

// The classes of this innings in the field's table of differences.
struct BattingFieldRows {
    using Bowler = game::bal;
    using Trigger = game::trigge;
    using Controller = game::ControllerScript;
    using Judge = game::boundary;
};

void buildBattingScene(Runtime& runtime) {
    // The computer's pitching target is not drawn: the player reads the ball, not the plan.
    const InningsField<BattingFieldRows> field =
        addInningsField<BattingFieldRows>(runtime,
                                          FieldLayout{.toss = 1,
                                                      .developmentOvers = kDevelopmentOvers,
                                                      .battingKit = kBattingKit,
                                                      .bowlingKit = kFieldingKit,
                                                      .batsmen = KitSide::Player,
                                                      .markerStart = kFirstTarget,
                                                      .strikerStart = kStrikerStart,
                                                      .strikerRadius = kStrikerRadius,
                                                      .nonStrikerStart = kNonStrikerStart,
                                                      .bowlerMark = Vec3(kBowlerX, 0, kBowlerMarkZ),
                                                      .releaseX = kBowlerX,
                                                      .ballRest = kBallRest,
                                                      .bounceScalar = kBounceScalar,
                                                      .spinScalar = kSpinScalar,
                                                      .timingZones = kTimingZones,
                                                      .zoneBand = kZoneBand,
                                                      .keepCenter = kKeepCenter,
                                                      .keepSize = kKeepSize,
                                                      .impactCenter = kImpactCenter,
                                                      .impactSize = kImpactSize,
                                                      .wideCenter = kWideCenter,
                                                      .wideSize = kWideSize,
                                                      .legSideWideCenter = kLegSideWideCenter,
                                                      .legSideWideSize = kLegSideWideSize},
                                          nullptr);
    GameObject& ball = field.ball;
    game::ControllerScript& controller = field.controller;
    // The computer's first delivery, before any reset draws one.
    controller.ballSpeed = kFirstBallSpeed;
    controller.runUpDelay = kRunUpDelay;

    auto& batController =
        addStrikersBat<game::BatController>(runtime, kStrikerStart, field.impactSensor, kBatBoundaryX);
    batController.ball = &ball;
    batController.batsmanReachLimitMin = kReachMinimumZ;
    batController.batsmanReachLimitMax = kReachMaximumZ;

    // --- cameras ---
    // Behind the bowler's arm, high enough to read the length, narrow enough to see the ball.
    // Its glide at the run-up keeps this rotation: tilted 10.5 degrees down, the ball
    // in the bowler's hand stays in view from the glide's end, high behind him, and
    // the picture is handed over only once a stroke sends the ball out of it.
    GameObject& camera =
        addCamera(runtime, "DeliveryCamera", Vec3(0.0f, 4.2f, -22.0f), Vec3(0, 0, 0.7f), 24.0f);
    auto& deliveryView = camera.addComponent<game::Cambal>();
    deliveryView.bant = &ball.transform();
    deliveryView.viewMargin = kDeliveryViewMargin;
    deliveryView.marginApplies = [ball = &controller] { return ball->toed; };

    // --- the HUD: the swipe panel first, so the controls lie on top of it ---
    GameObject& swipe = runtime.createObject("BatSwipePanel");
    swipe.addComponent<platform::DragSurface>(Rect{0, 0, 1280, 720});
    swipe.addComponent<game::BatSwipePanel>().minDrag = kMinimumDrag;
    swipe.setActive(false);

    GameObject& wicketBanner =
        addScoreboard(runtime, controller, field.umpiring,
                      ScoreboardRows{[](GameObject& board) { board.addComponent<game::score>(); }, true});

    auto& manager = runtime.createObject("Manager").addComponent<game::ManagerScript>();
    manager.batSwipePanel = &swipe;

    const SpeedControl batSpeed = addSpeedControl(
        runtime, "BatSpeedSlider", Rect{24, 14, 280, 84}, kStartingBatSlider,
        [manager = &manager] { manager->ChangeBatSpeed(); }, "BatSpeedText");
    manager.batSpeedSlider = &batSpeed.slider;
    manager.batSpeedText = &batSpeed.reading;
    manager.minInGameBatSpeed = kMinimumBatSpeed;
    manager.maxInGameBatSpeed = kMaximumBatSpeed;
    manager.minRealWorldBatSpeed = kMinimumBatSpeedKmph;
    manager.maxRealWorldBatSpeed = kMaximumBatSpeedKmph;

    // Beside the bat-speed slider in the bottom-left corner, on any screen width.
    button(runtime, "LoftButton", Rect{324, 30, 96, 96}, "",
           [manager = &manager] { manager->ChangeBatElevation(); })
        .getComponent<platform::Button>()
        ->anchor = platform::Anchor::Left;
    GameObject& loftPicture = runtime.createObject("LoftPicture");
    manager.ballTypeimage = &loftPicture.addComponent<platform::Image>(Rect{332, 38, 80, 80}, "loft-air");
    manager.ballTypeimage->anchor = platform::Anchor::Left;
    manager.str = "loft-ground";
    manager.rig = "loft-air";

    manager.trajectoryButtonText = &addTrajectoryToggle(
        runtime, Rect{1000, 628, 260, 84}, [manager = &manager] { manager->OnTrajectoryButton(); });
    // The ball-type control belongs to the bowler's innings: here the computer
    // chooses the ball, so it stays hidden.
    button(runtime, "BallTypeButton", Rect{1000, 528, 260, 84}, "", [manager = &manager] {
        manager->OnBallTypeButton();
    }).setActive(false);
    GameObject& ballTypeText = label(runtime, "BallTypeButtonText", Rect{1000, 528, 260, 84}, "Straight", 24);
    ballTypeText.setActive(false);
    manager.ballTypeButtonText = ballTypeText.getComponent<platform::Label>();

    GameObject& runButton = button(runtime, "RunButton", Rect{1060, 36, 196, 96}, "RUN",
                                   [striker = &field.strikerMove] { striker->Run(); });
    runButton.setActive(false);
    field.strikerMove.fg = &runButton;

    field.bowlerBehaviour.resetPanel =
        &addResetButton(runtime, Rect{540, 612, 200, 84}, game::Innings::batting, controller);

    runtime.createObject("BowlingMachine").addComponent<game::balai>().marker = &field.marker;

    // The figures stand where the first ball's field has them: the captain attacks at the start.
    static const std::vector<FielderPlace> firstField = placesAt(kStrikerStart, kAttackingField);
    FieldingSideLinks fieldingSide{game::Innings::batting,
                                   firstField,
                                   kKeeperStart,
                                   kFieldingKit,
                                   ball,
                                   field.ballLook,
                                   wicketBanner,
                                   *controller.wide,
                                   camera,
                                   field.bowler,
                                   field.striker.transform(),
                                   field.roster,
                                   field.umpiring};
    addFieldingSide(runtime, fieldingSide);
    auto& captain = runtime.createObject("FieldSetting").addComponent<game::FieldSetting>();
    captain.fielders = field.roster.fielders;
    captain.striker = kStrikerStart;
    captain.attacking = kAttackingField;
    captain.standard = kStandardField;
    captain.spread = kSpreadField;
    captain.deepChoices = kDeepChoices;
    captain.attackUntil = kAttackUntil;
    captain.spreadFrom = kSpreadFrom;
    captain.newBatsmanBalls = kNewBatsmanBalls;
    captain.ringSpeed = kRingFielderSpeed;
    captain.deepSpeed = kDeepFielderJog;
    captain.groundSpeed = fielding::kFielderSpeed;
    captain.bowlerWatch = fielding::kBowlerWatch;
    captain.throwPastBowler = fieldingSide.throwPastBowler;
    // The grass slows a ball running along it (the outfield collider's own rolling
    // friction does not hold a sphere back).
    auto& grass = ball.addComponent<game::OutfieldDrag>();
    grass.deceleration = kOutfieldDeceleration;
    grass.pitchHalfWidth = render::kPitchHalfWidth;
    grass.pitchStartZ = render::kPitchStartZ;
    grass.pitchEndZ = render::kPitchEndZ;
    for (GameObject* fielder : field.roster.fielders) {
        auto* deep = fielder->getComponent<game::Fielde>();
        if (deep) {
            deep->speed = deep->Bfielder ? kDeepFielderJog : kRingFielderSpeed;
            deep->maxSpeed = fielding::kFielderSpeed;
        }
    }
    if (GameObject* follow = runtime.findIncludingInactive("FollowCamera")) {
        if (auto* followBall = follow->getComponent<game::Movecam>()) {
            followBall->minimumSpan = kFollowMinimumSpan;
            followBall->spanPerHeight = kFollowSpanPerHeight;
        }
    }

    addBattingFeedback(runtime, BattingFeedbackLinks{controller, wicketBanner, runButton, ball.transform()});
    // After the coach, so that the paused screen lies over everything, the coach included.
    addPausePanel(runtime);
    innings::hideControlsUnderSignal(runtime, game::Innings::batting, wicketBanner,
                                     {&runButton, runtime.findIncludingInactive("ResetButton")});
    innings::anchorHudToCorners(runtime);
}

void addBattingFeedback(Runtime& runtime, const BattingFeedbackLinks& links) {
    // The grade of each swipe, in the middle of the picture above the striker.
    GameObject& grade = label(runtime, "StrokeGrade", Rect{440, 420, 400, 80}, "", 60);
    auto& strokes = runtime.createObject("StrokeFeedback").addComponent<game::StrokeFeedback>();
    strokes.label = grade.getComponent<platform::Label>();
    strokes.banner = &links.wicketBanner;
    strokes.overBannerY = kGradeOverBannerY;
    strokes.replays = runtime.findComponent<game::ReplayDirector>();
    grade.setActive(false);

    // Runs completed on this delivery, beside the score.
    GameObject& runs =
        label(runtime, "RunsThisBall", innings::kRunsBesideScoreRect, "", 36, platform::TextAlign::Left);
    runs.getComponent<platform::Label>()->color = platform::Color{1.0f, 0.85f, 0.2f, 1};
    runs.setActive(false);
    auto& running = runtime.createObject("RunFeedback").addComponent<game::RunFeedback>();
    running.runButton = links.runButton.getComponent<platform::Button>();
    running.runsLabel = runs.getComponent<platform::Label>();

    // Keys for a desktop player: space runs, R is the manual reset when it shows.
    // Escape belongs to the pause panel.
    auto& keys = runtime.createObject("KeyShortcuts").addComponent<game::KeyShortcuts>();
    keys.bind("space", {"RunButton"});
    keys.bind("r", {"ResetButton"});

    // The first-ball coach, over the stands at the top, clear of the swipe's path, the
    // striker, the pause button and the score: its two sentences in two lines each.
    GameObject& coach = runtime.createObject("Coach");
    coach.addComponent<platform::Image>(kCoachPanelRect, "panel");
    const auto coachLine = [&](const char* name, Rect rect, const char* text) {
        runtime.createObject(name, &coach).addComponent<platform::Label>(rect, text, 23.0f).align =
            platform::TextAlign::Left;
    };
    const float lineLeft = kCoachPanelRect.x + 12;
    const float lineWidth = kCoachPanelRect.width - 24;
    const float half = (kCoachPanelRect.height - 12) / 2;
    coachLine("CoachText", Rect{lineLeft, kCoachPanelRect.y + 6 + half, lineWidth, half},
              "Swipe across the lower screen as the ball reaches you");
    coachLine("CoachDirection", Rect{lineLeft, kCoachPanelRect.y + 6, lineWidth, half},
              "The way you swipe is the way the ball goes");
    GameObject& cue = label(runtime, "CoachCue", Rect{440, 330, 400, 70}, "Swipe now!", 52);
    cue.getComponent<platform::Label>()->color = platform::Color{1.0f, 0.9f, 0.25f, 1};
    auto& coaching = runtime.createObject("FirstBallCoach").addComponent<game::FirstBallCoach>();
    runtime
        .createObject("CoachDismiss", &coach)
        // Low on the right, where a thumb finds it, clear of the bowler and of RUN.
        .addComponent<platform::Button>(Rect{850, 30, 180, 88}, "Got it",
                                        [coaching = &coaching] { coaching->Understood(); })
        .fontSize = 26;
    coaching.overlay = &coach;
    coaching.cue = &cue;
    coaching.ball = &links.ball;
}

void buildBreakScene(Runtime& runtime, bool playerBatsNext) {
    buildStadium(runtime, StadiumOptions{true, true});
    addCamera(runtime, "BreakCamera", Vec3(0, 12, -40), Vec3(0, 0, 8.65f), 40.0f);
    GameObject& backing = runtime.createObject("BreakPanel");
    // Its top clear of the banner across the top of the screen.
    backing.addComponent<platform::Image>(Rect{30, 30, 1220, 636}, "panel");
    auto& text =
        label(runtime, "TargetText", Rect{50, 570, 1180, 100}, "", 38).addComponent<game::Intermediari>();
    // The innings just played, as the scorecard has it (before the eliminator, the chase that ended level).
    const int played = game::Scorecard::currentNumber();
    if (played >= 0) {
        // Clear of the button below by a finger's gap: the card takes taps.
        addScorecardPages(runtime, "BreakScorecard", Rect{50, 148, 720, 412}, {played});
        addChartPages(runtime, Rect{786, 140, 444, 420});
    }
    if (playerBatsNext) {
        button(runtime, "BatButton", Rect{540, 44, 200, 88}, "Bat", [text = &text] { text->Tobat(); });
    } else {
        button(runtime, "BowlButton", Rect{540, 44, 200, 88}, "Bowl", [text = &text] { text->Tobal(); });
    }
    // One block at every shape, as the menus are.
    menu_style::holdTogether(runtime);
}

void registerBattingScenes(Runtime& runtime) {
    runtime.registerScene("batting", buildBattingScene);
    runtime.registerScene("Tobat", [](Runtime& r) { buildBreakScene(r, true); });
    runtime.registerScene("Toball", [](Runtime& r) { buildBreakScene(r, false); });
}

}  // namespace scenes
