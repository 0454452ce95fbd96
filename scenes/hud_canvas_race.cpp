// The racing part of the HUD: score, sector bar, items, alarms, fuel, truck warning, booster,
// the top buttons, the countdown, the hints, the sector stars and the full-screen flashes.
#include <memory>

#include "anim/animation.h"
#include "anim/clip.h"
#include "race/ani_sound.h"
#include "race/fuel_alarm.h"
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
    engine::SceneObject& info =
        node(canvas, "UI_Info", {kTopLeft, Vec2(20.0f, -20.0f), Vec2(330.0f, 110.0f), kTopLeft});
    image(cover(info, "IMG_Back"), kPanelDark);
    text(node(info, "Label_Score", {kTopLeft, Vec2(14.0f, -8.0f), Vec2(120.0f, 26.0f), kTopLeft}), "SCORE", 20,
         ui::TextAlign::MiddleLeft, kGold);
    text(node(info, "Text_Score", {kTopLeft, Vec2(14.0f, -32.0f), Vec2(300.0f, 44.0f), kTopLeft}), "0", 40,
         ui::TextAlign::MiddleLeft);
    text(node(info, "Label_Best", {kBottomLeft, Vec2(14.0f, 8.0f), Vec2(70.0f, 26.0f), kBottomLeft}), "BEST", 18,
         ui::TextAlign::MiddleLeft, kGold);
    text(node(info, "Text_Best_Score", {kBottomLeft, Vec2(84.0f, 8.0f), Vec2(230.0f, 26.0f), kBottomLeft}), "0", 22,
         ui::TextAlign::MiddleLeft);
    // Waits out of view on the left; the combo slides it in under the panel.
    engine::SceneObject& combo =
        node(info, "Text_Combo", {kBottomLeft, Vec2(-400.0f, -10.0f), Vec2(260.0f, 50.0f), kTopLeft});
    image(combo, kPanelDark);
    text(cover(combo, "Text_Combo_Bonus"), "+0", 30, ui::TextAlign::MiddleCenter, kGold);
    text(node(combo, "Label_Combo", {kTopLeft, Vec2(8.0f, 0.0f), Vec2(100.0f, 20.0f), kBottomLeft}), "PERFECT COMBO",
         16, ui::TextAlign::MiddleLeft, kGold);
}

void build_distance_bar(engine::SceneObject& canvas) {
    engine::SceneObject& bar = node(canvas, "UI_Distance", {kTop, Vec2(0.0f, -28.0f), Vec2(340.0f, 16.0f), kTop});
    image(bar, kPanelDark);
    image(node(bar, "IMG_Mini_Car", {kCentre, Vec2(-165.0f, 0.0f), Vec2(22.0f, 22.0f)}), kGold);  // first: the mini car
    image(node(bar, "IMG_Goal", {kCentre, Vec2(150.0f, 0.0f), Vec2(8.0f, 26.0f)}), kWhite);
    engine::SceneObject& sector = node(bar, "IMG_Sector", {kCentre, Vec2(-205.0f, 0.0f), Vec2(44.0f, 44.0f)});
    image(sector, kButton);
    text(cover(sector, "Text_Sector_Number"), "1", 26);
    text(node(bar, "Text_Sector_Info", {kBottom, Vec2(0.0f, -6.0f), Vec2(300.0f, 26.0f), kTop}), "0/0", 20);
}

void build_item_icons(engine::SceneObject& canvas) {
    engine::SceneObject& items =
        node(canvas, "UI_Item", {kTopLeft, Vec2(20.0f, -140.0f), Vec2(240.0f, 50.0f), kTopLeft});
    static constexpr const char* names[] = {"IMG_Item_Turbo", "IMG_Item_Nitro", "IMG_Item_Speed", "IMG_Item_Fuel"};
    static constexpr const char* labels[] = {"T", "N", "S", "F"};
    for (int i = 0; i < 4; ++i) {  // child i shows pre-race item i
        engine::SceneObject& icon = hidden(
            node(items, names[i], {kBottomLeft, Vec2(58.0f * static_cast<float>(i), 0.0f), Vec2(50.0f), kBottomLeft}));
        image(icon, kPanelDark);
        text(cover(icon, "Label"), labels[i], 28, ui::TextAlign::MiddleCenter, kGold);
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
        node(canvas, "UI_Fuel", {kTopRight, Vec2(-20.0f, -120.0f), Vec2(320.0f, 56.0f), kTopRight});
    image(cover(fuel, "IMG_Back"), kPanelDark);
    ui::Image& red = image(
        node(fuel, "IMG_Gage_Red", {Vec2(0.0f, 0.5f), Vec2(60.0f, 0.0f), Vec2(240.0f, 22.0f), Vec2(0.0f, 0.5f)}), kRed);
    red.fill_method = ui::FillMethod::Horizontal;
    ui::Image& gage = image(
        node(fuel, "IMG_Gage", {Vec2(0.0f, 0.5f), Vec2(60.0f, 0.0f), Vec2(240.0f, 22.0f), Vec2(0.0f, 0.5f)}), kGreen);
    gage.fill_method = ui::FillMethod::Horizontal;
    text(node(fuel, "Text_Fuel", {Vec2(0.0f, 0.5f), Vec2(60.0f, 0.0f), Vec2(240.0f, 22.0f), Vec2(0.0f, 0.5f)}),
         "0.0/0.0L", 18);
    engine::SceneObject& icon = node(fuel, "IMG_Icon", {Vec2(0.0f, 0.5f), Vec2(30.0f, 0.0f), Vec2(40.0f)});
    image(icon, kRed);
    text(cover(icon, "Label"), "F", 26);

    auto& blink = fuel.add<anim::Animation>();
    blink.wrap_mode = anim::WrapMode::Loop;
    blink.add_clip(fuel_blink_clip());
    fuel.add<Fuel_Alarm>();
}

void build_truck_alarm(engine::SceneObject& canvas) {
    engine::SceneObject& alarm =
        hidden(node(canvas, "UI_Truck_Alarm", {kTop, Vec2(0.0f, -130.0f), Vec2(360.0f, 70.0f), kTop}));
    // The first child flashes (and sounds) while the warning shows.
    engine::SceneObject& sign = cover(alarm, "IMG_Truck_Alarm");
    image(sign, kPanelDark);
    image(cover(sign, "IMG_Flash"), Vec4(0.9f, 0.15f, 0.05f, 0.85f));
    text(cover(sign, "Label"), "ONCOMING TRUCK!", 30);
    auto& blink = sign.add<anim::Animation>();
    blink.wrap_mode = anim::WrapMode::Loop;
    blink.add_clip(truck_blink_clip());
    sign.add<Ani_Sound>();
}

void build_booster_panel(engine::SceneObject& canvas) {
    engine::SceneObject& panel =
        node(canvas, "Panel_Right_Booster", {kBottomRight, Vec2(-30.0f, 200.0f), Vec2(230.0f, 330.0f), kBottomRight});
    // The first child is the booster button with the nitro gauge and the speedometer needle.
    ui::Button& booster = button(panel, "Btn_Booster", {kBottom, Vec2(0.0f, 0.0f), Vec2(190.0f), kBottom},
                                 Vec4(0.08f, 0.1f, 0.2f, 0.85f));
    engine::SceneObject& booster_object = booster.object();
    ui::Image& gage = image(node(booster_object, "IMG_Booster_Gage", {kCentre, Vec2(0.0f), Vec2(170.0f)}), kNitro);
    gage.fill_method = ui::FillMethod::Radial360;
    gage.fill_origin = ui::FillOrigin::Bottom;
    image(node(booster_object, "IMG_Accel_Needle", {kCentre, Vec2(0.0f), Vec2(8.0f, 78.0f), Vec2(0.5f, 0.0f)}), kRed);
    text(node(booster_object, "Label", {kBottom, Vec2(0.0f, 20.0f), Vec2(150.0f, 30.0f), kBottom}), "NITRO", 24,
         ui::TextAlign::MiddleCenter, kNitro);

    text(node(panel, "Text_Timer", {kTop, Vec2(0.0f, -10.0f), Vec2(220.0f, 36.0f), kTop}), "00:00.00", 30);
    for (int i = 0; i < 3; ++i)
        image(node(panel, "IMG_Star_" + std::to_string(i + 1),
                   {kTop, Vec2(-50.0f + 50.0f * static_cast<float>(i), -56.0f), Vec2(36.0f), kTop}),
              kGold);
    text(node(panel, "Text_Speed", {kTop, Vec2(-20.0f, -96.0f), Vec2(140.0f, 40.0f), kTop}), "0", 36,
         ui::TextAlign::MiddleRight);
    text(node(panel, "Label_Speed", {kTop, Vec2(70.0f, -104.0f), Vec2(70.0f, 30.0f), kTop}), "km/h", 18,
         ui::TextAlign::MiddleLeft);
}

void build_top_buttons(engine::SceneObject& canvas) {
    button(canvas, "Btn_Pause", {kTopRight, Vec2(-20.0f, -20.0f), Vec2(80.0f), kTopRight}, kPanelDark, "II");
    button(canvas, "Btn_Camera", {kTopRight, Vec2(-110.0f, -20.0f), Vec2(80.0f), kTopRight}, kPanelDark, "CAM");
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
    text(hidden(node(canvas, "Text_Tuto_Item", {Vec2(0.5f, 0.3f), Vec2(0.0f), Vec2(700.0f, 60.0f)})),
         "Drive through the items on the road!", 32, ui::TextAlign::MiddleCenter, kGold);
}

void build_sector_popup(engine::SceneObject& canvas) {
    engine::SceneObject& sector = node(canvas, "UI_Sector", {kTop, Vec2(0.0f, -60.0f), Vec2(300.0f, 100.0f), kTop});
    engine::SceneObject& slots = cover(sector, "Stars");  // one slot per star, each popping in
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& slot =
            hidden(node(slots, "Star_" + std::to_string(i + 1),
                        {kCentre, Vec2(-90.0f + 90.0f * static_cast<float>(i), 0.0f), Vec2(80.0f)}));
        image(cover(slot, "IMG_Star"), kGold);
        slot.add<anim::Animation>().add_clip(pop_in_clip("Star_Pop", 0.3f));
    }
}

void build_screen_effects(engine::SceneObject& canvas) {
    image(hidden(cover(canvas, "IMG_Screen_Effect_White")), Vec4(1.0f, 1.0f, 1.0f, 0.0f));
    image(hidden(cover(canvas, "IMG_Screen_Effect_Red")), Vec4(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace scenes::hud
