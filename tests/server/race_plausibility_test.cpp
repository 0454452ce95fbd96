// Real races against the plausibility rule: the game, driven by its autoplayer, races and
// uploads its score to a running service; the upload is ranked, and it stays within the bound
// the rule computes from its own distance, sector and pick-ups.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "program_runner.h"
#include "server/sqlite_rank_store.h"
#include "server/upload_plausibility.h"
#include "services_fixture.h"

namespace server_test {
namespace {

std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One race of the game with this seed, its data in game_dir, its servers from settings.
int play_race(const std::filesystem::path& game_dir, const std::filesystem::path& settings, int seed) {
    const std::string command = std::string(DASH_TEST_BINARY_DIR) + "/dashorbit --headless --autoplay --data-dir '" +
                                game_dir.string() + "' --config '" + settings.string() +
                                "' --scene Stage_Beach --quit-on-scene Scene_Main --max-seconds 900 --seed " +
                                std::to_string(seed) + " > '" + (game_dir / "out.txt").string() + "' 2>&1";
    return std::system(command.c_str());
}

TEST(ServerRacePlausibility, RealRacesAreRankedAndStayWithinTheBound) {
    TempFolder service_dir;
    std::vector<std::string> uids;
    {
        StartedService service = start(service_dir.path());
        for (int seed : {3, 11}) {
            TempFolder game_dir;
            ASSERT_EQ(play_race(game_dir.path(), service_dir.path() / "game-settings.json", seed), 0)
                << read_text(game_dir.path() / "out.txt");
            const std::string log = read_text(game_dir.path() / "dashorbit.log");
            ASSERT_NE(log.find("랭크 전송 함 : "), std::string::npos) << "the race uploaded no score:\n" << log;
            const engine::Json stored = read_json(game_dir.path() / "settings.json");
            uids.push_back(stored.at("UUID").get<std::string>());
        }
        ASSERT_EQ(service.program->signal_and_wait(SIGTERM), 0);
    }

    server::SqliteRankStore store(service_dir.path() / "ranking.sqlite3");
    EXPECT_EQ(store.held_count(), 0) << "a real race was taken for a made-up one";
    for (const std::string& uid : uids) {
        std::optional<server::RankUpload> race = store.best(uid);
        ASSERT_TRUE(race) << uid;
        EXPECT_GT(race->score, 0);
        EXPECT_GT(race->distance, 0);
        EXPECT_TRUE(server::score_within_race(*race));

        // The same race claiming one point more than the bound is held out.
        const auto pickups = server::parse_pickups(race->pickups);
        ASSERT_TRUE(pickups) << race->pickups;
        const std::int64_t bound = server::highest_race_score(race->distance, race->sectors, *pickups);
        server::RankUpload inflated = *race;
        inflated.score = static_cast<std::int32_t>(std::min<std::int64_t>(bound + 1, 2147483647));
        EXPECT_FALSE(server::score_within_race(inflated));
        std::printf("race of %d m, sector %d, %s: score %d, bound %lld\n", race->distance, race->sectors,
                    race->pickups.c_str(), race->score, static_cast<long long>(bound));
    }
}

}  // namespace
}  // namespace server_test
