#pragma once
// Plain records <-> JSON. DASH_RECORD(Type, members...) gives a record the JSON form used by
// save files and server answers: one object whose members are the fields, named as the
// fields and in declaration order. Reading keeps the default of a member the JSON lacks and
// ignores members the record does not have, so older and newer files both load.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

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
    if (auto it = json.find(#member); it != json.end()) it->get_to(record.member);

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
