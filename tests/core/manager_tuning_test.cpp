// The tuning file: the shipped values make a fair progression, and a broken file is refused
// with its reason.
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>

#include "core_fixture.h"
#include "engine/log.h"
#include "engine/resources.h"

using core_test::Shipped_Tuning;

namespace {

// The order is that of the ability types 0 to 4, the same numbers the parser's messages use, such
// as "ability 4" for durability.
std::array<int, 5> Levels(const Edit_Ability_Info& info) {
    return {info.m_Lv_Max_Speed, info.m_Lv_Acceleration, info.m_Lv_Max_Booster, info.m_Lv_Max_Fuel,
            info.m_Lv_Durability};
}

int Sum(const std::array<int, 5>& levels) { return std::accumulate(levels.begin(), levels.end(), 0); }

}  // namespace

// Each car is compared with the one before it, which is why the loop starts at 1. Sums of all five
// levels are compared, so a single ability may still start lower than on the previous car.
TEST(core_Shipped_Tuning, CarsGetBetterAndDearerUpToTheLastOne) {
    const Edit_Values edit = Shipped_Tuning().Edit;
    EXPECT_EQ(edit.m_Car_Price[0], 0);  // the first car is owned from the start
    for (int car = 1; car < Game_MGR::CAR_TOTAL; ++car) {
        EXPECT_GT(edit.m_Car_Price[car], edit.m_Car_Price[car - 1]) << car;
        // A new car starts above the previous car fully upgraded.
        EXPECT_GT(Sum(Levels(edit.m_Ability_Lv_Base[car])), Sum(Levels(edit.m_Ability_Lv_Limit[car - 1]))) << car;
        // Index 3 is the fourth skin price of a car; the other skin prices are not compared.
        EXPECT_GT(edit.m_Skin_Price[car].m_Skin_Price[3], edit.m_Skin_Price[car - 1].m_Skin_Price[3]) << car;
    }
}

// The upgrade rate divides by a fixed 45. If a car had only 44 levels between start and limit, it
// would read 97.8 when fully upgraded and never reach 100.0.
TEST(core_Shipped_Tuning, EveryCarHas45UpgradesSoFullReads100Percent) {
    const Edit_Values edit = Shipped_Tuning().Edit;
    for (int car = 0; car < Game_MGR::CAR_TOTAL; ++car)
        EXPECT_EQ(Sum(Levels(edit.m_Ability_Lv_Limit[car])) - Sum(Levels(edit.m_Ability_Lv_Base[car])), 45) << car;
}

TEST(core_Shipped_Tuning, DurabilityMattersAtEveryLevelACarReaches) {
    const Edit_Values edit = Shipped_Tuning().Edit;
    // The ability table is shared by all cars, so the highest durability limit of any car decides
    // whether the floor of 0.002 is reached.
    int top = 0;
    for (const Edit_Ability_Info& limit : edit.m_Ability_Lv_Limit) top = std::max(top, limit.m_Lv_Durability);
    // Each durability level still lowers the fuel a crash costs, up to the highest level of any car.
    EXPECT_GT(edit.m_fDurability_Min - edit.m_fDurability_Rate * static_cast<float>(top), 0.002f);
    // Needed beside the check above, which a rate of 0 would also pass although no level would
    // then change anything.
    EXPECT_GT(edit.m_fDurability_Rate, 0.0f);
}

TEST(core_Shipped_Tuning, ANewPlayerCanAffordTheFirstUpgrades) {
    const Edit_Values edit = Shipped_Tuning().Edit;
    // For each ability this adds one price step to the lowest price, which is the price at level
    // 1. With the initial rates the sum would be 800 + 650 + 500 + 350 + 200 = 2500.
    const int first_round = edit.m_Price_Max_Speed_Min + edit.m_Price_Max_Speed_Rate +
                            edit.m_Price_Price_Acceleration_Min + edit.m_Price_Acceleration_Rate +
                            edit.m_Price_Max_Booster_Min + edit.m_Price_Max_Booster_Rate + edit.m_Price_Max_Fuel_Min +
                            edit.m_Price_Max_Fuel_Rate + edit.m_Price_Durability_Min + edit.m_Price_Durability_Rate;
    EXPECT_GE(edit.m_Base_Gold, first_round);
    EXPECT_GE(edit.m_Base_Jewel, Game_MGR::ITEM_PRICE_JEWEL);
}

// --- broken files ------------------------------------------------------------------------------------------

namespace {

// Built from the parsed tuning rather than from the file's text, so each case starts from a
// document the parser should accept, with the members that have initial values written out too.
engine::Json Shipped_Json() {
    const Manager_Tuning tuning = Shipped_Tuning();
    return engine::Json{{"Edit_MGR", engine::Json(tuning.Edit)}, {"Game_MGR", {{"m_AC_Music", tuning.Music}}}};
}

// spoil damages a valid document in one place, and reason is a part of the message that this
// damage must produce.
struct Broken_Tuning {
    const char* name;
    std::function<void(engine::Json&)> spoil;
    const char* reason;
};

void PrintTo(const Broken_Tuning& c, std::ostream* os) { *os << c.name; }

class Broken_Tuning_File : public ::testing::TestWithParam<Broken_Tuning> {};

}  // namespace

// The JSON forms are compared, so a member that is written out but not read back shows up as a
// difference.
TEST(core_Tuning_File, ShippedValuesReadBackThroughTheParser) {
    const engine::Json json = Shipped_Json();
    EXPECT_EQ(engine::Json(Parse_Manager_Tuning(json.dump(), "test").Edit), json["Edit_MGR"]);
}

// Only members without an initial value are required; m_Base_Gold, for example, is refused when
// absent. This one falls back to its initial 1000.
TEST(core_Tuning_File, MembersWithInitialValuesMayBeLeftOut) {
    engine::Json json = Shipped_Json();
    json["Edit_MGR"].erase("m_Station_Stand_Distance");
    EXPECT_EQ(Parse_Manager_Tuning(json.dump(), "test").Edit.m_Station_Stand_Distance, 1000);
}

// Resources without a root finds no file, and that is reported with the same exception type as bad
// content.
TEST(core_Tuning_File, MissingFileIsASetUpError) {
    engine::Resources nowhere;
    EXPECT_THROW(Read_Manager_Tuning(nowhere), Tuning_Error);
}

TEST_P(Broken_Tuning_File, IsRefusedWithItsReason) {
    engine::Json json = Shipped_Json();
    GetParam().spoil(json);
    try {
        // The NotJson case turns the document into a string holding broken text. That text is
        // passed on raw, because dump would quote it and make it valid JSON again.
        Parse_Manager_Tuning(json.is_string() ? json.get<std::string>() : json.dump(), "edit_mgr.json");
        // FAIL records the failure and returns from the test, so a document that is wrongly
        // accepted does not end up in the catch below.
        FAIL() << "accepted";
    } catch (const Tuning_Error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
        // The message must also name the source, which is the second argument given to the parser.
        EXPECT_NE(std::string(e.what()).find("edit_mgr.json"), std::string::npos) << e.what();
    }
}

// Several cases sit right at a limit: 100 is one past the top level 99, and eight car prices are
// one short of nine. StartAboveLimit relies on the shipped durability limit of car 4 being below
// 90.
INSTANTIATE_TEST_SUITE_P(
    core, Broken_Tuning_File,
    ::testing::Values(
        Broken_Tuning{"NotJson", [](engine::Json& j) { j = "{\"Edit_MGR\": "; }, "not JSON"},
        Broken_Tuning{"NoEditSection", [](engine::Json& j) { j.erase("Edit_MGR"); }, "\"Edit_MGR\" is missing"},
        Broken_Tuning{"SceneValueMissing", [](engine::Json& j) { j["Edit_MGR"].erase("m_Base_Gold"); },
                      "lacks the scene value \"m_Base_Gold\""},
        Broken_Tuning{"MisspeltMember", [](engine::Json& j) { j["Edit_MGR"]["m_Base_Gld"] = 1; },
                      "unknown member \"m_Base_Gld\""},
        Broken_Tuning{"WrongType", [](engine::Json& j) { j["Edit_MGR"]["m_Base_Jewel"] = "many"; }, "wrong type"},
        Broken_Tuning{"EightPrices", [](engine::Json& j) { j["Edit_MGR"]["m_Car_Price"].erase(8); },
                      "m_Car_Price needs 9 entries"},
        Broken_Tuning{"LevelMissing",
                      [](engine::Json& j) { j["Edit_MGR"]["m_Ability_Lv_Base"][2].erase("m_Lv_Max_Fuel"); },
                      "lacks \"m_Lv_Max_Fuel\""},
        Broken_Tuning{"StartAboveLimit",
                      [](engine::Json& j) { j["Edit_MGR"]["m_Ability_Lv_Base"][4]["m_Lv_Durability"] = 90; },
                      "car 4 ability 4"},
        Broken_Tuning{"LimitBeyondTable",
                      [](engine::Json& j) { j["Edit_MGR"]["m_Ability_Lv_Limit"][8]["m_Lv_Max_Speed"] = 100; },
                      "car 8 ability 0"},
        Broken_Tuning{"ShortSkinPrices",
                      [](engine::Json& j) {
                          j["Edit_MGR"]["m_Skin_Price"][1]["m_Skin_Price"] = {0, 0};
                      },
                      "m_Skin_Price of car 1"},
        Broken_Tuning{"OneTrack", [](engine::Json& j) { j["Game_MGR"]["m_AC_Music"] = {"Sound/BGM/BGM_Lobby"}; },
                      "lobby track and the race track"}),
    [](const auto& test) { return std::string(test.param.name); });

// A number of the right type but out of range does not refuse the file; it is moved to the nearest
// allowed value and its member is named in the log.
TEST(core_Tuning_File, NumbersOutsideTheirRangesAreHeldAndLogged) {
    engine::Resources resources;
    resources.add_root(DASH_TEST_ASSETS_DIR);
    std::ifstream in(*resources.locate(MANAGER_TUNING_FILE));
    engine::Json json = engine::Json::parse(in);
    // 1e30, like the 5e9 below, does not fit a 32-bit int, so the limit has to be applied before
    // the conversion; converting such a floating-point number first would be undefined.
    json["Edit_MGR"]["m_Station_Stand_Distance"] = 1e30;
    json["Edit_MGR"]["m_Item_Drop_Total"] = -3;
    json["Edit_MGR"]["m_fStation_Rate_Fuel"] = 40.0;
    json["Edit_MGR"]["m_Base_Gold"] = 5e9;
    json["Edit_MGR"]["m_Car_Price"][4] = -1;
    std::vector<std::string> lines;
    engine::log::set_capture(&lines);
    const Edit_Values edit = Parse_Manager_Tuning(json.dump(), "test").Edit;
    // The capture points at a local vector, so it is switched off before that vector goes away.
    engine::log::set_capture(nullptr);
    EXPECT_EQ(edit.m_Station_Stand_Distance, 100000);
    EXPECT_EQ(edit.m_Item_Drop_Total, 1) << "the item slots divide a sector";
    EXPECT_FLOAT_EQ(edit.m_fStation_Rate_Fuel, 1.0f);
    EXPECT_EQ(edit.m_Base_Gold, Game_MGR::COUNTER_CAP);
    EXPECT_EQ(edit.m_Car_Price[4], 0);
    // The lines are joined so that one search covers them all, whatever order the messages come
    // in.
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    for (const char* name :
         {"m_Station_Stand_Distance", "m_Item_Drop_Total", "m_fStation_Rate_Fuel", "m_Base_Gold", "m_Car_Price"})
        EXPECT_NE(all.find(name), std::string::npos) << name << " is not logged:\n" << all;
}
