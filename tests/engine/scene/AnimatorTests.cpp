/*
 * Drives an Animator through triggers, Play calls, parameters and switching off and on, then
 * checks the state it reports. The fixture registers three states on layer 0 and an observer that
 * logs calls as text. Idle is added first and is the state the animator starts in and returns to
 * when re-enabled.
 */
#include "engine/scene/Animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;

class AnimatorTest : public ::testing::Test {
protected:
    // Initialising animator uses scene, so scene must stay declared before it.
    AnimatorTest() : animator(scene.CreateNode("farmer").AddComponent<Animator>()) {
        animator.AddState("Idle", 1.0f);
        animator.AddState("Harvest", 0.75f);
        animator.AddState("Wave", 2.5f);
        animator.SetObserver([this](std::string_view call, std::string_view arg) {
            calls.push_back(std::string(call) + "(" + std::string(arg) + ")");
        });
    }

    Scene scene;
    Animator& animator;
    std::vector<std::string> calls;
};

TEST_F(AnimatorTest, TriggerNamedLikeAStatePlaysItOthersStaySet) {
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator.CurrentStateLength(), 1.0f);
    animator.SetTrigger("Harvest");
    EXPECT_EQ(animator.CurrentStateName(), "Harvest");
    EXPECT_FLOAT_EQ(animator.CurrentStateLength(), 0.75f);
    // The trigger matched a state and was spent by the switch; "Jump" below matches none and stays
    // set until reset.
    EXPECT_FALSE(animator.IsTriggerSet("Harvest"));

    animator.SetTrigger("Jump");
    EXPECT_TRUE(animator.IsTriggerSet("Jump"));
    EXPECT_EQ(animator.CurrentStateName(), "Harvest");
    animator.ResetTrigger("Jump");
    EXPECT_FALSE(animator.IsTriggerSet("Jump"));
}

TEST_F(AnimatorTest, PlayParametersAndTheObserver) {
    animator.Play("Wave", 0, 0.5f);
    EXPECT_EQ(animator.CurrentStateName(), "Wave");
    EXPECT_FLOAT_EQ(animator.CurrentNormalizedTime(), 0.5f);
    animator.Play("Missing");
    // An unknown state leaves the current one in place, yet the observer still hears of the call.
    EXPECT_EQ(animator.CurrentStateName(), "Wave");
    animator.SetBool("Busy", true);
    animator.SetFloat("Speed", 1.5f);
    animator.SetInteger("Level", 3);
    EXPECT_TRUE(animator.GetBool("Busy"));
    EXPECT_FALSE(animator.GetBool("Other"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.5f);
    EXPECT_EQ(animator.GetInteger("Level"), 3);
    EXPECT_THAT(calls, ElementsAre("Play(Wave)", "Play(Missing)", "SetBool(Busy=true)", "SetFloat(Speed=1.5)",
                                   "SetInteger(Level=3)"));
    // No state was added to layer 1, so it answers with an empty name and zero length.
    EXPECT_EQ(animator.CurrentStateName(1), "");
    EXPECT_FLOAT_EQ(animator.CurrentStateLength(1), 0.0f);
}

TEST_F(AnimatorTest, ReEnableReturnsToTheDefaultState) {
    animator.AddState("Swim", 3.0f, 1);
    animator.Play("Swim", 1);
    animator.SetTrigger("Wave");
    animator.SetBool("Busy", true);
    animator.SetTrigger("Jump");
    animator.GetNode().SetActive(false);
    EXPECT_EQ(animator.CurrentStateName(), "Wave");  // nothing changes while off
    animator.GetNode().SetActive(true);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // Layers reset separately: Swim is the sole state on layer 1, so that layer returns to it.
    EXPECT_EQ(animator.CurrentStateName(1), "Swim");
    EXPECT_FALSE(animator.GetBool("Busy"));
    EXPECT_FALSE(animator.IsTriggerSet("Jump"));

    animator.Play("Harvest");
    // Switching the component itself off and on resets it just as switching its node did.
    animator.SetEnabled(false);
    animator.SetEnabled(true);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

}  // namespace
}  // namespace Engine
