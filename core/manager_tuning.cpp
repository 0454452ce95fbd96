/*
 * Turns the tuning file's JSON text into checked values for two managers. Read_Manager_Tuning
 * finds and loads the file, Parse_Manager_Tuning splits it into its two sections, and
 * Read_Edit_Values checks member names before converting, then list lengths, ability levels and
 * number ranges, each step relying on the ones before. Mistakes in structure, type or ability
 * levels end the parse with a Tuning_Error raised through one shared Checker, which puts the
 * source name before the message. A number outside its range is only pulled back, with a warning.
 */
#include "core/manager_tuning.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace {

// The members every scene must set: they have no initial value.
constexpr const char* Scene_Values[] = {"m_fDurability_Min", "m_Base_Jewel",       "m_Base_Gold", "m_Car_Price",
                                        "m_Ability_Lv_Base", "m_Ability_Lv_Limit", "m_Skin_Price"};

class Checker {
public:
    explicit Checker(std::string_view source) : m_Source(source) {}

    // Since this never returns, callers need no exit of their own after a failed test: Object uses
    // its iterator right after the test for a missing key.
    template <class... Args>
    [[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) const {
        // The message is formatted first and then passed in as an argument, so braces inside it,
        // as in a quoted JSON error, are not taken for placeholders.
        throw Tuning_Error(
            fmt::format("tuning file {}: {}", m_Source, fmt::format(format, std::forward<Args>(args)...)));
    }

    const engine::Json& Object(const engine::Json& parent, std::string_view key) const {
        auto it = parent.find(key);
        if (it == parent.end()) Fail("\"{}\" is missing", key);
        if (!it->is_object()) Fail("\"{}\" must be an object", key);
        return *it;
    }

    // Every member of json must be one that reference has (a misspelt name would go unread).
    void Only_Known(const engine::Json& json, const engine::Json& reference, std::string_view where) const {
        for (const auto& [key, value] : json.items())
            if (!reference.contains(key)) Fail("{} has an unknown member \"{}\"", where, key);
    }

    // Turns the JSON library's exceptions into Tuning_Error, so a wrong type reaches the caller in
    // the same form as the other mistakes.
    template <class T>
    void Get(const engine::Json& json, std::string_view where, T& into) const {
        try {
            json.get_to(into);
        } catch (const nlohmann::json::exception& e) {
            Fail("{} has a member of the wrong type ({})", where, e.what());
        }
    }

    void Car_Count(std::size_t count, std::string_view member) const {
        if (count != static_cast<std::size_t>(Game_MGR::CAR_TOTAL))
            Fail("{} needs {} entries, one per car, not {}", member, Game_MGR::CAR_TOTAL, count);
    }

    std::string_view Source() const { return m_Source; }

private:
    // Only a view: the text given to the constructor must outlive the Checker.
    // Parse_Manager_Tuning passes its own argument, which lasts for the whole parse.
    std::string_view m_Source;
};

// Indexes the limits by the positions of the start levels, so both lists must have passed
// Car_Count first. A start level of 3 with a highest level of 2 fails; equal levels pass.
void Check_Levels(const Checker& check, const Edit_Values& edit) {
    constexpr int Top = Game_MGR::ABILITY_GRADE_TOTAL - 1;
    auto levels = [](const Edit_Ability_Info& info) {
        // This order gives the ability number in the message: 0 is m_Lv_Max_Speed and 4 is
        // m_Lv_Durability.
        return std::array<int, 5>{info.m_Lv_Max_Speed, info.m_Lv_Acceleration, info.m_Lv_Max_Booster,
                                  info.m_Lv_Max_Fuel, info.m_Lv_Durability};
    };
    for (std::size_t car = 0; car < edit.m_Ability_Lv_Base.size(); ++car) {
        auto base = levels(edit.m_Ability_Lv_Base[car]);
        auto limit = levels(edit.m_Ability_Lv_Limit[car]);
        for (std::size_t k = 0; k < base.size(); ++k)
            if (base[k] < 0 || base[k] > limit[k] || limit[k] > Top)
                check.Fail(
                    "car {} ability {}: start level {} and highest level {} must satisfy 0 <= start <= highest <= {}",
                    car, k, base[k], limit[k], Top);
    }
}

// Values that divide, count or pay: one outside its range is put back inside it, with a line.
template <class T>
struct Tuning_Range {
    const char* name;
    // Points to a field without naming a record; Hold joins it to the one being read. A further
    // int or float member therefore needs just a row in Hold_Ranges.
    T Edit_Values::*member;
    T low, high;
};

template <class T>
void Hold(std::string_view source, Edit_Values& edit, const Tuning_Range<T>& range) {
    T& value = edit.*range.member;
    // An m_Item_Drop_Total of 0 becomes 1 and one of 150 becomes 100; a value on a bound is
    // unchanged and logs nothing.
    const T held = std::clamp(value, range.low, range.high);
    if (held == value) return;
    engine::log::warn("===>> tuning file {}: {} = {} is outside {} .. {}; read as {}", source, range.name, value,
                      range.low, range.high, held);
    value = held;
}

void Hold_Ranges(std::string_view source, Edit_Values& edit) {
    constexpr int Cap = Game_MGR::COUNTER_CAP;
    const Tuning_Range<int> ints[] = {
        {"m_Station_Stand_Distance", &Edit_Values::m_Station_Stand_Distance, 100, 100000},
        {"m_Station_Increase_Distance", &Edit_Values::m_Station_Increase_Distance, 0, 100000},
        {"m_Item_Drop_Total", &Edit_Values::m_Item_Drop_Total, 1, 100},
        {"m_Station_Reward_Gold", &Edit_Values::m_Station_Reward_Gold, 0, Cap},
        {"m_OverTake_Score_Min", &Edit_Values::m_OverTake_Score_Min, 0, 100000},
        {"m_OverTake_Score_Max", &Edit_Values::m_OverTake_Score_Max, 0, 100000},
        {"m_Base_Jewel", &Edit_Values::m_Base_Jewel, 0, Cap},
        {"m_Base_Gold", &Edit_Values::m_Base_Gold, 0, Cap},
        {"m_Stage_Beach_Loop", &Edit_Values::m_Stage_Beach_Loop, 1, 10000},
        {"m_Stage_Beach_Night_Loop", &Edit_Values::m_Stage_Beach_Night_Loop, 1, 10000},
        {"m_Stage_City_Loop", &Edit_Values::m_Stage_City_Loop, 1, 10000},
        {"m_Stage_City_Night_Loop", &Edit_Values::m_Stage_City_Night_Loop, 1, 10000},
    };
    for (const auto& range : ints) Hold(source, edit, range);
    const Tuning_Range<float> floats[] = {
        {"m_fCharge_Rate_Booster", &Edit_Values::m_fCharge_Rate_Booster, 0.0f, 1.0f},
        {"m_fCharge_Rate_Fuel", &Edit_Values::m_fCharge_Rate_Fuel, 0.0f, 1.0f},
        {"m_fStation_Rate_Fuel", &Edit_Values::m_fStation_Rate_Fuel, 0.0f, 1.0f},
        {"m_fScore_to_Gold_Rate", &Edit_Values::m_fScore_to_Gold_Rate, 0.0f, 10.0f},
        {"m_fMax_Fuel_Min", &Edit_Values::m_fMax_Fuel_Min, 1.0f, 1000.0f},
    };
    for (const auto& range : floats) Hold(source, edit, range);
    // The prices sit in a list, which a pointer to a single int member cannot reach, so the same
    // clamp is done here by hand and the warning can name the car.
    for (std::size_t car = 0; car < edit.m_Car_Price.size(); ++car) {
        int& price = edit.m_Car_Price[car];
        const int held = std::clamp(price, 0, Cap);
        if (held != price)
            engine::log::warn("===>> tuning file {}: m_Car_Price of car {} = {} is outside 0 .. {}; read as {}", source,
                              car, price, Cap, held);
        price = held;
    }
}

Edit_Values Read_Edit_Values(const Checker& check, const engine::Json& json) {
    // A default record written out as JSON serves as the list of known names, so no second list
    // has to be kept in step with it.
    const engine::Json reference = Edit_Values{};
    check.Only_Known(json, reference, "\"Edit_MGR\"");
    // Must come before the json[list] lookups below: on a const JSON object, operator[] with an
    // absent key is undefined behaviour.
    for (const char* key : Scene_Values)
        if (!json.contains(key)) check.Fail("\"Edit_MGR\" lacks the scene value \"{}\"", key);
    const engine::Json ability_reference = Edit_Ability_Info{};
    // Entries are checked here while they are still JSON, because after conversion an unknown or
    // absent level could no longer be told. A list that is not an array is passed over and left
    // for the conversion in Get to refuse.
    for (const char* list : {"m_Ability_Lv_Base", "m_Ability_Lv_Limit"})
        if (json[list].is_array())
            for (const engine::Json& entry : json[list]) {
                if (!entry.is_object()) check.Fail("every entry of {} must be an object", list);
                check.Only_Known(entry, ability_reference, list);
                for (const auto& [key, value] : ability_reference.items())
                    if (!entry.contains(key)) check.Fail("an entry of {} lacks \"{}\"", list, key);
            }

    Edit_Values edit;
    check.Get(json, "\"Edit_MGR\"", edit);
    // The counts come before Check_Levels, which would otherwise read past the end of a shorter
    // limit list.
    check.Car_Count(edit.m_Car_Price.size(), "m_Car_Price");
    check.Car_Count(edit.m_Ability_Lv_Base.size(), "m_Ability_Lv_Base");
    check.Car_Count(edit.m_Ability_Lv_Limit.size(), "m_Ability_Lv_Limit");
    check.Car_Count(edit.m_Skin_Price.size(), "m_Skin_Price");
    for (std::size_t car = 0; car < edit.m_Skin_Price.size(); ++car)
        if (edit.m_Skin_Price[car].m_Skin_Price.size() != static_cast<std::size_t>(Game_MGR::SKIN_TOTAL))
            check.Fail("m_Skin_Price of car {} needs {} prices, one per skin", car, Game_MGR::SKIN_TOTAL);
    Check_Levels(check, edit);
    Hold_Ranges(check.Source(), edit);
    return edit;
}

}  // namespace

Manager_Tuning Parse_Manager_Tuning(std::string_view text, std::string_view source) {
    Checker check(source);
    engine::Json json;
    try {
        json = engine::Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        check.Fail("not JSON ({})", e.what());
    }
    if (!json.is_object()) check.Fail("must hold a JSON object");
    // Only the keys of the reference object matter to Only_Known; the zeros are fillers.
    check.Only_Known(json, engine::Json{{"Edit_MGR", 0}, {"Game_MGR", 0}}, "the file");

    Manager_Tuning tuning;
    tuning.Edit = Read_Edit_Values(check, check.Object(json, "Edit_MGR"));

    const engine::Json& game = check.Object(json, "Game_MGR");
    check.Only_Known(game, engine::Json{{"m_AC_Music", 0}}, "\"Game_MGR\"");
    if (!game.contains("m_AC_Music")) check.Fail("\"Game_MGR\" lacks the music list \"m_AC_Music\"");
    check.Get(game["m_AC_Music"], "\"m_AC_Music\"", tuning.Music);
    // Only the number of tracks is tested: one fails, three pass, and whether a path leads to a
    // clip is not looked at here.
    if (tuning.Music.size() < 2) check.Fail("m_AC_Music needs the lobby track and the race track");
    return tuning;
}

Manager_Tuning Read_Manager_Tuning(const engine::Resources& resources) {
    auto file = resources.locate(MANAGER_TUNING_FILE);
    if (!file) throw Tuning_Error(fmt::format("tuning file {} is missing from the asset folders", MANAGER_TUNING_FILE));
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Looks at in, not at text: copying an empty file sets the fail bit of text alone, so it goes
    // on to the parser and is refused there as not JSON.
    if (!in) throw Tuning_Error(fmt::format("tuning file {} cannot be read", file->string()));
    return Parse_Manager_Tuning(text.str(), file->string());
}
