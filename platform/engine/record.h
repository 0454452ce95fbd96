#pragma once
// Plain records <-> JSON. DASH_RECORD(Type, members...) gives a record the JSON form used by
// save files and server answers: one object whose members are the fields, named as the
// fields and in declaration order. Reading keeps the default of a member the JSON lacks and
// ignores members the record does not have, so older and newer files both load.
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

// Reads one member of a record: ints go through json_to_int, everything else through the JSON
// library.
template <class BasicJson, class T>
void read_record_member(const BasicJson& value, T& member, std::string_view name) {
    if constexpr (std::is_same_v<T, int>) {
        member = json_to_int(value, name);
    } else if constexpr (std::is_same_v<T, std::vector<int>>) {
        if (!value.is_array()) throw nlohmann::json::type_error::create(302, "a list must be a JSON array", &value);
        member.clear();
        for (const auto& entry : value) member.push_back(json_to_int(entry, name));
    } else {
        value.get_to(member);
    }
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
    Json::parse(text).get_to(record);
}

}  // namespace engine

#define DASH_RECORD_TO_JSON(member) json[#member] = record.member;
#define DASH_RECORD_FROM_JSON(member) \
    if (auto it = json.find(#member); it != json.end()) engine::read_record_member(*it, record.member, #member);

// Declares the JSON form of Type at namespace scope of Type.
#define DASH_RECORD(Type, ...)                                                             \
    template <class BasicJson,                                                              \
              std::enable_if_t<nlohmann::detail::is_basic_json<BasicJson>::value, int> = 0> \
    inline void to_json(BasicJson& json, const Type& record) {                              \
        json = BasicJson::object();                                                         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(DASH_RECORD_TO_JSON, __VA_ARGS__))         \
    }                                                                                       \
    template <class BasicJson,                                                              \
              std::enable_if_t<nlohmann::detail::is_basic_json<BasicJson>::value, int> = 0> \
    inline void from_json(const BasicJson& json, Type& record) {                            \
        if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a record must be a JSON object", &json); \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(DASH_RECORD_FROM_JSON, __VA_ARGS__))       \
    }
