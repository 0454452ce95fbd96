// Script_Main: the garage. The car list with its locks and prices, the show car built from the
// car's template in its skin, turning it with a finger (and its coasting), the five ability
// bars, the skin list with its levels and the lock icon over what is not owned.
#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "anim/animation.h"
#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/render_data.h"
#include "engine/runtime.h"
#include "lobby/lobby_sound.h"
#include "lobby/lobby_ui.h"
#include "lobby/script_main.h"
#include "physics/box_collider.h"
#include "physics/rigidbody.h"
#include "race/hud_text.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/rect.h"
#include "ui/text.h"

using lobby_ui::Show;

namespace {

constexpr std::string_view TAG = "[LOBBY]";
// One offset per ability type, in the order of the bars. It lifts the bar's starting point: the
// larger the offset, the fuller the bar looks at a low level.
constexpr std::array<float, 5> ABILITY_BAR_OFFSET{100.0f, 20.0f, 0.0f, 40.0f, 60.0f};
constexpr int SHOW_CAR_LAYER = 8;
constexpr const char* TAG_PLAYER = "Player";

engine::SceneObject* Child_Of(engine::SceneObject* Parent, int Index) { return lobby_ui::Child(Parent, Index, TAG); }

// Moves a marker under a new parent, keeping its local placement.
void Move_Marker(engine::SceneObject* Marker, engine::SceneObject* Parent) {
    if (!Marker || !Parent) return;
    const engine::Vec3 local = Marker->transform().local_position();
    Marker->transform().set_parent(&Parent->transform(), false);
    Marker->transform().set_local_position(local);
}

// A rate as the garage writes it: up to seven significant digits, no trailing zeros.
std::string Rate_Text(float Rate) { return fmt::format("{:.7g}", Rate); }

}  // namespace

// --- car list ------------------------------------------------------------------------------------

void Script_Main::Btn_PP_Car_Select(int Index) {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    Car_Select(Index);
}

// Children 1 and 2 exclude each other: an owned car gets its own controls, any other car the buy
// controls.
void Script_Main::Menu_Owned(bool bOwned) {
    Show(Child_Of(m_TF_Carport_Menu, 0), true);
    Show(Child_Of(m_TF_Carport_Menu, 1), bOwned);
    Show(Child_Of(m_TF_Carport_Menu, 2), !bOwned);
}

// Shows a car whether or not it is owned, but only an owned one becomes the game's selected car
// and is saved. A locked car is a preview with its price and bonus, so leaving the garage on it
// does not change the saved choice.
void Script_Main::Car_Select(int Index) {
    Game_MGR& game = *Game_MGR::Instance;
    m_Select_Car = Index;
    if (m_TF_Car_List) Move_Marker(m_TF_Select_Car, Child_Of(m_TF_Car_List, Index));
    // Change_Car and Car_Display both read m_Select_Car, so it must be set by now. The lock icon
    // is placed at the show car's screen point, so CHK_Car_Lock has to come after the new car
    // exists.
    Change_Car();
    Car_Display();
    if (game.IsMyCar(Index)) {
        game.Select_Car(Index);
        Menu_Owned(true);
        game.Save();
        CHK_Car_Lock(false);
    } else {
        Menu_Owned(false);
        engine::SceneObject* buy = Child_Of(m_TF_Carport_Menu, 2);
        Set_Text(lobby_ui::Component_Of<ui::Text>(Child_Of(buy, 0), TAG), "{}", game.Car_Price(Index));
        CHK_Car_Lock(true);
        engine::SceneObject* bonus = lobby_ui::Find_Under(buy, "T_Bonus_Distance", TAG);
        Set_Text(lobby_ui::Component_Of<ui::Text>(Child_Of(bonus, 0), TAG), "+{}%",
                 Rate_Text(game.Get_Bonus_Rate_Buy_Car()));
    }
    if (m_Txt_Car_Name) m_Txt_Car_Name->text = game.Get_Name(m_Select_Car);
}

// Starts at car 1, so the button of car 0 is never touched. Depends on both ownership and gold,
// and so has to run again when either changes.
void Script_Main::Refresh_Car_Lock() {
    if (!m_TF_Car_List) return;
    const Game_MGR& game = *Game_MGR::Instance;
    for (int car = 1; car < m_TF_Car_List->transform().child_count(); ++car) {
        engine::SceneObject* lock = Child_Of(&m_TF_Car_List->transform().child(car)->object(), 0);
        if (!lock) continue;
        const bool locked = !game.IsMyCar(car);
        Show(lock, locked);
        if (!locked) continue;
        // Having exactly the price is enough: 500 gold against a price of 500 shows the affordable
        // look.
        const bool affordable = game.Gold() >= game.Car_Price(car);
        engine::SceneObject* poor = Child_Of(lock, 0);
        engine::SceneObject* rich = Child_Of(lock, 1);
        Show(poor, !affordable);
        Show(rich, affordable);
        // The animation is started only when it is not already playing, so refreshing the list
        // does not restart it from the beginning.
        if (auto* glow = rich ? rich->get<anim::Animation>() : nullptr) {
            if (!affordable)
                glow->stop();
            else if (!glow->is_playing())
                glow->play();
        }
    }
}

// Each button shows its car in the skin chosen for that car. Buttons without an image are passed
// over.
void Script_Main::Refreash_Car_list() {
    if (!m_TF_Car_List) return;
    Game_MGR& game = *Game_MGR::Instance;
    for (int car = 0; car < m_TF_Car_List->transform().child_count(); ++car)
        if (auto* picture = m_TF_Car_List->transform().child(car)->object().get<ui::Image>())
            picture->sprite = game.Get_Car_Thumbnail(car, game.Get_Select_Skin(car));
}

// --- show car --------------------------------------------------------------------------------------

void Script_Main::Place_Show_Car(engine::SceneObject* Car, engine::Quat Rotation) {
    m_Car_Show_GO = Car;
    if (!Car) return;
    Car->set_tag(TAG_PLAYER);
    Car->set_layer(SHOW_CAR_LAYER);
    if (m_Car_Show) Car->transform().set_parent(&m_Car_Show->transform(), false);
    // Position and rotation are written after the change of parent, so the new parent does not
    // shift the car away from this pose.
    Car->transform().set_position(engine::Vec3(0.0f));
    Car->transform().set_rotation(Rotation);
    // It stands on the turntable: no physics moves it.
    if (auto* body = Car->get<physics::Rigidbody>()) body->set_kinematic(true);
}

// Rebuilds the show car for m_Select_Car in the skin the game holds as chosen, not in
// m_Select_Skin. The new car takes over the old one's rotation and visibility, so switching cars
// neither snaps the view round nor reveals a hidden car. Without an old car it starts visible at
// m_Car_Rotation_Origin.
void Script_Main::Change_Car() {
    Game_MGR& game = *Game_MGR::Instance;
    engine::Quat rotation = engine::quat_from_euler(m_Car_Rotation_Origin);
    bool shown = true;
    if (m_Car_Show_GO) {
        rotation = m_Car_Show_GO->transform().rotation();
        shown = m_Car_Show_GO->active_self();
        runtime().destroy(*m_Car_Show_GO);
        // Cleared here because a missing model returns early below, and the other methods test
        // this pointer before using the car.
        m_Car_Show_GO = nullptr;
    }
    const int skin = game.Get_Select_Skin(m_Select_Car);
    m_GO_Car_Show = game.Get_Car_GO(m_Select_Car, skin);
    engine::SceneObject* car =
        m_GO_Car_Show ? runtime().instantiate(*m_GO_Car_Show, engine::Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f))
                      : nullptr;
    if (!car) {
        engine::log::warn("===>> [LOBBY] missing: the model of car {}", m_Select_Car);
        return;
    }
    game.Change_Car_Skin(*car, m_Select_Car, skin);
    Place_Show_Car(car, rotation);
    car->set_active(shown);
}

// Shows a car and skin given by the caller and leaves m_Select_Car alone, so a later Change_Car
// brings the selected car back. Unlike Change_Car it starts from the origin rotation and does not
// carry over whether the old car was hidden.
void Script_Main::Random_Box_Car(int Car, int Skin) {
    Game_MGR& game = *Game_MGR::Instance;
    if (m_Car_Show_GO) {
        runtime().destroy(*m_Car_Show_GO);
        m_Car_Show_GO = nullptr;
    }
    m_GO_Car_Show = game.Get_Car_GO(Car, Skin);
    engine::SceneObject* car =
        m_GO_Car_Show ? runtime().instantiate(*m_GO_Car_Show, engine::Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f))
                      : nullptr;
    if (!car) return;
    game.Change_Car_Skin(*car, Car, Skin);
    Place_Show_Car(car, engine::quat_from_euler(m_Car_Rotation_Origin));
}

// Applies m_Select_Skin to the car already standing there, without building a new one. Ownership
// is not asked, which is what lets a locked skin be previewed.
void Script_Main::Change_Skin() {
    if (m_Car_Show_GO) Game_MGR::Instance->Change_Car_Skin(*m_Car_Show_GO, m_Select_Car, m_Select_Skin);
}

std::optional<engine::Vec2> Script_Main::Car_Screen_Point() const {
    if (!m_Car_Show_GO || !m_Camera_Sub) return std::nullopt;
    const engine::Vec3 point = m_Camera_Sub->world_to_screen(m_Car_Show_GO->transform().position());
    // A depth of zero or less means the car is level with or behind the camera, where the
    // projected x and y do not give a usable screen point.
    if (point.z <= 0.0f) return std::nullopt;
    return engine::Vec2(point.x, point.y);
}

// Puts a canvas object at the show car's screen point, moved up and left; in the tuning view,
// where the upgrade rows stand to the car's left, moved up and right instead, so that it never
// covers an upgrade button.
void Script_Main::Place_At_Car(engine::SceneObject* Object) const {
    auto* rect = Object ? Object->get<ui::Rect>() : nullptr;
    const std::optional<engine::Vec2> at = Car_Screen_Point();
    if (!rect || !at) return;
    const auto* canvas = m_Canvas ? m_Canvas->get<ui::Canvas>() : nullptr;
    const float scale = canvas ? canvas->scale_factor() : 1.0f;
    const float across = Carport_State == CARPORT_STATE::TUNNING ? -LOCK_OFFSET_X : LOCK_OFFSET_X;
    // The offsets are in canvas units and the point is in pixels, hence the scale. At a scale of 2
    // the icon sits 170 pixels left and 220 up, or 170 right in the tuning view.
    rect->set_screen_position(*at + engine::Vec2(across, LOCK_OFFSET_Y) * scale);
}

// The icon shows only while the car list or the skin list is open; elsewhere it is hidden even for
// a locked car. Since it reads which panels are active, call it after switching panels.
void Script_Main::CHK_Car_Lock(bool bLocked) {
    const bool list_open = m_TF_Carport_Select && m_TF_Carport_Select->active_self();
    const bool skins_open = m_TF_Carport_Skin && m_TF_Carport_Skin->active_self();
    if (!list_open && !skins_open) {
        Show(m_TF_Car_Lock, false);
        return;
    }
    Show(m_TF_Car_Lock, bLocked);
    Place_At_Car(m_TF_Car_Lock);
}

// --- ability bars ------------------------------------------------------------------------------------

void Script_Main::Car_Display() {
    stop_routine(ROUTINE_CAR_ABILITY);
    if (object().active_in_hierarchy()) start_routine(ROUTINE_CAR_ABILITY, Car_Ability());
}

engine::Routine Script_Main::Car_Ability() {
    const Game_MGR& game = *Game_MGR::Instance;
    const bool owned = game.IsMyCar(m_Select_Car);
    for (int type = 0; type < static_cast<int>(ABILITY_BAR_OFFSET.size()); ++type) {
        const float offset = ABILITY_BAR_OFFSET[static_cast<std::size_t>(type)];
        // An owned car shows its upgraded level, a car still for sale the ability it comes with.
        const int level = owned ? game.Get_Ability_Lv(m_Select_Car, type) : game.Car_Stand_Ability(m_Select_Car, type);
        engine::SceneObject* bar = Child_Of(m_TF_Carport_Display, type);
        // Level 100 fills every bar. Level 0 with offset 100 gives 100 / 200, half a bar, while
        // offset 0 gives an empty one; level 50 with offset 20 gives 70 / 120, about 0.58.
        if (auto* fill = lobby_ui::Component_Of<ui::Image>(Child_Of(bar, 0), TAG))
            fill->set_fill_amount((static_cast<float>(level) + offset) / (offset + 100.0f));
    }
    // The bars are already set by now. This wait is what makes the function a coroutine, as its
    // return type requires.
    co_await engine::next_frame();
}

// --- turning the show car ------------------------------------------------------------------------------

// Whether a press at this screen point lands on the show car: inside the screen outline of
// its collision box.
bool Script_Main::Touch_Hits_Car(engine::Vec2 Point) const {
    if (!m_Car_Show_GO || !m_Camera_Sub || !m_Car_Show_GO->active_in_hierarchy()) return false;
    const auto* box = m_Car_Show_GO->get<physics::BoxCollider>();
    if (!box) return false;
    const engine::Vec3 half = box->size() * 0.5f;
    // Seeded far outside any screen, so the first corner replaces both values.
    engine::Vec2 low(1e9f), high(-1e9f);
    // The three bits of corner choose the sign on each axis, which covers all eight corners: 5 is
    // binary 101, so +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vec3 local =
            box->center() +
            engine::Vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z);
        const engine::Vec3 screen = m_Camera_Sub->world_to_screen(m_Car_Show_GO->transform().transform_point(local));
        // One corner behind the camera would spoil the outline, so the press counts as a miss.
        if (screen.z <= 0.0f) return false;
        low = glm::min(low, engine::Vec2(screen));
        high = glm::max(high, engine::Vec2(screen));
    }
    // The outline is an upright rectangle around all eight projected corners, so a press slightly
    // beside a turned car can still count as a hit.
    return Point.x >= low.x && Point.x <= high.x && Point.y >= low.y && Point.y <= high.y;
}

// Follows the pointer through press, hold and release. A press on the car stops the coasting and
// takes hold of it; a press elsewhere lets the coasting go on. Holding turns the car only in the
// garage and only after a press that hit it.
void Script_Main::Touch_Rotation() {
    const engine::Input& input = runtime().input();
    const float x = input.pointer_position().x;
    if (input.primary_released()) {
        m_bTouch_Car = false;
        // Limits the coasting's starting speed: a last movement of -35 pixels becomes -20. The old
        // routine is stopped before the new one starts, so only one coasts at a time.
        m_fMouse_Delta = std::clamp(m_fMouse_Delta, -TOUCH_DELTA_MAX, TOUCH_DELTA_MAX);
        stop_routine(ROUTINE_CAR_ROTATION);
        start_routine(ROUTINE_CAR_ROTATION, Car_Rotation());
    } else if (input.primary_pressed()) {
        m_fMouse_X = x;
        m_bTouch_Car = false;
        if (Touch_Hits_Car(input.pointer_position())) {
            m_fMouse_Delta = 0.0f;
            m_bTouch_Car = true;
            stop_routine(ROUTINE_CAR_ROTATION);
        }
    } else if (input.primary_held() && m_PP_TYPE_Current == PP_TYPE::CARPORT && m_bTouch_Car) {
        // Old position minus new, so a move to the right gives a negative turn. From 100 to 110
        // the delta is -10, which at 60 frames per second turns the car by about -1.7 degrees.
        m_fMouse_Delta = m_fMouse_X - x;
        // Movement within the same whole pixel does not turn the car.
        if (std::floor(x) != std::floor(m_fMouse_X) && m_Car_Show_GO) {
            engine::Transform& car = m_Car_Show_GO->transform();
            car.set_euler(car.euler() +
                          engine::Vec3(0.0f, m_fMouse_Delta * TOUCH_TURN_RATE * runtime().time().frame_delta, 0.0f));
        }
        // Moved along every frame, so the next delta covers one frame's movement and not the whole
        // drag.
        m_fMouse_X = x;
    }
}

// The show car coasts after the finger lets go, slowing to a stop.
engine::Routine Script_Main::Car_Rotation() {
    while (true) {
        const float dt = runtime().time().frame_delta;
        const float before = m_fMouse_Delta;
        // The delta left by the finger serves as the speed. From the limit of 20 the car starts
        // near 200 degrees per second and stops after about one second, having turned roughly 100
        // degrees.
        m_fMouse_Delta = engine::move_towards(m_fMouse_Delta, 0.0f, TOUCH_COAST_SLOWING * dt);
        // A finger that was still when it let go leaves a delta of zero, and the routine ends here
        // without turning the car. The sign test ends it if a step passes zero.
        if (m_fMouse_Delta == 0.0f || (before > 0.0f) != (m_fMouse_Delta > 0.0f)) {
            m_fMouse_Delta = 0.0f;
            co_return;
        }
        if (m_Car_Show_GO) {
            engine::Transform& car = m_Car_Show_GO->transform();
            car.set_euler(car.euler() + engine::Vec3(0.0f, m_fMouse_Delta * TOUCH_TURN_RATE * dt, 0.0f));
        }
        co_await engine::next_frame();
    }
}

// --- skins ---------------------------------------------------------------------------------------------

void Script_Main::Btn_PP_Skin_Select(int Index) {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    Skin_Select(Index);
}

// Previews a skin on the show car. An owned skin also becomes the car's chosen one and is saved;
// for any other the lock icon appears and the buy button is filled in.
void Script_Main::Skin_Select(int Index) {
    Game_MGR& game = *Game_MGR::Instance;
    m_Select_Skin = Index;
    engine::SceneObject* car_skins = Child_Of(m_TF_Carport_Skin, m_Select_Car);
    // Each car has its own marker, and the range check protects the index into that array.
    if (m_Select_Car >= 0 && m_Select_Car < Game_MGR::CAR_TOTAL)
        Move_Marker(m_TF_Select_Skin[static_cast<std::size_t>(m_Select_Car)], Child_Of(Child_Of(car_skins, 0), Index));
    Change_Skin();
    Refresh_Display_Bonus();
    // The title counts skins from one with two digits, so skin 0 ends in "-01".
    if (m_Txt_Skin_Title)
        m_Txt_Skin_Title->text = fmt::format("{}-{:02}", game.Get_Name_Simple(m_Select_Car), Index + 1);

    engine::SceneObject* buy = lobby_ui::Find_Under(m_TF_Carport_Skin, "Btn_Buy_Skin", TAG);
    const bool owned = game.Get_Skin(m_Select_Car, Index) == 1;
    if (owned) {
        Show(buy, false);
        game.Set_Select_Skin(m_Select_Car, Index);
        game.Save();
        CHK_Car_Lock(false);
        return;
    }
    CHK_Car_Lock(true);
    // The buy button shows for every skin not owned: it names the price and the currency, or
    // that the skin only comes from boxes.
    Show(buy, true);
    if (!buy) return;
    // These are the skins Btn_PP_Buy_Skin accepts, so the two ranges must stay in step. For the
    // others the button still shows but cannot be pressed.
    const bool by_button = Index >= 1 && Index <= 3;
    // Skin 0 passes this test too, which is why the text and the icon below look at by_button
    // first.
    const bool by_advert = m_bisBuy_Skin_AD && m_Select_Car == 0 && Index <= SKIN_BUY_AD_MAX;
    if (auto* button = buy->get<ui::Button>()) button->set_interactable(by_button);
    auto* price = lobby_ui::Component_Of<ui::Text>(lobby_ui::Find_Under(buy, "Text_Price", TAG), TAG);
    auto* icon = lobby_ui::Component_Of<ui::Image>(lobby_ui::Find_Under(buy, "IMG_Currency", TAG), TAG);
    if (price) {
        if (!by_button)
            price->text = Language_Text(text_row::Box_Star);
        else if (by_advert)
            price->text = Language_Text(text_row::Shop_Free);
        else
            Set_Text(price, "{}", game.Get_Skin_Price(m_Select_Car, Index));
    }
    if (icon) {
        const char* sprite = !by_button   ? "Sprite/UI/icon_star_card"
                             : by_advert  ? "Sprite/UI/icon_ad_video"
                             : Index == 3 ? "Sprite/UI/shop_jewel_thumbnail"
                                          : "Sprite/UI/shop_gold_thumbnail";
        icon->sprite = runtime().resources().load<engine::Sprite>(sprite);
    }
}

// A car not owned shows all its skins as locked, whatever is recorded for them. The loop ends at
// the smaller of SKIN_TOTAL and the number of buttons present.
void Script_Main::Refresh_Skin_Lock(int Car) {
    const Game_MGR& game = *Game_MGR::Instance;
    engine::SceneObject* items = Child_Of(Child_Of(m_TF_Carport_Skin, Car), 0);
    if (!items) return;
    const bool car_owned = game.IsMyCar(Car);
    for (int skin = 0; skin < Game_MGR::SKIN_TOTAL && skin < items->transform().child_count(); ++skin) {
        engine::SceneObject* item = &items->transform().child(skin)->object();
        engine::SceneObject* lock = Child_Of(item, 0);
        engine::SceneObject* badge = Child_Of(item, 1);
        if (!car_owned || game.Get_Skin(Car, skin) != 1) {
            Show(badge, false);
            Show(lock, true);
            Show(Child_Of(lock, 0), true);
            Show(Child_Of(lock, 1), false);
        } else {
            Show(lock, false);
            Show(badge, true);
            Set_Text(lobby_ui::Component_Of<ui::Text>(Child_Of(badge, 0), TAG), "{}",
                     game.Get_Car_Skin_Data(Car).Get_Skin_Lv(skin));
        }
    }
}

// Both figures are asked of the game without naming a car or skin, so anything that changes a
// bonus has to call this afterwards, as the buy celebration does once its flash has cleared.
void Script_Main::Refresh_Display_Bonus() {
    const Game_MGR& game = *Game_MGR::Instance;
    engine::SceneObject* distance = lobby_ui::Find_Under(m_TF_Carport_Bonus_Info, "T_Bonus_Distance", TAG);
    engine::SceneObject* item = lobby_ui::Find_Under(m_TF_Carport_Bonus_Info, "T_Bonus_Item", TAG);
    Set_Text(lobby_ui::Component_Of<ui::Text>(Child_Of(distance, 0), TAG), "{} % ",
             Rate_Text(game.Get_Bonus_Distance()));
    Set_Text(lobby_ui::Component_Of<ui::Text>(Child_Of(item, 0), TAG), "{}%", Rate_Text(game.Skin_Item_Bonus()));
}
