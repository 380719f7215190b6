#include "scenes/fielding_side.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "batting/delivered_ball.h"
#include "fielding/ai_feilder.h"
#include "fielding/feildset.h"
#include "fielding/field_positions.h"
#include "fielding/fielde.h"
#include "fielding/fielder.h"
#include "fielding/keepe.h"
#include "fielding/keeper.h"
#include "fielding/predict.h"
#include "fielding/return_aim.h"
#include "fielding/test_throw.h"
#include "match/boundary.h"
#include "match/targtrig.h"
#include "match/wicketnoball.h"
#include "match/wide.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/renderable.h"
#include "platform/widgets.h"
#include "presentation/cam.h"
#include "presentation/cambal.h"
#include "presentation/lbw_path_view.h"
#include "presentation/movecam.h"
#include "render/materials.h"
#include "render/meshes.h"
#include "scenes/figure.h"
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

using namespace fielding;

constexpr float kBallRadius = 0.036f;

// A fielder's trigger volume: the body and both hands in any pose of the take and
// the throw, so the held ball is inside it and leaves it only when thrown.
constexpr Vec3 kFielderVolumeSize{2.0f, 2.6f, 2.0f};
constexpr Vec3 kFielderVolumeCenter{0.0f, 1.3f, 0.0f};

// The rope is the boundary: a tall wall from the rope to the stands, so a ball
// that reaches the rope on the full scores six and one that has bounced four.
constexpr int kBoardSegments = 56;
constexpr float kBoardHeight = 40.0f;

// The outfield's grip on the ball, a little less than the ground's own: with the
// ball's 0.6, a struck ball that beats the field, lofted or along the ground,
// runs on to the rope instead of stopping in the deep, where no fielder would
// come for it (fielders chase only within 20 units of the ball).
constexpr float kOutfieldFriction = 0.45f;

// The umpire camera looks at the bowler's end umpire from in front.
constexpr Vec3 kUmpireCameraPosition{3.8f, 1.9f, 3.6f};
constexpr float kUmpireCameraView = 28.0f;

// Banners sit where the dismissal banner does.
constexpr Rect kBannerRect{490, 470, 300, 110};

GameObject& banner(Runtime& runtime, const char* name, const char* picture) {
    GameObject& object = runtime.createObject(name);
    object.addComponent<platform::Image>(kBannerRect, picture);
    object.setActive(false);
    return object;
}

GameObject& heldBall(Runtime& runtime, GameObject& figure) {
    GameObject& look = runtime.createObject(figure.name() + "-BallInHand", &handPoint(figure));
    look.addComponent<platform::MeshRenderer>(render::ball(kBallRadius),
                                              render::surfaceMaterial(render::Surface::Ball));
    look.setActive(false);
    return look;
}

void addBoundaryBoards(Runtime& runtime) {
    constexpr float kPi = 3.14159265f;
    GameObject& boards = runtime.createObject("BoundaryBoards");
    const float depth = render::kStandsGap;
    for (int segment = 0; segment < kBoardSegments; ++segment) {
        const float angle = 2 * kPi * (static_cast<float>(segment) + 0.5f) / kBoardSegments;
        const Vec3 middle(
            (render::kBoundaryRadiusX + depth * 0.5f) * std::cos(angle), kBoardHeight * 0.5f,
            render::kPitchCenterZ + (render::kBoundaryRadiusZ + depth * 0.5f) * std::sin(angle));
        const float arc = 2 * kPi * (render::kBoundaryRadiusZ + depth) / kBoardSegments * 1.1f;
        GameObject& board = runtime.createObject("Board-" + std::to_string(segment), &boards);
        board.setTag("stadium");
        board.transform().setPosition(middle);
        board.transform().setRotation(platform::lookRotation(Vec3(std::cos(angle), 0, std::sin(angle))));
        board.addComponent<Collider>(Shape::box(Vec3(arc, kBoardHeight, depth)))
            .setMaterial(standsMaterial());
    }
}

Vec3 throwTargetFor(Vec3 place, float pastBowler) {
    Vec3 away = kBowlerWatch - Vec3(place.x, 0, place.z);
    const float length = glm::length(away);
    away = length > 0 ? away / length : Vec3(0, 0, -1);
    return kBowlerWatch + away * pastBowler;
}

// The computer fields while the player bats, and the other way round.
KitSide fieldingKitSide(game::Innings innings) {
    return innings == game::Innings::batting ? KitSide::Computer : KitSide::Player;
}

// Not on the roster: the roster's entries are its own fielder class.
void addVariantFielder(Runtime& runtime, GameObject& figure, const FieldingSideLinks& links,
                       const FielderPlace& place) {
    auto& fielder = figure.addComponent<game::AiFeilder>();
    fielder.dball = &links.ballLook;
    fielder.bball = &heldBall(runtime, figure);
    fielder.throwScript = links.ball.getComponent<game::TestThrow>();
    fielder.bal = links.ball.getComponent<game::Predict>();
    fielder.wicket = &links.wicketBanner;
    fielder.speed = place.deep ? links.deepFielderSpeed : links.fielderSpeed;
    fielder.maxSpeed = fielder.speed;
    fielder.ball = &links.ball.transform();
    fielder.keep = &handPoint(figure).transform();
}

template <class FielderClass>
void addFielders(Runtime& runtime, const FieldingSideLinks& links, platform::Transform& landingMarker) {
    auto* prediction = links.ball.getComponent<game::Predict>();
    auto* throwRule = links.ball.getComponent<game::TestThrow>();
    for (const FielderPlace& place : links.places) {
        GameObject& figure =
            makeFigure(runtime, FigureOptions{place.name, FigureRole::Fielder, links.kit, ""});
        wearKit(figure, fieldingKitSide(links.innings));
        figure.transform().setPosition(place.position);
        figure.addComponent<Collider>(Shape::box(kFielderVolumeSize), true, kFielderVolumeCenter);
        GameObject& target = runtime.createObject(std::string("ThrowTarget-") + place.name);
        target.transform().setPosition(throwTargetFor(place.position, links.throwPastBowler));
        if (links.aimReturnsAtTheBowler) {
            auto& aim = target.addComponent<game::ReturnAim>();
            aim.fielder = &figure.transform();
            aim.bowler = &links.bowler.transform();
        }
        if (links.variantFielder && std::string(links.variantFielder) == place.name) {
            addVariantFielder(runtime, figure, links, place);
            continue;
        }
        auto& fielder = figure.addComponent<FielderClass>();
        fielder.dball = &links.ballLook;
        fielder.bball = &heldBall(runtime, figure);
        fielder.throwScript = throwRule;
        fielder.bal = prediction;
        fielder.wicket = &links.wicketBanner;
        fielder.speed = place.deep ? links.deepFielderSpeed : links.fielderSpeed;
        fielder.maxSpeed = fielder.speed;
        fielder.ball = &links.ball.transform();
        fielder.keep = &handPoint(figure).transform();
        fielder.targ = &landingMarker;
        fielder.tat = &target.transform();
        fielder.Bfielder = place.deep;
        links.roster.fielders.push_back(&figure);
    }
}

template <class KeeperClass>
KeeperClass& addKeeper(Runtime& runtime, const FieldingSideLinks& links) {
    GameObject& keeperFigure =
        makeFigure(runtime, FigureOptions{"Keeper", FigureRole::Keeper, links.kit, ""});
    wearKit(keeperFigure, fieldingKitSide(links.innings));
    keeperFigure.transform().setPosition(links.keeperStart);
    keeperFigure.transform().setEulerAngles(Vec3(0, 180, 0));
    auto& keeper = keeperFigure.addComponent<KeeperClass>();
    keeper.wicket = &links.wicketBanner;
    keeper.keep = &handPoint(keeperFigure).transform();
    keeper.keper = &keeperFigure.transform();
    keeper.boundaryPoinX = kKeeperRange;
    keeper.throwScript = links.ball.getComponent<game::TestThrow>();
    return keeper;
}

}  // namespace

std::vector<FielderPlace> placesAround(Vec3 striker, const std::vector<FieldPosition>& field) {
    std::vector<FielderPlace> places;
    for (const FieldPosition& at : field) {
        const float radians = at.bearing * 3.14159265f / 180.0f;
        places.push_back(
            {at.name,
             {striker.x - at.distance * std::sin(radians), 0, striker.z - at.distance * std::cos(radians)},
             at.deep});
    }
    return places;
}

std::vector<FielderPlace> placesAt(Vec3 striker, const std::vector<const char*>& positions) {
    std::vector<FielderPlace> places;
    for (const char* name : positions) {
        const game::FieldPosition* position = game::findFieldPosition(name);
        if (!position) {
            throw std::invalid_argument(std::string("no fielding position named ") + name);
        }
        // The figure's name outlives the table's row: it is kept in the table's storage.
        static std::vector<std::string> figureNames = [] {
            std::vector<std::string> names;
            for (const game::FieldPosition& each : game::fieldPositions()) {
                names.push_back(game::fieldPositionObjectName(each.name));
            }
            return names;
        }();
        const auto index = static_cast<std::size_t>(position - game::fieldPositions().data());
        places.push_back(
            {figureNames[index].c_str(), game::fieldPositionPlace(striker, *position), position->deep});
    }
    return places;
}

void addFieldingSide(Runtime& runtime, const FieldingSideLinks& links) {
    game::BoundaryJudge* judge = links.ball.getComponent<game::boundary>();
    if (!judge) {
        judge = links.ball.getComponent<game::Aiboundary>();
    }
    auto* prediction = links.ball.getComponent<game::Predict>();

    addBoundaryBoards(runtime);
    if (GameObject* ground = runtime.findWithTag("Ground")) {
        auto* outfield = ground->getComponent<Collider>();
        platform::PhysicsMaterial grip = outfield->material();
        grip.friction = kOutfieldFriction;
        outfield->setMaterial(grip);
    }

    // --- the landing marker: the fielders' destination for a lofted stroke ---
    GameObject& marker = runtime.createObject("LandingMarker");
    marker.transform().setPosition(kLandingMarkerRest);
    marker.addComponent<Collider>(Shape::sphere(0.5f), true);
    // A body, so its sensor meets the stands' static colliders.
    marker.addComponent<RigidBody>(1.0f).setKinematic(true);
    marker.addComponent<game::Targtrig>();
    prediction->target = &marker.transform();

    // --- the umpire, his signals and his camera ---
    GameObject& umpire = makeFigure(runtime, FigureOptions{"Umpire", FigureRole::Umpire, 0, ""});
    umpire.transform().setPosition(kUmpireStart);
    auto* signals = umpire.getComponent<platform::Animator>();
    GameObject& umpireCamera = runtime.createObject("UmpireCamera");
    umpireCamera.transform().setPosition(kUmpireCameraPosition);
    umpireCamera.transform().lookAt(kUmpireStart + Vec3(0, 1.2f, 0));
    auto& umpireView = umpireCamera.addComponent<platform::Camera>();
    umpireView.fieldOfView = kUmpireCameraView;
    umpireView.depth = 2;
    umpireCamera.setActive(false);

    // The ground's big screen lights up at the first signal of the innings.
    GameObject& bigScreen = runtime.createObject("BigScreen");
    bigScreen.addComponent<platform::MeshRenderer>(render::sightScreen(),
                                                   render::surfaceMaterial(render::Surface::SightScreen));
    bigScreen.transform().setPosition(Vec3(-52, 9, -44));
    bigScreen.transform().setRotation(platform::lookRotation(Vec3(52, 0, 52)));
    bigScreen.setActive(false);

    // --- the ball's path to the stumps at a leg-before; its shades are the mesh's own ---
    GameObject& pathTube = runtime.createObject("LbwPath");
    auto pathColour = std::make_shared<platform::Material>();
    pathColour->name = "lbw-path";
    pathColour->color = platform::Color{1, 1, 1, 1};
    pathColour->unlit = true;
    auto& pathRenderer =
        pathTube.addComponent<platform::MeshRenderer>(std::make_shared<const platform::Mesh>(), pathColour);
    runtime.createObject("LbwPathView").addComponent<game::LbwPathView>().tube = &pathRenderer;

    GameObject& fourBanner = banner(runtime, "FourBanner", "banner-four");
    GameObject& sixBanner = banner(runtime, "SixBanner", "banner-six");
    GameObject& wideBanner = banner(runtime, "WideBanner", "banner-wide");

    links.umpiring.ump = signals;
    links.umpiring.camump = &umpireCamera;
    links.umpiring.stad = &bigScreen;
    judge->ump = signals;
    judge->camump = &umpireCamera;
    judge->four = &fourBanner;
    judge->six = &sixBanner;
    auto& wide = links.wideVolume.addComponent<game::Wide>();
    wide.ump = signals;
    wide.wides = &wideBanner;

    // --- the fielders and the keeper, facing the bowler, his gloves at the catching zone ---
    if (links.innings == game::Innings::batting) {
        addFielders<game::Fielde>(runtime, links, marker.transform());
        addKeeper<game::keepe>(runtime, links).ball = &links.ball.transform();
    } else {
        addFielders<game::Fielder>(runtime, links, marker.transform());
        addKeeper<game::keeper>(runtime, links).bal = &links.ball.transform();
    }

    // --- the follow camera, the delivery camera's second camera ---
    GameObject& follow = runtime.createObject("FollowCamera");
    follow.transform().setPosition(kFollowCameraStart);
    follow.transform().lookAt(links.ball.transform().position());
    auto& followView = follow.addComponent<platform::Camera>();
    followView.fieldOfView = game::Movecam::kWidest;
    followView.depth = 1;
    // Off until the delivery camera loses the ball.
    followView.enabled = false;
    auto& followBall = follow.addComponent<game::Movecam>();
    followBall.ball = &links.ball;

    auto* deliveryView = links.deliveryCamera.getComponent<game::Cambal>();
    deliveryView->ball = &links.ball;
    deliveryView->all = &links.striker;
    auto& handOver = runtime.createObject("CameraHandOver").addComponent<game::Cam>();
    handOver.mann = &links.deliveryCamera;
    handOver.sec = &followView;
}

}  // namespace scenes
