#pragma once
// A fresh runtime on a temporary data folder per test, with the game's asset folders, and the
// first scene's managers made the way the logo scene makes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/edit_mgr.h"
#include "core/game_mgr.h"
#include "core/manager_tuning.h"
#include "engine/config.h"
#include "engine/record.h"
#include "engine/runtime.h"

namespace core_test {

// The tuning the game ships, read from the source assets.
Manager_Tuning Shipped_Tuning();

class Core_Test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new runtime on the same data folder (the previous one goes first, like a restart).
    engine::Runtime& New_Runtime(std::optional<engine::Config> config = std::nullopt);
    // New_Runtime, then Edit_MGR and Game_MGR on one object, in that order.
    Game_MGR& Start(const Manager_Tuning& tuning = Shipped_Tuning(),
                    std::optional<engine::Config> config = std::nullopt);

    std::filesystem::path File(const std::string& name) const { return m_Data_Dir / name; }
    bool Has_File(const std::string& name) const { return std::filesystem::exists(File(name)); }
    std::string Read_File(const std::string& name) const;
    void Write_File(const std::string& name, const std::string& text) const;
    // The JSON inside a save file.
    engine::Json Save_Json(const std::string& name) const;
    void Write_Save_Json(const std::string& name, const engine::Json& json) const;
    // Names in the data folder that start with prefix.
    std::vector<std::string> Files_Starting(const std::string& prefix) const;

    engine::Runtime& runtime() { return *m_Runtime; }

    std::filesystem::path m_Data_Dir;
    std::unique_ptr<engine::Runtime> m_Runtime;
    std::vector<std::string> m_Log;
};

// True when some captured log line contains text.
bool Logged(const std::vector<std::string>& log, const std::string& text);

}  // namespace core_test
