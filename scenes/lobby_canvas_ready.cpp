// The ready root "PP_Match", in the child order Script_Main reads:
//   Panel_Main     child 0 "Panel_Items" whose child 0 is the row of the four item slots;
//                  "Panel_Explain" with the item info and the tip
//   Panel_Buy      the item-buying sub-panel (hidden)
//   Panel_Ready    "Btn_Match_Start" with its "Text"
//   Btn_Back, the screen title, the player's gold and jewels, the stage dropdown
#include <string>

#include "core/game_mgr.h"
#include "lobby/script_main.h"
#include "scenes/hud_canvas_parts.h"
#include "scenes/lobby_scene.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/dropdown.h"
#include "ui/image.h"
#include "ui/rect.h"

namespace scenes::lobby {

using namespace scenes::hud;

namespace {

// Builds the ready screen below a canvas and hands its live parts to Script_Main. build_ready
// makes the hidden root, lets three helpers fill the item row, the explanation and the buying
// panel, then adds the start button, title, counters and stage dropdown itself. Script_Main
// receives pointers to the root, the title, both counters and the dropdown. Sibling order matters
// throughout, so a new object belongs after the ones already read by position. The icon and name
// tables are both indexed by item number.
constexpr const char* kItemIcons[] = {"img_turbo", "img_nitro", "img_max_speed", "img_fuel"};
// The rows of the item names, in item order.
constexpr Text_Row kItemRows[] = {text_row::Item_0_Name, text_row::Item_1_Name, text_row::Item_2_Name,
                                  text_row::Item_3_Name};
const Vec4 kPanelBack{0.03f, 0.05f, 0.12f, 0.78f};

void build_items(engine::SceneObject& main_panel) {
    engine::SceneObject& items =
        node(main_panel, "Panel_Items", {kTopLeft, Vec2(40.0f, -130.0f), Vec2(700.0f, 230.0f), Vec2(0.0f, 1.0f)});
    image(items, kPanelBack);
    // The row has to be made before the heading below: it must be child 0 of Panel_Items, and
    // creation order sets the child index.
    engine::SceneObject& row = cover(items, "Item_Row");
    local(text(node(items, "Text_Items", {kTop, Vec2(0.0f, -22.0f), Vec2(600.0f, 32.0f)}), "PRE-RACE ITEMS", 24,
               ui::TextAlign::MiddleCenter, kGold),
          text_row::Ready_Items);
    // Both kItemIcons and kItemRows have four entries, so raising ITEM_TOTAL means extending the
    // two tables as well, or the loop reads past their ends.
    for (int item = 0; item < Game_MGR::ITEM_TOTAL; ++item) {
        // Centres fall at -255, -85, 85 and 255, so the four cards sit evenly about the middle. A
        // step of 170 under a width of 150 leaves a gap of 20.
        engine::SceneObject& slot =
            node(row, "Slot_" + std::to_string(item),
                 {kCentre, Vec2(-255.0f + 170.0f * static_cast<float>(item), -14.0f), Vec2(150.0f)});
        sprite(slot, "panel_card", true);
        slot.add<ui::Button>();
        sprite(node(slot, "IMG_Icon", {kCentre, Vec2(0.0f, 12.0f), Vec2(92.0f)}), kItemIcons[item]);
        // The name in light letters on a dark band across the card's foot, readable in any script.
        image(node(slot, "IMG_Name_Back", {kBottom, Vec2(0.0f, 6.0f), Vec2(140.0f, 36.0f), kBottom}), kPanelBack);
        text(node(slot, "Text_Name", {kBottom, Vec2(0.0f, 8.0f), Vec2(134.0f, 32.0f), kBottom}), kItemRows[item], 18);
        text(node(slot, "Text_Count", {kTopRight, Vec2(-14.0f, -16.0f), Vec2(60.0f, 30.0f), Vec2(1.0f, 1.0f)}), "0", 26,
             ui::TextAlign::MiddleRight, kGold);
        // The plus sign and the selection frame start hidden. The frame is 172 across against the
        // card's 150, so it stands out 11 on each side and still fits in the gap of 20 between
        // cards.
        sprite(hidden(node(slot, "IMG_Pluse", {kTopRight, Vec2(-10.0f, -10.0f), Vec2(40.0f), Vec2(1.0f, 1.0f)})),
               "icon_plus");
        sprite(hidden(node(slot, "Slot_Select", {kCentre, Vec2(0.0f), Vec2(172.0f)})), "slot_select");
    }
}

// Makes two parts with the same child names and places, one for an item and one for a tip, so the
// same lookups work on either. Their texts are empty until the lobby fills them.
void build_explain(engine::SceneObject& main_panel) {
    engine::SceneObject& explain =
        node(main_panel, "Panel_Explain", {kBottomLeft, Vec2(40.0f, 40.0f), Vec2(700.0f, 170.0f), Vec2(0.0f, 0.0f)});
    image(explain, kPanelBack);
    for (const char* name : {"GO_Item_Info", "GO_Game_Tip"}) {
        engine::SceneObject& part = cover(explain, name);
        // The name is a char pointer, so it is wrapped in a string to compare the letters and not
        // the addresses.
        const bool tip = std::string(name) == "GO_Game_Tip";
        sprite(node(part, "IMG_Icon", {Vec2(0.0f, 0.5f), Vec2(60.0f, 0.0f), Vec2(70.0f)}),
               tip ? "icon_help" : "icon_info");
        text(node(part, "Text_Name", {kTopLeft, Vec2(120.0f, -20.0f), Vec2(560.0f, 36.0f), Vec2(0.0f, 1.0f)}), "", 28,
             ui::TextAlign::MiddleLeft, kGold);
        text(node(part, "Text_Explain", {kTopLeft, Vec2(120.0f, -62.0f), Vec2(560.0f, 96.0f), Vec2(0.0f, 1.0f)}), "",
             22, ui::TextAlign::UpperLeft);
        // Hiding just the item part leaves the tip showing when the screen first opens, so the two
        // do not lie over each other.
        if (!tip) hidden(part);
    }
}

// Lays out one popup for whichever item is being bought; the name, value, count, explanation and
// price are all empty here and need filling before it is shown.
void build_buy_panel(engine::SceneObject& ready) {
    // Its own canvas above the lobby's, so that it covers the start button and the rest of the
    // ready screen drawn after it.
    engine::SceneObject& buy = hidden(cover(ready, "Panel_Buy"));
    auto& layer = buy.add<ui::Canvas>();
    layer.reference_size = Vec2(1280.0f, 720.0f);
    layer.sort_order = 1;
    image(buy, kPopupBack, true);
    engine::SceneObject& box = node(buy, "IMG_Panel", {kCentre, Vec2(0.0f), Vec2(640.0f, 420.0f)});
    // The box is a backdrop with no children of its own. The parts made after it are its siblings,
    // placed from the same centre, so moving the box alone would leave them behind.
    sprite(box, "panel_popup");
    engine::SceneObject* parts = &buy;  // the parts lie directly under the sub-panel
    image(node(*parts, "IMG_Icon", {kCentre, Vec2(-200.0f, 40.0f), Vec2(150.0f)}), kWhite);
    text(node(*parts, "Text_Count", {kCentre, Vec2(-200.0f, -60.0f), Vec2(150.0f, 44.0f)}), "", 34,
         ui::TextAlign::MiddleCenter, kGold);
    text(node(*parts, "Text_Name", {kCentre, Vec2(80.0f, 140.0f), Vec2(380.0f, 50.0f)}), "", 38,
         ui::TextAlign::MiddleLeft, kGold);
    text(node(*parts, "Text_Value", {kCentre, Vec2(80.0f, 90.0f), Vec2(380.0f, 40.0f)}), "", 30,
         ui::TextAlign::MiddleLeft, kGreen);
    text(node(*parts, "Text_Expain", {kCentre, Vec2(80.0f, 10.0f), Vec2(380.0f, 110.0f)}), "", 24,
         ui::TextAlign::UpperLeft);
    ui::Button& pay = button(*parts, "Btn_Buy", {kCentre, Vec2(80.0f, -130.0f), Vec2(256.0f, 88.0f)}, "btn_wide_green");
    sprite(node(pay.object(), "IMG_Currency", {Vec2(0.0f, 0.5f), Vec2(44.0f, 0.0f), Vec2(46.0f)}),
           "shop_jewel_thumbnail");
    text(node(pay.object(), "Text_Price", {kCentre, Vec2(24.0f, 0.0f), Vec2(170.0f, 60.0f)}), "", 32);
    // The box reaches 320 right and 210 up from the centre, so a 64-wide button at (290, 180)
    // straddles its top right corner.
    engine::SceneObject& close =
        button(*parts, "Btn_Close", {kCentre, Vec2(290.0f, 180.0f), Vec2(64.0f)}, "btn_round_red").object();
    sprite(node(close, "IMG_Icon", {kCentre, Vec2(0.0f), Vec2(36.0f)}), "icon_cross");
}

}  // namespace

// Calls the helpers in the order the children must have: Panel_Main first, Panel_Buy second,
// Panel_Ready third.
void build_ready(engine::SceneObject& canvas, Script_Main& main) {
    engine::SceneObject& ready = hidden(cover(canvas, "PP_Match"));
    main.m_PP_Match = &ready;
    engine::SceneObject& main_panel = cover(ready, "Panel_Main");
    build_items(main_panel);
    build_explain(main_panel);
    build_buy_panel(ready);

    engine::SceneObject& start =
        node(ready, "Panel_Ready", {kBottomRight, Vec2(-200.0f, 100.0f), Vec2(340.0f, 130.0f)});
    ui::Button& go = button(start, "Btn_Match_Start", {kCentre, Vec2(0.0f), Vec2(320.0f, 120.0f)}, "btn_wide_green");
    local(text(cover(go.object(), "Text"), "RACE!", 52), text_row::Ready_Race);

    button(ready, "Btn_Back", {kTopLeft, Vec2(60.0f, -50.0f), Vec2(76.0f)}, "btn_back");
    main.m_Txt_Match_Title = &local(text(node(ready, "Text_Title", {kTop, Vec2(0.0f, -50.0f), Vec2(500.0f, 60.0f)}),
                                         "READY", 48, ui::TextAlign::MiddleCenter, kGold),
                                    text_row::Ready_Title);
    // Each entry carries the address of a Script_Main field, and the loop writes the new text's
    // address through it. The places are 200 apart for holders 190 wide, leaving 10 between them.
    const struct {
        const char* name;
        const char* icon;
        float x;
        ui::Text** field;
    } counters[] = {{"Text_Gold", "shop_gold_thumbnail", -340.0f, &main.m_TxT_Item_Buy_Gold},
                    {"Text_Jewel", "shop_jewel_thumbnail", -140.0f, &main.m_TxT_Item_Buy_Jewel}};
    for (const auto& c : counters) {
        engine::SceneObject& holder =
            node(ready, std::string("Panel_") + c.name, {kTopRight, Vec2(c.x, -50.0f), Vec2(190.0f, 54.0f)});
        sprite(holder, "panel_counter");
        sprite(node(holder, "IMG_Icon", {Vec2(0.0f, 0.5f), Vec2(24.0f, 0.0f), Vec2(40.0f)}), c.icon);
        *c.field = &text(node(holder, c.name, {kCentre, Vec2(18.0f, 0.0f), Vec2(130.0f, 44.0f)}), "0", 26,
                         ui::TextAlign::MiddleRight);
    }

    engine::SceneObject& stage =
        node(ready, "Dropdown_Stage", {kTopRight, Vec2(-200.0f, -130.0f), Vec2(320.0f, 56.0f)});
    sprite(stage, "btn_wide_grey", true);
    local(text(node(stage, "Label", {Vec2(0.0f, 0.5f), Vec2(-8.0f, 0.0f), Vec2(100.0f, 40.0f), Vec2(1.0f, 0.5f)}),
               "STAGE", 20, ui::TextAlign::MiddleRight, kGold),
          text_row::Ready_Stage);
    // The caption starts empty and must exist before the dropdown is wired to it two lines below.
    ui::Text& caption = text(cover(stage, "Text_Caption"), "", 24);
    auto& dropdown = stage.add<ui::Dropdown>();
    dropdown.caption = &caption;
    // The open list in the game's colours; the names come in when the ready screen opens.
    dropdown.item_color = Vec4(0.08f, 0.16f, 0.36f, 0.96f);
    dropdown.item_text_color = kGold;
    main.m_Dropdown = &dropdown;
    // Runs last, so anything it adds under the ready root comes after the children counted by
    // position.
    build_daily_road(ready);
}

}  // namespace scenes::lobby
