/*
 * Gives each test a private data folder and a captured log, and builds runtimes and managers on
 * top of them. Start goes through New_Runtime, so a second Start in one test acts as a restart
 * that finds the files the first one left. That also ends the old runtime, so references from an
 * earlier Start must not be used afterwards. The save helpers pass through the save codec, which
 * lets tests work with JSON while the files hold encoded text.
 */
#include "core_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/save_codec.h"
#include "engine/log.h"

namespace core_test {

Manager_Tuning Shipped_Tuning() {
    engine::Resources resources;
    resources.add_root(DASH_TEST_ASSETS_DIR);
    return Read_Manager_Tuning(resources);
}

bool Logged(const std::vector<std::string>& log, const std::string& text) {
    for (const std::string& line : log)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void Core_Test::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dash-core-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name only after
    // this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_Data_Dir = pattern;
    engine::log::set_quiet(true);
    engine::log::set_capture(&m_Log);
    // Shared flags outlive runtimes; every test starts from their initial values.
    Game_MGR::Reset_Shared_Flags();
}

void Core_Test::TearDown() {
    // The runtime goes first, while the log capture and the folder its objects may still use
    // exist.
    m_Runtime.reset();
    engine::log::set_capture(nullptr);
    std::filesystem::remove_all(m_Data_Dir);
}

engine::Runtime& Core_Test::New_Runtime(std::optional<engine::Config> config) {
    // Without this reset, the assignment below would build the new runtime before destroying the
    // old one, and both would exist at once.
    m_Runtime.reset();
    engine::RuntimeOptions options;
    options.data_dir = m_Data_Dir;
    options.asset_roots = {DASH_TEST_GENERATED_ASSETS_DIR, DASH_TEST_ASSETS_DIR};
    m_Runtime = std::make_unique<engine::Runtime>(options);
    // The configuration is in place before Start creates any manager, so managers can read it
    // while they are being made.
    if (config) m_Runtime->service<engine::Config>() = *config;
    return *m_Runtime;
}

Game_MGR& Core_Test::Start(const Manager_Tuning& tuning, std::optional<engine::Config> config) {
    engine::SceneObject& managers = New_Runtime(std::move(config)).create_object("Managers");
    managers.add<Edit_MGR>(tuning.Edit);
    return managers.add<Game_MGR>(tuning.Music);
}

std::string Core_Test::Read_File(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Core_Test::Write_File(const std::string& name, const std::string& text) const {
    std::ofstream(File(name), std::ios::binary | std::ios::trunc) << text;
}

engine::Json Core_Test::Save_Json(const std::string& name) const {
    engine::Json json;
    std::string reason;
    EXPECT_TRUE(Decode_Save_Text(Read_File(name), json, reason)) << name << ": " << reason;
    return json;
}

void Core_Test::Write_Save_Json(const std::string& name, const engine::Json& json) const {
    Write_File(name, Encode_Save_Text(json));
}

std::vector<std::string> Core_Test::Files_Starting(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_Data_Dir)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    // Directory order is unspecified, so the names are sorted to give a stable result.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace core_test
