// The waypoint arrow as the chase camera shows it: it turns toward its target, but never so
// far along the view that it shrinks to a dot.
#include <gtest/gtest.h>

#include <cmath>

#include "hub/MainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "play/WaypointArrow.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;

class WaypointArrowViewTest : public testsupport::EngineTest {
protected:
    WaypointArrowViewTest() {
        StartHub();
        engine::GameObject* camera = NewObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<engine::Camera>();
        // Behind and above the arrow, looking along +z and a little down, as the chase camera does.
        camera->transform().SetPositionAndRotation(
            {0.0f, 4.0f, -10.0f}, engine::Quaternion::LookRotation(Vector3(0.0f, -4.0f, 30.0f)));
        view = &camera->transform();
        engine::GameObject* rig = NewObject("ArrowRig");
        arrow = rig->AddComponent<Vantor::WaypointArrow>();
        arrow->waypointArrow = &NewObject("Arrow", rig)->transform();
        target = &NewObject("Target")->transform();
        arrow->target = target;
    }

    engine::Transform* view = nullptr;
    engine::Transform* target = nullptr;
    Vantor::WaypointArrow* arrow = nullptr;
};

TEST_F(WaypointArrowViewTest, StaysLongInThePictureAndPointsTheWayToTurn) {
    struct Case {
        const char* where;
        Vector3 position;
        float sideways;  // the sign of the arrow's lean across the picture, 0 for any
        float upways;    // the sign of its lean up the picture, 0 for any
    } cases[] = {
        {"dead astern", {0.0f, 0.0f, -60.0f}, 0.0f, -1.0f},
        {"behind on the left", {-8.0f, 0.0f, -60.0f}, -1.0f, -1.0f},
        {"behind on the right, below", {8.0f, -20.0f, -60.0f}, 1.0f, -1.0f},
        {"far ahead", {0.0f, 0.0f, 200.0f}, 0.0f, 1.0f},
        {"to the left", {-60.0f, 0.0f, 0.0f}, -1.0f, 0.0f},
        {"to the right", {60.0f, 0.0f, 0.0f}, 1.0f, 0.0f},
    };
    // Most of the arrow's length stays across the view: at most 35 degrees out of the picture.
    const float limit = std::sin(35.5f * 3.14159265f / 180.0f);
    for (const Case& c : cases) {
        target->SetPosition(c.position);
        StepSeconds(4.0f);
        const Vector3 pointing = arrow->waypointArrow->forward();
        EXPECT_LE(std::abs(Vector3::Dot(pointing, view->forward())), limit) << c.where;
        if (c.sideways != 0.0f) {
            EXPECT_GT(Vector3::Dot(pointing, view->right()) * c.sideways, 0.1f) << c.where;
        }
        if (c.upways != 0.0f) {
            EXPECT_GT(Vector3::Dot(pointing, view->up()) * c.upways, 0.3f) << c.where;
        }
    }
}

TEST_F(WaypointArrowViewTest, PointsStraightAtATargetAcrossTheView) {
    target->SetPosition({50.0f, 10.0f, 5.0f});
    StepSeconds(4.0f);
    const Vector3 wanted = (target->position() - arrow->waypointArrow->position()).normalized();
    EXPECT_GT(Vector3::Dot(arrow->waypointArrow->forward(), wanted), 0.99f);
}

TEST_F(WaypointArrowViewTest, TurningAtOnceLeavesNoLag) {
    arrow->turnAtOnce = true;
    target->SetPosition({50.0f, 10.0f, 5.0f});
    StepFrames(1);
    const Vector3 right = arrow->waypointArrow->forward();
    target->SetPosition({-50.0f, 10.0f, 5.0f});
    StepFrames(1);
    EXPECT_GT(Vector3::Dot(right, view->right()), 0.7f);
    EXPECT_LT(Vector3::Dot(arrow->waypointArrow->forward(), view->right()), -0.7f) << "the next frame";
}

}  // namespace
