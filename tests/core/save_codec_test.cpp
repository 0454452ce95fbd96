// The save codec: its text form, round trips, and what it does with files it cannot read.
#include <gtest/gtest.h>

#include "core/game_data.h"
#include "core/save_codec.h"
#include "core_fixture.h"
#include "crypto/base64.h"

using core_test::Core_Test;

namespace {

class core_Save_Codec : public Core_Test {
protected:
    // Starts a runtime without the managers, so the codec is exercised without a Game_MGR at work
    // in the same folder. The base SetUp comes first because New_Runtime works on the data folder
    // of the test.
    void SetUp() override {
        Core_Test::SetUp();
        New_Runtime();
    }
    // Each call builds a new codec on the same folder, so a read after a write depends on the
    // files and not on anything one codec object remembers.
    Save_Codec Codec() { return Save_Codec(runtime().data_folder()); }
};

// Covers the different kinds of value a save can hold: a negative number, a false flag, an
// enumeration and members of nested records. A lost member shows in a round trip only if its value
// differs from the default.
Game_Data Sample_Game_Data() {
    Game_Data data;
    data.m_Select_Car = 4;
    data.m_Jewel = 77;
    data.m_Gold = -123456;
    data.m_bMusic = false;
    data.m_Game_UI_Camera = CAMERA_MODE::FRONT;
    data.m_Item_2_Count = 9;
    data.m_CSI_4.m_My = 1;
    data.m_CSI_4.m_Skin_3 = 1;
    data.m_CSI_4.m_Ability_4 = 31;
    data.m_CSI_8.m_Select_Skin = 2;
    data.m_Play_Count = 1000;
    return data;
}

}  // namespace

TEST_F(core_Save_Codec, TextIsBase64OfCompactJsonInDeclarationOrder) {
    ASSERT_TRUE(Codec().Write("Policy.json", Policy_Data{1, 0}));
    // Compares the exact text, so a space in the JSON or a change in member order fails here.
    EXPECT_EQ(Read_File("Policy.json"), crypto::base64_encode(R"({"m_Term":1,"m_GDPR":0})"));

    ASSERT_TRUE(Codec().Write("GD.json", Game_Data{}));
    const engine::Json saved = Save_Json("GD.json");
    std::vector<std::string> keys;
    // This works only because engine::Json keeps members in the order they were added. A JSON type
    // that sorts its keys would put m_CSI_0 ahead of m_Select_Car. A new member of Game_Data needs
    // its place in the list below.
    for (const auto& [key, value] : saved.items()) keys.push_back(key);
    const std::vector<std::string> expected{"m_Select_Car",     "m_Jewel",
                                            "m_Gold",           "m_bMusic",
                                            "m_bSound",         "m_Select_Pic",
                                            "m_bNoAD",          "m_Star_Count",
                                            "m_Quality",        "m_Score_Total",
                                            "m_Game_UI_Camera", "m_Game_UI_Auto",
                                            "m_Game_UI_Tilt",   "m_Game_UI_Sensitivity",
                                            "m_Item_0_Count",   "m_Item_1_Count",
                                            "m_Item_2_Count",   "m_Item_3_Count",
                                            "m_CSI_0",          "m_CSI_1",
                                            "m_CSI_2",          "m_CSI_3",
                                            "m_CSI_4",          "m_CSI_5",
                                            "m_CSI_6",          "m_CSI_7",
                                            "m_CSI_8",          "m_Rank_Country",
                                            "m_Rank_World",     "m_Play_Count"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(Save_Json("GD.json")["m_Game_UI_Camera"], 0);  // enumerations as integers
}

TEST_F(core_Save_Codec, GameDataRoundTrip) {
    const Game_Data written = Sample_Game_Data();
    ASSERT_TRUE(Codec().Write("GD.json", written));
    Game_Data read;
    ASSERT_EQ(Codec().Read("GD.json", read), Save_Read_Result::Read);
    // Comparing the JSON forms covers the saved members, nested ones included, and needs no
    // equality operator on Game_Data.
    EXPECT_EQ(engine::Json(read), engine::Json(written));
}

TEST_F(core_Save_Codec, LineBreaksAroundTheTextAreIgnored) {
    const std::string text = crypto::base64_encode(R"({"m_Term":1,"m_GDPR":1})");
    // Puts a Windows line break after the eighth character and a plain one at the end, so both
    // styles and both positions are covered.
    Write_File("Policy.json", text.substr(0, 8) + "\r\n" + text.substr(8) + "\n");
    Policy_Data policy;
    EXPECT_EQ(Codec().Read("Policy.json", policy), Save_Read_Result::Read);
    EXPECT_EQ(policy.m_GDPR, 1);
}

TEST_F(core_Save_Codec, MissingFileLeavesTheRecord) {
    // Filled with ones beforehand, so a read that reset the record would be noticed.
    Policy_Data policy{1, 1};
    EXPECT_EQ(Codec().Read("Policy.json", policy), Save_Read_Result::Missing);
    EXPECT_EQ(policy.m_Term, 1);
    EXPECT_FALSE(Has_File("Policy.json"));
}

TEST_F(core_Save_Codec, OlderAndNewerFilesLoad) {
    // An older file lacks members: they keep the record's values. A newer one has extra members: ignored.
    Write_Save_Json("GD.json",
                    {{"m_Select_Car", 2}, {"m_Gold", 42}, {"m_CSI_2", {{"m_My", 1}}}, {"m_Future_Member", {1, 2, 3}}});
    // m_Jewel is set before the read and is absent from the file, so the 9 must survive. The rule
    // holds inside nested records too: the file gives m_CSI_2 only m_My, and m_Skin_0 keeps its
    // default of 1.
    Game_Data read;
    read.m_Jewel = 9;
    ASSERT_EQ(Codec().Read("GD.json", read), Save_Read_Result::Read);
    EXPECT_EQ(read.m_Gold, 42);
    EXPECT_EQ(read.m_Jewel, 9);
    EXPECT_EQ(read.m_CSI_2.m_My, 1);
    EXPECT_EQ(read.m_CSI_2.m_Skin_0, 1);
    EXPECT_EQ(read.m_Game_UI_Sensitivity, 3);
}

TEST_F(core_Save_Codec, EveryWriteIsWholeAndKeepsACopyOfItself) {
    Policy_Data policy{1, 0};
    ASSERT_TRUE(Codec().Write("Policy.json", policy));
    // Compares the full list of names, so a temporary file left behind by the write would fail the
    // test as well.
    EXPECT_EQ(Files_Starting("Policy.json"), (std::vector<std::string>{"Policy.json", "Policy.json.bak"}));
    EXPECT_EQ(Read_File("Policy.json.bak"), Read_File("Policy.json"));
    policy.m_GDPR = 1;
    ASSERT_TRUE(Codec().Write("Policy.json", policy));
    EXPECT_EQ(Files_Starting("Policy.json"), (std::vector<std::string>{"Policy.json", "Policy.json.bak"}));
    EXPECT_EQ(Read_File("Policy.json.bak"), Read_File("Policy.json")) << "the backup follows every good save";
}

struct Broken_File {
    const char* name;
    std::string text;
};

void PrintTo(const Broken_File& c, std::ostream* os) { *os << c.name; }

// Takes the codec fixture and adds the parameter, so each test below runs once for every broken
// text.
class Save_Codec_Broken : public core_Save_Codec, public ::testing::WithParamInterface<Broken_File> {};

// There is no backup here, so nothing can be restored. The record is compared member by member
// because a text may fail only after part of it was understood, and even then no value may reach
// the caller.
TEST_P(Save_Codec_Broken, IsKeptAsideAndLeavesTheRecord) {
    const std::string broken = GetParam().text;
    Write_File("Policy.json", broken);
    Policy_Data policy{1, 1};
    EXPECT_EQ(Codec().Read("Policy.json", policy), Save_Read_Result::Unreadable);
    EXPECT_EQ(policy.m_Term, 1);
    EXPECT_EQ(policy.m_GDPR, 1);
    EXPECT_FALSE(Has_File("Policy.json"));
    const std::vector<std::string> aside = Files_Starting("Policy.json.unreadable-");
    // Must hold before aside[0] is used, as an empty list has no first element.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Read_File(aside[0]), broken);
    EXPECT_TRUE(core_test::Logged(m_Log, "Policy.json cannot be read"));
}

TEST_P(Save_Codec_Broken, FallsBackToTheLastGoodCopy) {
    ASSERT_TRUE(Codec().Write("Policy.json", Policy_Data{1, 0}));
    // The two saves differ in m_GDPR, so the 1 found after the restore shows that the backup came
    // from the second save and not from the first.
    ASSERT_TRUE(Codec().Write("Policy.json", Policy_Data{1, 1}));  // the backup holds the last save
    Write_File("Policy.json", GetParam().text);
    Policy_Data policy;
    EXPECT_EQ(Codec().Read("Policy.json", policy), Save_Read_Result::Restored);
    EXPECT_EQ(policy.m_Term, 1);
    EXPECT_EQ(policy.m_GDPR, 1);
    EXPECT_EQ(Read_File("Policy.json"), Read_File("Policy.json.bak"));  // put back for the next start
    EXPECT_EQ(Files_Starting("Policy.json.unreadable-").size(), 1u);
}

// Saves without reading first, so Write itself has to notice that the file on disk is broken and
// move it aside before replacing it.
TEST_P(Save_Codec_Broken, IsNotOverwrittenBySaving) {
    Write_File("Policy.json", GetParam().text);
    ASSERT_TRUE(Codec().Write("Policy.json", Policy_Data{1, 1}));
    const std::vector<std::string> aside = Files_Starting("Policy.json.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Read_File(aside[0]), GetParam().text);
    // A broken file is no good copy: the backup is the good save that replaced it.
    EXPECT_EQ(Read_File("Policy.json.bak"), Read_File("Policy.json"));
}

// The JSON has 23 bytes and so encodes to 32 characters. Half of that, 16, decodes without error
// to {"m_Term":1, and the cut shows only when the JSON is parsed.
const std::string Valid = crypto::base64_encode(R"({"m_Term":1,"m_GDPR":1})");

// The texts fail at different stages: nothing to decode, not Base64, incomplete JSON, invalid
// UTF-8, an array instead of an object, and a string where a number belongs. Each name becomes
// part of a test name, so it must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(core, Save_Codec_Broken,
                         ::testing::Values(Broken_File{"Empty", ""}, Broken_File{"Garbage", "this is not a save!!\n"},
                                           Broken_File{"Truncated", Valid.substr(0, Valid.size() / 2)},
                                           Broken_File{"NotJson", crypto::base64_encode("{\"m_Term\":1,")},
                                           Broken_File{"NotUtf8", crypto::base64_encode("{\"m_Term\":\"\xff\xfe\"}")},
                                           Broken_File{"NotAnObject", crypto::base64_encode("[1,2]")},
                                           Broken_File{"WrongMemberType",
                                                       crypto::base64_encode(R"({"m_Term":"yes"})")}),
                         [](const auto& test) { return std::string(test.param.name); });

// With both copies broken there is nothing to fall back to, so the result is Unreadable rather
// than Restored. The backup is moved aside under its own prefix, which keeps it apart from the
// moved save.
TEST_F(core_Save_Codec, BrokenBackupIsKeptAsideToo) {
    Write_File("Policy.json", "garbage");
    Write_File("Policy.json.bak", "more garbage");
    Policy_Data policy;
    EXPECT_EQ(Codec().Read("Policy.json", policy), Save_Read_Result::Unreadable);
    EXPECT_FALSE(Has_File("Policy.json.bak"));
    EXPECT_EQ(Files_Starting("Policy.json.bak.unreadable-").size(), 1u);
}
