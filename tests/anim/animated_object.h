#pragma once
// A runtime with one animated object ("Text" with a child "Panel") and a record of the
// events its animation delivered.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "anim/animation.h"
#include "engine/log.h"
#include "engine/runtime.h"

class AnimatedObject : public ::testing::Test {
protected:
    AnimatedObject() { engine::log::set_quiet(true); }

    // Records every event of these names, in the order delivered.
    void record(anim::Animation& animation, std::initializer_list<const char*> names) {
        for (const char* name : names) animation.on_event(name, [this, name] { fired.push_back(name); });
    }
    void record(std::initializer_list<const char*> names) { record(ani, names); }

    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) runtime.tick(dt);
    }

    engine::Runtime runtime;
    engine::SceneObject& text = runtime.create_object("Text");
    engine::SceneObject& panel = runtime.create_object("Panel", &text.transform());
    anim::Animation& ani = text.add<anim::Animation>();
    std::vector<std::string> fired;
};

using Names = std::vector<std::string>;
