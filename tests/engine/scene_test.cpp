/*
 * Checks how scenes replace each other and how objects are found. SetUp registers a builder
 * function for each of two scenes; a load removes the old scene's objects, except those marked
 * with keep_across_scenes, and runs the new builder. load_scene_now acts at once, load_scene waits
 * for the end of the tick, and load_scene_in_background returns an object through which the caller
 * follows and holds back the change.
 */
#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "recorder.h"

using engine_test::Recorder;

namespace {

struct SceneTest : ::testing::Test {
    std::vector<std::string> journal;  // outlives the runtime, whose end is journaled too
    engine::Runtime runtime;
    void SetUp() override {
        // The builder runs at each load and reaches the journal through this, which is valid as
        // long as the fixture, and so the runtime in it, lives.
        runtime.register_scene("One", [this](engine::Runtime& r) {
            auto& keeper = r.create_object("Keeper");
            keeper.add<Recorder>(journal, "keeper");
            r.keep_across_scenes(keeper);
            r.create_object("Local").add<Recorder>(journal, "local");
        });
        runtime.register_scene(
            "Two", [this](engine::Runtime& r) { r.create_object("Other").add<Recorder>(journal, "other"); });
    }
};

}  // namespace

TEST_F(SceneTest, LoadReplacesTheSceneButKeepsSurvivingObjects) {
    ASSERT_TRUE(runtime.load_scene_now("One"));
    runtime.tick(0.01f);
    journal.clear();
    ASSERT_TRUE(runtime.load_scene("Two"));
    EXPECT_NE(runtime.find("Local"), nullptr) << "the load waits for the end of the frame";
    runtime.tick(0.01f);
    EXPECT_EQ(runtime.scene_name(), "Two");
    EXPECT_NE(runtime.find("Keeper"), nullptr);
    EXPECT_EQ(runtime.find("Local"), nullptr);
    EXPECT_NE(runtime.find("Other"), nullptr);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "local:destroyed"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "keeper:destroyed"), 0);
}

TEST_F(SceneTest, UnknownSceneIsRefused) {
    EXPECT_FALSE(runtime.has_scene("Nope"));
    EXPECT_FALSE(runtime.load_scene("Nope"));
    EXPECT_EQ(runtime.load_scene_in_background("Nope"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    runtime.load_scene_now("One");
    auto load = runtime.load_scene_in_background("Two");
    ASSERT_NE(load, nullptr);
    // Without this the load would be free to finish during the ticks below.
    load->allow_activation = false;
    for (int i = 0; i < 10; ++i) runtime.tick(0.016f);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->done);
    EXPECT_EQ(runtime.scene_name(), "One");
    load->allow_activation = true;
    // One tick after the permission is enough to swap the scenes and finish the load.
    runtime.tick(0.016f);
    EXPECT_TRUE(load->done);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(runtime.scene_name(), "Two");
}

TEST_F(SceneTest, LoadHookCanCancelALoad) {
    runtime.load_scene_now("One");
    std::string asked;
    runtime.set_scene_load_hook([&](const std::string& name) {
        asked = name;
        // False drops the load: the hook has been given the name, but scene One and its objects
        // stay.
        return false;
    });
    runtime.load_scene("Two");
    runtime.tick(0.01f);
    EXPECT_EQ(asked, "Two");
    EXPECT_EQ(runtime.scene_name(), "One");
    EXPECT_NE(runtime.find("Local"), nullptr);
}

TEST_F(SceneTest, FindByNamePathAndTag) {
    auto& road = runtime.create_object("Road");
    auto& block = runtime.create_object("Block", &road.transform());
    auto& rail = runtime.create_object("Rail", &block.transform());
    rail.set_tag("FANCE");
    EXPECT_EQ(runtime.find("Road/Block/Rail"), &rail);
    // The path begins below the transform it is asked of, so Road itself is not part of it.
    EXPECT_EQ(road.transform().find("Block/Rail"), &rail.transform());
    EXPECT_EQ(road.transform().child(0), &block.transform());
    // An index past the last child gives null.
    EXPECT_EQ(road.transform().child(1), nullptr);
    EXPECT_EQ(runtime.find_with_tag("FANCE"), &rail);
    block.set_active(false);
    EXPECT_EQ(runtime.find("Rail"), nullptr) << "finding by name skips inactive objects";
    EXPECT_EQ(road.transform().find("Block/Rail"), &rail.transform()) << "finding a child by path does not";
    // Rail is active itself but hidden through Block, and the tag search leaves it out too.
    EXPECT_TRUE(runtime.find_all_with_tag("FANCE").empty());
}
