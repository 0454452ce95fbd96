#pragma once
// Reading and writing the rewards' small save files through the game's save codec: a broken
// file is kept aside (and its backup used when good) exactly as for every other save.
#include <string_view>

#include "core/save_codec.h"
#include "engine/runtime.h"

template <class Record>
Save_Read_Result Read_Reward_File(engine::Runtime& runtime, std::string_view name, Record& record) {
    return Save_Codec(runtime.data_folder()).Read(name, record);
}

template <class Record>
bool Write_Reward_File(engine::Runtime& runtime, std::string_view name, const Record& record) {
    return Save_Codec(runtime.data_folder()).Write(name, record);
}

inline bool Was_Read(Save_Read_Result result) {
    return result == Save_Read_Result::Read || result == Save_Read_Result::Restored;
}
