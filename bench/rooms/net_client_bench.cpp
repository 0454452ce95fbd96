// What networking costs a game client per frame: the room service's poll and the synchronised
// transforms of the own car (sending at 20 Hz) and the opponent's (shown from the buffer), while
// a real server and an opponent run in a second thread. The scene holds nothing else, so the
// frame's time is the networking's time plus the engine's frame of two objects.
#include <atomic>
#include <thread>

#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "net/net_service.h"
#include "net/network_view.h"
#include "net/room_client.h"
#include "net/synced_transform.h"
#include "server/rooms/room_server.h"

namespace {

using namespace net;

void add_car(engine::Runtime& runtime) {
    runtime.resources().add_template("Prefabs/Bench_Car", [](engine::Runtime& r) {
        auto& car = r.create_object("Bench_Car");
        car.add<SyncedTransform>();
        return &car;
    });
}

void BM_ClientFrameWithNetworking(benchmark::State& state) {
    engine::log::set_quiet(true);
    rooms::RoomServer server({});
    std::string error;
    if (!server.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Runtime game;
    add_car(game);
    NetService& net = game.service<NetService>();
    ClientOptions options;
    options.port = server.port();
    options.nickname = "Bench";
    net.client().connect(options, error);

    // The opponent: its own runtime and car, polled with the server in their own thread.
    std::atomic<bool> stop{false}, opponent_in{false};
    std::thread other([&] {
        engine::Runtime runtime;
        add_car(runtime);
        NetService& other_net = runtime.service<NetService>();
        ClientOptions o = options;
        o.nickname = "Rival";
        std::string e;
        other_net.client().connect(o, e);
        engine::SceneObject* car = nullptr;
        bool asked = false;
        float z = 0.0f;
        while (!stop) {
            server.poll(0);
            runtime.tick(1.0f / 60.0f);
            if (other_net.client().connected() && !asked) asked = other_net.client().create_room(2);
            if (other_net.client().in_room() && !car) {
                car = other_net.instantiate("Prefabs/Bench_Car", {1.23f, 0, 0}, {1, 0, 0, 0});
                opponent_in = true;
            }
            if (car) car->transform().set_position({1.23f, 0, z += 0.4f});
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    while (!opponent_in) game.tick(1.0f / 60.0f);
    while (!net.client().connected()) game.tick(1.0f / 60.0f);
    net.client().join_random();
    while (!net.client().in_room() || !game.find("Bench_Car(Clone)")) game.tick(1.0f / 60.0f);
    engine::SceneObject* mine = net.instantiate("Prefabs/Bench_Car", {-1.23f, 0, 0}, {1, 0, 0, 0});

    float z = 0.0f;
    for (auto _ : state) {
        mine->transform().set_position({-1.23f, 0, z += 0.4f});
        game.tick(1.0f / 60.0f);
    }
    state.counters["states_buffered"] = double(game.find("Bench_Car(Clone)")->get<SyncedTransform>()->buffer().size());
    stop = true;
    other.join();
}
BENCHMARK(BM_ClientFrameWithNetworking)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same frame without the room service, to tell the engine's share from the networking's.
void BM_ClientFrameWithoutNetworking(benchmark::State& state) {
    engine::Runtime game;
    auto& a = game.create_object("A");
    game.create_object("B");
    float z = 0.0f;
    for (auto _ : state) {
        a.transform().set_position({-1.23f, 0, z += 0.4f});
        game.tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_ClientFrameWithoutNetworking)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
