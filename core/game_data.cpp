/*
 * Reaches a skin's level through the Lv_Fields member pointers, whose count bounds the index: 7 is
 * accepted, 8 is not.
 */
#include "core/game_data.h"

int Skin_Save_Info::Get_Skin_Lv(int Skin_Index) const {
    if (Skin_Index < 0 || Skin_Index >= static_cast<int>(Lv_Fields.size())) return 0;
    return this->*Lv_Fields[static_cast<std::size_t>(Skin_Index)];
}

void Skin_Save_Info::Set_Skin_Lv(int Skin_Index, int Lv) {
    if (Skin_Index < 0 || Skin_Index >= static_cast<int>(Lv_Fields.size())) return;
    this->*Lv_Fields[static_cast<std::size_t>(Skin_Index)] = Lv;
}
