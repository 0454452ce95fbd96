// Load generator for dashorbit-services: signed ranking uploads from N clients at once, each a
// thread with one keep-alive connection, as fast as the service answers. Prints uploads per
// second and the 50th and 99th percentile of the answer time for each client count.
//
//   services_load_bench --port P --keys DATA_DIR/service-keys.json [--host 127.0.0.1]
//                       [--fill N] [--players N] [--clients 1,8,64] [--seconds S]
//                       [--new-best-share F]
//
// --fill N first uploads N new players (ids "load-0" ... ), so the store holds that many;
// the timed runs then upload scores for random players among --players (default: the filled
// ones). A share F of them (default 0.5) beats the best this run has sent for the player, so
// it is stored; the rest only ask for ranks (as the game's start-up upload does). Every upload
// is a race of 20 000 m that can give such a score.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "load_client.h"

namespace {

using namespace load;
using Clock = std::chrono::steady_clock;

struct Options {
    std::string host = "127.0.0.1";
    int port = 0;
    std::string keys_file;
    long fill = 0;
    long players = 0;
    std::vector<int> clients{1, 8, 64};
    double seconds = 10.0;
    double new_best_share = 0.5;
};

const char* const kCountries[] = {"KR", "US", "DE", "JP", "BR", "FR", "GB", "IN", ""};

struct RunResult {
    long uploads = 0, failures = 0;
    double seconds = 0;
    std::vector<double> latencies_ms;
};

// The best score this run has sent for each player.
using Bests = std::vector<std::atomic<int>>;

// The score of the next upload for the player: a new best, or one that only asks for ranks.
int next_score(Bests& bests, long player, bool new_best, std::mt19937_64& random) {
    std::atomic<int>& best = bests[static_cast<std::size_t>(player)];
    if (!new_best) return static_cast<int>(random() % static_cast<std::uint64_t>(best.load() + 1));
    const int score = best.load() + 1 + static_cast<int>(random() % 100);
    int seen = best.load();
    while (seen < score && !best.compare_exchange_weak(seen, score)) {
    }
    return score;
}

// Each client sends uploads until the time is up (or, with a quota, until the uploads are
// shared out); new_players draws ids from a counter instead of among existing players.
RunResult run(const Options& options, const Keys& keys, Bests& bests, int clients, double seconds, long quota,
              bool new_players) {
    std::atomic<long> next_player{0};
    std::vector<RunResult> results(static_cast<std::size_t>(clients));
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    const auto stop = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            RunResult& mine = results[static_cast<std::size_t>(c)];
            std::mt19937_64 random(static_cast<std::uint64_t>(c) * 7919 + 1);
            std::optional<Connection> connection;
            while (quota > 0 || Clock::now() < stop) {
                long player;
                if (new_players) {
                    player = next_player++;
                    if (player >= quota) break;
                } else {
                    player = static_cast<long>(random() % static_cast<std::uint64_t>(std::max(options.players, 1L)));
                }
                const bool new_best = std::uniform_real_distribution<>(0, 1)(random) < options.new_best_share;
                const int score = new_players ? bests[static_cast<std::size_t>(player)].load()
                                              : next_score(bests, player, new_best, random);
                const std::string target = upload_target(keys, "load-" + std::to_string(player), score,
                                                         kCountries[player % std::size(kCountries)]);
                const auto sent = Clock::now();
                if (!connection) connection.emplace(options.host, options.port);
                auto answer = connection->get(target);
                mine.latencies_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                if (!answer || connection->closing()) connection.reset();
                if (answer && accepted(*answer))
                    ++mine.uploads;
                else
                    ++mine.failures;
            }
        });
    }
    for (auto& t : threads) t.join();
    RunResult total;
    total.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (auto& r : results) {
        total.uploads += r.uploads;
        total.failures += r.failures;
        total.latencies_ms.insert(total.latencies_ms.end(), r.latencies_ms.begin(), r.latencies_ms.end());
    }
    std::sort(total.latencies_ms.begin(), total.latencies_ms.end());
    return total;
}

void print(const char* what, int clients, const RunResult& r) {
    std::printf("%-6s clients %3d: %8.0f uploads/s  p50 %6.2f ms  p99 %6.2f ms  (%ld uploads, %ld failed, %.1f s)\n",
                what, clients, static_cast<double>(r.uploads) / r.seconds, percentile(r.latencies_ms, 0.50),
                percentile(r.latencies_ms, 0.99), r.uploads, r.failures, r.seconds);
    std::fflush(stdout);
}

std::vector<int> parse_list(const std::string& text) {
    std::vector<int> values;
    std::stringstream in(text);
    std::string piece;
    while (std::getline(in, piece, ',')) values.push_back(std::stoi(piece));
    return values;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i], value = argv[i + 1];
        if (arg == "--host")
            options.host = value;
        else if (arg == "--port")
            options.port = std::stoi(value);
        else if (arg == "--keys")
            options.keys_file = value;
        else if (arg == "--fill")
            options.fill = std::stol(value);
        else if (arg == "--players")
            options.players = std::stol(value);
        else if (arg == "--clients")
            options.clients = parse_list(value);
        else if (arg == "--seconds")
            options.seconds = std::stod(value);
        else if (arg == "--new-best-share")
            options.new_best_share = std::stod(value);
        else {
            std::fprintf(stderr, "unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    if (options.port <= 0 || options.keys_file.empty()) {
        std::fprintf(stderr,
                     "usage: %s --port P --keys FILE [--fill N] [--players N] [--clients 1,8,64] [--seconds S]\n",
                     argv[0]);
        return 2;
    }
    try {
        const Keys keys = read_keys(options.keys_file);
        if (options.players == 0) options.players = options.fill > 0 ? options.fill : 1000;
        // A first score for every player, what the fill sends.
        Bests bests(static_cast<std::size_t>(std::max(options.players, options.fill)));
        std::mt19937_64 first_scores(42);
        for (auto& best : bests) best = static_cast<int>(first_scores() % 50000);
        if (options.fill > 0) print("fill", 64, run(options, keys, bests, 64, 0, options.fill, true));
        for (int clients : options.clients)
            print("upload", clients, run(options, keys, bests, clients, options.seconds, 0, false));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "services_load_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
