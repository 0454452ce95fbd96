// Game_MGR's start-up: a first start, a second start, single instances, tuning copies, device facts.
#include <gtest/gtest.h>

#include <stdexcept>

#include "audio/audio_system.h"
#include "core/audio_mixer_asset.h"
#include "core/save_codec.h"
#include "core_fixture.h"
#include "crypto/base64.h"
#include "device/device_services.h"
#include "tests/support/case_name.h"

using core_test::Core_Test;
using core_Startup = Core_Test;
using core_test::Logged;
using core_test::Shipped_Tuning;

namespace {

// The five levels all differ, so a swapped ability index would show up in the saved file. Gold and
// jewel differ as well, which catches one being written in place of the other.
Manager_Tuning Tuning_With_Car_0_Levels() {
    Manager_Tuning tuning = Shipped_Tuning();
    tuning.Edit.m_Ability_Lv_Base[0] = {3, 4, 5, 6, 7};
    tuning.Edit.m_Base_Gold = 1234;
    tuning.Edit.m_Base_Jewel = 56;
    return tuning;
}

// A settings file that tries to set the counter mask (it must not be able to).
engine::Config Config_With_Mask(int mask) {
    engine::Config config;
    config.set("counter_mask", mask);
    return config;
}

// Counters are stored XORed with this value. Applying it twice gives the number back, so the tests
// use the same expression to predict a stored value and to build one.
constexpr int MASK = Game_MGR::COUNTER_MASK;

}  // namespace

TEST_F(core_Startup, FirstStartWritesTheNewPlayerAndNothingElse) {
    Game_MGR& game = Start(Tuning_With_Car_0_Levels());
    EXPECT_EQ(Game_MGR::Instance, &game);
    // The backup exists after a single save, so it is a copy of the current save and not of the
    // one before it.
    EXPECT_EQ(Files_Starting("GD"), (std::vector<std::string>{"GD.json", "GD.json.bak"}));
    for (const char* later : {"MS.json", "SS.json", "ONC.json", "Policy.json"}) EXPECT_FALSE(Has_File(later)) << later;

    const engine::Json gd = Save_Json("GD.json");
    EXPECT_EQ(gd["m_Select_Car"], 0);
    EXPECT_EQ(gd["m_Gold"], 1234 ^ MASK);
    EXPECT_EQ(gd["m_Jewel"], 56 ^ MASK);
    // The new player starts one below STAR_MAX. Star_Count() reads 49 at the end of this test, so
    // the stored number is 49 ^ MASK.
    EXPECT_EQ(gd["m_Star_Count"], (Game_MGR::STAR_MAX - 1) ^ MASK);
    EXPECT_EQ(gd["m_bMusic"], true);
    EXPECT_EQ(gd["m_bSound"], true);
    EXPECT_EQ(gd["m_Select_Pic"], 1);
    EXPECT_EQ(gd["m_Quality"], 1);
    EXPECT_EQ(gd["m_Game_UI_Camera"], 0);
    EXPECT_EQ(gd["m_Game_UI_Auto"], 1);
    EXPECT_EQ(gd["m_Game_UI_Tilt"], 0);
    EXPECT_EQ(gd["m_Game_UI_Sensitivity"], 3);
    for (const char* item : {"m_Item_0_Count", "m_Item_1_Count", "m_Item_2_Count", "m_Item_3_Count"})
        EXPECT_EQ(gd[item], 1) << item;
    // Car 0 is the only car owned at the start, and it takes its levels from m_Ability_Lv_Base[0]
    // of the tuning.
    const engine::Json& car0 = gd["m_CSI_0"];
    EXPECT_EQ(car0["m_My"], 1);
    EXPECT_EQ((std::vector<int>{car0["m_Ability_0"], car0["m_Ability_1"], car0["m_Ability_2"], car0["m_Ability_3"],
                                car0["m_Ability_4"]}),
              (std::vector<int>{3, 4, 5, 6, 7}));
    for (int car = 0; car < Game_MGR::CAR_TOTAL; ++car) {
        const engine::Json& csi = gd["m_CSI_" + std::to_string(car)];
        // Skin 0 is present even on cars the player does not own, so ownership has to be read from
        // m_My and not from the skins.
        EXPECT_EQ(csi["m_Skin_0"], 1) << car;
        EXPECT_EQ(csi["m_Skin_1"], 0) << car;
        if (car > 0) {
            EXPECT_EQ(csi["m_My"], 0) << car;
        }
    }
    EXPECT_EQ(game.Gold(), 1234);
    EXPECT_EQ(game.Jewel(), 56);
    EXPECT_EQ(game.Star_Count(), 49);
}

TEST_F(core_Startup, SecondStartReadsTheSaveBackUnchanged) {
    Start();
    const std::string first = Read_File("GD.json");
    // The second start finds the files left by the first. Comparing the text byte for byte also
    // catches a rewrite that changes only the formatting or the member order.
    Game_MGR& game = Start();
    EXPECT_EQ(Read_File("GD.json"), first);
    EXPECT_EQ(game.Gold(), Shipped_Tuning().Edit.m_Base_Gold);
    EXPECT_TRUE(game.IsMyCar(0));
    EXPECT_EQ(Read_File("GD.json.bak"), first);  // nothing was written: the backup is the first save
}

TEST_F(core_Startup, ChangesSurviveARestart) {
    Game_MGR& game = Start();
    game.Gold(98765);
    game.Select_Car(2);
    game.Set_Item(3, 7);
    // The setters change memory only, so without this call the next start would read the old
    // values.
    game.Save();
    Game_MGR& again = Start();
    // Reads go through again, the manager of the second start, so the values must have come from
    // the file.
    EXPECT_EQ(again.Gold(), 98765);
    EXPECT_EQ(again.Select_Car(), 2);
    EXPECT_EQ(again.Get_Item(3), 7);
}

class Masked_Counter : public Core_Test, public ::testing::WithParamInterface<int> {};

// Checks the round trip (value ^ mask) ^ mask == value for three counters. A value of 0 is stored
// as the mask itself, so a zero in the file does not mean a zero counter.
TEST_P(Masked_Counter, IsStoredMaskedAndReadsBack) {
    const int value = GetParam();
    const int mask = MASK;
    Game_MGR& game = Start();
    game.Gold(value);
    game.Jewel(value);
    game.Star_Count(value);
    EXPECT_EQ(game.m_GD.m_Gold, value ^ mask);
    EXPECT_EQ(game.m_GD.m_Jewel, value ^ mask);
    EXPECT_EQ(game.m_GD.m_Star_Count, value ^ mask);
    game.Save();
    Game_MGR& again = Start();
    EXPECT_EQ(again.Gold(), value);
    EXPECT_EQ(again.Jewel(), value);
    EXPECT_EQ(again.Star_Count(), value);
}

// Covers zero, both sides of a byte boundary (255 and 256) and the cap, where masking must not
// lose bits.
INSTANTIATE_TEST_SUITE_P(core, Masked_Counter,
                         ::testing::Values(0, 1, 0xA7, 255, 256, 5000, 123456789, Game_MGR::COUNTER_CAP),
                         [](const auto& test) { return test_support::case_name("Counter", test.param); });

TEST_F(core_Startup, ASettingsFileCannotChangeHowCountersAreStored) {
    Game_MGR& game = Start(Tuning_With_Car_0_Levels(), Config_With_Mask(0x11));
    // If the setting were honoured, 1234 would be stored as 1234 ^ 0x11 = 1219. The in-memory
    // check alone would not notice, since the same mask would undo it on reading.
    EXPECT_EQ(Save_Json("GD.json")["m_Gold"], 1234 ^ MASK);
    EXPECT_EQ(game.Gold(), 1234);
}

TEST_F(core_Startup, ASecondManagerInALaterSceneChangesNothing) {
    Game_MGR& first = Start();
    first.Gold(777);  // not saved: a second start-up would lose it
    const std::string saved = Read_File("GD.json");
    runtime().register_scene("Later", [](engine::Runtime& r) {
        // The later scene adds its managers in the order start-up needs, Edit_MGR first. This
        // Edit_MGR gets no tuning, so reading the shipped base gold afterwards shows that Instance
        // still points to the first one.
        auto& object = r.create_object("Managers");
        object.add<Edit_MGR>();
        object.add<Game_MGR>();
    });
    ASSERT_TRUE(runtime().load_scene_now("Later"));
    EXPECT_EQ(Game_MGR::Instance, &first);
    // The unsaved 777 is the evidence: a manager that loaded the file again would show the saved
    // amount.
    EXPECT_EQ(Game_MGR::Instance->Gold(), 777);
    EXPECT_EQ(Edit_MGR::Instance->m_Base_Gold, Shipped_Tuning().Edit.m_Base_Gold);
    EXPECT_EQ(Read_File("GD.json"), saved);
    runtime().register_scene("Next", [](engine::Runtime&) {});
    ASSERT_TRUE(runtime().load_scene_now("Next"));  // the first managers survive, the inert ones go
    EXPECT_EQ(Game_MGR::Instance, &first);
    // The second scene change drops the objects of "Later", leaving one Game_MGR and Instance
    // still pointing to it.
    EXPECT_EQ(runtime().find_components<Game_MGR>().size(), 1u);
}

TEST_F(core_Startup, InstancesGoWithTheirRuntime) {
    Start();
    // Destroying the runtime destroys the managers, which must clear their static pointers;
    // otherwise the next start would find a dangling Instance and take itself for a duplicate.
    m_Runtime.reset();
    EXPECT_EQ(Game_MGR::Instance, nullptr);
    EXPECT_EQ(Edit_MGR::Instance, nullptr);
}

TEST_F(core_Startup, StartingWithoutEditManagerIsASetUpError) {
    engine::SceneObject& object = New_Runtime().create_object("Managers");
    // Game_MGR copies its tuning from Edit_MGR, so it has to be added second. The failed start
    // must leave neither a registered Instance nor a save file behind.
    EXPECT_THROW(object.add<Game_MGR>(), std::logic_error);
    EXPECT_EQ(Game_MGR::Instance, nullptr);
    EXPECT_FALSE(Has_File("GD.json"));
}

TEST_F(core_Startup, TuningIsCopiedAtStartUp) {
    Manager_Tuning tuning = Shipped_Tuning();
    tuning.Edit.m_Station_Stand_Distance = 1500;
    tuning.Edit.m_Station_Increase_Distance = 250;
    tuning.Edit.m_fScore_to_Gold_Rate = 0.25f;
    tuning.Edit.m_OverTake_Score_Min = 11;
    tuning.Edit.m_fItem_Max_Speed_Rate = 0.3f;
    tuning.Edit.m_fSuper_Rush_Rate = 2.5f;
    tuning.Edit.m_Item_Drop_Total = 6;
    // Start-up copies these fields into the manager, and the getters below read the copies. Item 2
    // is the one whose ability comes from m_fItem_Max_Speed_Rate.
    Game_MGR& game = Start(tuning);
    EXPECT_EQ(game.Fuel_Station_Distance(), 1500);
    EXPECT_EQ(game.Fuel_Station_Distance_Increase(), 250);
    EXPECT_FLOAT_EQ(game.Score_To_Gold_Rate(), 0.25f);
    EXPECT_EQ(game.OverTake_Score_Min(), 11);
    EXPECT_FLOAT_EQ(game.Get_Item_Ability(2), 0.3f);
    EXPECT_FLOAT_EQ(game.CA_Super_Rush_Max(), 2.5f);
    EXPECT_EQ(game.Itme_Drop_Total(), 6);
    EXPECT_FLOAT_EQ(game.Time_Attack_Distance(), 1000.0f);  // not tuned: the field's value
}

TEST_F(core_Startup, TrafficAbilities) {
    Game_MGR& game = Start();
    // Stops the test before the indexed reads below if the list is short; they go up to entry 7.
    ASSERT_EQ(game.m_NPC_Ability_List.size(), 8u);
    EXPECT_FLOAT_EQ(game.Get_NPC_Ability_List(0).m_fSpeed_Max, 10.0f);
    EXPECT_FLOAT_EQ(game.Get_NPC_Ability_List(0).m_fAccel_Max, 66.0f);
    EXPECT_FLOAT_EQ(game.Get_NPC_Ability_List(6).m_fHandling, 20.0f);
    EXPECT_FLOAT_EQ(game.Get_NPC_Ability_List(7).m_fHandling, 5.0f);
}

// --- saves that cannot be read ---------------------------------------------------------------------

struct Broken_Save {
    // Becomes the test's name suffix, so it must be unique in the list and hold only characters
    // that GoogleTest accepts in names.
    const char* name;
    std::string text;
};

// GoogleTest calls this to describe a parameter. It prints the name only, since the text may hold
// unprintable bytes.
void PrintTo(const Broken_Save& c, std::ostream* os) { *os << c.name; }

class Broken_Game_Data : public Core_Test, public ::testing::WithParamInterface<Broken_Save> {};

// No backup exists here, so the manager has nothing to restore and must start a new player. The
// damaged file is kept under another name instead of being overwritten.
TEST_P(Broken_Game_Data, StartsANewPlayerAndKeepsTheFileAside) {
    Write_File("GD.json", GetParam().text);
    Game_MGR& game = Start();
    EXPECT_TRUE(Logged(m_Log, "GD.json cannot be read"));
    // The name goes on after the dash with a part the test does not know, so the file is found by
    // its prefix.
    const std::vector<std::string> aside = Files_Starting("GD.json.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Read_File(aside[0]), GetParam().text);
    EXPECT_TRUE(game.IsMyCar(0));
    EXPECT_EQ(game.Gold(), Shipped_Tuning().Edit.m_Base_Gold);
    EXPECT_EQ(Save_Json("GD.json")["m_CSI_0"]["m_My"], 1);  // a good new file in its place
}

TEST_P(Broken_Game_Data, FallsBackToTheLastGoodSave) {
    Game_MGR& game = Start();
    game.Gold(4242);
    game.Save();
    game.Gold(5353);
    game.Save();  // the backup holds the last good save
    // Only the main file is damaged. The expected 5353 is the second save: a backup lagging one
    // save behind would give 4242.
    Write_File("GD.json", GetParam().text);
    EXPECT_EQ(Start().Gold(), 5353);
    EXPECT_TRUE(Logged(m_Log, "restored from its last good copy"));
}

// A valid encoded save with default values, made once so that the truncated case can be cut from
// it.
const std::string Good_Save = [] {
    Game_Data data;
    return Encode_Save_Text(engine::Json(data));
}();

// The cases fail at different stages. NotJson, for instance, is well-formed base64, but its
// content stops after a member name, so only the JSON parser can reject it.
INSTANTIATE_TEST_SUITE_P(core, Broken_Game_Data,
                         ::testing::Values(Broken_Save{"Empty", ""}, Broken_Save{"Garbage", "\x01\x02garbage\xff"},
                                           Broken_Save{"Truncated", Good_Save.substr(0, Good_Save.size() - 7)},
                                           Broken_Save{"NotJson", crypto::base64_encode("{\"m_Gold\":")}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(core_Startup, AnOlderSaveKeepsDefaultsForWhatItLacks) {
    const int mask = Game_MGR::COUNTER_MASK;
    // Holds only a few members, and masks the gold as the game would: stored as 300 ^ mask, it
    // reads back as 300.
    Write_Save_Json("GD.json", {{"m_Select_Car", 1},
                                {"m_Gold", 300 ^ mask},
                                {"m_bMusic", false},
                                {"m_CSI_0", {{"m_My", 1}}},
                                {"m_CSI_1", {{"m_My", 1}, {"m_Ability_0", 14}}}});
    Game_MGR& game = Start();
    EXPECT_EQ(game.Select_Car(), 1);
    EXPECT_EQ(game.Gold(), 300);
    EXPECT_EQ(game.Jewel(), 0);  // absent masked counters read as 0, not as the mask
    EXPECT_EQ(game.Star_Count(), 0);
    EXPECT_FALSE(game.Game_UI_Music());
    EXPECT_TRUE(game.Game_UI_Sound());
    EXPECT_EQ(game.Game_UI_Sensitivity(), 3);
    EXPECT_EQ(game.Get_Ability_Lv(1, 0), 14);
    // Car 8 has no entry in this file at all, yet it still gets the default skin 0 while staying
    // unowned.
    EXPECT_EQ(game.Get_Skin(8, 0), 1);
    EXPECT_FALSE(game.IsMyCar(8));
    EXPECT_EQ(Files_Starting("GD.json"), std::vector<std::string>{"GD.json"});  // read, not rewritten
}

TEST_F(core_Startup, ANewerSaveWithUnknownMembersLoads) {
    Game_Data data;
    data.m_Score_Total = 31337;
    engine::Json json = data;
    // Unknown members are added both at the top level and inside a car's entry, because the two
    // are read as separate objects. Neither may make the file count as unreadable.
    json["m_Season_Pass"] = {{"level", 4}};
    json["m_CSI_3"]["m_Trail"] = "gold";
    Write_Save_Json("GD.json", json);
    EXPECT_EQ(Start().Score_Total(), 31337);
    EXPECT_TRUE(Files_Starting("GD.json.unreadable").empty());
}

// --- mixer switches from the save --------------------------------------------------------------------

struct Switches {
    bool music;
    bool sound;
    // The mixer levels expected for the switches above: 0 when on, -80 when off.
    float vol_bgm;
    float vol_sfx;
};

// Used by GoogleTest in failure messages, where a plain struct would be shown as raw bytes.
void PrintTo(const Switches& c, std::ostream* os) { *os << "music " << c.music << ", sound " << c.sound; }

class Saved_Switches : public Core_Test, public ::testing::WithParamInterface<Switches> {};

TEST_P(Saved_Switches, SetTheMixerAtStartUp) {
    Game_Data data;
    data.m_bMusic = GetParam().music;
    data.m_bSound = GetParam().sound;
    // Written before Start, and no switch is touched afterwards, so the mixer levels can only come
    // from start-up applying the save.
    Write_Save_Json("GD.json", engine::Json(data));
    Start();
    const audio::Mixer& mixer = runtime().service<audio::AudioSystem>().mixer();
    EXPECT_EQ(mixer.get_float(MIXER_VOLUME_MUSIC), GetParam().vol_bgm);
    EXPECT_EQ(mixer.get_float(MIXER_VOLUME_EFFECTS), GetParam().vol_sfx);
}

// All four combinations, so a mix-up of the two switches or a level set for the wrong group is
// caught.
INSTANTIATE_TEST_SUITE_P(core, Saved_Switches,
                         ::testing::Values(Switches{false, true, -80.0f, 0.0f}, Switches{true, false, 0.0f, -80.0f},
                                           Switches{false, false, -80.0f, -80.0f}, Switches{true, true, 0.0f, 0.0f}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             return test_support::case_name("Music", c.music, "Sound", c.sound);
                         });

// --- device facts --------------------------------------------------------------------------------------

namespace {

// Stands for a device whose lookup throws, which start-up has to catch.
struct Failing_Country final : device::CountryLookup {
    std::string country_code() override { throw std::runtime_error("helper class not found"); }
};

// A check with a fixed answer and no thread: start() only stores the continuation, and the answer
// goes out when deliver_result() is called.
struct Reporting_Check final : device::AppServicesCheck {
    explicit Reporting_Check(device::AppServicesStatus s) : status(s) {}
    void start(Done d) override { done = std::move(d); }
    void deliver_result() override {
        // The exchange empties done before the call, so a second delivery does nothing and the
        // continuation may start a new check without having it wiped afterwards.
        if (done) std::exchange(done, nullptr)(status);
    }
    device::AppServicesStatus status;
    Done done;
};

}  // namespace

TEST_F(core_Startup, CountryComesFromTheDevice) {
    // The country must be set before Game_MGR is added, as COUNTRY is filled in at that moment.
    // That is why the managers are built by hand here.
    New_Runtime().application().country = "KR";
    engine::SceneObject& managers = runtime().create_object("Managers");
    managers.add<Edit_MGR>(Shipped_Tuning().Edit);
    managers.add<Game_MGR>();
    EXPECT_EQ(Game_MGR::COUNTRY, "KR");
    EXPECT_TRUE(Logged(m_Log, "COUNTRY : KR"));
}

TEST_F(core_Startup, AFailingCountryLookupLeavesItEmptyAndStartUpGoesOn) {
    // COUNTRY is static and outlives a runtime. The marker makes sure that the empty string comes
    // from this start and not from an earlier test.
    Game_MGR::COUNTRY = "XX";
    New_Runtime().service<device::DeviceServices>().use_country(std::make_unique<Failing_Country>());
    engine::SceneObject& managers = runtime().create_object("Managers");
    managers.add<Edit_MGR>(Shipped_Tuning().Edit);
    managers.add<Game_MGR>();
    EXPECT_EQ(Game_MGR::COUNTRY, "");
    EXPECT_TRUE(Logged(m_Log, "helper class not found"));
    // The save is written in spite of the exception, so the rest of start-up did run.
    EXPECT_TRUE(Has_File("GD.json"));
}

TEST_F(core_Startup, AppServicesProblemsAreOnlyLogged) {
    for (auto status : {device::AppServicesStatus::Available, device::AppServicesStatus::UpdateRequired}) {
        // Both passes share one log, so it is emptied to keep a line from one pass out of the
        // next.
        m_Log.clear();
        New_Runtime().service<device::DeviceServices>().use_app_services(std::make_unique<Reporting_Check>(status));
        engine::SceneObject& managers = runtime().create_object("Managers");
        managers.add<Edit_MGR>(Shipped_Tuning().Edit);
        managers.add<Game_MGR>();
        // The result is handed over during a frame, so one tick is needed before the log is read.
        runtime().tick(1.0f / 60.0f);
        // Compares two booleans: the line must appear for UpdateRequired and must be absent for
        // Available.
        EXPECT_EQ(Logged(m_Log, "app services are not usable: update required"),
                  status == device::AppServicesStatus::UpdateRequired);
    }
}

TEST_F(core_Startup, NoConfigurationServerIsLogged) {
    Start();
    EXPECT_TRUE(Logged(m_Log, "no configuration server is set up"));
}
