// One engine frame of a race-sized scene: ~300 active objects with frame callbacks, 60 of them
// cars with bodies driving along the road in four lanes past triggers, and a few routines.
#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "engine/runtime.h"
#include "physics/box_collider.h"
#include "physics/rigidbody.h"
#include "physics/world.h"

namespace {

// Drives its body forward every physics step and wraps back when it passes the end of the road.
class Driver : public engine::Component {
public:
    float speed = 20.0f;
    void on_start() override { body_ = get<physics::Rigidbody>(); }
    void on_physics_step() override {
        body_->set_velocity({0.0f, 0.0f, speed});
        if (transform().position().z > 400.0f)
            transform().set_position(transform().position() - engine::Vec3(0, 0, 400));
    }

private:
    physics::Rigidbody* body_ = nullptr;
};

// A scenery object that sways a little every frame (like blinking lights and signs).
class Sway : public engine::Component {
public:
    void on_frame() override {
        phase_ += runtime().time().delta();
        transform().set_local_euler({0.0f, phase_ * 10.0f, 0.0f});
    }

private:
    float phase_ = 0.0f;
};

class Blinker : public engine::Component {
public:
    int blinks = 0;
    engine::Routine Blink() {
        for (;;) {
            ++blinks;
            co_await engine::wait_seconds(0.25f);
        }
    }
    void on_start() override { start_routine("Blink", Blink()); }
};

void build_scene(engine::Runtime& runtime) {
    static const float lanes[4] = {-3.55f, -1.26f, 1.26f, 3.55f};
    for (int i = 0; i < 60; ++i) {
        auto& car = runtime.create_object("Car");
        car.transform().set_position({lanes[i % 4], 0.0f, static_cast<float>(i / 4) * 25.0f});
        auto& body = car.add<physics::Rigidbody>();
        body.set_freeze_rotation(true);
        car.add<physics::BoxCollider>(engine::Vec3(1.8f, 1.5f, 4.2f));
        car.add<Driver>().speed = 15.0f + static_cast<float>(i % 7);
        car.add<Blinker>();
    }
    for (int i = 0; i < 20; ++i) {
        auto& item = runtime.create_object("Item");
        item.set_tag("FUEL");
        item.transform().set_position({lanes[i % 4], 0.0f, static_cast<float>(i) * 20.0f});
        item.add<physics::BoxCollider>(engine::Vec3(1.0f, 1.0f, 1.0f), engine::Vec3(0.0f), true);
    }
    for (int i = 0; i < 220; ++i) {
        auto& prop = runtime.create_object("Prop");
        prop.transform().set_position({i % 2 ? 8.0f : -8.0f, 0.0f, static_cast<float>(i) * 2.0f});
        prop.add<Sway>();
    }
}

void BM_EngineFrame(benchmark::State& state) {
    engine::log::set_quiet(true);
    engine::Runtime runtime;
    runtime.service<physics::World>();
    build_scene(runtime);
    for (int i = 0; i < 120; ++i) runtime.tick(1.0f / 60.0f);  // warm up: starts, contacts settle
    for (auto _ : state) runtime.tick(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(runtime.objects().size());
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
