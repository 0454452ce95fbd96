// The racing part of the HUD: score, sector bar, items, alarms, fuel, truck warning, booster,
// the top buttons, the countdown, the hints, the sector stars and the full-screen flashes.
#include <memory>

#include "anim/animation.h"
#include "anim/clip.h"
#include "core/text_rows.h"
#include "race/ani_sound.h"
#include "race/fuel_alarm.h"
#include "race/sound_captions.h"
#include "race/time_count.h"
#include "scenes/hud_canvas.h"
#include "scenes/hud_canvas_parts.h"
#include "ui/button.h"

namespace scenes::hud {

namespace {

constexpr float kCountdownLength = 4.0f;
constexpr float kCountStep = 1.0f;  // "3", "2", "1" a second each, then "GO"

std::shared_ptr<const anim::Clip> countdown_clip() {
    auto clip = std::make_shared<anim::Clip>("Count", kCountdownLength);
    anim::Curve<Vec3> beat({{0.0f, Vec3(1.6f)},
                            {0.25f, Vec3(1.0f)},  // 3
                            {kCountStep, Vec3(1.6f)},
                            {kCountStep + 0.25f, Vec3(1.0f)},  // 2
                            {2 * kCountStep, Vec3(1.6f)},
                            {2 * kCountStep + 0.25f, Vec3(1.0f)},  // 1
                            {3 * kCountStep, Vec3(2.0f)},
                            {3 * kCountStep + 0.3f, Vec3(1.2f)}});  // GO
    clip->scale("", beat)
        .event(kCountStep, Time_Count::EVENT_2)
        .event(2 * kCountStep, Time_Count::EVENT_1)
        .event(3 * kCountStep, Time_Count::EVENT_0)
        .event(3 * kCountStep, Time_Count::EVENT_START)
        .event(3 * kCountStep + 0.8f, Time_Count::EVENT_FINISH)
        .active("", {{0.0f, true}, {kCountdownLength, false}});
    return clip;
}

// The fuel icon swells once a second while the tank runs low, with the warning sound.
std::shared_ptr<const anim::Clip> fuel_blink_clip() {
    auto clip = std::make_shared<anim::Clip>("Fuel_Low", 1.0f);
    clip->scale("IMG_Icon", {{0.0f, Vec3(1.0f)}, {0.2f, Vec3(1.4f)}, {0.5f, Vec3(1.0f)}})
        .event(0.0f, Fuel_Alarm::SOUND_EVENT);
    return clip;
}

std::shared_ptr<const anim::Clip> truck_blink_clip() {
    auto clip = std::make_shared<anim::Clip>("Truck_Warn", 0.8f);
    clip->active("IMG_Flash", {{0.0f, true}, {0.5f, false}}).event(0.0f, Ani_Sound::EVENT, 0);
    return clip;
}

}  // namespace

void build_float_layer(engine::SceneObject& canvas) { cover(canvas, "UI_Float"); }

void build_score_panel(engine::SceneObject& canvas) {
    engine::SceneObject& info = node(canvas, "UI_Info", {kTopLeft, Vec2(20.0f, -20.0f), Vec2(340.0f, 96.0f), kTopLeft});
    sprite(cover(info, "IMG_Back"), "hud_panel_score");
    // The texts start right of the panel's orange stripe; the best-score label leaves a gap
    // before its number also when it is set against the number's side (right-to-left).
    local(text(node(info, "Label_Score", {kTopLeft, Vec2(32.0f, -8.0f), Vec2(120.0f, 24.0f), kTopLeft}), "SCORE", 18,
               ui::TextAlign::MiddleLeft, kGold),
          text_row::Alarm_Score);
    text(node(info, "Text_Score", {kTopLeft, Vec2(32.0f, -28.0f), Vec2(296.0f, 38.0f), kTopLeft}), "0", 34,
         ui::TextAlign::MiddleLeft);
    local(text(node(info, "Label_Best", {kBottomLeft, Vec2(32.0f, 8.0f), Vec2(84.0f, 24.0f), kBottomLeft}), "BEST", 16,
               ui::TextAlign::MiddleLeft, kGold),
          text_row::HUD_Best);
    text(node(info, "Text_Best_Score", {kBottomLeft, Vec2(120.0f, 8.0f), Vec2(208.0f, 24.0f), kBottomLeft}), "0", 20,
         ui::TextAlign::MiddleLeft);
    // Waits out of view on the left; the combo slides it in under the panel.
    engine::SceneObject& combo =
        node(info, "Text_Combo", {kBottomLeft, Vec2(-400.0f, -30.0f), Vec2(260.0f, 64.0f), kTopLeft});
    sprite(combo, "hud_panel_combo");
    text(cover(combo, "Text_Combo_Bonus"), "+0", 30, ui::TextAlign::MiddleCenter, kGold);
    local(text(node(combo, "Label_Combo", {kTopLeft, Vec2(8.0f, 0.0f), Vec2(160.0f, 22.0f), kBottomLeft}),
               "PERFECT COMBO", 16, ui::TextAlign::MiddleLeft, kGold),
          text_row::HUD_Combo);
}

void build_distance_bar(engine::SceneObject& canvas) {
    // The mini car runs along the bar between the x offsets UI_Main expects (-165 .. 143).
    engine::SceneObject& bar = node(canvas, "UI_Distance", {kTop, Vec2(50.0f, -30.0f), Vec2(352.0f, 28.0f), kTop});
    sprite(bar, "hud_distance_bar");
    sprite(node(bar, "IMG_Mini_Car", {kCentre, Vec2(-165.0f, 0.0f), Vec2(44.0f, 28.0f)}), "hud_mini_car");  // first
    sprite(node(bar, "IMG_Goal", {kCentre, Vec2(162.0f, 14.0f), Vec2(32.0f)}), "icon_finish_flag");
    engine::SceneObject& sector = node(bar, "IMG_Sector", {kCentre, Vec2(-240.0f, 0.0f), Vec2(104.0f, 42.0f)});
    sprite(sector, "hud_sector_badge");
    // The number sits right of the badge's flag.
    text(node(sector, "Text_Sector_Number", {kCentre, Vec2(16.0f, 0.0f), Vec2(60.0f, 36.0f)}), "1", 26);
    text(node(bar, "Text_Sector_Info", {kBottom, Vec2(0.0f, -4.0f), Vec2(300.0f, 26.0f), kTop}), "0/0", 20);
}

void build_item_icons(engine::SceneObject& canvas) {
    engine::SceneObject& items =
        node(canvas, "UI_Item", {kTopLeft, Vec2(20.0f, -126.0f), Vec2(240.0f, 54.0f), kTopLeft});
    static constexpr const char* names[] = {"IMG_Item_Turbo", "IMG_Item_Nitro", "IMG_Item_Speed", "IMG_Item_Fuel"};
    static constexpr const char* sprites[] = {"img_turbo", "img_nitro", "img_max_speed", "img_fuel"};
    static constexpr const char* labels[] = {"T", "N", "S", "F"};
    for (int i = 0; i < 4; ++i) {  // child i shows pre-race item i
        engine::SceneObject& icon = hidden(
            node(items, names[i], {kBottomLeft, Vec2(60.0f * static_cast<float>(i), 0.0f), Vec2(54.0f), kBottomLeft}));
        sprite(icon, sprites[i]);
        text(node(icon, "Label", {kBottomRight, Vec2(0.0f), Vec2(22.0f), kBottomRight}), labels[i], 16,
             ui::TextAlign::MiddleCenter, kGold);
    }
}

void build_text_alarm(engine::SceneObject& canvas) {
    engine::SceneObject& alarm = node(canvas, "UI_Text_Alram", {Vec2(0.5f, 0.64f), Vec2(0.0f), Vec2(420.0f, 100.0f)});
    // The panel (title) slides in from the right; its first child is the value.
    engine::SceneObject& panel = node(alarm, "Text_Alram_Title", {kCentre, Vec2(300.0f, -16.0f), Vec2(300.0f, 40.0f)});
    text(panel, "", 30);
    text(node(panel, "Text_Alram_Value", {kBottom, Vec2(0.0f, -4.0f), Vec2(300.0f, 44.0f), kTop}), "", 40);
}

void build_fuel_gauge(engine::SceneObject& canvas) {
    engine::SceneObject& fuel =
        node(canvas, "UI_Fuel", {kTopRight, Vec2(-20.0f, -112.0f), Vec2(424.0f, 72.0f), kTopRight});
    sprite(cover(fuel, "IMG_Back"), "hud_fuel_frame");
    // The bars fill the frame's slot, 80 × 20 in from its top-left corner.
    const Place slot{kTopLeft, Vec2(80.0f, -20.0f), Vec2(328.0f, 32.0f), kTopLeft};
    ui::Image& red = sprite(node(fuel, "IMG_Gage_Red", slot), "hud_fuel_bar_red");
    red.fill_method = ui::FillMethod::Horizontal;
    ui::Image& gage = sprite(node(fuel, "IMG_Gage", slot), "hud_fuel_bar");
    gage.fill_method = ui::FillMethod::Horizontal;
    text(node(fuel, "Text_Fuel", slot), "0.0/0.0L", 20);
    // The pump sits in the frame's round socket.
    engine::SceneObject& icon = node(fuel, "IMG_Icon", {kTopLeft, Vec2(40.0f, -36.0f), Vec2(48.0f), kCentre});
    sprite(icon, "icon_fuel_pump");
    text(cover(icon, "Label"), "F", 26, ui::TextAlign::MiddleCenter, kClear);  // the pump says it
    // While the tank runs low the warning is also written, left of the gauge: a cue that needs
    // neither the colour nor the sound.
    ui::Text& low =
        local(text(hidden(node(fuel, "Text_Low_Fuel",
                               {Vec2(0.0f, 0.5f), Vec2(-12.0f, 0.0f), Vec2(220.0f, 44.0f), Vec2(1.0f, 0.5f)})),
                   "LOW FUEL", 28, ui::TextAlign::MiddleRight, kRed),
              text_row::Fuel_Low);
    low.outline = ui::kSceneTextOutline;

    auto& blink = fuel.add<anim::Animation>();
    blink.wrap_mode = anim::WrapMode::Loop;
    blink.add_clip(fuel_blink_clip());
    fuel.add<Fuel_Alarm>();
}

void build_truck_alarm(engine::SceneObject& canvas) {
    engine::SceneObject& alarm =
        hidden(node(canvas, "UI_Truck_Alarm", {kTop, Vec2(0.0f, -140.0f), Vec2(380.0f, 84.0f), kTop}));
    // The first child flashes (and sounds) while the warning shows.
    engine::SceneObject& sign = cover(alarm, "IMG_Truck_Alarm");
    sprite(sign, "hud_panel_alarm");
    sprite(cover(sign, "IMG_Flash"), "hud_panel_alarm").color = Vec4(1.0f, 0.25f, 0.1f, 0.85f);
    local(text(cover(sign, "Label"), "ONCOMING TRUCK!", 30), text_row::HUD_Truck_Warning);
    auto& blink = sign.add<anim::Animation>();
    blink.wrap_mode = anim::WrapMode::Loop;
    blink.add_clip(truck_blink_clip());
    sign.add<Ani_Sound>();
}

void build_booster_panel(engine::SceneObject& canvas) {
    // Above the pedals in the bottom-right corner: the lap timer and stars over the speedometer.
    engine::SceneObject& panel =
        node(canvas, "Panel_Right_Booster", {kBottomRight, Vec2(-20.0f, 208.0f), Vec2(240.0f, 300.0f), kBottomRight});
    // The first child is the booster button: the speed dial ringed by the nitro gauge, with
    // the needle (pointing up, turned about its centre) and the label in the ring's gap.
    constexpr float kDial = 220.0f;
    ui::Button& booster = button(panel, "Btn_Booster", {kBottom, Vec2(0.0f), Vec2(kDial), kBottom}, "hud_speed_dial");
    engine::SceneObject& booster_object = booster.object();
    ui::Image& gage =
        sprite(node(booster_object, "IMG_Booster_Gage", {kCentre, Vec2(0.0f), Vec2(kDial)}), "hud_booster_ring");
    gage.fill_method = ui::FillMethod::Radial360;
    gage.fill_origin = ui::FillOrigin::Bottom;
    sprite(node(booster_object, "IMG_Accel_Needle", {kCentre, Vec2(0.0f), Vec2(kDial)}), "hud_speed_needle");
    local(text(node(booster_object, "Label", {kBottom, Vec2(0.0f, 2.0f), Vec2(90.0f, 24.0f), kBottom}), "NITRO", 18,
               ui::TextAlign::MiddleCenter, kNitro),
          text_row::Item_1_Name);

    // The digital speed in the dial's lower half, under the needle's hub.
    text(node(panel, "Text_Speed", {kBottom, Vec2(0.0f, 50.0f), Vec2(120.0f, 34.0f), kBottom}), "0", 30);
    text(node(panel, "Label_Speed", {kBottom, Vec2(0.0f, 31.0f), Vec2(80.0f, 20.0f), kBottom}), "km/h", 16);
    for (int i = 0; i < 3; ++i)
        sprite(node(panel, "IMG_Star_" + std::to_string(i + 1),
                    {kBottom, Vec2(-46.0f + 46.0f * static_cast<float>(i), kDial + 4.0f), Vec2(40.0f), kBottom}),
               "hud_star_on");
    text(node(panel, "Text_Timer", {kTop, Vec2(0.0f, 0.0f), Vec2(220.0f, 36.0f), kTop}), "00:00.00", 28);
}

void build_captions(engine::SceneObject& canvas) {
    // Bottom centre, over the pedals of the centred layout (176 high from a 24 margin) and
    // between the booster panel on the right and the steering wheel on the left; the canvas
    // keeps it inside the safe area.
    engine::SceneObject& captions =
        node(canvas, "UI_Caption", {kBottom, Vec2(0.0f, 216.0f), Vec2(620.0f, 56.0f), kBottom});
    engine::SceneObject& strip = hidden(cover(captions, "IMG_Caption"));
    image(strip, kPopupBack);
    text(cover(strip, "Text_Caption"), "", 30).outline = ui::kSceneTextOutline;
    captions.add<Sound_Captions>();
}

void build_top_buttons(engine::SceneObject& canvas) {
    icon_button(canvas, "Btn_Pause", {kTopRight, Vec2(-20.0f, -16.0f), Vec2(84.0f), kTopRight}, "btn_pause", "II");
    icon_button(canvas, "Btn_Camera", {kTopRight, Vec2(-116.0f, -16.0f), Vec2(84.0f), kTopRight}, "btn_camera", "CAM");
}

void build_countdown(engine::SceneObject& canvas) {
    engine::SceneObject& count =
        hidden(node(canvas, "Text_Start", {Vec2(0.5f, 0.6f), Vec2(0.0f), Vec2(400.0f, 200.0f)}));
    text(count, "3", 140, ui::TextAlign::MiddleCenter, kGold);
    count.add<anim::Animation>().add_clip(countdown_clip());
    count.add<Time_Count>();
}

void build_messages(engine::SceneObject& canvas) {
    text(hidden(node(canvas, "Text_Alarm", {Vec2(0.5f, 0.75f), Vec2(0.0f), Vec2(600.0f, 60.0f)})), "", 36,
         ui::TextAlign::MiddleCenter, kGold);
    local(text(hidden(node(canvas, "Text_Tuto_Item", {Vec2(0.5f, 0.3f), Vec2(0.0f), Vec2(700.0f, 60.0f)})),
               "Drive through the items on the road!", 32, ui::TextAlign::MiddleCenter, kGold),
          text_row::Tutorial_Item);
}

// A star pops in and fades in: the race starts each star's image transparent.
std::shared_ptr<const anim::Clip> star_pop_clip() {
    constexpr float kLength = 0.3f;
    auto clip = std::make_shared<anim::Clip>("Star_Pop", kLength);
    clip->scale("", {{0.0f, Vec3(0.0f)}, {kLength * 0.6f, Vec3(1.2f)}, {kLength, Vec3(1.0f)}});
    clip->alpha("IMG_Star", {{0.0f, 0.0f}, {kLength * 0.5f, 1.0f}});
    return clip;
}

void build_sector_popup(engine::SceneObject& canvas) {
    engine::SceneObject& sector = node(canvas, "UI_Sector", {kTop, Vec2(0.0f, -230.0f), Vec2(330.0f, 110.0f), kTop});
    engine::SceneObject& slots = cover(sector, "Stars");  // one slot per star, each popping in
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& slot =
            hidden(node(slots, "Star_" + std::to_string(i + 1),
                        {kCentre, Vec2(-105.0f + 105.0f * static_cast<float>(i), 0.0f), Vec2(100.0f)}));
        sprite(cover(slot, "IMG_Star"), "hud_star_big");
        slot.add<anim::Animation>().add_clip(star_pop_clip());
    }
}

void build_screen_effects(engine::SceneObject& canvas) {
    // Both sprites are white; UI_Main tints and fades them while they show.
    sprite(hidden(cover(canvas, "IMG_Screen_Effect_White")), "fx_speed_lines").color = Vec4(1.0f, 1.0f, 1.0f, 0.0f);
    sprite(hidden(cover(canvas, "IMG_Screen_Effect_Red")), "fx_vignette").color = Vec4(1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace scenes::hud
