// The lobby's reward and economy panels: the attendance and settings popups over the title,
// the box screen and the two shops (side panels), the first-race bonus with the review prompt,
// and the star card.
#include <string>

#include "anim/animation.h"
#include "lobby/go_star_card.h"
#include "lobby/panel_attend.h"
#include "lobby/panel_fr_bonus.h"
#include "lobby/panel_gold_shop.h"
#include "lobby/panel_jewel_shop.h"
#include "lobby/panel_random_card.h"
#include "lobby/panel_review.h"
#include "lobby/panel_setting.h"
#include "lobby/script_main.h"
#include "rewards/attendance.h"
#include "rewards/shop_offers.h"
#include "scenes/hud_canvas_parts.h"
#include "scenes/lobby_canvas_parts.h"
#include "scenes/lobby_scene.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/rect.h"
#include "ui/slider.h"
#include "ui/text.h"

namespace scenes::lobby {

using namespace scenes::hud;

namespace {

// Builds the lobby's reward and shop panels, one function to a panel, with the review prompt made
// beside the first-race bonus. Each builder lays out named objects under the canvas, adds the
// panel's component, points its m_SM at the lobby's Script_Main and returns it. Reward amounts and
// prices shown on the day and gold cards are read from Attendance and Shop_Offers. Shop cards are
// made in two steps, offer_card and then add_price, while wallet writes its text pointers straight
// into the panel. Objects are later found by name or child position, so names and creation order
// are part of the contract.
const Vec4 kCard{0.06f, 0.12f, 0.28f, 0.95f};
const Vec4 kCardDone{0.0f, 0.0f, 0.0f, 0.55f};
const Vec4 kJewelBlue{0.55f, 0.85f, 1.0f, 1.0f};

// A card with a picture, a headline and a buy button (its second child the price).
engine::SceneObject& offer_card(engine::SceneObject& parent, const std::string& name, Vec2 at,
                                const std::string& picture, const std::string& headline, Vec4 headline_colour,
                                const std::string& button_sprite) {
    // The children come out as picture, headline, button; whatever a caller adds later follows as
    // child 3 onward.
    engine::SceneObject& card = node(parent, name, {kCentre, at, Vec2(250.0f, 270.0f)});
    sprite(card, "panel_card");
    sprite(node(card, "IMG_Icon", {kTop, Vec2(0.0f, -80.0f), Vec2(120.0f)}), picture);
    text(node(card, "Text_Value", {kTop, Vec2(0.0f, -160.0f), Vec2(230.0f, 40.0f)}), headline, 30,
         ui::TextAlign::MiddleCenter, headline_colour);
    // The button is made without a label, since add_price fills it with an icon and a price.
    button(card, "Btn_Buy", {kBottom, Vec2(0.0f, 40.0f), Vec2(200.0f, 60.0f)}, button_sprite);
    return card;
}

// The price: a number, or a row such as "Free".
template <class Price>
void add_price(engine::SceneObject& card, const std::string& icon, Price price) {
    // The card must come from offer_card, or at least hold a child called Btn_Buy, because the
    // lookup result is used at once.
    engine::SceneObject& buy = card.transform().find("Btn_Buy")->object();
    // The icon goes in first to keep the price as the button's second child.
    sprite(node(buy, "IMG_Price_Icon", {Vec2(0.0f, 0.5f), Vec2(34.0f, 0.0f), Vec2(34.0f)}), icon);
    text(node(buy, "Text_Price", {kCentre, Vec2(16.0f, 0.0f), Vec2(130.0f, 44.0f)}), price, 26);
}

// Pass null for a currency the panel does not show, and its icon and text are left out. For the
// others the new text's address is written back, so the caller can refresh the amount later.
engine::SceneObject& wallet(engine::SceneObject& panel, ui::Text** gold, ui::Text** jewel) {
    engine::SceneObject& box = node(panel, "Panel_Wallet", {kTopRight, Vec2(-170.0f, -50.0f), Vec2(300.0f, 50.0f)});
    if (gold) {
        sprite(node(box, "IMG_Gold", {Vec2(0.0f, 0.5f), Vec2(16.0f, 0.0f), Vec2(32.0f)}), "shop_gold_thumbnail");
        *gold =
            &text(node(box, "Text_Gold", {Vec2(0.0f, 0.5f), Vec2(40.0f, 0.0f), Vec2(110.0f, 40.0f), Vec2(0.0f, 0.5f)}),
                  "", 24, ui::TextAlign::MiddleLeft, kGold);
    }
    // The jewel pair is anchored to the middle of the box and not to the gold text, so it keeps
    // its place when gold is left out.
    if (jewel) {
        sprite(node(box, "IMG_Jewel", {Vec2(0.5f, 0.5f), Vec2(30.0f, 0.0f), Vec2(32.0f)}), "shop_jewel_thumbnail");
        *jewel =
            &text(node(box, "Text_Jewel", {Vec2(0.5f, 0.5f), Vec2(54.0f, 0.0f), Vec2(100.0f, 40.0f), Vec2(0.0f, 0.5f)}),
                  "", 24, ui::TextAlign::MiddleLeft, kJewelBlue);
    }
    return box;
}

}  // namespace

// Makes a card for each day from the attendance table, then the collect and advert buttons. The
// box has to stay child 0 and the row of days child 1.
Panel_Attend& build_attend_popup(engine::SceneObject& canvas, Script_Main& main) {
    engine::SceneObject& attend = local_title(popup(canvas, "Panel_Attend", "DAILY REWARD", Vec2(1120.0f, 560.0f)),
                                              text_row::Attend_Title);  // child 0 the box
    engine::SceneObject& days =
        node(attend, "Panel_Days", {kCentre, Vec2(0.0f, 30.0f), Vec2(1040.0f, 220.0f)});  // child 1
    for (int day = 0; day < Attendance::DAY_TOTAL; ++day) {
        const Payment& slot_pay = Attendance::Day_Slots()[static_cast<std::size_t>(day)];
        const bool last = day == Attendance::DAY_TOTAL - 1;
        // Six day cards and a wider seventh, 16 apart, across the 1040-wide row.
        const Vec2 size = last ? Vec2(180.0f, 200.0f) : Vec2(125.0f, 200.0f);
        // The step of 141 is a card of 125 plus the gap of 16, and half the card's own width turns
        // its left edge into a centre. Day 0 lands at -457.5. The last card starts at 326, is
        // centred at 416 and ends at 506, inside the row's edge at 520.
        const float x = -520.0f + 141.0f * static_cast<float>(day) + size.x / 2.0f;
        engine::SceneObject& slot = node(days, "Slot_" + std::to_string(day), {kCentre, Vec2(x, 0.0f), size});
        image(slot, kCard);
        // The loop counts from 0 but players see days from 1, so day 0 reads as the translated
        // word followed by 1.
        text(node(slot, "Text_Day", {kTop, Vec2(0.0f, -22.0f), Vec2(size.x, 30.0f)}), text_row::Attend_Day, 22,
             ui::TextAlign::MiddleCenter, kGold, " " + std::to_string(day + 1));
        // Any payment that is not jewels is drawn as gold; the picture, the tag and the colour of
        // the amount all follow this one flag.
        const bool jewel = slot_pay.what == Payment::What::Jewel;
        engine::SceneObject& icon = node(slot, "IMG_Icon", {kCentre, Vec2(0.0f, 8.0f), Vec2(last ? 110.0f : 80.0f)});
        sprite(icon, jewel ? (last ? "shop_jewel_4" : "shop_jewel_2") : "shop_gold_2");
        icon.set_tag(jewel ? "JEWEL" : "GOLD");
        text(node(slot, "Txt_Value", {kBottom, Vec2(0.0f, 26.0f), Vec2(size.x, 34.0f)}),
             std::to_string(slot_pay.amount), 28, ui::TextAlign::MiddleCenter, jewel ? kJewelBlue : kGold);
        // The dark cover is made after the day's texts and picture so that it lies over them, and
        // the tick is its child, so showing or hiding the cover takes the tick along.
        engine::SceneObject& done = hidden(cover(slot, "IMG_BG"));
        image(done, kCardDone);
        sprite(node(done, "IMG_Check", {kCentre, Vec2(0.0f), Vec2(70.0f)}), "icon_check");
    }
    // Added after all the day slots, so a day's number is also its child index in the row. At 140
    // by 216 it stands out 7.5 at the sides and 8 above and below an ordinary card.
    sprite(hidden(node(days, "Slot_Select", {kCentre, Vec2(0.0f), Vec2(140.0f, 216.0f)})), "slot_select");
    button(attend, "Button_OK", {kCentre, Vec2(0.0f, -200.0f), Vec2(260.0f, 80.0f)}, "btn_wide_green",
           text_row::Mission_Collect, 28);
    // The doubling button starts hidden, so at first the popup offers just the plain collect
    // button.
    engine::SceneObject& advert =
        hidden(button(attend, "Button_AD", {kCentre, Vec2(150.0f, -200.0f), Vec2(260.0f, 80.0f)}, "btn_wide_violet",
                      "  x2", 28)
                   .object());
    sprite(node(advert, "IMG_Icon", {Vec2(0.0f, 0.5f), Vec2(60.0f, 0.0f), Vec2(48.0f)}), "icon_ad_video");
    button(attend, "Btn_Back", {kCentre, Vec2(520.0f, 240.0f), Vec2(70.0f)}, "btn_close");
    auto& panel = attend.add<Panel_Attend>();
    panel.m_SM = &main;
    return panel;
}

// Three local helpers make the round buttons, wide buttons and volume bars, all under
// Panel_Switches; the support row, privacy button and result page hang directly on the popup.
Panel_Setting& build_setting_popup(engine::SceneObject& canvas, Script_Main& main) {
    engine::SceneObject& setting =
        local_title(popup(canvas, "PP_Setting", "SETTINGS", Vec2(1000.0f, 600.0f)), text_row::Setting_Title);
    engine::SceneObject& switches = node(setting, "Panel_Switches", {kCentre, Vec2(0.0f, 20.0f), Vec2(920.0f, 380.0f)});
    auto round = [&](const char* name, Vec2 at, const char* icon) {
        engine::SceneObject& made = button(switches, name, {kCentre, at, Vec2(96.0f)}, "btn_round_blue").object();
        sprite(node(made, "IMG_Icon", {kCentre, Vec2(0.0f), Vec2(56.0f)}), icon);
        // The name made is a reference, so this is the address of the scene object itself and
        // stays good after the helper returns.
        return &made;
    };
    auto wide = [&](const char* name, Vec2 at) {
        engine::SceneObject& made =
            button(switches, name, {kCentre, at, Vec2(280.0f, 70.0f)}, "btn_wide_blue").object();
        // The label is empty at first because it has to show the setting's current state, and it
        // must keep the name Text for the tilt button's lookup below.
        text(node(made, "Text", {kCentre, Vec2(0.0f), Vec2(260.0f, 60.0f)}), "", 22);
        return &made;
    };
    auto volume = [&](const char* name, Vec2 at, Text_Row label) {
        engine::SceneObject& bar = node(switches, name, {kCentre, at, Vec2(200.0f, 22.0f)});
        sprite(bar, "bar_track", true);
        engine::SceneObject& fill = cover(bar, "Fill");
        sprite(fill, "bar_fill_cyan");
        auto& slider = bar.add<ui::Slider>();
        slider.fill_rect = fill.get<ui::Rect>();
        // The bar starts full without notifying listeners, so building the popup does not count as
        // the player changing the volume.
        slider.set_value(1.0f, ui::Notify::No);
        text(node(switches, std::string(name) + "_Label", {kCentre, at + Vec2(0.0f, -32.0f), Vec2(200.0f, 30.0f)}),
             label, 20);
    };
    round("Btn_Music", Vec2(-360.0f, 110.0f), "icon_bgm");
    volume("Slider_Music", Vec2(-360.0f, 40.0f), text_row::Setting_Music_Volume);
    round("Btn_Sound", Vec2(-120.0f, 110.0f), "icon_sound");
    volume("Slider_Effects", Vec2(-120.0f, 40.0f), text_row::Setting_Effects_Volume);
    wide("Btn_Camera", Vec2(220.0f, 130.0f));
    wide("Btn_Accel", Vec2(220.0f, 40.0f));
    engine::SceneObject* tilt = wide("Btn_Tilt", Vec2(-240.0f, -80.0f));
    // The wide helper centres the label; moving it 30 to the right clears room for the control
    // icons at the button's left end.
    tilt->transform().find("Text")->object().get<ui::Rect>()->set_anchored_position(Vec2(30.0f, 0.0f));
    sprite(node(*tilt, "IMG_Icon_1", {kCentre, Vec2(-103.0f, 0.0f), Vec2(44.0f)}), "icon_control_pad1");
    // The second control icon starts hidden, so one picture shows until the panel sets the real
    // state.
    sprite(hidden(node(*tilt, "IMG_Icon_2", {kCentre, Vec2(-80.0f, 0.0f), Vec2(44.0f)})), "icon_control_pad2");
    engine::SceneObject* sensitivity = wide("Btn_Sensitivity", Vec2(90.0f, -80.0f));
    engine::SceneObject& gauge = node(*sensitivity, "IMG_Gage", {kBottom, Vec2(0.0f, 10.0f), Vec2(240.0f, 10.0f)});
    // The call to sprite gives back the image, so the fill is set in the same statement. A
    // horizontal fill lets the bar show a part of its 240 width.
    sprite(gauge, "bar_fill_gold").fill_method = ui::FillMethod::Horizontal;
    // The helper's usual width of 280 would end at 520, past the popup's half width of 500. Cut to
    // 200, the button ends at 480.
    wide("Btn_Quality", Vec2(380.0f, -80.0f))->get<ui::Rect>()->size_delta = Vec2(200.0f, 70.0f);

    // The customer-service row: the support button and the id it was given.
    image(node(setting, "Panel_CS", {kCentre, Vec2(-110.0f, -200.0f), Vec2(560.0f, 76.0f)}),
          Vec4(0.0f, 0.0f, 0.0f, 0.35f));
    // The button and the id lie over the plate as its siblings, so their places are measured from
    // the popup's centre. The plate runs from -390 to 170, the button from -380 to -170 and the id
    // from -160 to 130; moving one means moving all three.
    button(setting, "Btn_CS", {kCentre, Vec2(-275.0f, -200.0f), Vec2(210.0f, 60.0f)}, "btn_wide_orange",
           text_row::Setting_Support, 22);
    text(node(setting, "Text_CS_ID", {kCentre, Vec2(-15.0f, -200.0f), Vec2(290.0f, 50.0f)}), "", 24,
         ui::TextAlign::MiddleLeft);
    // The privacy entry has its own place below the language button (lobby_canvas_language).
    button(setting, "Btn_GDPR", {kCentre, Vec2(320.0f, -235.0f), Vec2(260.0f, 60.0f)}, "btn_wide_grey",
           text_row::Setting_Privacy, 22);
    button(setting, "Btn_Back", {kCentre, Vec2(470.0f, 270.0f), Vec2(70.0f)}, "btn_close");

    // Made after the other controls so that the answer page lies over them, with a button on the
    // whole cover to take a tap anywhere.
    engine::SceneObject& result = hidden(cover(setting, "PP_CS_Result"));
    image(result, kPopupBack, true);
    result.add<ui::Button>();
    engine::SceneObject& page = node(result, "IMG_Panel", {kCentre, Vec2(0.0f), Vec2(600.0f, 260.0f)});
    sprite(page, "panel_popup");
    text(node(page, "Text", {kCentre, Vec2(0.0f), Vec2(540.0f, 200.0f)}), "", 30);

    auto& panel = setting.add<Panel_Setting>();
    panel.m_SM = &main;
    // Script_Main keeps the popup's scene object here, while the caller gets the component.
    main.m_PP_Setting = &setting;
    return panel;
}

// Builds three layers in order: the two box cards, the result screen and the odds sheet. The last
// two start hidden and, being made later, lie over the cards.
Panel_Random_Card& build_box_panel(engine::SceneObject& canvas, Script_Main& main) {
    engine::SceneObject& boxes =
        local_title(side_panel(canvas, "Panel_Random_Card", "STAR CARD BOXES"), text_row::Box_Shop_Title);
    engine::SceneObject& center = node(boxes, "Panel_Center", {kCentre, Vec2(0.0f, -20.0f), Vec2(1000.0f, 520.0f)});
    struct Box_Look {
        const char* slot;
        const char* picture;
        Text_Row title;
        float x;
    };
    for (const Box_Look look : {Box_Look{"Slot_0", "box_normal", text_row::Box_Star, -240.0f},
                                Box_Look{"Slot_1", "box_big", text_row::Box_Big, 240.0f}}) {
        engine::SceneObject& slot = node(center, look.slot, {kCentre, Vec2(look.x, 0.0f), Vec2(380.0f, 480.0f)});
        sprite(slot, "panel_card");
        text(node(slot, "Text_Title", {kTop, Vec2(0.0f, -40.0f), Vec2(340.0f, 50.0f)}), look.title, 36,
             ui::TextAlign::MiddleCenter, kGold);
        sprite(node(slot, "IMG_Box", {kCentre, Vec2(0.0f, 30.0f), Vec2(220.0f)}), look.picture);
        engine::SceneObject& buy =
            button(slot, "Btn_Buy", {kBottom, Vec2(0.0f, 60.0f), Vec2(280.0f, 80.0f)}, "btn_wide_green").object();
        // The side decides the price: the card at -240 is paid in star cards, the one at 240 in
        // jewels. Moving a card across the centre would also change its icon and its bar.
        const bool stars = look.x < 0.0f;
        sprite(node(buy, "IMG_Price_Icon", {Vec2(0.0f, 0.5f), Vec2(40.0f, 0.0f), Vec2(40.0f)}),
               stars ? "icon_star_card" : "shop_jewel_thumbnail");
        // The star price sits 10 higher to leave room for the progress bar at the foot of its
        // button.
        text(node(buy, "Text_Count", {kCentre, Vec2(20.0f, stars ? 10.0f : 0.0f), Vec2(200.0f, 44.0f)}), "", 28);
        if (stars) {
            engine::SceneObject& bar = node(buy, "Slider", {kBottom, Vec2(20.0f, 12.0f), Vec2(180.0f, 12.0f)});
            sprite(bar, "bar_track");
            engine::SceneObject& fill = cover(bar, "Fill");
            sprite(fill, "bar_fill_gold");
            auto& slider = bar.add<ui::Slider>();
            slider.fill_rect = fill.get<ui::Rect>();
            // The slider serves as a gauge of progress, so it must not react to the player's
            // finger.
            slider.set_interactable(false);
        }
    }
    button(boxes, "Btn_Help", {kTopRight, Vec2(-60.0f, -50.0f), Vec2(70.0f)}, "btn_round_blue", "?", 36);

    // The whole result screen is one button, so a tap anywhere can move on to the next card.
    engine::SceneObject& result = hidden(cover(boxes, "Panel_Result"));
    image(result, Vec4(0.0f, 0.0f, 0.0f, 0.35f), true);
    result.add<ui::Button>();
    for (const auto& [name, picture] : {std::pair{"Panel_Normal", "box_normal"}, std::pair{"Panel_Big", "box_big"}}) {
        engine::SceneObject& drop = hidden(node(result, name, {kCentre, Vec2(0.0f), Vec2(320.0f)}));
        sprite(drop, picture);
        // Each box gets a clip named after its object, such as Panel_Normal_Drop. The string is
        // needed because two char pointers cannot be joined with a plus.
        drop.add<anim::Animation>().add_clip(slide_up_clip(std::string(name) + "_Drop", 0.6f));
    }
    // The type and value texts are children of this icon and hang below its lower edge, so they
    // appear and move with it. The gold picture is just the starting one.
    engine::SceneObject& icon = hidden(node(result, "IMG_Icon", {kCentre, Vec2(0.0f, 40.0f), Vec2(200.0f)}));
    sprite(icon, "shop_gold_5");
    text(node(icon, "Text_Type", {kBottom, Vec2(0.0f, -40.0f), Vec2(500.0f, 50.0f)}), "", 40,
         ui::TextAlign::MiddleCenter, kGold);
    text(node(icon, "Text_Value", {kBottom, Vec2(0.0f, -95.0f), Vec2(500.0f, 56.0f)}), "", 48);
    // The skin, car, bonus and remaining lines are hidden one by one, so each can be shown when a
    // result calls for it. Text_Tap has no such switch and shows along with the screen.
    text(hidden(node(result, "Text_Skin", {kTop, Vec2(0.0f, -110.0f), Vec2(900.0f, 70.0f)})), "", 54,
         ui::TextAlign::MiddleCenter, kGold);
    text(hidden(node(result, "Text_Car", {kTop, Vec2(0.0f, -180.0f), Vec2(900.0f, 56.0f)})), "", 40);
    text(hidden(node(result, "Text_Bonus", {kBottom, Vec2(0.0f, 170.0f), Vec2(700.0f, 110.0f)})), "", 40,
         ui::TextAlign::MiddleCenter, kGreen);
    text(hidden(node(result, "Text_Remain", {kBottom, Vec2(0.0f, 60.0f), Vec2(600.0f, 40.0f)})), "", 26);
    text(node(result, "Text_Tap", {kBottom, Vec2(0.0f, 24.0f), Vec2(600.0f, 30.0f)}), text_row::Tap_Next_Card, 20,
         ui::TextAlign::MiddleCenter, Vec4(1.0f, 1.0f, 1.0f, 0.7f));

    engine::SceneObject& help = hidden(cover(boxes, "Panel_Help"));
    image(help, kPopupBack, true);
    help.add<ui::Button>();
    engine::SceneObject& sheet = node(help, "IMG_Panel", {kCentre, Vec2(0.0f), Vec2(760.0f, 420.0f)});
    sprite(sheet, "panel_popup");
    // The two columns are 340 wide and centred 180 either side, which leaves 20 between them.
    text(node(sheet, "Text_Normal", {kCentre, Vec2(-180.0f, 0.0f), Vec2(340.0f, 300.0f)}), text_row::Odds_Star_Box, 24);
    text(node(sheet, "Text_Big", {kCentre, Vec2(180.0f, 0.0f), Vec2(340.0f, 300.0f)}), text_row::Odds_Big_Box, 24);

    auto& panel = boxes.add<Panel_Random_Card>();
    panel.m_SM = &main;
    return panel;
}

// Fills a grid from the offers table, with the advert card standing alone on the right.
Panel_Gold_Shop& build_gold_shop(engine::SceneObject& canvas, Script_Main& main) {
    engine::SceneObject& shop =
        local_title(side_panel(canvas, "Panel_Gold_Shop", "GOLD SHOP"), text_row::Gold_Shop_Title);
    engine::SceneObject& offers = node(shop, "Panel_Offers", {kCentre, Vec2(0.0f, -40.0f), Vec2(1200.0f, 580.0f)});
    for (int i = 0; i < Shop_Offers::SLOT_MAX; ++i) {
        // The slot number picks the offer, the card's name and the picture, which counts from 1:
        // slot 0 shows shop_gold_1. The table must hold at least SLOT_MAX offers.
        const Gold_Offer& offer = Shop_Offers::Gold_Offers()[static_cast<std::size_t>(i)];
        // Slots 0 to 2 form the upper row at x -420, -140 and 140, and slots 3 to 5 the lower one.
        // There is no third row: a slot 6 would land on top of slot 3.
        const Vec2 at(-420.0f + 280.0f * static_cast<float>(i % 3), i < 3 ? 140.0f : -150.0f);
        engine::SceneObject& card =
            offer_card(offers, "Btn_Slot_" + std::to_string(i), at, "shop_gold_" + std::to_string(i + 1),
                       std::to_string(offer.gold), kGold, "btn_wide_green");
        // An offer without a bonus still gets this object, with empty text, so the children keep
        // the same order on every card.
        text(node(card, "Text_Bonus", {kTopRight, Vec2(-60.0f, -22.0f), Vec2(120.0f, 30.0f)}),
             offer.bonus > 0 ? "+" + std::to_string(offer.bonus) : "", 20, ui::TextAlign::MiddleCenter, kGreen);
        add_price(card, "shop_jewel_thumbnail", std::to_string(offer.price));
    }
    engine::SceneObject& advert = offer_card(offers, "Btn_Slot_AD", Vec2(420.0f, 0.0f), "icon_ad_video",
                                             std::to_string(Shop_Offers::GOLD_AD_REWARD), kGold, "btn_wide_violet");
    // This replaces the place given to offer_card. The card now runs from 335 to 585, clear of the
    // grid's right edge at 265 and inside the offers panel's edge at 600.
    advert.get<ui::Rect>()->set_anchored_position(Vec2(460.0f, 0.0f));
    add_price(advert, "icon_play", text_row::Shop_Free);
    // The component has to be added before the wallet, which writes the two text pointers into its
    // fields.
    auto& panel = shop.add<Panel_Gold_Shop>();
    wallet(shop, &panel.m_Txt_Gold, &panel.m_Txt_Jewel);
    panel.m_SM = &main;
    return panel;
}

// Sets two cards side by side, one for watching an advert and one for the timed gift. The gift
// does not use offer_card because it switches between two states.
Panel_Jewel_Shop& build_jewel_shop(engine::SceneObject& canvas, Script_Main& main) {
    engine::SceneObject& shop =
        local_title(side_panel(canvas, "Panel_Jewel_Shop", "JEWEL SHOP"), text_row::Jewel_Shop_Title);
    engine::SceneObject& offers = node(shop, "Panel_Offers", {kCentre, Vec2(0.0f, -40.0f), Vec2(1000.0f, 500.0f)});
    engine::SceneObject& advert =
        offer_card(offers, "Btn_Slot_AD", Vec2(-200.0f, 0.0f), "shop_jewel_3",
                   std::to_string(Shop_Offers::JEWEL_AD_REWARD), kJewelBlue, "btn_wide_violet");
    add_price(advert, "icon_ad_video", text_row::Shop_Watch);

    engine::SceneObject& bonus =
        node(offers, "Btn_Slot_Time_Bonus", {kCentre, Vec2(200.0f, 0.0f), Vec2(250.0f, 270.0f)});
    sprite(bonus, "panel_card");
    text(node(bonus, "Text_Title", {kTop, Vec2(0.0f, -26.0f), Vec2(230.0f, 36.0f)}), text_row::Shop_Free_Gift, 26,
         ui::TextAlign::MiddleCenter, kGold);
    // The waiting view and the ready button share the same centre, so just one should be visible
    // at a time; the card starts with the button shown and the clock hidden.
    engine::SceneObject& waiting = hidden(node(bonus, "T_Time", {kCentre, Vec2(0.0f, -10.0f), Vec2(230.0f, 180.0f)}));
    sprite(node(waiting, "IMG_Clock", {kTop, Vec2(0.0f, -40.0f), Vec2(80.0f)}), "icon_calendar");
    text(node(waiting, "Text_Time", {kBottom, Vec2(0.0f, 40.0f), Vec2(220.0f, 50.0f)}), "10:00:00", 36);
    engine::SceneObject& ready =
        button(bonus, "T_Bonus", {kCentre, Vec2(0.0f, -10.0f), Vec2(230.0f, 190.0f)}, "btn_wide_green").object();
    sprite(node(ready, "IMG_Icon", {kCentre, Vec2(0.0f, 20.0f), Vec2(100.0f)}), "img_fuel");
    text(node(ready, "Text_Amount", {kBottom, Vec2(0.0f, 28.0f), Vec2(200.0f, 40.0f)}), "1", 32);
    // (no label: the ready reward's icon and amount are its first two children)

    auto& panel = shop.add<Panel_Jewel_Shop>();
    // Gold is passed as null, so this shop's wallet shows jewels alone.
    wallet(shop, nullptr, &panel.m_Txt_Jewel);
    panel.m_SM = &main;
    return panel;
}

// Builds two popups, the bonus and the review prompt, and links them so that the bonus panel can
// open the prompt.
Panel_FR_Bonus& build_first_race_bonus(engine::SceneObject& canvas, Script_Main& main) {
    engine::SceneObject& bonus =
        local_title(popup(canvas, "Panel_FR_Bonus", "FIRST RACE BONUS"), text_row::FR_Bonus_Title);
    bonus.add<ui::Button>();
    // The texts go into the popup's inner box, not its root, so their places are measured from the
    // box. This relies on popup naming that child IMG_Panel.
    engine::SceneObject& box = bonus.transform().find("IMG_Panel")->object();
    text(node(box, "Text_Car_Name", {kTop, Vec2(0.0f, -110.0f), Vec2(560.0f, 50.0f)}), "", 34);
    sprite(node(box, "IMG_Gold", {kCentre, Vec2(-170.0f, -20.0f), Vec2(70.0f)}), "shop_gold_3");
    text(node(box, "Text_Gold", {kCentre, Vec2(-60.0f, -20.0f), Vec2(160.0f, 50.0f)}), "", 36,
         ui::TextAlign::MiddleLeft, kGold);
    sprite(node(box, "IMG_Jewel", {kCentre, Vec2(100.0f, -20.0f), Vec2(70.0f)}), "shop_jewel_2");
    text(node(box, "Text_Jewel", {kCentre, Vec2(200.0f, -20.0f), Vec2(120.0f, 50.0f)}), "", 36,
         ui::TextAlign::MiddleLeft, kJewelBlue);
    text(node(box, "Text_Tap", {kBottom, Vec2(0.0f, 50.0f), Vec2(500.0f, 40.0f)}), text_row::Tap_Collect, 24);
    button(bonus, "Btn_Back", {kCentre, Vec2(290.0f, 180.0f), Vec2(64.0f)}, "btn_close");
    auto& panel = bonus.add<Panel_FR_Bonus>();
    panel.m_SM = &main;

    // The prompt is a sibling on the canvas, not a child of the bonus, so it can stay open after
    // the bonus closes.
    engine::SceneObject& review =
        local_title(popup(canvas, "Panel_Review", "ENJOYING THE RIDE?"), text_row::Review_Title);
    text(node(review, "Text_Message", {kCentre, Vec2(0.0f, 30.0f), Vec2(540.0f, 100.0f)}), text_row::Review_Message,
         26);
    button(review, "Btn_Ok", {kCentre, Vec2(-140.0f, -120.0f), Vec2(240.0f, 80.0f)}, "btn_wide_green",
           text_row::Review_Rate, 28);
    button(review, "Btn_X", {kCentre, Vec2(140.0f, -120.0f), Vec2(240.0f, 80.0f)}, "btn_wide_grey",
           text_row::Review_Later, 28);
    button(review, "Btn_Back", {kCentre, Vec2(290.0f, 180.0f), Vec2(64.0f)}, "btn_close");
    panel.m_Panel_Review = &review.add<Panel_Review>();
    panel.m_Panel_Review->m_SM = &main;
    // The bonus panel and Script_Main hold the same review component, so either can bring it up.
    main.m_Panel_Review = panel.m_Panel_Review;
    return panel;
}

// Makes two views in one popup, the star count and the reward. Both start hidden, so one of them
// must be shown when the popup opens.
GO_Star_Card& build_star_card(engine::SceneObject& canvas, Script_Main& main) {
    engine::SceneObject& star = local_title(popup(canvas, "GO_Star_Card", "STAR CARD"), text_row::Star_Card_Title);
    star.add<ui::Button>();
    engine::SceneObject& info = hidden(node(star, "TF_Info", {kCentre, Vec2(0.0f, -20.0f), Vec2(560.0f, 260.0f)}));
    sprite(node(info, "IMG_Star", {kTop, Vec2(0.0f, -50.0f), Vec2(90.0f)}), "hud_star_on");
    text(node(info, "Text_Star_Count", {kCentre, Vec2(0.0f, -20.0f), Vec2(400.0f, 60.0f)}), "", 44,
         ui::TextAlign::MiddleCenter, kGold);
    engine::SceneObject& gauge = node(info, "IMG_Star_Gage_BG", {kBottom, Vec2(0.0f, 50.0f), Vec2(420.0f, 24.0f)});
    sprite(gauge, "bar_track");
    // The fill has the same 420 by 24 size as its track, so a full gauge covers the track exactly
    // and a partial one is cut across its width.
    sprite(node(gauge, "IMG_Gage", {kCentre, Vec2(0.0f), Vec2(420.0f, 24.0f)}), "bar_fill_gold").fill_method =
        ui::FillMethod::Horizontal;
    text(node(info, "Text_Hint", {kBottom, Vec2(0.0f, 10.0f), Vec2(540.0f, 34.0f)}), text_row::Star_Card_Hint, 22);

    engine::SceneObject& reward = hidden(node(star, "TF_Reward", {kCentre, Vec2(0.0f, 0.0f), Vec2(560.0f, 300.0f)}));
    reward.add<anim::Animation>().add_clip(pop_in_clip("Reward_In", 0.4f));
    // The reward starts hidden, so the pop-in plays when it is switched on and needs no separate
    // call.
    reward.get<anim::Animation>()->play_on_enable = true;
    sprite(node(reward, "IMG_Icon", {kTop, Vec2(0.0f, -60.0f), Vec2(100.0f)}), "img_turbo");
    text(node(reward, "Txt_Name", {kCentre, Vec2(0.0f, 10.0f), Vec2(500.0f, 50.0f)}), "", 38,
         ui::TextAlign::MiddleCenter, kGold);
    text(node(reward, "Txt_Value", {kCentre, Vec2(0.0f, -38.0f), Vec2(500.0f, 46.0f)}), "", 36);
    engine::SceneObject& advert = hidden(
        button(reward, "Btn_AD", {kBottom, Vec2(0.0f, 45.0f), Vec2(240.0f, 64.0f)}, "btn_wide_violet", "  x2", 28)
            .object());
    sprite(node(advert, "IMG_Icon", {Vec2(0.0f, 0.5f), Vec2(60.0f, 0.0f), Vec2(44.0f)}), "icon_ad_video");
    // The closing hint hangs on the popup itself, outside both views, so it stays whichever of
    // them is showing.
    text(node(star, "Text_Tap", {kCentre, Vec2(0.0f, -182.0f), Vec2(500.0f, 30.0f)}), text_row::Popup_Close, 20);
    auto& card = star.add<GO_Star_Card>();
    card.m_SM = &main;
    return card;
}

}  // namespace scenes::lobby
