/*
 * Gives each case a scene built from a list of fielder setups. build stores the list, registers
 * buildScene under the scene name and loads it; buildScene creates the objects and wires their
 * components together by pointer. The accessors reach those objects through static instance
 * pointers and the roster, so build has to come before them. A case then usually places the ball
 * with holdBall and advances time with physicsSteps.
 */
#pragma once
// A small ground for the fielding tests: the ball with its controller, boundary
// judge, throw rule and prediction; the roster, the dismissal desk, the landing
// marker, a bowler and a few fielders where each case wants them. Real physics,
// real figures; the case puts the ball where it wants it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batting/controller_script.h"
#include "fielding/feildset.h"
#include "fielding/fielde.h"
#include "fielding/predict.h"
#include "fielding/test_throw.h"
#include "match/boundary.h"
#include "match/match_state.h"
#include "match/targtrig.h"
#include "match/wicketnoball.h"
#include "platform/harness.h"
#include "platform/physics.h"
#include "scenes/figure.h"
#include "scenes/stadium.h"

namespace testing_support {

// One entry becomes one figure plus its own throw target. speed and deep are copied to the fielder
// component, while tag goes into the figure's options.
struct FielderSetup {
    platform::Vec3 place;
    float speed = 7;
    bool deep = false;
    std::string tag = "";  // "Bowler" for a bowler who fields
};

class FieldFixture : public ::testing::Test {
  protected:
    // Match state outlives a single test, so it is reset on both sides: a case neither inherits
    // values nor leaves them to the next. The destructor's body runs before the members are
    // destroyed, so the harness still exists at that reset.
    FieldFixture() { game::resetMatchState(); }
    ~FieldFixture() override { game::resetMatchState(); }

    // Builds the ground with these fielders (in this order) under the scene's name
    // (the prediction and the roster choose the fielder class by it) and starts it.
    void build(std::vector<FielderSetup> setups, const std::string& scene = "batting") {
        // Stored before the load because the registered callback reads the list from the fixture
        // when it builds the scene.
        setups_ = std::move(setups);
        platform::debugLog().clear();
        harness.runtime().registerScene(scene, [this](platform::Runtime& runtime) { buildScene(runtime); });
        harness.load(scene);
    }

    platform::Runtime& runtime() { return harness.runtime(); }
    game::ControllerScript& controller() { return *game::ControllerScript::instance; }
    game::boundary& judge() { return *game::boundary::instance; }
    game::feildset& roster() { return *game::feildset::instance; }
    game::Wicketnoball& desk() { return *game::Wicketnoball::instance; }
    game::Fielde& fielder(std::size_t index) {
        // The index is the position in the list given to build and must be below its length.
        return *roster().fielders[index]->getComponent<game::Fielde>();
    }
    platform::Vec3 placeOf(std::size_t index) { return fielder(index).transform().position(); }
    platform::GameObject& ballObject() { return controller().gameObject(); }
    platform::RigidBody& body() { return *controller().rb; }

    // Holds the ball still at `at`, as struck and not yet grounded unless told.
    void holdBall(platform::Vec3 at) {
        // Gravity stays off afterwards, so a case that wants the ball to fall or fly on must
        // switch it back on.
        body().setUseGravity(false);
        body().setVelocity(platform::Vec3(0.0f));
        ballObject().transform().setPosition(at);
        controller().toed = true;
        controller().some = true;
    }

    void physicsSteps(int steps) {
        // Each frame is given exactly one fixed step of time, so the count is in physics steps
        // whatever frame length the harness uses.
        const float frame = runtime().time().fixedDeltaTime();
        for (int i = 0; i < steps; ++i) {
            runtime().frame(frame);
        }
    }

    platform::Harness harness{3, 0.02f};
    // Null until buildScene fills it. The runtime creates the object; the fixture only points to
    // it.
    platform::GameObject* marker = nullptr;
    platform::GameObject* wicketIndicator = nullptr;
    // Entry i belongs to fielder i.
    std::vector<platform::GameObject*> throwTargets;

  private:
    void buildScene(platform::Runtime& runtime) {
        auto& umpiring = runtime.createObject("Wicketnoball").addComponent<game::Wicketnoball>();
        auto& field = runtime.createObject("FieldManager").addComponent<game::feildset>();
        umpiring.fm = &field;
        platform::GameObject& ground = runtime.createObject("Ground");
        ground.setTag("Ground");
        ground.addComponent<platform::Collider>(platform::Shape::plane())
            .setMaterial(scenes::outfieldMaterial());
        platform::GameObject& bowler = runtime.createObject("Bowler");
        bowler.setTag("Bowler");
        // The same spot as the throw targets' starting place below.
        bowler.transform().setPosition(platform::Vec3(0, 0, -30));

        platform::GameObject& ball = runtime.createObject("Ball");
        ball.setTag("Ball");
        // With gravity off the ball hangs here until a case moves it.
        ball.transform().setPosition(platform::Vec3(0, 2.2f, 0));
        ball.addComponent<platform::Collider>(platform::Shape::sphere(0.036f))
            .setMaterial(scenes::ballMaterial());
        ball.addComponent<platform::RigidBody>(1.0f).setUseGravity(false);
        auto& controller = ball.addComponent<game::ControllerScript>();
        controller.ball = &ball;
        ball.addComponent<game::boundary>().fm = &field;
        auto& throwRule = ball.addComponent<game::TestThrow>();
        auto& prediction = ball.addComponent<game::Predict>();
        prediction.preball = &ball.transform();

        marker = &runtime.createObject("LandingMarker");
        marker->transform().setPosition(platform::Vec3(0, 0, 200));
        marker->addComponent<platform::Collider>(platform::Shape::sphere(0.5f), true);
        marker->addComponent<platform::RigidBody>(1.0f).setKinematic(true);
        marker->addComponent<game::Targtrig>();
        // Set only now because the marker is created after the ball. The fielders get this same
        // transform as their targ.
        prediction.target = &marker->transform();

        wicketIndicator = &runtime.createObject("WicketBanner");
        wicketIndicator->setActive(false);

        // A repeated build would otherwise leave pointers from the earlier scene in front and
        // break the match with the fielder indices.
        throwTargets.clear();
        int index = 0;
        for (const FielderSetup& setup : setups_) {
            const std::string name = "Fielder" + std::to_string(index++);
            platform::GameObject& figure = scenes::makeFigure(
                runtime, scenes::FigureOptions{name, scenes::FigureRole::Fielder, 1, setup.tag});
            figure.transform().setPosition(setup.place);
            // Raised by half its height, the box spans 0 to 2.6 above the figure's origin and 1
            // unit to each side: a fielder at x = 5 covers x from 4 to 6.
            figure.addComponent<platform::Collider>(platform::Shape::box(platform::Vec3(2.0f, 2.6f, 2.0f)),
                                                    true, platform::Vec3(0, 1.3f, 0));
            platform::GameObject& target = runtime.createObject(name + "-Target");
            target.transform().setPosition(platform::Vec3(0, 0, -30));
            throwTargets.push_back(&target);
            auto& fielder = figure.addComponent<game::Fielde>();
            fielder.speed = setup.speed;
            fielder.Bfielder = setup.deep;
            fielder.ball = &ball.transform();
            fielder.keep = &scenes::handPoint(figure).transform();
            fielder.targ = &marker->transform();
            fielder.tat = &target.transform();
            fielder.wicket = wicketIndicator;
            fielder.throwScript = &throwRule;
            // Added in setup order, which keeps roster and throwTargets indices equal. The desk
            // and the boundary judge hold a pointer to this same roster, so they see the fielders
            // too.
            field.fielders.push_back(&figure);
        }
    }

    std::vector<FielderSetup> setups_;
};

}  // namespace testing_support
