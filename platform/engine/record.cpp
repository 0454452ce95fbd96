/*
 * Reads a JSON number as an int by trying its stored forms in turn: unsigned, signed, floating,
 * then boolean. Out-of-range numbers are clamped and fractions cut off, each with a warning, so
 * one odd value does not stop a load; a value of another kind throws.
 */
#include "engine/record.h"

#include <cmath>
#include <limits>

#include "engine/log.h"

namespace engine {

namespace {

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

template <class BasicJson>
int to_int(const BasicJson& value, std::string_view name) {
    // Must come before the signed test, which is also true for unsigned numbers: one above the
    // int64 range would turn negative there.
    if (value.is_number_unsigned()) {
        const auto number = value.template get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(kIntMax)) return static_cast<int>(number);
        log::warn("the number {} of \"{}\" is beyond the int range; read as {}", number, name, kIntMax);
        return kIntMax;
    }
    if (value.is_number_integer()) {
        const auto number = value.template get<std::int64_t>();
        if (number >= kIntMin && number <= kIntMax) return static_cast<int>(number);
        const int clamped = number < 0 ? kIntMin : kIntMax;
        log::warn("the number {} of \"{}\" is beyond the int range; read as {}", number, name, clamped);
        return clamped;
    }
    if (value.is_number_float()) {
        const double number = value.template get<double>();
        // Truncated before the range check, so 2147483647.9 still fits and reads as 2147483647.
        // Both int bounds are exact as doubles, which keeps the comparison exact.
        const double whole = std::trunc(number);
        // JSON has no NaN: every other double is ordered.
        if (whole < static_cast<double>(kIntMin) || whole > static_cast<double>(kIntMax)) {
            const int clamped = whole < 0 ? kIntMin : kIntMax;
            log::warn("the number {} of \"{}\" is beyond the int range; read as {}", number, name, clamped);
            return clamped;
        }
        const int read = static_cast<int>(whole);
        // Warns only when something was lost: 3.0 reads as 3 silently, -3.7 as -3 with a warning.
        if (whole != number) log::warn("the number {} of \"{}\" has a fraction; read as {}", number, name, read);
        return read;
    }
    if (value.is_boolean()) return value.template get<bool>() ? 1 : 0;
    throw nlohmann::json::type_error::create(302, "\"" + std::string(name) + "\" must be a number", &value);
}

}  // namespace

// The two JSON types differ only in how they keep object members, so both overloads share one
// template.
int json_to_int(const nlohmann::json& value, std::string_view name) { return to_int(value, name); }
int json_to_int(const Json& value, std::string_view name) { return to_int(value, name); }

}  // namespace engine
