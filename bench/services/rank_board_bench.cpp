// The in-memory ranks at a million players: an upload that only asks for its ranks, and one
// that moves the player (a new best), each answering exact world and country ranks.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "server/rank_board.h"

namespace {

// Every upload comes at the same moment; the racing clock allows each player a few of them.
constexpr std::int64_t kNow = 1'800'000'000;

const char* const kCountries[] = {"KR", "US", "DE", "JP", "BR", "FR", "GB", "IN", ""};

// The same number gives the same uid and country, so later uploads address players already filled
// in: player 10 takes index 10 % 9 = 1, "US".
server::RankUpload upload(long player, std::int32_t score) {
    server::RankUpload u;
    u.uid = "player-" + std::to_string(player);
    u.score = score;
    u.play_count = 1;
    u.distance = 3000;
    u.sectors = 3;
    u.pickups = "F:2,N:5,T:1";
    u.geo = kCountries[player % std::size(kCountries)];
    return u;
}

server::RankBoard& board_of(long players) {
    static server::RankBoard board;
    static long filled = 0;
    std::mt19937 random(1);
    for (; filled < players; ++filled) board.submit(upload(filled, static_cast<std::int32_t>(random() % 50000)), kNow);
    return board;
}

void BM_RanksOnly(benchmark::State& state) {
    server::RankBoard& board = board_of(state.range(0));
    std::mt19937 random(2);
    std::vector<server::RankUpload> asks;
    for (int i = 0; i < 4096; ++i) asks.push_back(upload(static_cast<long>(random() % state.range(0)), 0));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(board.submit(asks[i++ % asks.size()], kNow));
}
BENCHMARK(BM_RanksOnly)->Arg(1000)->Arg(1000000);

void BM_NewBest(benchmark::State& state) {
    server::RankBoard& board = board_of(state.range(0));
    std::mt19937 random(3);
    std::int32_t rising = 50000;
    for (auto _ : state)
        benchmark::DoNotOptimize(board.submit(upload(static_cast<long>(random() % state.range(0)), ++rising), kNow));
}
BENCHMARK(BM_NewBest)->Arg(1000)->Arg(1000000);

}  // namespace

BENCHMARK_MAIN();
