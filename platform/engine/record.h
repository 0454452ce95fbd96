#pragma once
// Plain records <-> JSON. DASH_RECORD(Type, members...) gives a record the JSON form used by
// save files and server answers: one object whose members are the fields, named as the
// fields and in declaration order. Reading keeps the default of a member the JSON lacks and
// ignores members the record does not have, so older and newer files both load.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// The one conversion of a JSON number to an int for records, settings and tuning files: a value
// outside the int range (1e30, -1e12) or with a fraction is clamped toward zero to the nearest
// int and logged under `name`, never wrapped or silently kept. Booleans read as 0 and 1; anything
// else throws the JSON library's type error.
int json_to_int(const nlohmann::json& value, std::string_view name);
int json_to_int(const Json& value, std::string_view name);

// Every number a record reads goes through here. A JSON number becomes T only when it lies in
// T's range (an integer T takes a float by truncating it, 3.7 -> 3, as a plain read always did);
// any other number refuses the record with json::out_of_range, where a plain cast would be
// undefined behaviour.
template <class T, class BasicJson>
T checked_number(const BasicJson& json) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if (!json.is_number()) throw nlohmann::json::type_error::create(302, "a number is expected here", &json);
    if constexpr (std::is_floating_point_v<T>) {
        const double value = json.template get<double>();
        if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max()))
            throw nlohmann::json::out_of_range::create(406, "the number does not fit", &json);
        return static_cast<T>(value);
    } else {
        using Limits = std::numeric_limits<T>;
        if (json.is_number_unsigned()) {
            const auto value = json.template get<std::uint64_t>();
            if (value > static_cast<std::make_unsigned_t<T>>(Limits::max()))
                throw nlohmann::json::out_of_range::create(406, "the number does not fit", &json);
            return static_cast<T>(value);
        }
        if (json.is_number_integer()) {
            const auto value = json.template get<std::int64_t>();
            if (value < static_cast<std::int64_t>(Limits::min()) ||
                (value > 0 && static_cast<std::uint64_t>(value) > static_cast<std::uint64_t>(Limits::max())))
                throw nlohmann::json::out_of_range::create(406, "the number does not fit", &json);
            return static_cast<T>(value);
        }
        // A float: its truncation must lie in T's range (bounds as doubles: max + 1 is a power of two).
        const double value = std::trunc(json.template get<double>());
        const double above_max = 2.0 * static_cast<double>(Limits::max() / 2 + 1);
        if (!std::isfinite(value) || value < static_cast<double>(Limits::min()) || value >= above_max)
            throw nlohmann::json::out_of_range::create(406, "the number does not fit", &json);
        return static_cast<T>(value);
    }
}

// One record member from its JSON: ints through json_to_int (held in range and logged), other
// numbers (and enumerations, by their underlying number, and lists of any) through
// checked_number, everything else through its own from_json.
template <class BasicJson, class T>
void read_record_member(const BasicJson& json, T& member, std::string_view name) {
    if constexpr (std::is_same_v<T, int>) {
        member = json_to_int(json, name);
    } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        member = checked_number<T>(json);
    } else if constexpr (std::is_enum_v<T>) {
        member = static_cast<T>(checked_number<std::underlying_type_t<T>>(json));
    } else {
        json.get_to(member);
    }
}

template <class BasicJson, class T>
void read_record_member(const BasicJson& json, std::vector<T>& member, std::string_view name) {
    if (!json.is_array()) throw nlohmann::json::type_error::create(302, "a list is expected here", &json);
    std::vector<T> read(json.size());
    for (std::size_t i = 0; i < read.size(); ++i) read_record_member(json[i], read[i], name);
    member = std::move(read);
}

// Texts from outside nest at most this deep: a record is a few levels, and code that walks a
// parsed value (copies, comparisons, dumps) recurses once per level.
constexpr int kJsonDepthLimit = 64;

// Parses JSON text from outside the program. Throws nlohmann::json::parse_error when the text is
// not JSON or nests deeper than max_depth (checked while parsing, so a deep text is not built).
template <class BasicJson = Json>
BasicJson parse_json(std::string_view text, int max_depth = kJsonDepthLimit) {
    return BasicJson::parse(text, [max_depth](int depth, nlohmann::json::parse_event_t, BasicJson&) {
        if (depth >= max_depth)  // depth counts from 0 at the outermost value
            throw nlohmann::json::parse_error::create(
                113, 0, "the text nests deeper than " + std::to_string(max_depth) + " levels", nullptr);
        return true;
    });
}

template <class Record>
std::string to_json_text(const Record& record) {
    Json json = record;
    return json.dump();
}

// Parses text into record; throws nlohmann::json::exception when the text is not JSON or a
// member has the wrong type.
template <class Record>
void from_json_text(std::string_view text, Record& record) {
    parse_json(text).get_to(record);
}

}  // namespace engine

#define DASH_RECORD_TO_JSON(member) json[#member] = record.member;
#define DASH_RECORD_FROM_JSON(member) \
    if (auto it = json.find(#member); it != json.end()) ::engine::read_record_member(*it, record.member, #member);

// Declares the JSON form of Type at namespace scope of Type.
#define DASH_RECORD(Type, ...)                                                                                         \
    template <class BasicJson, std::enable_if_t<nlohmann::detail::is_basic_json<BasicJson>::value, int> = 0>           \
    inline void to_json(BasicJson& json, const Type& record) {                                                         \
        json = BasicJson::object();                                                                                    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(DASH_RECORD_TO_JSON, __VA_ARGS__))                                    \
    }                                                                                                                  \
    template <class BasicJson, std::enable_if_t<nlohmann::detail::is_basic_json<BasicJson>::value, int> = 0>           \
    inline void from_json(const BasicJson& json, Type& record) {                                                       \
        if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a record must be a JSON object", &json); \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(DASH_RECORD_FROM_JSON, __VA_ARGS__))                                  \
    }
