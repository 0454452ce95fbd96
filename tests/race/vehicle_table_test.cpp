// The vehicle shapes are data: the shipped file must follow the car catalogue, and a fault in it
// must be refused with the place it is at, not drawn as a broken car.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "core/car_models.h"
#include "scenes/art/vehicle_table.h"

namespace {

// Parses the file without the table's own reader, so the comparison does not rest on the code
// under test. A file that cannot be opened gives empty text, on which parse throws and the test
// fails.
nlohmann::json Shipped_Json() {
    std::ifstream file(std::string(DASH_TEST_ASSETS_DIR) + "/art/vehicles.json");
    return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(file), {}));
}

TEST(Vehicle_Table, TheBuiltInTableIsTheShippedFileInCatalogueOrder) {
    const art::Vehicle_Table& table = art::vehicle_table();
    const nlohmann::json shipped = Shipped_Json();
    // The same index is used for the table, the catalogue and the file, so a reordering in just
    // one of them is caught even when the same cars are present.
    for (std::size_t car = 0; car < table.cars.size(); ++car) {
        SCOPED_TRACE("car " + std::to_string(car));
        EXPECT_EQ(table.cars[car].model, Car_Models[car].Model) << "materials and thumbnails go by this number";
        EXPECT_EQ(table.cars[car].model, shipped["cars"][car]["model"]) << "the build embeds the file as it is";
        // Compares addresses: the lookup must return the table's own entry, which also fails if an
        // earlier car has the same model.
        EXPECT_EQ(art::car_design(table.cars[car].model), &table.cars[car]);
        // The set drops exact duplicates, so two equal paints would leave four entries. Tuples are
        // used because they come with the ordering that a set needs.
        std::set<std::tuple<float, float, float>> paints;
        for (const engine::Vec3& paint : table.cars[car].paints) paints.insert({paint.r, paint.g, paint.b});
        EXPECT_EQ(paints.size(), 5u) << "five skins, five paints";
    }
    // An unknown model is answered with null and not with some default car.
    EXPECT_EQ(art::car_design("77"), nullptr);
    EXPECT_EQ(table.traffic[art::kTruckKind].name, "Truck");
    EXPECT_EQ(table.traffic[art::kTaxiKind].name, "Taxi");
}

struct Broken_Table {
    const char* name;
    // Receives a good copy of the shipped file and spoils one thing in it, so the reported reason
    // can only come from that change.
    std::function<void(nlohmann::json&)> change;
    const char* reason;
};

class Vehicle_Table_Broken : public ::testing::TestWithParam<Broken_Table> {};

TEST_P(Vehicle_Table_Broken, IsRefusedNamingWhereAndWhat) {
    nlohmann::json json = Shipped_Json();
    GetParam().change(json);
    try {
        // One case replaces the whole document with a string holding unfinished JSON. Calling dump
        // on it would add quotes and escapes and so make it valid JSON, which is why a string is
        // passed on as raw text.
        art::parse_vehicle_table(json.is_string() ? json.get<std::string>() : json.dump());
        FAIL() << "a broken table was read";
    } catch (const std::runtime_error& e) {
        // Looks for the reason anywhere in the message, so the wording around it may vary. Another
        // type of exception is not caught here and fails the test.
        EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
    }
}

// The last argument turns each case's name into part of the test's name, which is why the names
// are unique and contain no spaces or punctuation. The reasons give the place first, with indices
// counted from 0: erasing entry 8 leaves eight cars where nine are required.
INSTANTIATE_TEST_SUITE_P(
    Cases, Vehicle_Table_Broken,
    ::testing::Values(Broken_Table{"NotJson", [](nlohmann::json& j) { j = "{\"cars\": ["; }, "it is not JSON"},
                      Broken_Table{"CarMissing", [](nlohmann::json& j) { j["cars"].erase(8); },
                                   "cars: there must be 9"},
                      Broken_Table{"TrafficKindMissing", [](nlohmann::json& j) { j["traffic"].erase(0); },
                                   "traffic: there must be 8"},
                      Broken_Table{"HullMissing", [](nlohmann::json& j) { j["cars"][3].erase("hull"); },
                                   "car 3: \"hull\" is missing"},
                      Broken_Table{"OneSectionCabin",
                                   [](nlohmann::json& j) {
                                       // Keeps only section 0, wrapped in an explicit array, so
                                       // the cabin is still a list and fails on its length and not
                                       // on its type.
                                       j["cars"][2]["cabin"] = nlohmann::json::array({j["cars"][2]["cabin"][0]});
                                   },
                                   "car 2: \"cabin\" needs two sections"},
                      Broken_Table{"SectionWithoutTop", [](nlohmann::json& j) { j["cars"][0]["hull"][1].erase("top"); },
                                   "car 0 hull[1]: \"top\" is missing"},
                      Broken_Table{"WidthAsText", [](nlohmann::json& j) { j["cars"][5]["width"] = "wide"; },
                                   "car 5: \"width\" must be a number"},
                      Broken_Table{"UnknownDetails", [](nlohmann::json& j) { j["cars"][1]["details"] = "rocket_99"; },
                                   "car 1: \"details\" must name"},
                      Broken_Table{"UnknownAccent", [](nlohmann::json& j) { j["cars"][4]["accent"] = "Chrome"; },
                                   "car 4: \"accent\" must be"},
                      Broken_Table{"PaintMissing", [](nlohmann::json& j) { j["cars"][6]["paints"].erase("E"); },
                                   "car 6 paints: \"E\" is missing"},
                      Broken_Table{"LampWithTwoNumbers",
                                   [](nlohmann::json& j) {
                                       // The braces become a JSON array of two numbers, one short
                                       // of the three a size needs.
                                       j["cars"][7]["head_lamps"][0]["size"] = {0.1, 0.2};
                                   },
                                   "car 7 head_lamps[0] size: three numbers"},
                      Broken_Table{"SizeClassZero", [](nlohmann::json& j) { j["traffic"][2]["size_class"] = 0; },
                                   "traffic kind 2: \"size_class\" must be 1 or more"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
