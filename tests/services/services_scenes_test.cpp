// The online services in the game's own scenes: the first scene's managers, "Scene_AD" with the
// real advert overlay, and the game program against the local service program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "ads/ad_overlay.h"
#include "engine/config.h"
#include "engine/log.h"
#include "engine/record.h"
#include "engine/runtime.h"
#include "scenes/ad_scene.h"
#include "scenes/scenes.h"
#include "services/ad_mgr.h"
#include "services/rank_mgr.h"
#include "ui/automation.h"

// POSIX leaves this declaration to the program. It goes to posix_spawn unchanged, so the service
// inherits the test's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr float FRAME = 1.0f / 60.0f;

// mkdtemp replaces the six X characters inside the buffer itself, so pattern has to be a mutable
// string and holds the real folder name afterwards. Each call makes a new folder, which is why two
// calls with "game" in one test do not share data. The caller removes it.
fs::path Temp_Folder(const char* what) {
    std::string pattern = (fs::temp_directory_path() / (std::string("dash-") + what + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// A file that cannot be opened yet gives an empty string instead of an error. Wait_Until_Listening
// depends on this, since it may look before the service has created its output file.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class services_Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::set_quiet(true);
        // Each test gets its own data folder, so nothing saved by one test is found by the next.
        m_Data_Dir = Temp_Folder("services-scenes");
        engine::RuntimeOptions options;
        options.data_dir = m_Data_Dir;
        options.asset_roots = {DASH_TEST_GENERATED_ASSETS_DIR, DASH_TEST_ASSETS_DIR};
        m_Runtime = std::make_unique<engine::Runtime>(options);
        // No service: the configuration request fails at once and the adverts load quickly.
        m_Runtime->service<engine::Config>() =
            engine::Config({{"config_request_prefix", "http://127.0.0.1:1/playfuse/?cfg="},
                            {"game_id", "0123456789a"},
                            {"config_key", "bcdef012345"},
                            {"ads_load_delay", 0.2},
                            {"ads_countdown", 0.5}});
        // The configuration above is put in place before any scene loads, so the managers made by
        // the first scene start with the short advert times.
        scenes::register_all(*m_Runtime);
    }
    void TearDown() override {
        // The runtime goes first, because its data folder must not be deleted while it is still
        // alive.
        m_Runtime.reset();
        fs::remove_all(m_Data_Dir);
    }
    // Advances game time only, in fixed frames and without sleeping: Run(3 * FRAME) makes three
    // ticks and Run(0.5f) about thirty. Zero or less makes none.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += FRAME) m_Runtime->tick(FRAME);
    }

    fs::path m_Data_Dir;
    std::unique_ptr<engine::Runtime> m_Runtime;
};

}  // namespace

TEST_F(services_Scenes, TheFirstSceneMakesTheManagersThatStayForTheRun) {
    ASSERT_TRUE(m_Runtime->load_scene_now(scenes::kFirstScene));
    Rank_MGR* rank = Rank_MGR::Instance;
    AD_MGR* ads = AD_MGR::Instance;
    ASSERT_NE(rank, nullptr);
    ASSERT_NE(ads, nullptr);
    // Half a second of game time is longer than the ads_load_delay of 0.2, so both kinds of advert
    // are ready before the scene changes.
    Run(0.5f);
    ASSERT_TRUE(m_Runtime->load_scene_now("Scene_Main"));
    Run(0.1f);
    // Comparing addresses tells a manager that survived the scene change from one that was made
    // again.
    EXPECT_EQ(Rank_MGR::Instance, rank);
    EXPECT_EQ(AD_MGR::Instance, ads);
    EXPECT_TRUE(ads->Is_Loaded());
    EXPECT_TRUE(ads->Is_Loaded_Interstitial());
}

TEST_F(services_Scenes, SceneADShowsTheInterstitialOnTheOverlayAndGoesToTheLobby) {
    ASSERT_TRUE(m_Runtime->load_scene_now(scenes::kFirstScene));
    // The advert has to be loaded before Scene_AD opens, so the first scene runs past the 0.2
    // second load delay here.
    Run(0.5f);
    ASSERT_TRUE(m_Runtime->load_scene_now(scenes::kSceneAD));
    Run(3 * FRAME);
    engine::SceneObject* close = m_Runtime->find(ads::Ad_Overlay::kCloseButton);
    ASSERT_NE(close, nullptr) << "the overlay shows";
    // Twice the ads_countdown of 0.5. The scene must still be Scene_AD afterwards: the end of the
    // countdown alone does not leave it, the click does.
    Run(1.0f);
    EXPECT_EQ(m_Runtime->scene_name(), scenes::kSceneAD);
    std::vector<std::string> loads;
    // Set only after Scene_AD has loaded, so the list holds just what the click on the close
    // button asks for.
    m_Runtime->set_scene_load_hook([&loads](const std::string& scene) {
        loads.push_back(scene);
        return scene != "Scene_Main";  // the lobby's name is what counts here, not what it leads to
    });
    ASSERT_TRUE(ui::click(*m_Runtime, ads::Ad_Overlay::kCloseButton));
    Run(3 * FRAME);
    EXPECT_EQ(loads, (std::vector<std::string>{"Scene_Main"}));
    EXPECT_EQ(m_Runtime->find(ads::Ad_Overlay::kCloseButton), nullptr);
}

// --- the programs -----------------------------------------------------------------------------------

namespace {

// dashorbit-services on a free loopback port, its standard output in a file; stopped with the test.
class Local_Service {
public:
    explicit Local_Service(const fs::path& data_dir) : m_Output(data_dir / "service-output.txt") {
        const std::string program = std::string(DASH_TEST_BINARY_DIR) + "/dashorbit-services";
        // Port 0 lets the system pick a free port, so parallel runs do not collide. The test never
        // needs the number itself, because the game takes the address from the settings file the
        // service writes.
        std::vector<std::string> args{program, "--port", "0", "--data-dir", data_dir.string()};
        std::vector<char*> argv;
        // argv points into the strings of args, so args must stay alive and unchanged until
        // posix_spawn returns. The list has to end with a null pointer.
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, m_Output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // posix_spawn returns the error number and does not set errno, so anything but zero is a
        // failure. The file actions are released in both cases before the result is looked at.
        const int failed = posix_spawn(&m_Pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // Throwing from the constructor means the destructor never runs, so kill is not called
        // with a process id that was never filled in. An id of -1 would signal every process the
        // user may signal.
        if (failed) throw std::runtime_error("cannot start " + program);
    }
    // waitpid blocks until the service has ended and leaves no zombie behind. After this the data
    // folder can be deleted without the service still writing to it.
    ~Local_Service() {
        ::kill(m_Pid, SIGTERM);
        ::waitpid(m_Pid, nullptr, 0);
    }
    // A copy would signal and wait for the same process id a second time.
    Local_Service(const Local_Service&) = delete;
    Local_Service& operator=(const Local_Service&) = delete;

    // True once it says where it listens (it has written game-settings.json by then).
    bool Wait_Until_Listening() const {
        // The steady clock keeps the 20 second limit right even if the system time is changed
        // during the wait.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < give_up) {
            if (Read(m_Output).find("listening on") != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

private:
    fs::path m_Output;
    pid_t m_Pid = -1;
};

// Headless frames run far faster than real time, while the service answers in real time: the
// game gets enough game time (a few seconds of wall time) for the answers to arrive on a busy
// machine.
int Run_Game(const fs::path& data_dir, const std::string& extra) {
    // The paths are quoted for the shell, while extra is left bare so that it can carry several
    // options. Standard error follows standard output into out.txt, which the tests print when a
    // run fails.
    const std::string command = std::string(DASH_TEST_BINARY_DIR) +
                                "/dashorbit --headless --max-seconds 20000 --data-dir '" + data_dir.string() + "' " +
                                extra + " > '" + (data_dir / "out.txt").string() + "' 2>&1";
    // The result is a wait status, not a plain exit code; the tests only compare it with 0, which
    // means a normal exit with code 0.
    return std::system(command.c_str());
}

}  // namespace

// Matches at the end of a line because a plain search for "[RANK] : 1" would also accept "[RANK] :
// 12". The size check comes first, as the unsigned subtraction would wrap round on a shorter line.
bool Has_Line_Ending(const std::string& log, const std::string& end) {
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0) return true;
    return false;
}

TEST(services_Programs, TheGameGetsItsConfigurationAndRanksFromTheLocalService) {
    const fs::path service_dir = Temp_Folder("service");
    const fs::path game_dir = Temp_Folder("game");
    const fs::path other_game_dir = Temp_Folder("game");
    {
        // Lives in an inner block, so the service has stopped before the folders are removed
        // below.
        Local_Service service(service_dir);
        ASSERT_TRUE(service.Wait_Until_Listening()) << Read(service_dir / "service-output.txt");
        const fs::path settings = service_dir / "game-settings.json";
        // Read only to prove that it does not turn up in the game's log further down.
        const std::string signing_key = engine::Json::parse(Read(settings)).at("rank_signing_key");

        // Given the service's settings file, the start-up upload brings the first ranks.
        ASSERT_EQ(Run_Game(game_dir, "--config '" + settings.string() + "'"), 0) << Read(game_dir / "out.txt");
        const std::string log = Read(game_dir / "dashorbit.log");
        EXPECT_NE(log.find("WWW [CS] configuration received (HTTP 200)"), std::string::npos) << log;
        EXPECT_NE(log.find("처음 랭크 정보 전송 함"), std::string::npos) << log;
        EXPECT_TRUE(Has_Line_Ending(log, "[RANK] : 1")) << log;
        EXPECT_EQ(log.find(signing_key), std::string::npos) << "the signing key is in the log";

        // Without --config the game reads the same file from its data folder.
        fs::copy_file(settings, other_game_dir / "game-settings.json");
        ASSERT_EQ(Run_Game(other_game_dir, ""), 0) << Read(other_game_dir / "out.txt");
        const std::string other_log = Read(other_game_dir / "dashorbit.log");
        EXPECT_NE(other_log.find("online settings from " + (other_game_dir / "game-settings.json").string()),
                  std::string::npos)
            << other_log;
        EXPECT_NE(other_log.find("WWW [CS] configuration received (HTTP 200)"), std::string::npos) << other_log;
    }
    for (const fs::path& folder : {service_dir, game_dir, other_game_dir}) fs::remove_all(folder);
}

TEST(services_Programs, TheGameRunsWithoutTheService) {
    const fs::path game_dir = Temp_Folder("game");
    // The new folder holds no game-settings.json and no --config is given, so the game falls back
    // to its defaults and must still exit with 0.
    ASSERT_EQ(Run_Game(game_dir, ""), 0) << Read(game_dir / "out.txt");
    const std::string log = Read(game_dir / "dashorbit.log");
    EXPECT_NE(log.find("online settings from defaults"), std::string::npos) << log;
    EXPECT_NE(log.find("no game id and configuration key are set up"), std::string::npos) << log;
    fs::remove_all(game_dir);
}
