// The room service under load: ROOMS rooms of two players, every player sending its car's state
// 20 times a second, relayed by one server thread to the other player. The players are spread
// over several load threads, each with its own ENet host, so that the load side is not what
// the figures measure. Prints the relayed messages per second, the server thread's share of a
// core and the time from a state's sending to its arrival at the other player: the relay's
// added latency plus two trips through the loopback and the load thread's own turn.
//
//   build/bench/rooms/room_load [ROOMS=1000] [SECONDS=10] [LOAD_THREADS=4] [--realtime-server]
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/wire/enet_library.h"
#include "net/wire/messages.h"
#include "server/rooms/room_server.h"

namespace {

using namespace net;
using Clock = std::chrono::steady_clock;

const Clock::time_point g_start = Clock::now();
double now_seconds() { return std::chrono::duration<double>(Clock::now() - g_start).count(); }

// The calling thread's time in user space and in the kernel (system calls).
std::pair<double, double> thread_user_and_system() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return {double(u.ru_utime.tv_sec) + double(u.ru_utime.tv_usec) * 1e-6,
            double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) * 1e-6};
}

double thread_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

enum class Phase { Greet, Create, Join, Drive, Stop };

struct Shared {
    std::atomic<Phase> phase{Phase::Greet};
    std::atomic<int> connected{0}, disconnected{0}, welcomed{0}, joined{0};
    std::atomic<bool> measuring{false};
    double drive_start = 0.0;
};

struct Player {
    ENetPeer* peer = nullptr;
    bool welcomed = false;
    bool asked = false;
    ObjectId car = 0;
    double next_send = 0.0;
};

// One load thread: its players, their host, and the latencies it saw.
class LoadThread {
public:
    LoadThread(Shared& shared, std::uint16_t port, int first, int count) : shared_(shared), first_(first) {
        host_ = enet_host_create(nullptr, std::size_t(count), kChannelCount, 0, 0);
        enet_address_set_host_ip(&address_, "127.0.0.1");
        address_.port = port;
        players_.resize(std::size_t(count));
        latencies_.reserve(1 << 20);
    }
    ~LoadThread() { enet_host_destroy(host_); }

    void run() {
        std::size_t connecting = 0;
        while (shared_.phase != Phase::Stop) {
            // Players arrive a few at a time, as they would, not in one burst of thousands.
            for (int k = 0; k < 8 && connecting < players_.size(); ++k, ++connecting) {
                Player& p = players_[connecting];
                p.peer = enet_host_connect(host_, &address_, kChannelCount, 0);
                p.peer->data = &p;
            }
            const Phase phase = shared_.phase;
            for (std::size_t i = 0; i < players_.size(); ++i) {
                Player& p = players_[i];
                const bool creator = (first_ + int(i)) % 2 == 0;
                if (!p.asked && ((phase == Phase::Create && creator) || (phase == Phase::Join && !creator))) {
                    p.asked = true;
                    if (creator)
                        send(p, msg::CreateRoom{2}, kReliableChannel);
                    else
                        send(p, msg::JoinRandom{}, kReliableChannel);
                }
            }
            if (phase == Phase::Drive) drive();
            service();
            if (connecting < players_.size()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    const std::vector<double>& latencies() const { return latencies_; }
    std::uint64_t sent_measuring() const { return sent_measuring_; }

private:
    template <class M>
    void send(Player& p, const M& m, std::uint8_t channel) {
        bytes_.clear();
        encode(m, bytes_);
        send_packet(p.peer, bytes_, channel);
    }
    void drive() {
        const double now = now_seconds();
        for (std::size_t i = 0; i < players_.size(); ++i) {
            Player& p = players_[i];
            if (p.next_send == 0.0) p.next_send = shared_.drive_start + 0.05 * double(i) / double(players_.size());
            if (now < p.next_send) continue;
            send(p, msg::State{p.car, now_seconds(), {0, 0, float(now)}, {1, 0, 0, 0}, {0, 0, 25}}, kStateChannel);
            p.next_send += 0.05;
            if (shared_.measuring) ++sent_measuring_;
        }
    }
    void service() {
        ENetEvent event;
        int r = enet_host_service(host_, &event, 1);  // wakes as soon as something arrives
        while (r > 0) {
            handle(event);
            r = enet_host_check_events(host_, &event);
        }
        enet_host_flush(host_);
    }
    void handle(const ENetEvent& event) {
        auto* p = static_cast<Player*>(event.peer->data);
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            send(*p, msg::Hello{kProtocolVersion, "1", "Load"}, kReliableChannel);
            ++shared_.connected;
            return;
        }
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) ++shared_.disconnected;
        if (event.type != ENET_EVENT_TYPE_RECEIVE) return;
        const auto message = decode_server({event.packet->data, event.packet->dataLength});
        enet_packet_destroy(event.packet);
        if (!message) return;
        if (const auto* s = std::get_if<msg::State>(&*message)) {
            if (shared_.measuring) latencies_.push_back(now_seconds() - s->time);
        } else if (std::holds_alternative<msg::Welcome>(*message)) {
            p->welcomed = true;
            ++shared_.welcomed;
        } else if (const auto* start = std::get_if<msg::BattleStart>(&*message)) {
            // As the game's client does: the service repeats its start until it is acknowledged.
            send(*p, msg::StartAck{start->battle, start->start_time, start->armed}, kStateChannel);
        } else if (const auto* j = std::get_if<msg::Joined>(&*message)) {
            p->car = make_object_id(j->actor, 1);
            send(*p, msg::Instantiate{p->car, "Prefabs/Car", {}, {1, 0, 0, 0}, 0}, kReliableChannel);
            ++shared_.joined;
        }
    }

    Shared& shared_;
    int first_;
    ENetHost* host_ = nullptr;
    ENetAddress address_{};
    std::vector<Player> players_;
    std::vector<std::uint8_t> bytes_;
    std::vector<double> latencies_;
    std::uint64_t sent_measuring_ = 0;
};

bool wait_for(const std::function<bool()>& done, double seconds) {
    const double deadline = now_seconds() + seconds;
    while (!done()) {
        if (now_seconds() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help") {
            std::printf(
                "usage: room_load [ROOMS] [SECONDS] [LOAD_THREADS] [--realtime-server]\n"
                "  ROOMS            rooms of two players, each sending its state 20 times a second (default 1000)\n"
                "  SECONDS          how long the load is measured, after it has settled (default 10)\n"
                "  LOAD_THREADS     threads the players are spread over, each with its own ENet host (default 4)\n"
                "  --realtime-server  run the server thread under SCHED_FIFO (needs the right to), so that its\n"
                "                   tail shows the relay's own work rather than the wait for a processor\n"
                "Prints the relayed messages a second, the server thread's share of a core and the send-to-arrival\n"
                "and relay times (p50 / p99).\n");
            return 0;
        }
    }
    const int room_count = argc > 1 ? std::atoi(argv[1]) : 1000;
    const double measure_seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
    const int thread_count = argc > 3 ? std::max(1, std::atoi(argv[3])) : 4;
    const bool realtime = argc > 4 && std::string(argv[4]) == "--realtime-server";
    const int player_count = room_count * 2;
    ensure_enet();

    rooms::ServerOptions options;
    options.max_clients = std::size_t(player_count) + 16;
    options.max_clients_per_address = options.max_clients;  // every player comes from this machine
    options.scene_timeout_ms = 600000;                      // the load's rooms load no scene
    rooms::RoomServer server(options);
    std::string error;
    if (!server.start(error)) {
        std::fprintf(stderr, "room_load: %s\n", error.c_str());
        return 1;
    }
    Shared shared;
    // A packet waits in the server for at most the poll that takes it (reading, checking and
    // queueing it on) and the start of the next one (sending it): the server thread records
    // how long each poll took and how many packets it took, to bound that wait per packet.
    std::atomic<bool> stop_server{false}, measure_server{false};
    double server_cpu = 0.0;
    std::pair<double, double> split_start{}, split_end{};
    struct PollTime {
        double seconds;      // wall time
        double cpu_seconds;  // time the thread ran
        std::uint64_t packets;
    };
    std::vector<PollTime> polls;
    std::atomic<bool> idle_probe{false};
    double idle_cpu = 0.0;
    long idle_polls = 0;
    // Polls longer than 2 ms, and how much of their time the thread actually ran: a poll that
    // ran for far less than it took was waiting for a processor, not working.
    int long_polls = 0;
    double long_poll_cpu = 0.0, long_poll_wall = 0.0;
    polls.reserve(4'000'000);
    std::thread server_thread([&] {
        if (realtime) {
            // A room server runs on a core of its own; on a shared machine this asks for one.
            sched_param param{};
            param.sched_priority = 10;
            if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) != 0)
                std::fprintf(stderr, "room_load: no real-time priority here; measuring without\n");
        }
        double cpu_start = -1.0;
        while (!stop_server) {
            if (idle_probe) {
                const double c = thread_cpu_seconds();
                server.poll(0);
                idle_cpu += thread_cpu_seconds() - c;
                ++idle_polls;
                continue;
            }
            const std::uint64_t before = server.stats().received;
            const double t = now_seconds(), cpu = thread_cpu_seconds();
            server.poll(1);
            if (measure_server) {
                if (cpu_start < 0) {
                    cpu_start = thread_cpu_seconds();
                    split_start = thread_user_and_system();
                }
                const double wall = now_seconds() - t, ran = thread_cpu_seconds() - cpu;
                polls.push_back({wall, ran, server.stats().received - before});
                if (wall > 0.002) {
                    ++long_polls;
                    long_poll_cpu += ran;
                    long_poll_wall += wall;
                }
            } else if (cpu_start >= 0 && server_cpu == 0.0) {
                server_cpu = thread_cpu_seconds() - cpu_start;
                split_end = thread_user_and_system();
            }
        }
    });

    std::vector<std::unique_ptr<LoadThread>> loads;
    std::vector<std::thread> threads;
    for (int t = 0, first = 0; t < thread_count; ++t) {
        const int count = player_count / thread_count + (t < player_count % thread_count ? 1 : 0);
        loads.push_back(std::make_unique<LoadThread>(shared, server.port(), first, count));
        first += count;
    }
    for (auto& load : loads) threads.emplace_back([&load] { load->run(); });

    auto finish = [&](int status) {
        shared.phase = Phase::Stop;
        for (auto& t : threads) t.join();
        stop_server = true;
        server_thread.join();
        return status;
    };
    if (!wait_for([&] { return shared.welcomed == player_count; }, 60)) {
        std::fprintf(stderr,
                     "room_load: only %d of %d players were greeted (%d connected, %d disconnected; server: %zu "
                     "clients, %llu timed out)\n",
                     shared.welcomed.load(), player_count, shared.connected.load(), shared.disconnected.load(),
                     server.stats().clients, static_cast<unsigned long long>(server.stats().timed_out));
        return finish(1);
    }
    shared.phase = Phase::Create;
    if (!wait_for([&] { return shared.joined == room_count; }, 60)) return finish(1);
    shared.phase = Phase::Join;
    if (!wait_for([&] { return shared.joined == player_count; }, 60)) return finish(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the instantiations land
    std::printf("room_load: %d rooms x 2 players on %d load threads ready after %.1f s; server has %zu rooms\n",
                room_count, thread_count, now_seconds(), server.stats().rooms);

    // What a poll costs with every peer connected and nothing to do: ENet walks all of them.
    idle_probe = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    idle_probe = false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::printf("room_load: an idle poll over %d peers takes %.1f us of the thread's time\n", player_count,
                idle_polls ? 1e6 * idle_cpu / idle_polls : 0.0);

    shared.drive_start = now_seconds();
    shared.phase = Phase::Drive;
    std::this_thread::sleep_for(std::chrono::seconds(1));  // warm up
    const std::uint64_t relayed_before = server.stats().relayed;
    shared.measuring = true;
    measure_server = true;
    std::this_thread::sleep_for(std::chrono::duration<double>(measure_seconds));
    shared.measuring = false;
    measure_server = false;
    const std::uint64_t relayed = server.stats().relayed - relayed_before;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    finish(0);

    std::vector<double> all;
    std::uint64_t sent = 0;
    for (const auto& load : loads) {
        all.insert(all.end(), load->latencies().begin(), load->latencies().end());
        sent += load->sent_measuring();
    }
    std::sort(all.begin(), all.end());
    auto at = [&](double q) { return all.empty() ? 0.0 : all[std::size_t(q * double(all.size() - 1))] * 1e3; };
    std::printf("room_load: %.0f messages relayed per second; %llu states sent while measuring, %llu arrived\n",
                double(relayed) / measure_seconds, static_cast<unsigned long long>(sent),
                static_cast<unsigned long long>(all.size()));
    std::printf("room_load: send to arrival p50 %.3f ms, p99 %.3f ms, p99.9 %.3f ms, max %.3f ms\n", at(0.5), at(0.99),
                at(0.999), at(1.0));
    // Per packet: its poll and the next one, as wall time, and as the time the thread ran (what
    // the relay adds on a core of its own).
    std::vector<double> waits, work;
    for (std::size_t i = 0; i + 1 < polls.size(); ++i)
        for (std::uint64_t k = 0; k < polls[i].packets; ++k) {
            waits.push_back(polls[i].seconds + polls[i + 1].seconds);
            work.push_back(polls[i].cpu_seconds + polls[i + 1].cpu_seconds);
        }
    std::sort(waits.begin(), waits.end());
    std::sort(work.begin(), work.end());
    auto quantile = [](const std::vector<double>& v, double q) {
        return v.empty() ? 0.0 : v[std::size_t(q * double(v.size() - 1))] * 1e3;
    };
    std::printf("room_load: relay time per message, wall (at most) p50 %.3f ms, p99 %.3f ms, p99.9 %.3f ms\n",
                quantile(waits, 0.5), quantile(waits, 0.99), quantile(waits, 0.999));
    std::printf("room_load: relay time per message, thread running (at most) p50 %.3f ms, p99 %.3f ms, p99.9 %.3f ms\n",
                quantile(work, 0.5), quantile(work, 0.99), quantile(work, 0.999));
    std::printf("room_load: %d polls took over 2 ms; the server thread ran for %.0f %% of their time\n", long_polls,
                long_poll_wall > 0 ? 100.0 * long_poll_cpu / long_poll_wall : 0.0);
    std::printf("room_load: the server thread used %.0f %% of one core (%.0f %% in the kernel), %.0f polls a second\n",
                100.0 * server_cpu / measure_seconds,
                100.0 * (split_end.second - split_start.second) / std::max(1e-9, server_cpu),
                double(polls.size()) / measure_seconds);
    const auto& s = server.stats();
    std::printf("room_load: server dropped %llu malformed, %llu over the rate, %llu refused\n",
                static_cast<unsigned long long>(s.malformed), static_cast<unsigned long long>(s.rate_limited),
                static_cast<unsigned long long>(s.refused));
    return 0;
}
