/*
 * Builds and tears down the game environment that the service tests run in. Start makes a runtime
 * through New_Runtime, installs the configuration request and adds the managers in order; Run and
 * Run_Until then drive it frame by frame. The runtimes of one test share its temporary data
 * folder, so a second Start behaves like a restart with the saved data. Log lines are captured in
 * m_Log from SetUp until TearDown.
 */
#include "game_services_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "core/edit_mgr.h"
#include "core/manager_tuning.h"
#include "engine/config.h"
#include "engine/log.h"
#include "localisation/tutorial_mgr.h"
#include "server/game_settings.h"
#include "services/ad_mgr.h"
#include "services/rank_mgr.h"
#include "services/server_config_request.h"
#include "tests/ads/overlay_double.h"

namespace services_test {
namespace {

// A loopback port that was free a moment ago and has no listener now.
int Closed_Port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the system picks a free one; getsockname then reads back which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace

engine::Json Settings_For(const server_test::RunningServices& service) {
    return server::game_settings(service.url(), service.keys());
}

engine::Json Settings_Without_Service() {
    return server::game_settings("http://127.0.0.1:" + std::to_string(Closed_Port()), server_test::test_keys());
}

engine::Json With(engine::Json settings, const std::string& key, engine::Json value) {
    // Adds the member or replaces it. The settings came by value, so the caller's object stays as
    // it was.
    settings[key] = std::move(value);
    return settings;
}

void Services_Test::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dash-services-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_Data_Dir = pattern;
    engine::log::set_quiet(true);
    engine::log::set_capture(&m_Log);
    Game_MGR::Reset_Shared_Flags();
}

void Services_Test::TearDown() {
    // The runtime goes before the servers, whose shutdown its open connections would hold up, and
    // before the folder it works in is deleted.
    m_Runtime.reset();
    m_Servers.clear();
    engine::log::set_capture(nullptr);
    std::filesystem::remove_all(m_Data_Dir);
}

engine::Runtime& Services_Test::New_Runtime(std::optional<engine::Json> settings) {
    // The old runtime is gone before the new one opens the same data folder.
    m_Runtime.reset();
    engine::RuntimeOptions options;
    options.data_dir = m_Data_Dir;
    options.asset_roots = {DASH_TEST_GENERATED_ASSETS_DIR, DASH_TEST_ASSETS_DIR};
    m_Runtime = std::make_unique<engine::Runtime>(options);
    if (settings) {
        // emplace leaves a member that is already there alone, so a test can set its own advert
        // timing.
        settings->emplace("ads_load_delay", 0.2);
        settings->emplace("ads_countdown", 0.5);
        m_Runtime->service<engine::Config>() = engine::Config(std::move(*settings));
    }
    m_Runtime->application().device_unique_id = m_Device_Id;
    m_Runtime->application().country = DEVICE_COUNTRY;
    ads_test::register_overlay_double(*m_Runtime);
    return *m_Runtime;
}

Game_MGR& Services_Test::Start(engine::Json settings) {
    engine::Runtime& rt = New_Runtime(std::move(settings));
    Manager_Tuning tuning = Read_Manager_Tuning(rt.resources());
    Install_Server_Config_Request(rt);
    engine::SceneObject& managers = rt.create_object("Managers");
    // The tuning was read once above, and each manager takes its part by move.
    managers.add<Edit_MGR>(std::move(tuning.Edit));
    Game_MGR& game = managers.add<Game_MGR>(std::move(tuning.Music));
    managers.add<Tutorial_MGR>();
    managers.add<Rank_MGR>();
    managers.add<AD_MGR>();
    return game;
}

bool Services_Test::Run_Until(const std::function<bool()>& done, double wall_seconds) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::duration<double>(wall_seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        m_Runtime->tick(FRAME);
        // Real time for loopback answers to arrive; a frame still counts as 1/60 s of game time,
        // however long it took.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

void Services_Test::Clear_Log() {
    // Workers may be writing lines, so the capture is detached while the vector is emptied.
    engine::log::set_capture(nullptr);
    m_Log.clear();
    engine::log::set_capture(&m_Log);
}

void Services_Test::Run(float seconds) {
    // Part of a frame counts as a whole one; 0.5 s is about 30 frames.
    for (float t = 0.0f; t < seconds; t += FRAME) m_Runtime->tick(FRAME);
}

bool Services_Test::Logged(const std::string& text) const {
    for (const std::string& line : engine::log::captured())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace services_test
