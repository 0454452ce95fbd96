// Script_Main: the ready screen. The four pre-race items switched on or off, buying three of
// an item the player has run out of, the item explanation or a random tip, the stage choice
// and the race start.
#include "core/game_mgr.h"
#include "core/text_rows.h"
#include "engine/runtime.h"
#include "lobby/lobby_purchase.h"
#include "lobby/lobby_sound.h"
#include "lobby/lobby_ui.h"
#include "lobby/script_main.h"
#include "localisation/tutorial_mgr.h"
#include "race/hud_text.h"
#include "services/loading_scene_manager.h"
#include "ui/dropdown.h"
#include "ui/image.h"
#include "ui/text.h"

using lobby_ui::Show;

namespace {

constexpr std::string_view TAG = "[LOBBY]";

// One row per item, indexed by item number. The two panels share the icon row and name, but
// Buy_Text goes to the buy panel and Info_Text to the explanation panel, so a new item needs both
// texts.
struct Item_Look {
    const char* Icon;
    Text_Row Name_Text;
    Text_Row Buy_Text;
    Text_Row Info_Text;
};
constexpr Item_Look ITEM_LOOKS[Game_MGR::ITEM_TOTAL] = {
    {"Sprite/UI/img_turbo", text_row::Item_0_Name, text_row::Item_0_Buy, text_row::Item_0_Info},
    {"Sprite/UI/img_nitro", text_row::Item_1_Name, text_row::Item_1_Buy, text_row::Item_1_Info},
    {"Sprite/UI/img_max_speed", text_row::Item_2_Name, text_row::Item_2_Buy, text_row::Item_2_Info},
    {"Sprite/UI/img_fuel", text_row::Item_3_Name, text_row::Item_3_Buy, text_row::Item_3_Info},
};

// An index outside the table falls back to the row of item 3 instead of reading past the array: -1
// and ITEM_TOTAL both give the last look listed here. Item_Value has a matching default branch.
const Item_Look& Look(int Index) { return ITEM_LOOKS[Index >= 0 && Index < Game_MGR::ITEM_TOTAL ? Index : 3]; }
bool Costs_Jewels(int Index) { return Index == 0 || Index == 1; }

// The item's strength as a player reads it: on the buy panel and on the info panel.
std::string Item_Value(int Index, bool bBuy_Panel) {
    // The stored ability is a plain number that gets its unit here, and the casts cut off any
    // fraction. An ability of 0.5 reads as 150% for item 1 on the buy panel and 50% on the info
    // panel, as 150% for item 2 on both, and as 50% for item 3. Item 0 shows the number itself as
    // seconds.
    const float a = Game_MGR::Instance->Get_Item_Ability(Index);
    switch (Index) {
        case 0:
            return std::to_string(static_cast<int>(a)) + "s";
        case 1:
            return std::to_string(static_cast<int>(bBuy_Panel ? 100.0f * a + 100.0f : 100.0f * a)) + "%";
        case 2:
            return std::to_string(static_cast<int>(100.0f * a + 100.0f)) + "%";
        default:
            return std::to_string(static_cast<int>(100.0f * a)) + "%";
    }
}

ui::Text* Text_Under(engine::SceneObject* Parent, std::string_view Path) {
    return lobby_ui::Component_Of<ui::Text>(lobby_ui::Find_Under(Parent, Path, TAG), TAG);
}

}  // namespace

// Both sub-panels are found by their position under m_PP_Match, so reordering those children in
// the scene swaps or loses the panels.
engine::SceneObject* Script_Main::Ready_Main() const { return lobby_ui::Child(m_PP_Match, 0, TAG); }
engine::SceneObject* Script_Main::Ready_Buy() const { return lobby_ui::Child(m_PP_Match, 1, TAG); }

engine::SceneObject* Script_Main::Item_Slot(int Index) const {
    engine::SceneObject* row = lobby_ui::Child(lobby_ui::Child(Ready_Main(), 0, TAG), 0, TAG);
    return lobby_ui::Child(row, Index, TAG);
}

void Script_Main::Ready_Sub_Panel(bool bOpen) {
    // The two sub-panels are switched as opposites, so one call closes one and opens the other.
    // m_Ready_State is not touched here; callers keep it in step, since the back button reads it
    // to tell which sub-panel is open.
    Show(Ready_Main(), !bOpen);
    Show(Ready_Buy(), bOpen);
}

void Script_Main::Ready_Enter() {
    Game_MGR& game = *Game_MGR::Instance;
    // The stored choices are reset before the slot marks are hidden and before Set_Item_Info reads
    // them, so slots, explanation and race data start from the same state.
    game.Reset_Item_Select();
    Ready_Sub_Panel(false);
    for (int item = 0; item < Game_MGR::ITEM_TOTAL; ++item) {
        // The mark has to be hidden here because Refresh_Item updates just the count and the
        // IMG_Pluse sign.
        Show(lobby_ui::Find_Under(Item_Slot(item), "Slot_Select", TAG), false);
        Refresh_Item(item);
    }
    if (m_Txt_Match_Title) Show(&m_Txt_Match_Title->object(), true);
    Set_Item_Info();
    Refresh_Gold();
    Refresh_Jewel();
    if (Tutorial_MGR::Instance && Tutorial_MGR::Instance->Tuto_Btn_Ready() == 0)
        Tutorial_Attach(lobby_ui::Find_Under(m_PP_Match, "Panel_Ready/Btn_Match_Start/Text", TAG));
}

// Count and IMG_Pluse exclude each other: a count of 2 shows the number, while 0 or less shows the
// sign that a press leads to buying.
void Script_Main::Refresh_Item(int Index) {
    engine::SceneObject* slot = Item_Slot(Index);
    const int count = Game_MGR::Instance->Get_Item(Index);
    engine::SceneObject* count_text = lobby_ui::Find_Under(slot, "Text_Count", TAG);
    Set_Text(lobby_ui::Component_Of<ui::Text>(count_text, TAG), "{}", count);
    Show(count_text, count > 0);
    Show(lobby_ui::Find_Under(slot, "IMG_Pluse", TAG), count <= 0);
}

void Script_Main::Btn_PP_Match_Select_Item(int Index) {
    Game_MGR& game = *Game_MGR::Instance;
    // The pressed item is remembered before anything else, because Buy_Item and Set_Item_Info take
    // their item from this field and not from a parameter.
    m_Select_Item = Index;
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    // An item the player has none of opens the buy panel and sets m_Ready_State to 1, which makes
    // the next back press close that panel instead of leaving the screen. An owned item is toggled
    // instead.
    if (game.Get_Item(Index) <= 0) {
        Ready_Sub_Panel(true);
        m_Ready_State = 1;
        engine::SceneObject* buy = Ready_Buy();
        const Item_Look& look = Look(Index);
        Set_Text(Text_Under(buy, "Text_Count"), "+{}", Game_MGR::ITEM_GET_COUNT);
        Set_Text(Text_Under(buy, "Text_Value"), "{}", Item_Value(Index, true));
        if (auto* icon = lobby_ui::Component_Of<ui::Image>(lobby_ui::Find_Under(buy, "IMG_Icon", TAG), TAG))
            icon->sprite = runtime().resources().load<engine::Sprite>(look.Icon);
        Set_Text(Text_Under(buy, "Text_Name"), "{}", Language_Text(look.Name_Text));
        Set_Text(Text_Under(buy, "Text_Expain"), "{}", Language_Text(look.Buy_Text));
        engine::SceneObject* button = lobby_ui::Find_Under(buy, "Btn_Buy", TAG);
        const bool jewels = Costs_Jewels(Index);
        if (auto* coin = lobby_ui::Component_Of<ui::Image>(lobby_ui::Child(button, 0, TAG), TAG))
            coin->sprite = runtime().resources().load<engine::Sprite>(jewels ? "Sprite/UI/shop_jewel_thumbnail"
                                                                             : "Sprite/UI/shop_gold_thumbnail");
        Set_Text(lobby_ui::Component_Of<ui::Text>(lobby_ui::Child(button, 1, TAG), TAG), "{}",
                 jewels ? Game_MGR::ITEM_PRICE_JEWEL : Game_MGR::ITEM_PRICE_GOLD);
    } else {
        // The mark and the stored choice are both derived from the old value, so they flip
        // together: 1 hides the mark and stores 0, anything else shows it and stores 1.
        const bool on = game.Get_Item_Select(Index) == 1;
        Show(lobby_ui::Find_Under(Item_Slot(Index), "Slot_Select", TAG), !on);
        game.Set_Item_Select(Index, on ? 0 : 1);
    }
    Set_Item_Info();
}

void Script_Main::Set_Item_Info() {
    const Game_MGR& game = *Game_MGR::Instance;
    if (m_Txt_Match_Title) Show(&m_Txt_Match_Title->object(), true);
    engine::SceneObject* explain = lobby_ui::Find_Under(Ready_Main(), "Panel_Explain", TAG);
    engine::SceneObject* info = lobby_ui::Find_Under(explain, "GO_Item_Info", TAG);
    engine::SceneObject* tip = lobby_ui::Find_Under(explain, "GO_Game_Tip", TAG);
    Show(info, false);
    Show(tip, false);
    // The explanation follows the last pressed item while it is switched on; switching it off, or
    // pressing an item that has run out, brings a random tip instead. Tips are picked by offset
    // from Tip_1, so their text rows must stay consecutive.
    if (game.Get_Item_Select(m_Select_Item) == 1) {
        Show(info, true);
        const Item_Look& look = Look(m_Select_Item);
        Set_Text(Text_Under(info, "Text_Name"), "{}", Language_Text(look.Name_Text));
        Set_Text(Text_Under(info, "Text_Explain"), "{}\n{}", Language_Text(look.Info_Text),
                 Item_Value(m_Select_Item, false));
    } else {
        Show(tip, true);
        Set_Text(Text_Under(tip, "Text_Name"), "{}", Language_Text(text_row::Tip_Title));
        Set_Text(Text_Under(tip, "Text_Explain"), "{}",
                 Language_Text(text_row::Tip_1 + runtime().random().range(0, TIP_TOTAL)));
    }
}

void Script_Main::Buy_Item() {
    Game_MGR& game = *Game_MGR::Instance;
    const int index = m_Select_Item;
    const bool jewels = Costs_Jewels(index);
    const Price price = jewels ? Price::Jewel(Game_MGR::ITEM_PRICE_JEWEL) : Price::Gold(Game_MGR::ITEM_PRICE_GOLD);
    // The charge comes before any change to the stock. Any result other than Done closes the buy
    // panel and leaves count, counters and save as they were here.
    if (Lobby_Charge(runtime(), this, price, PP_TYPE::READY, CARPORT_STATE::STAND) != Spend_Result::Done) {
        Ready_Sub_Panel(false);
        return;
    }
    Play_Lobby_Sound(LOBBY_SOUND::SE_Get_Money);
    // With a pack of 3, a count of 0 becomes 3. The item is not switched on by the purchase, so
    // the player presses the slot once more to take it into the race.
    game.Set_Item(index, game.Get_Item(index) + Game_MGR::ITEM_GET_COUNT);
    Refresh_Item(index);
    Ready_Sub_Panel(false);
    if (jewels)
        Refresh_Jewel();
    else
        Refresh_Gold();
    // Saving after the count is raised makes the new stock part of what is written.
    game.Save();
    m_Ready_State = 0;
}

void Script_Main::Btn_PP_Match_Start() {
    runtime().service<Race_Session>().Set_Mode(GAME_MODE::NORMAL);
    Play_Lobby_Sound(LOBBY_SOUND::startup);
    // The scene comes from m_Stage, set at scene start and replaced by Dropdown_Select. The
    // tutorial code below still looks up objects of this screen, so it relies on the lobby
    // standing when this call returns.
    LoadingSceneManager::LoadScene(m_Stage);  // behind the loading screen
    if (Tutorial_MGR* tutorial = Tutorial_MGR::Instance; tutorial && tutorial->Tuto_Btn_Ready() == 0) {
        Tutorial_Remove(lobby_ui::Find_Under(m_PP_Match, "Panel_Ready/Btn_Match_Start/Text", TAG));
        tutorial->Tuto_Btn_Ready(1);
        tutorial->Save();
    }
}

void Script_Main::Dropdown_Select() {
    if (!m_Dropdown) return;
    // The option's position doubles as the stage number and as the index into STAGES, which holds
    // because Refresh_Stage_Names fills the list in that order. Index and scene name must change
    // together.
    Game_MGR::Instance->m_Select_Stage = m_Dropdown->value();
    m_Stage = STAGES[static_cast<std::size_t>(m_Dropdown->value())].Scene;
}
