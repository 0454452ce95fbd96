// The garage root "PP_Carport", in the child order Script_Main reads:
//   Panel_Menu      right: the car's name, "owned" or its price with the buy button, then
//                   "Btn_Tunning" and "Btn_Next"
//   Panel_Select    bottom: the nine cars, each with its lock overlay, and the marker
//   Panel_Ability   left (tuning view): the five upgrade rows (Panel_Ability_Ctr)
//   Panel_Skin      bottom (tuning view): the five skins of each car, the buy button
//   Panel_Display   left (car choice): the five ability bars
//   Panel_Bonus_Info right (tuning view): the skin title and the two bonuses
//   Panel_Rank      top left: best score and ranks
//   IMG_Lock        the lock icon over a locked car or skin
#include <string>

#include "anim/animation.h"
#include "core/game_mgr.h"
#include "lobby/panel_ability_ctr.h"
#include "lobby/script_main.h"
#include "scenes/hud_canvas_parts.h"
#include "scenes/lobby_scene.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/rect.h"
#include "ui/slider.h"

namespace scenes::lobby {

using namespace scenes::hud;

namespace {

// Builds the garage as one hidden tree: build_garage makes the root and calls one builder per
// panel, and the order of those calls gives the panels their child index. Some builders also store
// pointers in Script_Main, which it needs to fill in names, titles and upgrade rows; other parts
// are left to be reached through the tree. The car choice and the tuning view share the root, so
// the panels used for tuning start hidden. The ability names, rows and icons are parallel arrays
// in ability order, and an entry added to one needs its partner in the others.
constexpr const char* kAbilityNames[] = {"SPEED", "ACCEL", "BOOSTER", "FUEL", "DURABILITY"};
// The rows of the ability names, in ability order.
constexpr Text_Row kAbilityRows[] = {text_row::Item_2_Name, text_row::Ability_Accel, text_row::Ability_Booster,
                                     text_row::Item_3_Name, text_row::Ability_Durability};
constexpr const char* kAbilityIcons[] = {"icon_speed_s", "icon_accel_s", "icon_booster_s", "icon_fuel_s",
                                         "icon_durability_s"};
constexpr Vec2 kCard{118.0f, 92.0f};
// This is the distance between card centres, not the space between cards. With cards 118 wide, 8
// units stay free.
constexpr float kCardGap = 126.0f;
const Vec4 kPanelBack{0.03f, 0.05f, 0.12f, 0.72f};

// A bar that shows a value: a track and its fill, not for dragging.
ui::Slider& display_bar(engine::SceneObject& parent, const char* name, const Place& place, const char* fill_sprite) {
    // The track is made before the fill, so the fill lies over it. The place given here is just a
    // start: build_upgrades changes the size of the bar afterwards.
    engine::SceneObject& bar = node(parent, name, place);
    sprite(cover(bar, "Background"), "bar_track");
    engine::SceneObject& fill = cover(bar, "Fill");
    sprite(fill, fill_sprite);
    auto& slider = bar.add<ui::Slider>();
    // The slider shows its value by resizing this rect, unlike the ability bars, which use the
    // fill method of an image.
    slider.fill_rect = fill.get<ui::Rect>();
    slider.set_interactable(false);
    return slider;
}

// A lock overlay: child 0 the look for a price out of reach, child 1 the look for one in reach.
engine::SceneObject& lock_overlay(engine::SceneObject& parent) {
    engine::SceneObject& lock = cover(parent, "Lock");
    // The dimming image is not asked to catch the pointer, as the card's own image is, so a locked
    // card can still be pressed.
    image(lock, Vec4(0.0f, 0.0f, 0.0f, 0.45f));
    sprite(node(lock, "Lock_Poor", {kCentre, Vec2(0.0f), Vec2(44.0f)}), "icon_lock");
    // The overlay starts in the out-of-reach look. Whoever switches to the other look has to hide
    // child 0 as well, since both icons sit at the centre.
    engine::SceneObject& rich = hidden(node(lock, "Lock_Rich", {kCentre, Vec2(0.0f), Vec2(48.0f)}));
    sprite(rich, "icon_lock").color = kGold;
    auto& glow = rich.add<anim::Animation>();
    glow.wrap_mode = anim::WrapMode::Loop;
    glow.add_clip(pulse_clip("Lock_Glow", 0.9f));
    // The overlay itself is returned visible, and the caller decides: the car list hides it, the
    // skins leave it on.
    return lock;
}

// Group_Owned and Group_Buy are alternatives that share the space under the name: from the menu's
// top, the first covers 63 to 107 and the second 60 to 180. The menu starts with the owned look,
// and showing one group means hiding the other.
void build_menu(engine::SceneObject& garage, Script_Main& main) {
    engine::SceneObject& menu = node(garage, "Panel_Menu", {kBottomRight, Vec2(-200.0f, 330.0f), Vec2(360.0f, 330.0f)});
    engine::SceneObject& info = node(menu, "Group_Info", {kTop, Vec2(0.0f, -30.0f), Vec2(360.0f, 60.0f)});
    main.m_Txt_Car_Name = &text(info, "", 30, ui::TextAlign::MiddleCenter, kWhite);

    engine::SceneObject& owned = node(menu, "Group_Owned", {kTop, Vec2(0.0f, -85.0f), Vec2(240.0f, 44.0f)});
    sprite(node(owned, "IMG_Check", {Vec2(0.0f, 0.5f), Vec2(24.0f, 0.0f), Vec2(34.0f)}), "icon_check");
    local(text(node(owned, "Text_Owned", {kCentre, Vec2(20.0f, 0.0f), Vec2(180.0f, 44.0f)}), "IN YOUR GARAGE", 22,
               ui::TextAlign::MiddleCenter, kGreen),
          text_row::Garage_Owned);

    engine::SceneObject& buy = hidden(node(menu, "Group_Buy", {kTop, Vec2(0.0f, -120.0f), Vec2(360.0f, 120.0f)}));
    // The price is left-aligned and its box starts at x -90, exactly where the coin ends, so the
    // number stays beside the coin whatever its length.
    text(node(buy, "Text_Price", {kTop, Vec2(20.0f, -20.0f), Vec2(220.0f, 44.0f)}), "0", 36, ui::TextAlign::MiddleLeft,
         kGold);
    sprite(node(buy, "IMG_Coin", {kTop, Vec2(-110.0f, -20.0f), Vec2(40.0f)}), "shop_gold_thumbnail");
    // Panel_Bonus_Info has a line of the same name, so a search for it must start inside the right
    // panel. In both, Text_Value is the first child.
    engine::SceneObject& bonus = node(buy, "T_Bonus_Distance", {kTop, Vec2(0.0f, -58.0f), Vec2(320.0f, 30.0f)});
    text(cover(bonus, "Text_Value"), "", 22, ui::TextAlign::MiddleCenter, kGreen);
    // The button is centred on the group's bottom edge, so half of it hangs below. It spans 145 to
    // 215 from the menu's top, clear of the lower buttons, which start at 252.
    local(button(buy, "Btn_Buy_Car", {kBottom, Vec2(0.0f, 0.0f), Vec2(240.0f, 70.0f)}, "btn_wide_orange", "BUY", 30),
          text_row::Garage_Buy);

    local(
        button(menu, "Btn_Tunning", {kBottom, Vec2(-90.0f, 40.0f), Vec2(170.0f, 76.0f)}, "btn_wide_blue", "TUNING", 26),
        text_row::Title_Upgrade);
    local(button(menu, "Btn_Next", {kBottom, Vec2(92.0f, 40.0f), Vec2(170.0f, 76.0f)}, "btn_wide_green", "NEXT", 30),
          text_row::Garage_Next);
}

void build_car_list(engine::SceneObject& garage) {
    engine::SceneObject& select =
        node(garage, "Panel_Select", {kBottom, Vec2(0.0f, 12.0f), Vec2(1180.0f, 110.0f), kBottom});
    image(select, kPanelBack);
    engine::SceneObject& scroll = cover(select, "Scroll");
    // The cards get a parent of their own, so a child index in Car_List is the car number. The
    // marker goes beside the list, not into it, to keep that true.
    engine::SceneObject& list = cover(scroll, "Car_List");
    // Centres the row around x 0. For nine cars the first centre is -126 x 8 x 0.5 = -504 and the
    // last is 504, so the cards reach 563 to each side of a panel that ends at 590.
    const float first = -kCardGap * (Game_MGR::CAR_TOTAL - 1) * 0.5f;
    for (int car = 0; car < Game_MGR::CAR_TOTAL; ++car) {
        engine::SceneObject& item = node(list, "Car_" + std::to_string(car),
                                         {kCentre, Vec2(first + kCardGap * static_cast<float>(car), 0.0f), kCard});
        // The image must catch the pointer for the button on the same object to be pressed. No
        // picture is loaded here, in contrast to the skin cards.
        image(item, kWhite, true);
        item.add<ui::Button>();
        hidden(lock_overlay(item));  // the garage shows the locks of the cars not owned
    }
    // The marker is 14 larger than a card, a border of 7 on each side. That just fits the 8 units
    // between cards, so it does not touch the neighbours.
    engine::SceneObject& marker = node(scroll, "Slot_Select", {kCentre, Vec2(0.0f), kCard + Vec2(14.0f)});
    sprite(marker, "slot_select");
}

void build_ability_bars(engine::SceneObject& garage) {
    engine::SceneObject& display =
        node(garage, "Panel_Display", {Vec2(0.0f, 0.5f), Vec2(30.0f, 30.0f), Vec2(380.0f, 300.0f), Vec2(0.0f, 0.5f)});
    image(display, kPanelBack);
    for (int type = 0; type < 5; ++type) {
        // Each line takes 54 units, with the bar 18 below y and the name above the bar. The last
        // bar is centred at -30 - 216 - 18 = -264 and ends at -274, inside the panel's height of
        // 300.
        const float y = -30.0f - 54.0f * static_cast<float>(type);
        engine::SceneObject& bar = node(display, std::string("Bar_") + kAbilityNames[type],
                                        {kTop, Vec2(50.0f, y - 18.0f), Vec2(240.0f, 20.0f)});
        sprite(bar, "bar_track");
        ui::Image& fill_image = sprite(cover(bar, "Fill"), "bar_fill_cyan");  // the bar's first child
        // The bar's value is the filled part of this image, so no slider is needed and the track
        // keeps its size.
        fill_image.fill_method = ui::FillMethod::Horizontal;
        sprite(node(bar, "IMG_Icon", {Vec2(0.0f, 0.5f), Vec2(-36.0f, 14.0f), Vec2(34.0f)}), kAbilityIcons[type]);
        local(text(node(bar, "Text_Name", {Vec2(0.0f, 0.5f), Vec2(0.0f, 22.0f), Vec2(240.0f, 24.0f), Vec2(0.0f, 0.5f)}),
                   kAbilityNames[type], 18, ui::TextAlign::MiddleLeft, kGold),
              kAbilityRows[type]);
    }
}

void build_upgrades(engine::SceneObject& garage, Script_Main& main) {
    engine::SceneObject& panel = hidden(
        node(garage, "Panel_Ability", {Vec2(0.0f, 0.5f), Vec2(20.0f, 20.0f), Vec2(660.0f, 380.0f), Vec2(0.0f, 0.5f)}));
    image(panel, kPanelBack);
    panel.transform().set_local_scale(Vec3(0.8f));  // leaves the show car in sight
    auto& upgrades = panel.add<Panel_Ability_Ctr>();
    upgrades.m_Script_Main = &main;
    // The value is taken over at this moment, so Script_Main must have its m_PT_Car_Upgrade before
    // build_garage runs.
    upgrades.m_PT_Car_Upgrade = main.m_PT_Car_Upgrade;
    // The link goes both ways: the panel knows Script_Main, and Script_Main reaches the upgrade
    // rows through the panel.
    main.m_PAC = &upgrades;
    for (int type = 0; type < 5; ++type) {
        engine::SceneObject& row =
            node(panel, std::string("Row_") + kAbilityNames[type],
                 {kTop, Vec2(0.0f, -44.0f - 72.0f * static_cast<float>(type)), Vec2(640.0f, 64.0f)});
        sprite(node(row, "IMG_Icon", {Vec2(0.0f, 0.5f), Vec2(30.0f, 0.0f), Vec2(40.0f)}), kAbilityIcons[type]);
        local(
            text(node(row, "Text_Name", {Vec2(0.0f, 0.5f), Vec2(60.0f, 16.0f), Vec2(172.0f, 24.0f), Vec2(0.0f, 0.5f)}),
                 kAbilityNames[type], 18, ui::TextAlign::MiddleLeft, kGold),
            kAbilityRows[type]);
        // Collects the parts of one row that change at run time. They are stored in ability order,
        // so an index in Upgrade_List is the ability type.
        Upgrade_Info info;
        info.m_TXT_Lv =
            &text(node(row, "Text_Lv", {Vec2(0.0f, 0.5f), Vec2(236.0f, 16.0f), Vec2(90.0f, 24.0f), Vec2(0.0f, 0.5f)}),
                  "", 20, ui::TextAlign::MiddleLeft);
        info.m_SLD =
            &display_bar(row, "Slider", {Vec2(0.0f, 0.5f), Vec2(60.0f, -12.0f), Vec2(420.0f, 32.0f), Vec2(0.0f, 0.5f)},
                         "bar_fill_gold");
        // Replaces the 420 by 32 given above. The pivot is at the left, so the bar keeps its left
        // edge at 60 and now ends at 360.
        info.m_SLD->object().get<ui::Rect>()->size_delta = Vec2(300.0f, 20.0f);
        info.m_IMG_Coin = &node(row, "IMG_Coin", {Vec2(1.0f, 0.5f), Vec2(-136.0f, 14.0f), Vec2(28.0f)});
        sprite(*info.m_IMG_Coin, "shop_gold_thumbnail");
        info.m_TXT_Price = &text(
            node(row, "Text_Price", {Vec2(1.0f, 0.5f), Vec2(-118.0f, 14.0f), Vec2(110.0f, 28.0f), Vec2(0.0f, 0.5f)}),
            "0", 22, ui::TextAlign::MiddleLeft, kGold);
        // An arrow reads "upgrade" in every language and fits any button; the row stays as the
        // button's unseen label.
        info.m_Btn = &button(row, "Btn_Upgrade", {Vec2(1.0f, 0.5f), Vec2(-66.0f, -14.0f), Vec2(112.0f, 40.0f)},
                             "btn_wide_green", text_row::Title_Upgrade, 20);
        // Relies on button() having made a child called "Label" with a text on it. The result of
        // the lookup is used unchecked, so renaming that child would break this line.
        info.m_Btn->object().transform().find("Label")->object().get<ui::Text>()->color = kClear;
        sprite(node(info.m_Btn->object(), "IMG_Icon", {kCentre, Vec2(0.0f), Vec2(30.0f)}), "icon_arrow_up");
        upgrades.Upgrade_List.push_back(info);
    }
}

// Builds a hidden group of cards per car inside the hidden panel, so showing skins takes two
// steps: the panel and the group of the chosen car. The groups are added before the buy button and
// title, which makes the child index of a group its car number.
void build_skins(engine::SceneObject& garage, Script_Main& main) {
    engine::SceneObject& skins =
        hidden(node(garage, "Panel_Skin", {kBottom, Vec2(0.0f, 12.0f), Vec2(760.0f, 110.0f), kBottom}));
    image(skins, kPanelBack);
    const Game_MGR* game = Game_MGR::Instance;
    // Same centring as the car list: five skins give -126 x 4 x 0.5 = -252 for the first card and
    // 252 for the last.
    const float first = -kCardGap * (Game_MGR::SKIN_TOTAL - 1) * 0.5f;
    for (int car = 0; car < Game_MGR::CAR_TOTAL; ++car) {
        engine::SceneObject& car_skins = hidden(cover(skins, "Skin_Car_" + std::to_string(car)));
        engine::SceneObject& list = cover(car_skins, "Skin_List");
        for (int skin = 0; skin < Game_MGR::SKIN_TOTAL; ++skin) {
            engine::SceneObject& item = node(list, "Skin_" + std::to_string(skin),
                                             {kCentre, Vec2(first + kCardGap * static_cast<float>(skin), 0.0f), kCard});
            ui::Image& picture = image(item, kWhite, true);
            // Without a Game_MGR there are no thumbnail paths, so the cards stay plain white while
            // the rest of the panel is still built.
            if (game)
                picture.sprite = item.runtime().resources().load<engine::Sprite>(game->Car_Thumbnail_Path(car, skin));
            item.add<ui::Button>();
            // Stays visible, unlike in the car list, so a skin looks locked until its overlay is
            // hidden.
            lock_overlay(item);
            engine::SceneObject& badge =
                hidden(node(item, "Badge", {kTopRight, Vec2(-6.0f, -6.0f), Vec2(36.0f), Vec2(1.0f, 1.0f)}));
            sprite(badge, "badge_level");
            text(cover(badge, "Text_Lv"), "1", 20);
        }
        // Each car has a marker of its own beside its Skin_List, so a marker's position is kept
        // per car and does not count among the skins.
        sprite(node(car_skins, "Slot_Select", {kCentre, Vec2(0.0f), kCard + Vec2(14.0f)}), "slot_select");
    }
    // Anchored to the panel's top right corner with its pivot at the bottom, so it floats 70 above
    // the cards. As a child of the panel it disappears with it. Its own label is left out because
    // the face shows a currency icon and a price.
    engine::SceneObject& buy =
        hidden(button(skins, "Btn_Buy_Skin", {kTopRight, Vec2(0.0f, 70.0f), Vec2(240.0f, 76.0f), Vec2(1.0f, 0.0f)},
                      "btn_wide_orange")
                   .object());
    sprite(node(buy, "IMG_Currency", {Vec2(0.0f, 0.5f), Vec2(40.0f, 0.0f), Vec2(40.0f)}), "shop_gold_thumbnail");
    text(node(buy, "Text_Price", {kCentre, Vec2(20.0f, 0.0f), Vec2(160.0f, 50.0f)}), "", 28);
    main.m_Txt_Skin_Title =
        &text(node(skins, "Text_Skin_Title", {kTopLeft, Vec2(0.0f, 40.0f), Vec2(360.0f, 40.0f), Vec2(0.0f, 0.0f)}), "",
              28, ui::TextAlign::MiddleLeft, kGold);
}

void build_bonus_info(engine::SceneObject& garage) {
    engine::SceneObject& info = hidden(node(
        garage, "Panel_Bonus_Info", {Vec2(1.0f, 0.5f), Vec2(-30.0f, 60.0f), Vec2(300.0f, 170.0f), Vec2(1.0f, 0.5f)}));
    image(info, kPanelBack);
    local(text(node(info, "Text_Title", {kTop, Vec2(0.0f, -24.0f), Vec2(280.0f, 32.0f)}), "BONUS", 26,
               ui::TextAlign::MiddleCenter, kGold),
          text_row::Gold_Offer_Bonus);
    // The three arrays are read with the same index, one entry per bonus line.
    const char* labels[] = {"DISTANCE", "ITEMS"};
    const Text_Row label_texts[] = {text_row::Car_Bought, text_row::Skin_Bought};
    const char* names[] = {"T_Bonus_Distance", "T_Bonus_Item"};
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject& line =
            node(info, names[i], {kTop, Vec2(0.0f, -68.0f - 40.0f * static_cast<float>(i)), Vec2(280.0f, 36.0f)});
        // The value is added before the label to be the line's first child.
        text(node(line, "Text_Value", {Vec2(1.0f, 0.5f), Vec2(-10.0f, 0.0f), Vec2(120.0f, 36.0f), Vec2(1.0f, 0.5f)}),
             "", 26, ui::TextAlign::MiddleRight, kGreen);
        local(text(node(line, "Label", {Vec2(0.0f, 0.5f), Vec2(10.0f, 0.0f), Vec2(150.0f, 36.0f), Vec2(0.0f, 0.5f)}),
                   labels[i], 22, ui::TextAlign::MiddleLeft),
              label_texts[i]);
    }
    engine::SceneObject& help =
        button(info, "Btn_Info", {kBottomRight, Vec2(-26.0f, 26.0f), Vec2(40.0f)}, "btn_round_blue").object();
    sprite(node(help, "IMG_Icon", {kCentre, Vec2(0.0f), Vec2(26.0f)}), "icon_info");
}

void build_rank(engine::SceneObject& garage) {
    engine::SceneObject& rank =
        node(garage, "Panel_Rank", {kTopLeft, Vec2(30.0f, -100.0f), Vec2(380.0f, 70.0f), Vec2(0.0f, 1.0f)});
    image(rank, kPanelBack);
    sprite(node(rank, "IMG_Trophy", {Vec2(0.0f, 0.5f), Vec2(36.0f, 0.0f), Vec2(44.0f)}), "icon_trophy");
    text(node(rank, "Text_Best", {Vec2(0.0f, 0.5f), Vec2(70.0f, 14.0f), Vec2(150.0f, 30.0f), Vec2(0.0f, 0.5f)}), "0",
         24, ui::TextAlign::MiddleLeft, kGold);
    // The country image is left without a sprite, while the trophy and the globe have theirs from
    // the start, because the flag depends on the player's country.
    image(node(rank, "IMG_Icon_Country", {Vec2(0.0f, 0.5f), Vec2(90.0f, -16.0f), Vec2(36.0f, 24.0f)}), kWhite);
    text(node(rank, "Text_Rank_Country",
              {Vec2(0.0f, 0.5f), Vec2(114.0f, -16.0f), Vec2(100.0f, 26.0f), Vec2(0.0f, 0.5f)}),
         "0", 20, ui::TextAlign::MiddleLeft);
    sprite(node(rank, "IMG_Globe", {Vec2(0.0f, 0.5f), Vec2(240.0f, -16.0f), Vec2(24.0f)}), "icon_globe");
    text(node(rank, "Text_Rank_World", {Vec2(0.0f, 0.5f), Vec2(256.0f, -16.0f), Vec2(110.0f, 26.0f), Vec2(0.0f, 0.5f)}),
         "0", 20, ui::TextAlign::MiddleLeft);
}

}  // namespace

// Expects a Script_Main that already has its upgrade data, and fills in its pointers to the garage
// parts. The builders are called in the order the panels need as children, which differs from the
// order in which they are defined: the ability bars come after the skins. Swapping two calls would
// change the child indices.
void build_garage(engine::SceneObject& canvas, Script_Main& main) {
    engine::SceneObject& garage = hidden(cover(canvas, "PP_Carport"));
    main.m_PP_Carport = &garage;
    build_menu(garage, main);
    build_car_list(garage);
    build_upgrades(garage, main);
    build_skins(garage, main);
    build_ability_bars(garage);
    build_bonus_info(garage);
    build_rank(garage);
    // Added last, so it comes after the panels and lies above their cards. It starts in the bottom
    // left corner and has to be moved to a card before it is shown.
    sprite(hidden(node(garage, "IMG_Lock", {kBottomLeft, Vec2(0.0f), Vec2(64.0f)})), "icon_lock");
}

}  // namespace scenes::lobby
