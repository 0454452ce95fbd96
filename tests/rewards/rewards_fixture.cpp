/*
 * Starts game runs at a chosen local time and reads, writes and counts the files they leave in the
 * temporary data folder. A test may place a file first, then start a run, then inspect what that
 * run saved; all of these steps share the one folder.
 */
#include "rewards_fixture.h"

#include <fstream>
#include <sstream>

#include "core/save_codec.h"

namespace rewards_test {

Game_MGR& Rewards_Test::Start_At(const engine::LocalDateTime& now, engine::Json settings) {
    Game_MGR& game = Start(std::move(settings));
    // The clock service belongs to the runtime that Start makes, so it can only be set afterwards;
    // the single tick then lets one frame run at the new time.
    runtime().service<engine::Clock>().set_local_time(now);
    runtime().tick(FRAME);
    return game;
}

engine::Json Rewards_Test::Save_Json(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    engine::Json json;
    std::string reason;
    // A decoding failure is recorded without stopping the test, and the caller still gets a value
    // back.
    if (!Decode_Save_Text(text.str(), json, reason)) ADD_FAILURE() << name << " does not decode: " << reason;
    return json;
}

void Rewards_Test::Write_File(const std::string& name, const std::string& text) const {
    std::ofstream(File(name), std::ios::binary) << text;
}

bool Rewards_Test::Has_File(const std::string& name) const { return std::filesystem::exists(File(name)); }

int Rewards_Test::Kept_Aside(const std::string& name) const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_Data_Dir))
        if (entry.path().filename().string().rfind(name + ".unreadable", 0) == 0) ++count;
    return count;
}

}  // namespace rewards_test
