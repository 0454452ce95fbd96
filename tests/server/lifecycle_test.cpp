// Stopping the service whenever the stop comes, as a signal may.
#include <gtest/gtest.h>

#include <thread>

#include "services_fixture.h"

namespace server_test {
namespace {

struct Stores {
    TempFolder folder;
    server::SqliteRankStore ranks{folder.path() / "ranking.sqlite3"};
    server::SqliteServiceDesk desk{folder.path() / "service-desk.sqlite3"};
};

TEST(ServerLifecycle, AStopBeforeRunMakesRunReturnAtOnce) {
    Stores stores;
    server::ServicesServer http(test_keys(), {engine::Json::object(), true, {}}, stores.ranks, stores.desk);
    ASSERT_GT(http.bind("127.0.0.1", 0), 0);
    http.stop();
    EXPECT_TRUE(http.run());
}

TEST(ServerLifecycle, AStopRightAfterRunStartsIsNotLost) {
    for (int round = 0; round < 20; ++round) {
        Stores stores;
        server::ServicesServer http(test_keys(), {engine::Json::object(), true, {}}, stores.ranks, stores.desk);
        ASSERT_GT(http.bind("127.0.0.1", 0), 0);
        std::thread serving([&] { http.run(); });
        http.stop();
        serving.join();  // hangs when the stop was lost
    }
}

}  // namespace
}  // namespace server_test
