#pragma once
// Readable, stable names for the cases of parameterised tests: the parts are joined with '_',
// numbers written short (2.5 -> "2p5", -1 -> "minus1"), anything else that a test name cannot
// hold dropped. Use it in a case's name generator instead of leaving gtest to number the cases.
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

namespace test_support {

inline std::string name_part(std::string_view text) {
    std::string out;
    for (char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            out += c;
        else if (c == '-')
            out += "minus";
        else if (c == '+')
            out += "plus";
        else if (c == '.')
            out += 'p';
        else if (c == '_' || c == ' ' || c == '/')
            out += '_';
    }
    return out;
}

template <class T>
std::string name_part(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "on" : "off";
    } else if constexpr (std::is_arithmetic_v<T>) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        return name_part(std::string_view(text));
    } else {
        return name_part(std::string_view(value));
    }
}

template <class... Parts>
std::string case_name(const Parts&... parts) {
    std::string name;
    ((name += (name.empty() ? "" : "_") + name_part(parts)), ...);
    return name.empty() ? "Unnamed" : name;
}

// Joins a list of numbers: {1, 0, 2} -> "1_0_2".
template <class List>
std::string list_name(const List& list) {
    std::string name;
    for (const auto& value : list) name += (name.empty() ? "" : "_") + name_part(value);
    return name.empty() ? "None" : name;
}

}  // namespace test_support
