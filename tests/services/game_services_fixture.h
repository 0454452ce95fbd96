#pragma once
// A fresh runtime per test on a temporary data folder with the game's assets, the first
// scene's managers made as the logo scene makes them (Edit_MGR, Game_MGR, Tutorial_MGR,
// Rank_MGR, AD_MGR, with the configuration request installed), the plain advert overlay, and
// frames run until something happened. Servers on loopback: the real local service
// (server_test::RunningServices) or a scripted one (LoopbackServer).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game_mgr.h"
#include "engine/record.h"
#include "engine/runtime.h"
#include "tests/server/services_fixture.h"  // the real service, and the game's side written out

namespace services_test {

// The settings that point the game at a running local service, with its keys.
engine::Json Settings_For(const server_test::RunningServices& service);
// Settings that point every address at a loopback port nobody listens on.
engine::Json Settings_Without_Service();
// The same settings with one member changed.
engine::Json With(engine::Json settings, const std::string& key, engine::Json value);

class Services_Test : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr const char* DEVICE_ID = "device-0123456789";
    static constexpr const char* DEVICE_COUNTRY = "KR";

    void SetUp() override;
    void TearDown() override;

    // A new runtime on the test's data folder (the previous one goes first, like a restart),
    // with these settings as the run's settings file (fast adverts unless they say otherwise);
    // nullopt: a run given no settings file.
    engine::Runtime& New_Runtime(std::optional<engine::Json> settings);
    // New_Runtime, then the first scene's managers.
    Game_MGR& Start(engine::Json settings);

    // Runs frames until done() or a wall-clock bound (loopback requests need real time).
    bool Run_Until(const std::function<bool()>& done, double wall_seconds = 10.0);
    // Runs frames worth this many seconds of game time.
    void Run(float seconds);

    // A server for the rest of the test. It goes after the game's runtime, whose open connections
    // would otherwise hold its shutdown up.
    template <class Server, class... Args>
    Server& Serve(Args&&... args) {
        auto server = std::make_shared<Server>(std::forward<Args>(args)...);
        m_Servers.push_back(server);
        return *server;
    }

    bool Logged(const std::string& text) const;
    // Empties the capture; the services' workers may be writing to it meanwhile.
    void Clear_Log();
    std::filesystem::path File(const std::string& name) const { return m_Data_Dir / name; }
    engine::Runtime& runtime() { return *m_Runtime; }

    std::filesystem::path m_Data_Dir;
    std::string m_Device_Id = DEVICE_ID;  // what the device reports in the next runtime
    std::unique_ptr<engine::Runtime> m_Runtime;
    std::vector<std::shared_ptr<void>> m_Servers;
    std::vector<std::string> m_Log;
};

}  // namespace services_test
