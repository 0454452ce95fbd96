/*
 * Reads the vehicle data from JSON text into a fixed-size table and looks cars up in it. Small
 * typed readers fetch one value each and throw on bad input; car and traffic combine them into
 * whole records, and parse_vehicle_table fills the two arrays. A "where" text is passed down and
 * extended on the way, so an error names the exact entry. The built-in table is parsed on the
 * first call that needs it and then shared by all callers.
 */
#include "scenes/art/vehicle_table.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace art {

// The text of assets/art/vehicles.json (a source file the build writes from it).
extern const std::string_view kVehiclesJson;

namespace {

using engine::Vec3;
using Json = nlohmann::json;

// Being noreturn, it can end a function such as accent that has no value left to return.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw std::runtime_error("assets/art/vehicles.json: " + where + ": " + what);
}

// The reference points into the parsed document, so it is valid only while that document lives.
// The key is checked first because operator[] on a const object must not be given a missing key.
const Json& field(const Json& object, const char* name, const std::string& where) {
    if (!object.is_object() || !object.contains(name)) fail(where, std::string("\"") + name + "\" is missing");
    return object[name];
}

// Whole numbers are accepted too, so 2 reads the same as 2.0.
float number(const Json& object, const char* name, const std::string& where) {
    const Json& value = field(object, name, where);
    if (!value.is_number()) fail(where, std::string("\"") + name + "\" must be a number");
    return value.get<float>();
}

// Only a missing key gives the fallback; a key that is present with another type, even null or 1,
// is an error.
bool flag(const Json& object, const char* name, const std::string& where, bool fallback) {
    if (!object.contains(name)) return fallback;
    if (!object[name].is_boolean()) fail(where, std::string("\"") + name + "\" must be true or false");
    return object[name].get<bool>();
}

Vec3 vec3(const Json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number())
        fail(where, "three numbers are expected");
    return Vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
}

const Json& list(const Json& object, const char* name, const std::string& where) {
    const Json& value = field(object, name, where);
    if (!value.is_array()) fail(where, std::string("\"") + name + "\" must be a list");
    return value;
}

// Errors name the row: the second hull row of the third car is reported as "car 2 hull[1]", both
// counts starting at 0.
std::vector<Section> sections(const Json& object, const char* name, const std::string& where) {
    std::vector<Section> out;
    const Json& rows = list(object, name, where);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string at = where + " " + name + "[" + std::to_string(i) + "]";
        Section s{number(rows[i], "z", at), number(rows[i], "bottom", at), number(rows[i], "top", at),
                  number(rows[i], "half", at), number(rows[i], "top_half", at)};
        // These two are optional; without them the section keeps the defaults of its type.
        if (rows[i].contains("bottom_half")) s.bottom_half = number(rows[i], "bottom_half", at);
        if (rows[i].contains("waist")) s.waist = number(rows[i], "waist", at);
        out.push_back(s);
    }
    if (out.size() < 2) fail(where, std::string("\"") + name + "\" needs two sections at least");
    return out;
}

// Unlike sections, an empty list is accepted here, but the key itself must be present.
std::vector<Lamp> lamps(const Json& object, const char* name, const std::string& where) {
    std::vector<Lamp> out;
    const Json& rows = list(object, name, where);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string at = where + " " + name + "[" + std::to_string(i) + "]";
        // Braced initialisers are evaluated left to right, so a row with several faults reports
        // its centre first.
        out.push_back(Lamp{vec3(field(rows[i], "center", at), at + " center"),
                           vec3(field(rows[i], "size", at), at + " size"), flag(rows[i], "round", at, false),
                           flag(rows[i], "single", at, false)});
    }
    return out;
}

// The match is exact, including case. A value that is not text equals none of the names and ends
// in the same error.
Accent_Look accent(const Json& object, const std::string& where) {
    const Json& value = field(object, "accent", where);
    if (value == "Paint") return Accent_Look::Paint;
    if (value == "Carbon") return Accent_Look::Carbon;
    if (value == "Trim") return Accent_Look::Trim;
    fail(where, "\"accent\" must be \"Paint\", \"Carbon\" or \"Trim\"");
}

Car_Design car(const Json& json, const std::string& where) {
    Car_Design design;
    const Json& model = field(json, "model", where);
    if (!model.is_string()) fail(where, "\"model\" must be text");
    design.model = model.get<std::string>();
    Car_Shape& s = design.shape;
    s.width = number(json, "width", where);
    s.front = number(json, "front", where);
    s.back = number(json, "back", where);
    s.ride = number(json, "ride", where);
    s.wheel_radius = number(json, "wheel_radius", where);
    s.wheel_width = number(json, "wheel_width", where);
    s.track = number(json, "track", where);
    s.axle_front = number(json, "axle_front", where);
    s.axle_rear = number(json, "axle_rear", where);
    s.hull = sections(json, "hull", where);
    s.cabin = sections(json, "cabin", where);
    s.arches = flag(json, "arches", where, true);
    s.lower_band = number(json, "lower_band", where);
    s.two_tone = flag(json, "two_tone", where, false);
    s.accent = accent(json, where);
    s.head_lamps = lamps(json, "head_lamps", where);
    s.tail_lamps = lamps(json, "tail_lamps", where);
    s.exhaust = vec3(field(json, "exhaust", where), where + " exhaust");
    s.pipe_radius = number(json, "pipe_radius", where);
    const Json& details = field(json, "details", where);
    // A value that is not text and a lookup that returns nullptr share the one error below, so a
    // finished design has its details set.
    s.details = details.is_string() ? car_details(details.get<std::string>()) : nullptr;
    if (!s.details) fail(where, "\"details\" must name the model's own pieces (e.g. \"muscle_03\")");
    const Json& paints = field(json, "paints", where);
    for (std::size_t i = 0; i < design.paints.size(); ++i) {
        // Index 0 gives the key "A" and index 4 gives "E"; paints must be an object holding all
        // five.
        const std::string letter(1, static_cast<char>('A' + i));
        design.paints[i] = vec3(field(paints, letter.c_str(), where + " paints"), where + " paint " + letter);
    }
    return design;
}

Traffic_Shape traffic(const Json& json, const std::string& where) {
    const Json& name = field(json, "name", where);
    if (!name.is_string()) fail(where, "\"name\" must be text");
    const Json& size_class = field(json, "size_class", where);
    // The type test runs first, so get<int> sees only integers. 1.5, 1.0 and "1" are refused by
    // it, and 0 by the range test.
    if (!size_class.is_number_integer() || size_class.get<int>() < 1) fail(where, "\"size_class\" must be 1 or more");
    return Traffic_Shape{name.get<std::string>(), number(json, "width", where), number(json, "length", where),
                         number(json, "height", where), size_class.get<int>()};
}

}  // namespace

Vehicle_Table parse_vehicle_table(std::string_view json_text) {
    // With exceptions turned off, a syntax error comes back as a discarded value, so bad text
    // raises the same std::runtime_error as the other faults.
    const Json json = Json::parse(json_text, nullptr, false);
    if (json.is_discarded()) fail("the file", "it is not JSON");
    Vehicle_Table table;
    const Json& cars = list(json, "cars", "the file");
    // The counts must match exactly before the loops start: the arrays have a fixed size, so a
    // tenth car would be written past the end, and a missing one would leave a default entry.
    if (cars.size() != table.cars.size()) fail("cars", "there must be " + std::to_string(table.cars.size()));
    for (std::size_t i = 0; i < cars.size(); ++i) table.cars[i] = car(cars[i], "car " + std::to_string(i));
    const Json& kinds = list(json, "traffic", "the file");
    if (kinds.size() != table.traffic.size()) fail("traffic", "there must be " + std::to_string(table.traffic.size()));
    for (std::size_t i = 0; i < kinds.size(); ++i)
        table.traffic[i] = traffic(kinds[i], "traffic kind " + std::to_string(i));
    return table;
}

const Vehicle_Table& vehicle_table() {
    // The static is initialised once, even with several threads calling. If parsing throws it
    // stays uninitialised, and the next call parses again.
    static const Vehicle_Table table = parse_vehicle_table(kVehiclesJson);
    return table;
}

// The pointer leads into the static table and stays valid while the program runs. Model numbers
// are not checked for duplicates on reading; the first match in table order wins.
const Car_Design* car_design(std::string_view model) {
    for (const Car_Design& design : vehicle_table().cars)
        if (design.model == model) return &design;
    return nullptr;
}

}  // namespace art
