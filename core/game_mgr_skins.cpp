// Game_MGR: skin ownership, prices, asset names, dressing a car model, skin bonus, random picks.
#include <string_view>
#include <vector>

#include "core/car_models.h"
#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/render_data.h"
#include "engine/runtime.h"

namespace {

constexpr std::string_view Material_Folder = "Car/Materials/";
constexpr std::string_view Low_Quality_Suffix = "_R";
constexpr std::string_view Instance_Suffix = " (Instance)";

bool Is_Car(int Car_Index) { return Car_Index >= 0 && Car_Index < Game_MGR::CAR_TOTAL; }

// Indexes Car_Models without a check, so the path builders test Is_Car first.
std::string_view Model_Of(int Car_Index) { return Car_Models[static_cast<std::size_t>(Car_Index)].Model; }

// Skins 0..3 are A..D; every other index wears the E variant.
char Skin_Letter(int Skin_Index) {
    return Skin_Index >= 0 && Skin_Index <= 3 ? static_cast<char>('A' + Skin_Index) : 'E';
}

// Tells whether something was cut, which lets Base_Material_Name try the second suffix only when
// the first was absent.
bool Remove_Suffix(std::string& name, std::string_view suffix) {
    if (!name.ends_with(suffix)) return false;
    name.resize(name.size() - suffix.size());
    return true;
}

// The material's name without its folder and without a quality or instance suffix.
std::string Base_Material_Name(const engine::Material& material) {
    std::string name = material.name;
    // "Car/Materials/Car05Paint_A_R" comes out as "Car05Paint_A". Left in place, the folder and
    // the suffix would appear twice once Swap_Body_Quality adds its own.
    if (name.starts_with(Material_Folder)) name.erase(0, Material_Folder.size());
    if (!Remove_Suffix(name, Instance_Suffix)) Remove_Suffix(name, Low_Quality_Suffix);
    return name;
}

// Model parts: child 0 -> child 0 holds the body (child 0) and the paint (child 1).
engine::MeshRenderer* Model_Part(engine::SceneObject& GO, int part) {
    // Each step down may find no child; the null is carried on to the result, and Change_Car_Skin
    // tests for it.
    engine::Transform* holder = GO.transform().child(0);
    holder = holder ? holder->child(0) : nullptr;
    engine::Transform* child = holder ? holder->child(part) : nullptr;
    return child ? child->object().get<engine::MeshRenderer>() : nullptr;
}

}  // namespace

// --- ownership and prices ---------------------------------------------------------------------------

int Game_MGR::Get_Skin(int Car_Index, int Skin_Index) const {
    // The bound is the size of the ownership table. An index outside it reads as 0, which the
    // callers take as not owned.
    if (Skin_Index < 0 || Skin_Index >= static_cast<int>(Car_Save_Info::Skin_Fields.size())) return 0;
    return Get_CSI(Car_Index).*Car_Save_Info::Skin_Fields[static_cast<std::size_t>(Skin_Index)];
}

// An unknown skin is ignored, but an unknown car writes to car 0 through Get_CSI.
void Game_MGR::Set_Skin(int Car_Index, int Skin_Index, int Value) {
    if (Skin_Index < 0 || Skin_Index >= static_cast<int>(Car_Save_Info::Skin_Fields.size())) return;
    Get_CSI(Car_Index).*Car_Save_Info::Skin_Fields[static_cast<std::size_t>(Skin_Index)] = Value;
}

// The limit here is the length of the car's own price list, not the ownership table that Get_Skin
// uses.
int Game_MGR::Get_Skin_Price(int Select_Car, int Select_Skin) const {
    const Car_Info info = Get_Car_Info(Select_Car);
    if (Select_Skin < 0 || Select_Skin >= static_cast<int>(info.m_Price_Skin.size())) return PRICE_UNAVAILABLE;
    return info.m_Price_Skin[static_cast<std::size_t>(Select_Skin)];
}

// --- asset names --------------------------------------------------------------------------------------

std::string Game_MGR::Quality_Suffix() const {
    // Either setting is enough for the full-quality names; "_R" is added only when QUALITY_HIGH
    // and Quality() are both 0.
    return QUALITY_HIGH != 0 || Quality() != 0 ? "" : std::string(Low_Quality_Suffix);
}

// For a model "03" with skin 1 in low quality this gives "Car/Materials/Car03Paint_B_R". A car
// outside the table gets the fixed legend material, whatever the skin.
std::string Game_MGR::Car_Skin_Path(int Select_Car, int Select_Skin) const {
    if (!Is_Car(Select_Car)) return std::string(Material_Folder) + "SportCar03Legend_U" + Quality_Suffix();
    return std::string(Material_Folder) + "Car" + std::string(Model_Of(Select_Car)) + "Paint_" +
           Skin_Letter(Select_Skin) + Quality_Suffix();
}

// The "1" belongs to the file name, not to the model: model "03" with skin 1 gives
// "Sprite/Thumbnail/s_B_103". Thumbnails carry no quality suffix.
std::string Game_MGR::Car_Thumbnail_Path(int Select_Car, int Select_Skin) const {
    if (!Is_Car(Select_Car)) return "Sprite/Thumbnail/s_A_101";
    return std::string("Sprite/Thumbnail/s_") + Skin_Letter(Select_Skin) + "_1" + std::string(Model_Of(Select_Car));
}

std::string Game_MGR::Car_Body_Skin_Path(int Select_Car, int Select_Skin) const {
    std::string_view material;
    // The car index is not the number in the material name: car 3 wears Car04 and car 5 wears
    // Car10. A car added here also needs its slot chosen in Change_Car_Skin.
    switch (Select_Car) {
        case 3:
            material = "Car04BodyAlbedo_";
            break;
        case 5:
            material = "Car10BodyAlbedo_";
            break;
        case 6:
            material = "Car08Paint_";
            break;
        case 8:
            material = "Car05Paint_";
            break;
        default:
            return "";  // the paint alone dresses the other models
    }
    return std::string(Material_Folder) + std::string(material) + Skin_Letter(Select_Skin) + Quality_Suffix();
}

std::shared_ptr<engine::Material> Game_MGR::Get_Car_Skin(int Select_Car, int Select_Skin) const {
    return runtime().resources().load<engine::Material>(Car_Skin_Path(Select_Car, Select_Skin));
}

std::shared_ptr<engine::Sprite> Game_MGR::Get_Car_Thumbnail(int Select_Car, int Select_Skin) const {
    return runtime().resources().load<engine::Sprite>(Car_Thumbnail_Path(Select_Car, Select_Skin));
}

// --- dressing a model ---------------------------------------------------------------------------------

void Game_MGR::Swap_Body_Quality(engine::MeshRenderer& Body) {
    const std::string suffix = Quality_Suffix();
    for (std::size_t i = 0; i < Body.materials.size(); ++i) {
        // Empty slots are skipped, as the name is read through the pointer.
        if (!Body.materials[i]) continue;
        // The new name is derived from the material now in the slot, so the swap works in both
        // directions. In low quality, "Car10BodyAlbedo_A (Instance)" leads to
        // "Car/Materials/Car10BodyAlbedo_A_R".
        const std::string path = std::string(Material_Folder) + Base_Material_Name(*Body.materials[i]) + suffix;
        engine::log::info("===>> [SKIN] body material {} : {}", i, path);
        if (auto material = runtime().resources().load<engine::Material>(path))
            Body.materials[i] = material;
        else
            engine::log::warn("===>> [SKIN] no material {}; the old one stays", path);
    }
}

// Dresses in three steps: the body materials for the quality, the paint in slot 0, then for four
// cars one more body material that depends on the skin. A material that fails to load leaves its
// slot as it was, and the other steps still run.
void Game_MGR::Change_Car_Skin(engine::SceneObject& GO, int Select_Car, int Select_Skin) {
    engine::MeshRenderer* body = Model_Part(GO, 0);
    engine::MeshRenderer* paint = Model_Part(GO, 1);
    // Both renderers are looked up before anything is changed, so an object of another shape is
    // left untouched.
    if (!body || !paint) {
        engine::log::error("===>> [SKIN] {} is not a car model (no body and paint renderers)", GO.name());
        return;
    }
    // Every model is dressed for the quality in force: a car made fresh from its template has
    // the high-quality body whatever the last swap was, so the swap cannot wait for a change of
    // the flag (a swap to the quality already in place loads the same materials again).
    Swap_Body_Quality(*body);
    QUALITY_HIGH_OLD = QUALITY_HIGH;
    // Slot 0 must exist before it is assigned below; a paint renderer without materials gets one
    // empty slot.
    if (paint->materials.empty()) paint->materials.resize(1);
    if (auto skin = Get_Car_Skin(Select_Car, Select_Skin))
        paint->materials[0] = skin;
    else
        engine::log::warn("===>> [SKIN] no material {}", Car_Skin_Path(Select_Car, Select_Skin));

    // Follows the quality swap and replaces what that put in the slot. Most models have no such
    // material and are finished here.
    const std::string extra = Car_Body_Skin_Path(Select_Car, Select_Skin);
    if (extra.empty()) return;
    // Cars 3 and 5 take it in slot 0, cars 6 and 8 in slot 4, so the bodies of the last two need
    // at least five materials.
    const std::size_t slot = Select_Car == 3 || Select_Car == 5 ? 0 : 4;
    auto material = runtime().resources().load<engine::Material>(extra);
    // The body's list is not lengthened the way the paint's is: with too few slots the material is
    // dropped and the warning names the slot.
    if (!material || slot >= body->materials.size()) {
        engine::log::warn("===>> [SKIN] body material {} not put in slot {}", extra, slot);
        return;
    }
    body->materials[slot] = material;
}

// --- skin bonus and random picks ------------------------------------------------------------------------

float Game_MGR::Skin_Item_Bonus() const {
    // Adds the levels of the owned skins on owned cars: levels 2 and 3 give 5.0. Skins outside the
    // normal and legend ranges do not count, and neither do those of a car not owned.
    int sum = 0;
    for (int car = 0; car < CAR_TOTAL; ++car) {
        if (!IsMyCar(car)) continue;
        for (int skin = SKIN_NORMAL_INDEX; skin < SKIN_NORMAL_INDEX + SKIN_NORMAL_TOTAL; ++skin)
            if (Get_Skin(car, skin) == 1) sum += Get_Car_Skin_Data(car).Get_Skin_Lv(skin);
        for (int skin = SKIN_LEGEND_INDEX; skin < SKIN_LEGEND_INDEX + SKIN_LEGEND_TOTAL; ++skin)
            if (Get_Skin(car, skin) == 1) sum += Get_Car_Skin_Data(car).Get_Skin_Lv(skin);
    }
    return static_cast<float>(sum);
}

// The test behind Random_Old_Skin: the skin must be owned and still below the top level.
bool Game_MGR::Skin_Can_Level_Up(int Car_Index, int Skin_Index) const {
    return Get_Skin(Car_Index, Skin_Index) == 1 && Get_Car_Skin_Data(Car_Index).Get_Skin_Lv(Skin_Index) < SKIN_LV_MAX;
}

// Anything but 1 counts as new, and so does an index outside the ownership table, since Get_Skin
// gives 0 for it.
bool Game_MGR::Skin_Is_New(int Car_Index, int Skin_Index) const { return Get_Skin(Car_Index, Skin_Index) != 1; }

// Draws a car first and a skin second, so cars weigh the same however many skins fit. With an even
// draw, if one car has 1 fitting skin and another has 3, the single skin comes up half the time
// and each of the others one time in six. Only owned cars and normal skins take part.
void Game_MGR::Random_Skin(int& Car, int& Skin, bool (Game_MGR::*Fits)(int, int) const, const char* No_Candidate) {
    // Both stay -1 when nothing fits, so callers have to test for that before using them as
    // indexes.
    Car = -1;
    Skin = -1;
    // Used twice, to filter the cars and to list the chosen car's skins, so both steps apply the
    // same test.
    auto skins_of = [&](int car) {
        std::vector<int> skins;
        for (int skin = SKIN_NORMAL_INDEX; skin < SKIN_NORMAL_INDEX + SKIN_NORMAL_TOTAL; ++skin)
            if ((this->*Fits)(car, skin)) skins.push_back(skin);
        return skins;
    };
    // Cars without a fitting skin are left out here; this keeps the second draw from facing an
    // empty list.
    std::vector<int> cars;
    for (int car = 0; car < CAR_TOTAL; ++car)
        if (IsMyCar(car) && !skins_of(car).empty()) cars.push_back(car);
    engine::log::info("===>> [SKIN] 선택한 조건 만족하는 차의 수 : Car_Select_Count : {}", cars.size());
    if (cars.empty()) {
        engine::log::info("===>> [SKIN] {}", No_Candidate);
        return;
    }
    engine::Random& random = runtime().random();
    // The count is passed as the upper end, so the indexing depends on range() leaving that end
    // out.
    Car = cars[static_cast<std::size_t>(random.range(0, static_cast<int>(cars.size())))];
    const std::vector<int> skins = skins_of(Car);
    engine::log::info("===>> [SKIN] 선택한 조건 만족하는 스킨의 수 : Skin_Select_Count : {}", skins.size());
    Skin = skins[static_cast<std::size_t>(random.range(0, static_cast<int>(skins.size())))];
    engine::log::info("===>> [SKIN] 선택한 차의 스킨 : Car : {}, Skin : {}", Car, Skin);
}

// Picks only: raising the level and saving are left to the caller. The pair stays -1 when no owned
// car has a skin that can rise.
void Game_MGR::Random_Old_Skin(int& Car, int& Skin) {
    Random_Skin(Car, Skin, &Game_MGR::Skin_Can_Level_Up, "보유한 차가 없거나 스킨 Lv Max ");
}

// The counterpart for skins not yet owned. It does not grant the skin, so a repeated call may
// return the same pair.
void Game_MGR::Random_New_Skin(int& Car, int& Skin) {
    Random_Skin(Car, Skin, &Game_MGR::Skin_Is_New, "보유한 차가 없거나 신규 스킨이 없다 ");
}
