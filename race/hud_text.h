#pragma once
// Writing HUD texts without a heap allocation once the text's buffer is big enough (the race
// refreshes several texts every frame), and the player's language texts.
#include <iterator>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "core/text_rows.h"
#include "localisation/language_mgr.h"
#include "ui/text.h"

template <class... Args>
void Set_Text(ui::Text* Text, fmt::format_string<Args...> Format, Args&&... Values) {
    if (!Text) return;
    Text->text.clear();
    fmt::format_to(std::back_inserter(Text->text), Format, std::forward<Args>(Values)...);
}

// The row of the language table; "" before the language manager exists.
inline std::string Language_Text(Text_Row Row) {
    return Language_MGR::Instance ? Language_MGR::Instance->Get_Text(Row) : std::string();
}
