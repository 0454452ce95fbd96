// Skin prices, asset names, dressing a model, the skin bonus and the random skin picks.
#include <gtest/gtest.h>

#include <set>

#include "core_fixture.h"
#include "engine/render_data.h"
#include "tests/support/case_name.h"

using core_test::Core_Test;
using core_Skins = Core_Test;
using core_test::Shipped_Tuning;

// Tests the skin side of Game_MGR, from numbers to models. Prices, ownership flags, levels and
// random picks are checked on a started manager. Asset names are checked as strings, and the
// dressing tests then hang materials with those names on a small model and look at which slots
// changed. The low-quality choice depends on the static QUALITY_HIGH together with the player's
// Quality setting, so tests about quality set both before they ask for a name or dress a car.
TEST_F(core_Skins, SkinPricesFollowTheCarPrice) {
    Manager_Tuning tuning = Shipped_Tuning();
    tuning.Edit.m_Car_Price[3] = 12345;
    tuning.Edit.m_Skin_Price[3].m_Skin_Price = {0, 0, 0, 77, 0};
    Game_MGR& game = Start(tuning);
    EXPECT_EQ(game.Get_Skin_Price(3, 0), 0);
    // Skin 1 costs a fifth of the car price and skin 2 two fifths: 12345 / 5 = 2469, and twice
    // that is 4938. Their own table entries are 0 here, so the price can't come from there; skin 3
    // does take its entry, 77.
    EXPECT_EQ(game.Get_Skin_Price(3, 1), 2469);
    EXPECT_EQ(game.Get_Skin_Price(3, 2), 4938);
    EXPECT_EQ(game.Get_Skin_Price(3, 3), 77);  // jewels
    EXPECT_EQ(game.Get_Skin_Price(3, 4), 0);   // only from boxes
}

TEST_F(core_Skins, SkinFlagsOutsideTheTenAreNeverOwned) {
    Game_MGR& game = Start();
    // Setting a flag past the last one, 9, is ignored without an error and reads back as 0, as
    // does a negative index.
    game.Set_Skin(0, 10, 1);
    game.Set_Skin(0, 20, 1);
    game.Set_Skin(0, 9, 1);
    EXPECT_EQ(game.Get_Skin(0, 10), 0);
    EXPECT_EQ(game.Get_Skin(0, 20), 0);
    EXPECT_EQ(game.Get_Skin(0, -1), 0);
    EXPECT_EQ(game.Get_Skin(0, 9), 1);
    EXPECT_FLOAT_EQ(game.Skin_Item_Bonus(), 1.0f);  // skin 9 is outside the normal range
}

TEST_F(core_Skins, SkinBonusSumsOwnedSkinsOfOwnedCars) {
    Game_MGR& game = Start();
    EXPECT_FLOAT_EQ(game.Skin_Item_Bonus(), 1.0f);  // a new player: skin 0 of car 0 at level 1
    EXPECT_FLOAT_EQ(game.Get_Bonus_Item(), 1.0f);
    game.Set_Skin(0, 2, 1);
    game.Get_Car_Skin_Data(0).Set_Skin_Lv(2, 6);
    game.Get_Car_Skin_Data(0).Set_Skin_Lv(3, 9);  // not owned: does not count
    game.Get_Car_Skin_Data(5).Set_Skin_Lv(0, 9);  // car 5 not owned
    // Skin 0 at level 1 plus skin 2 at level 6 gives 7; the two levels of 9 are set but not owned
    // yet.
    EXPECT_FLOAT_EQ(game.Skin_Item_Bonus(), 7.0f);
    // Buying the car brings its skin 0, and the level set beforehand counts from then on: 7 + 9 =
    // 16.
    game.Buy_Car(5);
    EXPECT_FLOAT_EQ(game.Skin_Item_Bonus(), 16.0f);
}

struct Asset_Case {
    int car;
    int skin;
    int quality_high;
    // The player's own setting. A low-quality name needs this and quality_high both at 0.
    int quality;
    const char* paint;
    const char* thumbnail;
    // Empty for cars whose body takes no material from the skin.
    const char* body;
};

void PrintTo(const Asset_Case& c, std::ostream* os) {
    *os << "car " << c.car << " skin " << c.skin << " quality " << c.quality_high << c.quality;
}

class Skin_Assets : public Core_Test, public ::testing::WithParamInterface<Asset_Case> {};

TEST_P(Skin_Assets, Names) {
    Game_MGR& game = Start();
    // Static, so it outlives a single manager; each case sets it after Start instead of relying on
    // what an earlier test left.
    Game_MGR::QUALITY_HIGH = GetParam().quality_high;
    game.Quality(GetParam().quality);
    EXPECT_EQ(game.Car_Skin_Path(GetParam().car, GetParam().skin), GetParam().paint);
    EXPECT_EQ(game.Car_Thumbnail_Path(GetParam().car, GetParam().skin), GetParam().thumbnail);
    EXPECT_EQ(game.Car_Body_Skin_Path(GetParam().car, GetParam().skin), GetParam().body);
}

// The number in a name is not the car index: car 0 uses 03, car 3 uses 04, car 5 uses 10. Skins 7
// and -1 lie outside the five letters and take E. The _R ending goes on material names but not on
// thumbnails, and car 9 has a paint name that doesn't follow the pattern.
INSTANTIATE_TEST_SUITE_P(
    core, Skin_Assets,
    ::testing::Values(
        Asset_Case{0, 0, 1, 1, "Car/Materials/Car03Paint_A", "Sprite/Thumbnail/s_A_103", ""},
        Asset_Case{0, 1, 0, 0, "Car/Materials/Car03Paint_B_R", "Sprite/Thumbnail/s_B_103", ""},  // low quality race
        Asset_Case{0, 1, 0, 1, "Car/Materials/Car03Paint_B", "Sprite/Thumbnail/s_B_103", ""},    // player chose high
        Asset_Case{2, 7, 1, 1, "Car/Materials/Car02Paint_E", "Sprite/Thumbnail/s_E_102", ""},
        Asset_Case{3, 3, 1, 1, "Car/Materials/Car04Paint_D", "Sprite/Thumbnail/s_D_104",
                   "Car/Materials/Car04BodyAlbedo_D"},
        Asset_Case{5, -1, 0, 0, "Car/Materials/Car10Paint_E_R", "Sprite/Thumbnail/s_E_110",
                   "Car/Materials/Car10BodyAlbedo_E_R"},
        Asset_Case{6, 2, 1, 1, "Car/Materials/Car08Paint_C", "Sprite/Thumbnail/s_C_108", "Car/Materials/Car08Paint_C"},
        Asset_Case{8, 4, 1, 1, "Car/Materials/Car05Paint_E", "Sprite/Thumbnail/s_E_105", "Car/Materials/Car05Paint_E"},
        Asset_Case{9, 0, 0, 0, "Car/Materials/SportCar03Legend_U_R", "Sprite/Thumbnail/s_A_101", ""}),
    [](const auto& test) {
        const auto& c = test.param;
        // Car 0 with skin 1 is listed twice and differs only in quality, so both quality values
        // have to be in the name: GoogleTest wants unique ones.
        return test_support::case_name("Car", c.car, "Skin", c.skin, "QualityHigh", c.quality_high, "Quality",
                                       c.quality);
    });

namespace {

// Only the name is set, since the tests tell materials apart by name.
std::shared_ptr<engine::Material> Material_Named(const std::string& name) {
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    return material;
}

// A car model as the templates build it: child 0 -> child 0 -> body (0) and paint (1).
engine::SceneObject& Car_Model(engine::Runtime& runtime, int body_materials) {
    engine::SceneObject& root = runtime.create_object("Car");
    engine::SceneObject& frame = runtime.create_object("Frame", &root.transform());
    engine::SceneObject& parts = runtime.create_object("Parts", &frame.transform());
    auto& body = runtime.create_object("Body", &parts.transform()).add<engine::MeshRenderer>();
    // The slots are named Body0, Body1 and so on, so a test can see which were replaced. Car 8
    // needs five of them, as its extra material goes to slot 4.
    for (int i = 0; i < body_materials; ++i)
        body.materials.push_back(Material_Named("Car/Materials/Body" + std::to_string(i)));
    // Created after Body so that it becomes child 1 of Parts; swapping the two would swap body and
    // paint.
    runtime.create_object("Paint", &parts.transform()).add<engine::MeshRenderer>().materials = {Material_Named("Old")};
    return root;
}

// For models made by Car_Model only: the path and the renderer are not checked for null, while a
// missing slot makes at() throw.
std::string Material_Of(engine::SceneObject& car, const char* part, std::size_t slot) {
    return car.transform()
        .find(std::string("Frame/Parts/") + part)
        ->object()
        .get<engine::MeshRenderer>()
        ->materials.at(slot)
        ->name;
}

}  // namespace

class core_Skin_Dressing : public Core_Test {
protected:
    void SetUp() override {
        Core_Test::SetUp();
        game = &Start();
        // Low-quality twins are registered for Body0, Body1 and Car05Paint_A alone. The gaps are
        // needed: the tests below rely on other names not being found.
        for (const char* name :
             {"Car/Materials/Car03Paint_B", "Car/Materials/Car04Paint_C", "Car/Materials/Car04BodyAlbedo_C",
              "Car/Materials/Car05Paint_A", "Car/Materials/Car05Paint_A_R", "Car/Materials/Body0_R",
              "Car/Materials/Body1_R", "Car/Materials/Body0", "Car/Materials/Body1"})
            runtime().resources().add<engine::Material>(name, Material_Named(name));
    }
    Game_MGR* game = nullptr;
};

TEST_F(core_Skin_Dressing, PaintTakesTheSkin) {
    engine::SceneObject& car = Car_Model(runtime(), 2);
    game->Change_Car_Skin(car, 0, 1);
    EXPECT_EQ(Material_Of(car, "Paint", 0), "Car/Materials/Car03Paint_B");
    // The body must stay as it was even though Car03Paint_B is registered and could have been put
    // there.
    EXPECT_EQ(Material_Of(car, "Body", 0), "Car/Materials/Body0");  // car 0 has no extra body material
}

TEST_F(core_Skin_Dressing, SomeModelsAlsoTakeABodyMaterial) {
    engine::SceneObject& car3 = Car_Model(runtime(), 5);
    // Car 3 gets a separate body material in slot 0, whereas car 8 below gets its paint material a
    // second time, in body slot 4.
    game->Change_Car_Skin(car3, 3, 2);
    EXPECT_EQ(Material_Of(car3, "Paint", 0), "Car/Materials/Car04Paint_C");
    EXPECT_EQ(Material_Of(car3, "Body", 0), "Car/Materials/Car04BodyAlbedo_C");

    engine::SceneObject& car8 = Car_Model(runtime(), 5);
    game->Change_Car_Skin(car8, 8, 0);
    EXPECT_EQ(Material_Of(car8, "Body", 4), "Car/Materials/Car05Paint_A");
    EXPECT_EQ(Material_Of(car8, "Body", 0), "Car/Materials/Body0");
}

TEST_F(core_Skin_Dressing, AMissingMaterialKeepsTheOldOne) {
    engine::SceneObject& car = Car_Model(runtime(), 1);
    game->Change_Car_Skin(car, 7, 3);  // nothing registered for car 7
    EXPECT_EQ(Material_Of(car, "Paint", 0), "Old");
    engine::SceneObject& not_a_car = runtime().create_object("Box");
    // The box has no children, so the way down to body and paint ends at once. There is nothing to
    // compare; the test passes if the call returns.
    game->Change_Car_Skin(not_a_car, 0, 0);  // logged, nothing happens
}

TEST_F(core_Skin_Dressing, QualityChangeSwapsTheBodyMaterials) {
    engine::SceneObject& car = Car_Model(runtime(), 5);
    Game_MGR::QUALITY_HIGH = 0;  // a race; the player chose low quality
    game->Quality(0);
    // Dressing also goes through the other body slots and looks for a twin by name: Body0 becomes
    // Body0_R, while Body2 has none and stays.
    game->Change_Car_Skin(car, 8, 0);
    EXPECT_EQ(Material_Of(car, "Body", 0), "Car/Materials/Body0_R");
    EXPECT_EQ(Material_Of(car, "Body", 1), "Car/Materials/Body1_R");
    EXPECT_EQ(Material_Of(car, "Body", 2), "Car/Materials/Body2");  // no low-quality twin: kept
    EXPECT_EQ(Material_Of(car, "Body", 4), "Car/Materials/Car05Paint_A_R");
    // Holds the quality used by the last dressing, and so follows QUALITY_HIGH only once a car has
    // been dressed.
    EXPECT_EQ(Game_MGR::QUALITY_HIGH_OLD, 0);

    Game_MGR::QUALITY_HIGH = 1;  // back in the lobby
    // Now the way back: the _R names must find their high-quality materials again, on the same
    // car.
    game->Change_Car_Skin(car, 8, 0);
    EXPECT_EQ(Material_Of(car, "Body", 0), "Car/Materials/Body0");
    EXPECT_EQ(Material_Of(car, "Body", 4), "Car/Materials/Car05Paint_A");
    EXPECT_EQ(Game_MGR::QUALITY_HIGH_OLD, 1);
}

TEST_F(core_Skin_Dressing, EveryCarMadeTakesTheCurrentQuality) {
    Game_MGR::QUALITY_HIGH = 0;  // a low-quality race ...
    game->Quality(0);
    game->Change_Car_Skin(Car_Model(runtime(), 5), 8, 0);
    // ... and a second one right after: its car is new, made with the high-quality body.
    engine::SceneObject& second = Car_Model(runtime(), 5);
    // The quality hasn't changed since the first car was dressed, so a swap done only when
    // QUALITY_HIGH differs from QUALITY_HIGH_OLD would leave this body in high quality.
    game->Change_Car_Skin(second, 8, 0);
    EXPECT_EQ(Material_Of(second, "Body", 0), "Car/Materials/Body0_R");
    EXPECT_EQ(Material_Of(second, "Body", 1), "Car/Materials/Body1_R");
}

// --- random picks for star-card rewards ---------------------------------------------------------------

TEST_F(core_Skins, NoNewSkinWhenEveryOwnedCarHasAllFive) {
    Game_MGR& game = Start();
    game.Buy_Car(4);
    for (int car : {0, 4})
        for (int skin = 0; skin < 5; ++skin) game.Set_Skin(car, skin, 1);
    // Starting at 0, a valid car and skin, shows that the call itself writes -1 to both when there
    // is nothing to pick.
    int car = 0, skin = 0;
    game.Random_New_Skin(car, skin);
    EXPECT_EQ(car, -1);
    EXPECT_EQ(skin, -1);
}

TEST_F(core_Skins, NoLevelUpWhenEveryOwnedSkinIsAtTheTop) {
    Game_MGR& game = Start();
    game.Set_Skin(0, 3, 1);
    // The owned skins are 0, which a new player has, and 3, set above. With both at level 9 no
    // candidate is left.
    game.Get_Car_Skin_Data(0).Set_Skin_Lv(0, 9);
    game.Get_Car_Skin_Data(0).Set_Skin_Lv(3, 9);
    int car = 0, skin = 0;
    game.Random_Old_Skin(car, skin);
    EXPECT_EQ(car, -1);
    EXPECT_EQ(skin, -1);
}

TEST_F(core_Skins, RandomPicksStayAmongTheCandidates) {
    Game_MGR& game = Start();
    game.Buy_Car(2);
    game.Buy_Car(6);
    for (int skin = 0; skin < 5; ++skin) game.Set_Skin(2, skin, 1);  // car 2 has nothing new
    game.Set_Skin(6, 1, 1);
    std::set<std::pair<int, int>> new_picks, old_picks;
    // The sets are compared for equality, so every candidate has to turn up at least once; 300
    // draws make a missing one very unlikely with seven and eight candidates.
    for (int i = 0; i < 300; ++i) {
        // Reset on each turn, so a call that wrote nothing would add the pair -1, -1 and fail the
        // comparison.
        int car = -1, skin = -1;
        game.Random_New_Skin(car, skin);
        new_picks.emplace(car, skin);
        game.Random_Old_Skin(car, skin);
        old_picks.emplace(car, skin);
    }
    std::set<std::pair<int, int>> expected_new;
    // Car 0 owns only skin 0, which leaves 1 to 4. Car 6 came with skin 0 and was given 1, which
    // leaves 2 to 4: seven pairs in all.
    for (int skin = 1; skin < 5; ++skin) expected_new.emplace(0, skin);
    for (int skin : {2, 3, 4}) expected_new.emplace(6, skin);
    EXPECT_EQ(new_picks, expected_new);
    // The owned skins, still below the top level: one of car 0, five of car 2 and two of car 6.
    std::set<std::pair<int, int>> expected_old{{0, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {6, 0}, {6, 1}};
    EXPECT_EQ(old_picks, expected_old);
}

TEST_F(core_Skins, SkinLevelsAreSavedInTheirOwnFile) {
    Game_MGR& game = Start();
    EXPECT_FALSE(Has_File("SS.json"));
    // Changes the level in memory; it reaches SS.json only with Skin_Save, and the file doesn't
    // exist before that.
    game.Get_Car_Skin_Data(4).Set_Skin_Lv(2, 7);
    game.Skin_Save();
    EXPECT_EQ(Save_Json("SS.json")["m_SSI_4"]["m_Skin_Lv_2"], 7);
    EXPECT_EQ(Start().Get_Car_Skin_Data(4).Get_Skin_Lv(2), 7);
}
