#pragma once
// The program's settings file (--config FILE): server addresses, game ids and keys, which are
// never built into the code. Members are looked up by name with a fallback.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/record.h"

namespace engine {

class Config {
public:
    Config() = default;
    explicit Config(Json values) : values_(std::move(values)) {}

    // The parsed file, or a one-line reason why it cannot be used.
    static std::optional<Config> load(const std::filesystem::path& file, std::string& error);

    bool has(std::string_view key) const { return values_.contains(key); }
    std::string get_string(std::string_view key, std::string_view fallback = "") const;
    int get_int(std::string_view key, int fallback = 0) const;
    bool get_bool(std::string_view key, bool fallback = false) const;
    const Json& values() const { return values_; }
    void set(std::string_view key, Json value) { values_[std::string(key)] = std::move(value); }

private:
    Json values_ = Json::object();
};

}  // namespace engine
