/*
 * Plays the lobby by tapping one control at a time, with a pause after each successful tap, and
 * picks the tap from the page the lobby is showing. Celebrations, camera moves, the move panel and
 * errands come before the page's own action. A car or skin purchase spans two calls: the first
 * taps the item and remembers it, the second presses buy if the lobby has it selected. Flags that
 * outlast a call keep the driver from repeating an attempt, so it works its way on to the start
 * button. A second, smaller driver closes the advert scene.
 */
#include "app/autoplay_lobby.h"

#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "lobby/panel_gold_shop.h"
#include "lobby/panel_jewel_shop.h"
#include "lobby/panel_move.h"
#include "lobby/panel_random_card.h"
#include "lobby/script_main.h"
#include "ui/button.h"

namespace app {

namespace {

constexpr int kTapFinger = 0;       // the primary pointer: the celebration waits for its press
constexpr double kTapPause = 0.35;  // real seconds between two taps
constexpr const char* kGarage = "Canvas/PP_Carport/";
constexpr const char* kReady = "Canvas/PP_Match/";

std::string Car_Item(int car) {
    return std::string(kGarage) + "Panel_Select/Scroll/Car_List/Car_" + std::to_string(car);
}
std::string Skin_Item(int car, int skin) {
    return std::string(kGarage) + "Panel_Skin/Skin_Car_" + std::to_string(car) + "/Skin_List/Skin_" +
           std::to_string(skin);
}
std::string Upgrade_Button(int row) {
    static constexpr const char* kRows[] = {"SPEED", "ACCEL", "BOOSTER", "FUEL", "DURABILITY"};
    return std::string(kGarage) + "Panel_Ability/Row_" + kRows[row] + "/Btn_Upgrade";
}
std::string Item_Slot(int item) {
    return std::string(kReady) + "Panel_Main/Panel_Items/Item_Row/Slot_" + std::to_string(item);
}

// False also when the path finds no object or the object has no button, so callers can probe
// controls that may not be there.
bool Responsive(engine::Runtime& rt, const std::string& path) {
    const engine::SceneObject* found = rt.find(path);
    const auto* button = found ? found->get<ui::Button>() : nullptr;
    return button && button->responsive();
}

}  // namespace

void Lobby_Driver::scene_started(Autoplay_Frame& frame) {
    m_Main = frame.runtime.find_component<Script_Main>();
    m_Next_Tap = frame.runtime.time().real_time + kTapPause;
    // Drawn once per scene, so this budget is shared by all visits to the tuning page, whichever
    // car is shown.
    m_Upgrades_Left = frame.random.range(1, 3);
    m_Errands.Visit_Started();
}

// Only a successful tap starts the pause: one at 10.00 s keeps drive idle until 10.35 s, while a
// failed one lets the next frame try again.
bool Lobby_Driver::Tap(Autoplay_Frame& frame, const std::string& path) {
    if (!frame.hands.tap(kTapFinger, path)) return false;
    m_Next_Tap = frame.runtime.time().real_time + kTapPause;
    return true;
}

void Lobby_Driver::drive(Autoplay_Frame& frame) {
    engine::Runtime& rt = frame.runtime;
    // Looked up again for as long as scene_started or an earlier frame found none.
    if (!m_Main) m_Main = rt.find_component<Script_Main>();
    if (!m_Main || !Game_MGR::Instance || rt.time().real_time < m_Next_Tap) return;
    Script_Main& sm = *m_Main;
    // The celebration: wait until it asks for a tap, tap, and let the camera come back.
    if (sm.m_bBuy_Action) {
        if (sm.m_bBuy_Action_Touch) Tap(frame, "Canvas/Panel_Buy_Car");
        return;
    }
    if (sm.m_IsCamera_Sub_Change || sm.m_IsCamera_Sub_Change2 || sm.m_Buy_Action.s_Camera_Mode) return;
    if (sm.m_Ctr_Panel_Move && sm.m_Ctr_Panel_Move->Get_Visible()) {
        Tap(frame, "Canvas/Panel_Move/Btn_No");
        return;
    }
    // A true result means the errand used this frame. Its taps go through Tap, so they start the
    // same pause as the page's own.
    if (m_Errands.Step(frame, sm, [&](const std::string& path) { return Tap(frame, path); })) return;
    switch (sm.m_PP_TYPE_Current) {
        case PP_TYPE::TITLE:
            Tap(frame, "Canvas/UI_Main/Panel_Menu/Btn_Start");
            break;
        case PP_TYPE::CARPORT:
            if (sm.Carport_State == CARPORT_STATE::TUNNING)
                Tuning(frame);
            else
                Garage(frame);
            break;
        case PP_TYPE::READY:
            Ready(frame);
            break;
        case PP_TYPE::MISSION:
            Tap(frame, "Canvas/Panel_Mission/Btn_Back");  // a side panel: leave it
            break;
        case PP_TYPE::RANDOM_CARD:
            Tap(frame, "Canvas/Panel_Random_Card/Btn_Back");
            break;
        case PP_TYPE::JEWEL_SHOP:
            Tap(frame, "Canvas/Panel_Jewel_Shop/Btn_Back");
            break;
        case PP_TYPE::GOLD_SHOP:
            Tap(frame, "Canvas/Panel_Gold_Shop/Btn_Back");
            break;
        default:
            break;
    }
}

// Returns true only when it tapped something, so Garage can move on to its next choice in the same
// frame.
bool Lobby_Driver::Buy_A_Car(Autoplay_Frame& frame) {
    Game_MGR& game = *Game_MGR::Instance;
    Script_Main& sm = *m_Main;
    if (m_Buy_Target >= 0) {
        const int car = m_Buy_Target;
        // Cleared before the check, so a selection that did not take is given up, not retried.
        m_Buy_Target = -1;
        if (sm.m_Select_Car == car && !game.IsMyCar(car))
            return Tap(frame, std::string(kGarage) + "Panel_Menu/Group_Buy/Btn_Buy_Car");
    }
    if (m_Car_Tried) return false;
    m_Car_Tried = true;
    // Takes the first affordable car by number, not the cheapest; car 0 is never considered.
    for (int car = 1; car < Game_MGR::CAR_TOTAL; ++car)
        if (!game.IsMyCar(car) && game.Gold() >= game.Car_Price(car)) {
            m_Buy_Target = car;
            return Tap(frame, Car_Item(car));
        }
    return false;
}

// A car that was tapped but not bought can still be the one on show; this goes back to the
// manager's selected car before tuning or moving on.
bool Lobby_Driver::Pick_Owned_Car(Autoplay_Frame& frame) {
    Game_MGR& game = *Game_MGR::Instance;
    if (game.IsMyCar(m_Main->m_Select_Car)) return false;
    return Tap(frame, Car_Item(game.Select_Car()));
}

void Lobby_Driver::Garage(Autoplay_Frame& frame) {
    if (Buy_A_Car(frame)) return;
    if (Pick_Owned_Car(frame)) return;
    if (!m_Tuning_Done) {
        // Set before leaving for the tuning page: Garage runs again after the way back, and
        // without this it would go in again and never reach Next.
        m_Tuning_Done = true;
        Tap(frame, std::string(kGarage) + "Panel_Menu/Btn_Tunning");
        return;
    }
    Tap(frame, std::string(kGarage) + "Panel_Menu/Btn_Next");
}

void Lobby_Driver::Tuning(Autoplay_Frame& frame) {
    Game_MGR& game = *Game_MGR::Instance;
    Script_Main& sm = *m_Main;
    engine::Runtime& rt = frame.runtime;
    const int car = sm.m_Select_Car;
    // The field that holds a car number in Buy_A_Car holds a skin number here; negative means
    // nothing is pending in either case.
    if (m_Buy_Target >= 0) {
        const int skin = m_Buy_Target;
        m_Buy_Target = -1;
        if (sm.m_Select_Skin == skin && Responsive(rt, std::string(kGarage) + "Panel_Skin/Btn_Buy_Skin")) {
            Tap(frame, std::string(kGarage) + "Panel_Skin/Btn_Buy_Skin");
            return;
        }
    }
    if (!m_Skin_Tried) {
        m_Skin_Tried = true;
        // Skins 1 and 2 cost gold (car 0's come by advert, which it leaves alone), skin 3 jewels.
        for (int skin = 1; skin <= 3; ++skin) {
            if (game.Get_Skin(car, skin) == 1 || (car == 0 && skin <= 2 && sm.m_bisBuy_Skin_AD)) continue;
            const int price = game.Get_Skin_Price(car, skin);
            // Skin 3 is checked against jewels, the others against gold: at a price of 50, a
            // player with 40 jewels skips skin 3 however much gold there is.
            if ((skin == 3 ? game.Jewel() : game.Gold()) < price) continue;
            m_Buy_Target = skin;
            Tap(frame, Skin_Item(car, skin));
            return;
        }
    }
    if (m_Upgrades_Left > 0) {
        const int first = frame.random.range(0, 5);
        for (int i = 0; i < 5; ++i) {
            // Wraps round so that every row gets a look from a random start: from 3 the order is
            // 3, 4, 0, 1, 2.
            const int row = (first + i) % 5;
            if (!Responsive(rt, Upgrade_Button(row))) continue;
            --m_Upgrades_Left;
            Tap(frame, Upgrade_Button(row));
            return;
        }
        // No row can be upgraded, so the rest of the budget is dropped and the driver leaves the
        // page in this same call.
        m_Upgrades_Left = 0;
    }
    Tap(frame, "Canvas/UI_Top/Panel_Title/Btn_Back");
}

void Lobby_Driver::Ready(Autoplay_Frame& frame) {
    Game_MGR& game = *Game_MGR::Instance;
    Script_Main& sm = *m_Main;
    if (sm.m_Ready_State != 0) {
        // The buying sub-panel: buy when the wallet allows, else close it.
        if (!m_Item_Bought) {
            // Set whether or not the purchase goes through, so the next call with the panel still
            // open presses close and can't get stuck on buy.
            m_Item_Bought = true;
            Tap(frame, std::string(kReady) + "Panel_Buy/Btn_Buy");
        } else {
            Tap(frame, std::string(kReady) + "Panel_Buy/Btn_Close");
        }
        return;
    }
    if (!m_Item_Done) {
        // One pass per driver: once an item has been picked or looked at, later calls go straight
        // to the start button.
        m_Item_Done = true;
        for (int item = 0; item < Game_MGR::ITEM_TOTAL; ++item)
            if (game.Get_Item(item) > 0 && game.Get_Item_Select(item) == 0) {
                Tap(frame, Item_Slot(item));
                return;
            }
        // None held: look at buying one (jewel items first, as a new player holds jewels).
        if (!m_Item_Bought) {
            Tap(frame, Item_Slot(frame.random.range(0, 2)));
            return;
        }
    }
    Tap(frame, std::string(kReady) + "Panel_Ready/Btn_Match_Start");
}

}  // namespace app

namespace app {

void Advert_Driver::scene_started(Autoplay_Frame& frame) { m_Next_Tap = frame.runtime.time().real_time; }

void Advert_Driver::drive(Autoplay_Frame& frame) {
    engine::Runtime& rt = frame.runtime;
    if (!Responsive(rt, kCloseButton)) {
        // Pushed forward on every frame without a working button, so the pause counts from the
        // last such frame: if that was at 5.00 s, the press comes no sooner than 5.35 s.
        m_Next_Tap = rt.time().real_time + kTapPause;  // the close button has just come: a moment first
        return;
    }
    if (rt.time().real_time >= m_Next_Tap && frame.hands.tap(kTapFinger, kCloseButton))
        m_Next_Tap = rt.time().real_time + kTapPause;
}

}  // namespace app
