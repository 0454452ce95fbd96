#pragma once
// The little UTF-8 handling text entry needs: limits count characters, not bytes, so a
// Korean nickname gets as many letters as an English one.
#include <cstddef>
#include <string>
#include <string_view>

namespace ui::utf8 {

std::size_t length(std::string_view text);
// The first `count` characters (all of the text when it is shorter).
std::string_view prefix(std::string_view text, std::size_t count);
// Removes the last character, if any.
void erase_last(std::string& text);
// The text without control characters (line breaks, tabs, escape ...).
std::string printable(std::string_view text);

}  // namespace ui::utf8
