// The top bar, the side panels (missions, boxes, the two shops) and the popups: the title's
// attendance, settings and exit popups, the first-race bonus, the review prompt, the star
// card, the shortage prompt "Panel_Move", the buy celebration "Panel_Buy_Car", the upgrade's
// level-up effect, the reward notice and the short message line.
#include <memory>
#include <string>

#include "anim/animation.h"
#include "anim/clip.h"
#include "core/game_mgr.h"
#include "lobby/go_star_card.h"
#include "lobby/panel_ability_ctr.h"
#include "lobby/panel_attend.h"
#include "lobby/panel_fr_bonus.h"
#include "lobby/panel_gold_shop.h"
#include "lobby/panel_jewel_shop.h"
#include "lobby/panel_mission.h"
#include "lobby/panel_move.h"
#include "lobby/panel_random_card.h"
#include "lobby/panel_review.h"
#include "lobby/panel_reward_alarm.h"
#include "lobby/panel_setting.h"
#include "lobby/script_main.h"
#include "lobby/ui_top.h"
#include "scenes/hud_canvas_parts.h"
#include "scenes/lobby_canvas_parts.h"
#include "scenes/lobby_scene.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/rect.h"
#include "ui/slider.h"

namespace scenes::lobby {

using namespace scenes::hud;

namespace {

// Alpha 0.75 lets what lies behind the bar show through.
const Vec4 kBarBack{0.02f, 0.03f, 0.08f, 0.75f};

// Builds the shared part of a currency counter and returns its holder, so the caller can add the
// component for its own currency. x runs from the bar's right edge and so is negative: the two
// counters at -560 and -340 are 220 apart, which leaves 20 between holders 200 wide. Keep the icon
// and value first among the children, and put new parts after them.
engine::SceneObject& counter(engine::SceneObject& bar, const char* name, const char* icon, float x) {
    engine::SceneObject& holder = node(bar, name, {kTopRight, Vec2(x, -40.0f), Vec2(200.0f, 56.0f)});
    sprite(holder, "panel_counter", true);
    holder.add<ui::Button>();
    sprite(node(holder, "IMG_Icon", {Vec2(0.0f, 0.5f), Vec2(26.0f, 0.0f), Vec2(42.0f)}), icon);  // child 0
    text(node(holder, "Text_Value", {kCentre, Vec2(6.0f, 0.0f), Vec2(120.0f, 44.0f)}), "0", 26,
         ui::TextAlign::MiddleRight);  // child 1
    sprite(node(holder, "IMG_Plus", {Vec2(1.0f, 0.5f), Vec2(-22.0f, 0.0f), Vec2(28.0f)}), "icon_plus");
    return holder;
}

// The icon follows the button's size at 0.6 of it: a 70 button gets a 42 icon, a 60 one gets 36.
// It returns the object rather than the button so that callers can keep its address and add an
// animation to it.
engine::SceneObject& round_icon_button(engine::SceneObject& parent, const char* name, const Place& place,
                                       const char* icon, const char* back = "btn_round_orange") {
    engine::SceneObject& made = button(parent, name, place, back).object();
    sprite(node(made, "IMG_Icon", {kCentre, Vec2(0.0f), place.size * 0.6f}), icon);
    return made;
}

// Rows fill two columns, left to right and then down: an even number goes to x -300, an odd one to
// 300, and each pair moves 70 down. Mission 5 has 5 / 2 = 2, so it sits at (300, -176). Rows are
// 580 by 62, which leaves 20 between the columns and 8 between the lines.
void mission_row(engine::SceneObject& list, int mission) {
    engine::SceneObject& row =
        node(list, "Mission_" + std::to_string(mission),
             {kTop, Vec2((mission % 2 == 0 ? -300.0f : 300.0f), -36.0f - 70.0f * static_cast<float>(mission / 2)),
              Vec2(580.0f, 62.0f)});
    image(row, Vec4(10.0f / 255.0f, 57.0f / 255.0f, 127.0f / 255.0f, 1.0f));
    engine::SceneObject& reward = node(row, "Panel_BG", {Vec2(0.0f, 0.5f), Vec2(40.0f, 0.0f), Vec2(70.0f, 56.0f)});
    image(node(reward, "IMG_Icon", {kCentre, Vec2(0.0f, 8.0f), Vec2(36.0f)}), kWhite);
    // The reward, description, level and state texts start empty, so a row shows no mission data
    // until they are written.
    text(node(reward, "Text_Reward", {kBottom, Vec2(0.0f, 2.0f), Vec2(70.0f, 20.0f)}), "", 16,
         ui::TextAlign::MiddleCenter, kGold);
    // Two lines high, so that a long description wraps before it shrinks.
    text(node(row, "Text_Explain", {Vec2(0.0f, 0.5f), Vec2(86.0f, 12.0f), Vec2(290.0f, 38.0f), Vec2(0.0f, 0.5f)}), "",
         20, ui::TextAlign::MiddleLeft);
    engine::SceneObject& bar =
        node(row, "Slider", {Vec2(0.0f, 0.5f), Vec2(86.0f, -14.0f), Vec2(300.0f, 14.0f), Vec2(0.0f, 0.5f)});
    sprite(bar, "bar_track");
    engine::SceneObject& fill = cover(bar, "Fill");
    sprite(fill, "bar_fill_green");
    auto& slider = bar.add<ui::Slider>();
    // The slider works on the rect of the fill, so the fill has to be made before this line.
    slider.fill_rect = fill.get<ui::Rect>();
    // Here the slider is a progress bar, so the player must not be able to drag it.
    slider.set_interactable(false);
    text(node(row, "Text_Lv", {Vec2(1.0f, 0.5f), Vec2(-150.0f, 12.0f), Vec2(100.0f, 26.0f)}), "", 20,
         ui::TextAlign::MiddleCenter, kGold);
    text(node(row, "Text_State", {Vec2(1.0f, 0.5f), Vec2(-100.0f, -14.0f), Vec2(180.0f, 24.0f)}), "", 18);
    // The collect button, the complete text and the check mark start hidden. The button and the
    // complete text take nearly the same place at the right end as the state line, so showing them
    // together would draw one over another.
    hidden(local(button(row, "Btn_Buy", {Vec2(1.0f, 0.5f), Vec2(-80.0f, 0.0f), Vec2(140.0f, 52.0f)}, "btn_wide_green",
                        "COLLECT", 20),
                 text_row::Mission_Collect)
               .object());
    local(text(hidden(node(row, "Text_Complete", {Vec2(1.0f, 0.5f), Vec2(-90.0f, 0.0f), Vec2(160.0f, 40.0f)})),
               "COMPLETE", 22, ui::TextAlign::MiddleCenter, kGreen),
          text_row::Mission_All_Done);
    sprite(hidden(node(row, "Slot_Complete", {Vec2(1.0f, 0.5f), Vec2(-180.0f, 0.0f), Vec2(36.0f)})), "icon_check");
}

}  // namespace

// Builds the bar hidden and hands its parts to UI_Top and Script_Main as plain pointers. Those
// pointers lead into the canvas tree, so they hold only as long as these objects exist.
void build_top_bar(engine::SceneObject& canvas, Script_Main& main) {
    engine::SceneObject& bar = hidden(node(canvas, "UI_Top", {kTop, Vec2(0.0f), Vec2(1280.0f, 86.0f), kTop}));
    // node() gave the bar a fixed width of 1280. Spreading the anchors over the whole top edge
    // makes the width relative to the canvas, so size_delta.x must go to 0 as well; left at 1280
    // it would be added to the canvas width. The height stays 86.
    bar.get<ui::Rect>()->anchor_min = Vec2(0.0f, 1.0f);
    bar.get<ui::Rect>()->anchor_max = Vec2(1.0f, 1.0f);
    bar.get<ui::Rect>()->size_delta = Vec2(0.0f, 86.0f);
    image(bar, kBarBack);
    main.m_PP_UI_Top = &bar;
    auto& top = bar.add<UI_Top>();
    top.m_SM = &main;

    engine::SceneObject& title =
        node(bar, "Panel_Title", {kTopLeft, Vec2(0.0f), Vec2(600.0f, 86.0f), Vec2(0.0f, 1.0f)});
    button(title, "Btn_Back", {Vec2(0.0f, 0.5f), Vec2(60.0f, 0.0f), Vec2(70.0f)}, "btn_back");  // child 0
    text(node(title, "Text_Title", {Vec2(0.0f, 0.5f), Vec2(110.0f, 0.0f), Vec2(480.0f, 80.0f), Vec2(0.0f, 0.5f)}), "",
         26, ui::TextAlign::MiddleLeft, kGold);  // child 1: the screen title

    counter(bar, "IMG_BG_Gold", "shop_gold_thumbnail", -560.0f).add<UI_Gold>().m_SM = &main;
    counter(bar, "IMG_BG_Jewel", "shop_jewel_thumbnail", -340.0f).add<UI_Jewel>().m_SM = &main;
    top.m_GO_Btn_Mission =
        &round_icon_button(bar, "Btn_Mission", {kTopRight, Vec2(-190.0f, -43.0f), Vec2(70.0f)}, "icon_mission");
    // The three hint animations in this function get a looping clip but are not started here. Loop
    // mode matters because a pulse has to go on until something stops it.
    auto& hint = top.m_GO_Btn_Mission->add<anim::Animation>();
    hint.wrap_mode = anim::WrapMode::Loop;
    hint.add_clip(pulse_clip("Mission_Hint", 0.8f));
    top.m_GO_Btn_Random_Box =
        &round_icon_button(bar, "Btn_Random_Card", {kTopRight, Vec2(-110.0f, -43.0f), Vec2(70.0f)}, "icon_gift");
    auto& box_hint = top.m_GO_Btn_Random_Box->add<anim::Animation>();
    box_hint.wrap_mode = anim::WrapMode::Loop;
    box_hint.add_clip(pulse_clip("Box_Hint", 0.8f));
    top.m_GO_Btn_Star = &round_icon_button(bar, "Btn_Star", {kTopRight, Vec2(-40.0f, -43.0f), Vec2(60.0f)},
                                           "icon_star_card", "btn_round_blue");
    // m_Btn is the jewel counter itself, not a button of its own, so the free gift hint pulses the
    // whole counter. The lookup goes by name and its result is used unchecked: the counter must
    // already be built, under exactly this name.
    top.m_Btn = &bar.transform().find("IMG_BG_Jewel")->object();
    auto& gift_hint = top.m_Btn->add<anim::Animation>();
    gift_hint.wrap_mode = anim::WrapMode::Loop;
    gift_hint.add_clip(pulse_clip("Free_Gift_Hint", 0.8f));
}

// Builds the mission panel in place and takes the box panel and the two shops from their own
// builders. Each controller's address goes into Script_Main.
void build_side_panels(engine::SceneObject& canvas, Script_Main& main) {
    engine::SceneObject& missions =
        local_title(side_panel(canvas, "Panel_Mission", "MISSIONS"), text_row::Mission_Title);
    auto& mission_panel = missions.add<Panel_Mission>();
    mission_panel.m_SM = &main;
    engine::SceneObject& list =
        node(missions, "Mission_List", {kTop, Vec2(0.0f, -100.0f), Vec2(1220.0f, 580.0f), kTop});
    // Sixteen missions make eight lines of two. The last pair lies at y -36 - 70 * 7 = -526,
    // within the list's height of 580; a ninth line at -596 would fall outside it.
    for (int mission = 0; mission < 16; ++mission) mission_row(list, mission);
    // The rows are reached through this list. Their names, Mission_0 to Mission_15, and their
    // child order both follow the mission number, so a different child in between would put the
    // two out of step.
    mission_panel.m_TF_List = &list;
    // The two amounts are 130 wide, one held to the left edge and one to the right, so together
    // they fill the wallet's 260 exactly.
    engine::SceneObject& wallet =
        node(missions, "Panel_Wallet", {kTopRight, Vec2(-150.0f, -50.0f), Vec2(260.0f, 50.0f)});
    mission_panel.m_Txt_Gold =
        &text(node(wallet, "Text_Gold", {Vec2(0.0f, 0.5f), Vec2(0.0f), Vec2(130.0f, 40.0f), Vec2(0.0f, 0.5f)}), "", 24,
              ui::TextAlign::MiddleLeft, kGold);
    mission_panel.m_Txt_Jewel =
        &text(node(wallet, "Text_Jewel", {Vec2(1.0f, 0.5f), Vec2(0.0f), Vec2(130.0f, 40.0f), Vec2(1.0f, 0.5f)}), "", 24,
              ui::TextAlign::MiddleRight, Vec4(0.55f, 0.85f, 1.0f, 1.0f));
    main.m_Ctr_Panel_Mission = &mission_panel;

    main.m_Ctr_Random_Card = &build_box_panel(canvas, main);
    main.m_Ctr_Jewel_Shop = &build_jewel_shop(canvas, main);
    main.m_Ctr_Gold_Shop = &build_gold_shop(canvas, main);
}

// Needs main.m_PP_Carport set beforehand, since the level-up effect is built under it without a
// check. main.m_PAC may still be null.
void build_popups(engine::SceneObject& canvas, Script_Main& main) {
    main.m_Ctr_Attend = &build_attend_popup(canvas, main);
    // build_language() and build_play_options() read this pointer to add their opening buttons and
    // leave early when it is null, so they have to run after this step.
    main.m_Ctr_Setting = &build_setting_popup(canvas, main);

    engine::SceneObject& exit = local_title(popup(canvas, "PP_Exit", "QUIT THE GAME?"), text_row::Quit_Title);
    local(text(node(exit, "Text_Message", {kCentre, Vec2(0.0f, 40.0f), Vec2(540.0f, 80.0f)}),
               "The highway will be waiting for you.", 26),
          text_row::Quit_Message);
    // The buttons belong to the popup's root, not to its box. Both have the same centre, so the
    // offsets read as if from the box: at -150 and 150, with a width of 240, they leave 60 between
    // them.
    local(
        button(exit, "Btn_Yes", {kCentre, Vec2(-150.0f, -120.0f), Vec2(240.0f, 80.0f)}, "btn_wide_orange", "QUIT", 28),
        text_row::Quit_Quit);
    local(button(exit, "Btn_No", {kCentre, Vec2(150.0f, -120.0f), Vec2(240.0f, 80.0f)}, "btn_wide_green", "STAY", 28),
          text_row::Quit_Stay);
    local(button(exit, "Btn_MoreGames", {kCentre, Vec2(0.0f, -40.0f), Vec2(240.0f, 60.0f)}, "btn_wide_blue",
                 "MORE GAMES", 22),
          text_row::More_Games);
    main.m_PP_Exit = &exit;

    main.m_PP_FE_Bonus = &build_first_race_bonus(canvas, main);
    main.m_CS_Star_Card = &build_star_card(canvas, main);

    // The shortage prompt: its second child is the message box whose first child is the message.
    engine::SceneObject& move = hidden(cover(canvas, "Panel_Move"));
    // The backdrop is a child of its own here, whereas popup() puts it on the root. That is what
    // makes IMG_Panel the second child, so moving the image to the root would shift the order.
    image(cover(move, "IMG_Back"), kPopupBack, true);
    engine::SceneObject& box = node(move, "IMG_Panel", {kCentre, Vec2(0.0f), Vec2(640.0f, 380.0f)});
    text(node(box, "Text_Message", {kCentre, Vec2(0.0f, 50.0f), Vec2(560.0f, 140.0f)}), "", 32);
    sprite(box, "panel_popup");
    // The buttons hang on the root after the box, which leaves the message as the box's first
    // child and the box in second place.
    local(button(move, "Btn_Yes", {kCentre, Vec2(-150.0f, -110.0f), Vec2(240.0f, 80.0f)}, "btn_wide_green", "SHOP", 28),
          text_row::Shortage_Go);
    local(button(move, "Btn_No", {kCentre, Vec2(150.0f, -110.0f), Vec2(240.0f, 80.0f)}, "btn_wide_grey", "NO", 28),
          text_row::Shortage_Stay);
    main.m_Ctr_Panel_Move = &move.add<Panel_Move>();
    main.m_Ctr_Panel_Move->m_SM = &main;

    // The buy celebration: a white flash over everything, the name or "new skin", and the bonus.
    engine::SceneObject& buy = hidden(cover(canvas, "Panel_Buy_Car"));
    // The root's image is transparent, so the scene stays visible behind the celebration.
    image(buy, kClear, true);
    image(hidden(cover(buy, "Panel_White")), kWhite);
    // The name and the "new skin" text have the same place and size, so just one of them can be
    // shown at a time. Both start hidden.
    text(hidden(node(buy, "Text_Name", {kTop, Vec2(0.0f, -90.0f), Vec2(900.0f, 80.0f)})), "", 56,
         ui::TextAlign::MiddleCenter, kGold);
    local(text(hidden(node(buy, "Text_New_Skin", {kTop, Vec2(0.0f, -90.0f), Vec2(900.0f, 80.0f)})), "NEW SKIN!", 56,
               ui::TextAlign::MiddleCenter, kGold),
          text_row::New_Skin);
    sprite(hidden(node(buy, "IMG", {kTop, Vec2(0.0f, -170.0f), Vec2(120.0f)})), "icon_level_up");
    engine::SceneObject& rate =
        hidden(node(buy, "Text_Bonus_Rate", {kBottom, Vec2(0.0f, 150.0f), Vec2(700.0f, 120.0f)}));
    text(rate, "", 40, ui::TextAlign::MiddleCenter, kGreen);
    rate.add<anim::Animation>().add_clip(pop_in_clip("Bonus_In", 0.4f));
    local(text(node(buy, "Text_Tap", {kBottom, Vec2(0.0f, 50.0f), Vec2(600.0f, 40.0f)}), "Tap to continue", 24),
          text_row::Celebration_Close);

    // The upgrade's level-up effect: child 0 an icon, child 1 a text. It belongs to the garage
    // and goes with it.
    engine::SceneObject& level_up =
        hidden(node(*main.m_PP_Carport, "Lv_Effect", {kBottomLeft, Vec2(0.0f), Vec2(140.0f, 60.0f)}));
    sprite(node(level_up, "IMG_Icon", {Vec2(0.0f, 0.5f), Vec2(24.0f, 0.0f), Vec2(44.0f)}), "icon_speed_s");
    text(node(level_up, "Text_Lv", {Vec2(0.0f, 0.5f), Vec2(50.0f, 0.0f), Vec2(90.0f, 50.0f), Vec2(0.0f, 0.5f)}), "", 30,
         ui::TextAlign::MiddleLeft, kGreen);
    // It pops in over the car, rises a little and goes by itself.
    auto clip = std::make_shared<anim::Clip>("Level_Up", 1.2f);
    // The scale goes from 0 to 1.2 in the first 0.2 s, settles at 1.0 by 0.35 s and stays there.
    // The empty path means the object that carries the animation.
    clip->scale("", {{0.0f, Vec3(0.0f)}, {0.2f, Vec3(1.2f)}, {0.35f, Vec3(1.0f)}});
    // The last key switches the object off at 1.2 s, which is also the clip's length. Change the
    // two together: in a shorter clip the key would not be reached and the effect would stay on
    // screen.
    clip->active("", {{0.0f, true}, {1.2f, false}});
    level_up.add<anim::Animation>().add_clip(clip);
    if (main.m_PAC) main.m_PAC->m_GO_Lv_Effect = &level_up;

    engine::SceneObject& alarm =
        hidden(node(canvas, "Panel_Reward_Alarm", {kTop, Vec2(0.0f, -130.0f), Vec2(420.0f, 90.0f)}));
    sprite(alarm, "panel_row");
    auto& notice = alarm.add<Panel_Reward_Alarm>();
    notice.m_SM = &main;
    notice.m_IMG_Icon = &image(node(alarm, "IMG_Icon", {Vec2(0.0f, 0.5f), Vec2(60.0f, 0.0f), Vec2(60.0f)}), kWhite);
    notice.m_Txt_Amount = &text(node(alarm, "Text_Amount", {kCentre, Vec2(40.0f, 0.0f), Vec2(300.0f, 70.0f)}), "", 44,
                                ui::TextAlign::MiddleCenter, kGold);
    alarm.add<anim::Animation>().add_clip(pop_in_clip("Alarm_In", 0.3f));
    // The alarm starts hidden, so the pop-in plays whenever the object is switched on, without a
    // separate call to start it.
    alarm.get<anim::Animation>()->play_on_enable = true;
    main.m_Panel_Reward_Alarm = &notice;

    // The days count from 0, Day_0 to Day_6, and share one place in the centre. The panel and its
    // days are both hidden, so a day is seen only when both are switched on.
    engine::SceneObject& attend_reward = hidden(cover(canvas, "Panel_Attend_Reward"));
    for (int day = 0; day < 7; ++day)
        hidden(node(attend_reward, "Day_" + std::to_string(day), {kCentre, Vec2(0.0f), Vec2(200.0f)}));

    engine::SceneObject& notice_line =
        hidden(node(canvas, "Text_Notice", {kBottom, Vec2(0.0f, 150.0f), Vec2(900.0f, 50.0f)}));
    // The dark back sits on the line's own object and the text on a child that covers it.
    // Switching m_GO_Notice therefore shows or hides both, while m_Txt_Notice changes the words
    // alone.
    image(notice_line, Vec4(0.0f, 0.0f, 0.0f, 0.7f));
    main.m_GO_Notice = &notice_line;
    main.m_Txt_Notice = &text(cover(notice_line, "Text"), "", 26);
}

}  // namespace scenes::lobby
