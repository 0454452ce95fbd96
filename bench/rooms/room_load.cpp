// The room service under load: ROOMS rooms of two players, every player sending its car's state
// 20 times a second, relayed by one server thread (pinned to one core) to the other player.
// Prints the relayed messages per second and the time from a state's sending to its arrival at
// the other player (which holds the relay's added latency plus the loopback itself).
//
//   build/bench/rooms/room_load [ROOMS=1000] [SECONDS=10]
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "net/enet_library.h"
#include "net/messages.h"
#include "server/rooms/room_server.h"

namespace {

using namespace net;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct Player {
    ENetPeer* peer = nullptr;
    bool up = false;
    bool welcomed = false;
    std::uint16_t actor = 0;
    ObjectId car = 0;
    double next_send = 0.0;
};

void pin_to_cpu(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    pthread_setaffinity_np(pthread_self(), sizeof set, &set);
}

}  // namespace

int main(int argc, char** argv) {
    const int room_count = argc > 1 ? std::atoi(argv[1]) : 1000;
    const double measure_seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
    const int player_count = room_count * 2;
    ensure_enet();

    rooms::ServerOptions options;
    options.max_clients = std::size_t(player_count) + 16;
    rooms::RoomServer server(options);
    std::string error;
    if (!server.start(error)) {
        std::fprintf(stderr, "room_load: %s\n", error.c_str());
        return 1;
    }
    std::atomic<bool> stop{false};
    std::thread server_thread([&] {
        pin_to_cpu(0);
        while (!stop) server.poll(1);
    });
    pin_to_cpu(1);

    const auto start = Clock::now();
    ENetHost* host = enet_host_create(nullptr, std::size_t(player_count), kChannelCount, 0, 0);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = server.port();
    std::vector<Player> players(static_cast<std::size_t>(player_count));
    for (std::size_t i = 0; i < players.size(); ++i) {
        players[i].peer = enet_host_connect(host, &address, kChannelCount, i);
        players[i].peer->data = &players[i];
    }

    std::vector<std::uint8_t> bytes;
    auto send = [&](Player& p, const auto& m, std::uint8_t channel) {
        bytes.clear();
        encode(m, bytes);
        send_packet(p.peer, bytes, channel);
    };
    std::vector<double> latencies;
    latencies.reserve(std::size_t(measure_seconds * player_count * 25));
    bool measuring = false;
    std::uint64_t lost_or_late = 0, sent_measured = 0;
    int joined = 0;

    auto handle = [&](const ENetEvent& event) {
        auto* p = static_cast<Player*>(event.peer->data);
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            p->up = true;
            send(*p, msg::Hello{kProtocolVersion, "1", "Load" + std::to_string(p - players.data())}, kReliableChannel);
        } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            const auto message = decode_server({event.packet->data, event.packet->dataLength});
            enet_packet_destroy(event.packet);
            if (!message) return;
            if (std::holds_alternative<msg::Welcome>(*message)) {
                p->welcomed = true;
            } else if (const auto* j = std::get_if<msg::Joined>(&*message)) {
                p->actor = j->actor;
                p->car = make_object_id(j->actor, 1);
                send(*p, msg::Instantiate{p->car, "Prefabs/Car", {}, {1, 0, 0, 0}, 0}, kReliableChannel);
                ++joined;
            } else if (const auto* s = std::get_if<msg::State>(&*message)) {
                if (measuring && s->time >= 0.0) latencies.push_back(seconds_since(start) - s->time);
            }
        }
    };
    auto service = [&](int wait_ms) {
        ENetEvent event;
        int r = enet_host_service(host, &event, wait_ms);
        while (r > 0) {
            handle(event);
            r = enet_host_check_events(host, &event);
        }
        enet_host_flush(host);
    };

    // Greet everybody, then pair them: even players create a room, odd ones join at random.
    while (std::count_if(players.begin(), players.end(), [](const Player& p) { return p.welcomed; }) < player_count) {
        service(1);
        if (seconds_since(start) > 60) {
            std::fprintf(stderr, "room_load: not every player was greeted\n");
            return 1;
        }
    }
    for (std::size_t i = 0; i < players.size(); i += 2) send(players[i], msg::CreateRoom{2}, kReliableChannel);
    while (joined < room_count) service(1);
    for (std::size_t i = 1; i < players.size(); i += 2) send(players[i], msg::JoinRandom{}, kReliableChannel);
    while (joined < player_count) service(1);
    for (int i = 0; i < 100; ++i) service(1);  // the instantiations land
    std::printf("room_load: %d rooms x 2 players ready after %.1f s; server has %zu rooms\n", room_count,
                seconds_since(start), server.stats().rooms);

    // Every player sends its state at 20 Hz, spread evenly over the 50 ms.
    const double t0 = seconds_since(start);
    for (std::size_t i = 0; i < players.size(); ++i) players[i].next_send = t0 + 0.05 * double(i) / double(players.size());
    const double warm_until = t0 + 1.0, end = warm_until + measure_seconds;
    std::uint64_t relayed_at_start = 0;
    for (;;) {
        const double now = seconds_since(start);
        if (!measuring && now >= warm_until) {
            measuring = true;
            relayed_at_start = server.stats().relayed;
        }
        if (now >= end) break;
        for (Player& p : players) {
            if (now < p.next_send) continue;
            send(p, msg::State{p.car, seconds_since(start), {0, 0, float(now)}, {1, 0, 0, 0}, {0, 0, 25}}, kStateChannel);
            p.next_send += 0.05;
            if (measuring) ++sent_measured;
        }
        service(0);
    }
    const std::uint64_t relayed = server.stats().relayed - relayed_at_start;
    for (int i = 0; i < 50; ++i) service(1);
    stop = true;
    server_thread.join();

    std::sort(latencies.begin(), latencies.end());
    auto at = [&](double q) { return latencies.empty() ? 0.0 : latencies[std::size_t(q * double(latencies.size() - 1))]; };
    lost_or_late = sent_measured > latencies.size() ? sent_measured - latencies.size() : 0;
    std::printf("room_load: %.0f states relayed per second (%llu in %.0f s), %llu sent while measuring, %llu not seen\n",
                double(relayed) / measure_seconds, static_cast<unsigned long long>(relayed), measure_seconds,
                static_cast<unsigned long long>(sent_measured), static_cast<unsigned long long>(lost_or_late));
    std::printf("room_load: send to arrival p50 %.3f ms, p99 %.3f ms, p99.9 %.3f ms, max %.3f ms\n", at(0.5) * 1e3,
                at(0.99) * 1e3, at(0.999) * 1e3, at(1.0) * 1e3);
    const auto& s = server.stats();
    std::printf("room_load: server dropped %llu malformed, %llu over the rate, %llu refused\n",
                static_cast<unsigned long long>(s.malformed), static_cast<unsigned long long>(s.rate_limited),
                static_cast<unsigned long long>(s.refused));
    enet_host_destroy(host);
    return 0;
}
