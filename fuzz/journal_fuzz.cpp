// The journal of saves a killed run may leave: replaying any text must never crash, never write
// a file that is not one of the journal's kinds, and never leave the player with less progress
// than before the replay.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/game_data.h"
#include "core/save_codec.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& root = fuzz::scratch_folder("journal_fuzz");
    fuzz::put_only(root, Save_Codec::JOURNAL_FILE, std::string_view(reinterpret_cast<const char*>(data), size));
    const engine::DataFolder folder(root);
    Game_Data player;
    player.m_Play_Count = 9;
    const Save_Codec codec(folder);
    if (!codec.Write("GD.json", player)) std::abort();
    codec.Replay_Journal({Save_Codec::Kind_Of<Game_Data>("GD.json"), Save_Codec::Kind_Of<Mission_Data>("MS.json")});

    Game_Data after;
    if (codec.Read("GD.json", after) != Save_Read_Result::Read || after.m_Play_Count < 9) std::abort();
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        const bool ours =
            name.starts_with("GD.json") || name.starts_with("MS.json") || name.starts_with(Save_Codec::JOURNAL_FILE);
        if (!ours) std::abort();  // the replay wrote something no kind names
    }
    return 0;
}
