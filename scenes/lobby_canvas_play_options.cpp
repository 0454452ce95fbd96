// The controls and accessibility popup "PP_Play_Options" over the settings popup: the key rows
// on the left, the hand and tilt options in the middle, the accessibility options on the
// right, the message line under them. The settings popup gets the round button
// "Btn_Play_Options" that opens it.
#include <string>

#include "core/text_rows.h"
#include "engine/control_bindings.h"
#include "lobby/panel_play_options.h"
#include "lobby/panel_setting.h"
#include "lobby/script_main.h"
#include "scenes/hud_canvas_parts.h"
#include "scenes/lobby_scene.h"
#include "ui/button.h"
#include "ui/rect.h"
#include "ui/slider.h"

namespace scenes::lobby {

using namespace scenes::hud;

namespace {

constexpr Vec2 kRow{340.0f, 54.0f};
// Rows are 54 high, so a step of 62 leaves 8 between them.
constexpr float kRowStep = 62.0f;
constexpr float kTopRow = 170.0f;
// With rows 340 wide, 370 leaves 30 between neighbouring columns.
constexpr float kColumn = 370.0f;  // the left and right columns' distance from the centre

// Column -1 is left, 0 the middle and 1 right; row 0 is the top one and y falls with the row.
// at(-1, 6) gives (-370, 170 - 62 * 6) = (-370, -202).
Vec2 at(int column, int row) {
    return {kColumn * static_cast<float>(column), kTopRow - kRowStep * static_cast<float>(row)};
}

ui::Button& row_button(engine::SceneObject& box, const std::string& name, Vec2 where,
                       const char* sprite_name = "btn_wide_blue") {
    return button(box, name, {kCentre, where, kRow}, sprite_name, "-", 20);  // the panel writes the label
}

// Makes two objects around `where`: the label 14 above it and the bar 18 below, named `name` with
// "_Label" added and plain `name`. The pair needs more height than a button row, so callers shift
// it down. Unlike the mission bars, this slider stays open to dragging.
ui::Slider& slider(engine::SceneObject& box, const char* name, Vec2 where, Text_Row label) {
    local(text(node(box, std::string(name) + "_Label", {kCentre, where + Vec2(0.0f, 14.0f), Vec2(kRow.x, 28.0f)}), "",
               20),
          label);
    engine::SceneObject& bar = node(box, name, {kCentre, where - Vec2(0.0f, 18.0f), Vec2(kRow.x - 40.0f, 20.0f)});
    sprite(bar, "bar_track", true);
    engine::SceneObject& fill = cover(bar, "Fill");
    sprite(fill, "bar_fill_cyan");
    auto& made = bar.add<ui::Slider>();
    made.fill_rect = fill.get<ui::Rect>();
    return made;
}

}  // namespace

// Run this after build_popups(), which sets the settings pointer used at the end.
void build_play_options(engine::SceneObject& canvas, Script_Main& main) {
    engine::SceneObject& popup = hidden(cover(canvas, "PP_Play_Options"));
    image(popup, kPopupBack, true);
    auto& panel = popup.add<Panel_Play_Options>();
    panel.m_SM = &main;

    engine::SceneObject& box = node(popup, "IMG_Panel", {kCentre, Vec2(0.0f), Vec2(1160.0f, 640.0f)});
    sprite(box, "panel_popup");
    local(text(node(box, "Text_Title", {kTop, Vec2(0.0f, -46.0f), Vec2(900.0f, 56.0f)}), "", 38,
               ui::TextAlign::MiddleCenter, kGold),
          text_row::Options_Title);
    // The callbacks capture the panel component itself, which lives on the popup above these
    // buttons, so the reference still holds after this function returns.
    button(box, "Btn_Back", {kCentre, Vec2(540.0f, 280.0f), Vec2(70.0f)}, "btn_close").on_click.add([&panel] {
        panel.Btn_Close();
    });

    // One key row per control, in enum order. The column has room for six, rows 0 to 5, because
    // row 6 holds the reset button; a seventh control would land on top of it. Each callback
    // copies `control`, since the variable ends with its pass of the loop.
    for (std::size_t i = 0; i < engine::kControlCount; ++i) {
        const auto control = static_cast<engine::Control>(i);
        row_button(box, std::string("Btn_Bind_") + engine::control_name(control), at(-1, static_cast<int>(i)))
            .on_click.add([&panel, control] { panel.Btn_Bind(control); });
    }
    row_button(box, "Btn_Reset_Keys", at(-1, 6), "btn_wide_orange").on_click.add([&panel] { panel.Btn_Reset_Keys(); });

    row_button(box, "Btn_Left_Handed", at(0, 0)).on_click.add([&panel] { panel.Btn_Left_Handed(); });
    row_button(box, "Btn_Throttle_Latch", at(0, 1)).on_click.add([&panel] { panel.Btn_Throttle_Latch(); });
    row_button(box, "Btn_Calibrate", at(0, 2)).on_click.add([&panel] { panel.Btn_Calibrate(); });
    // The extra 12 and 36 make room for the labels: the sliders end up at y -28 and -114, 86 apart
    // instead of 62.
    slider(box, "Slider_Sensitivity", at(0, 3) - Vec2(0.0f, 12.0f), text_row::Options_Tilt_Sensitivity);
    slider(box, "Slider_Dead_Zone", at(0, 4) - Vec2(0.0f, 36.0f), text_row::Options_Dead_Zone);

    row_button(box, "Btn_Text_Size", at(1, 0)).on_click.add([&panel] { panel.Btn_Text_Size(); });
    row_button(box, "Btn_Camera_Shake", at(1, 1)).on_click.add([&panel] { panel.Btn_Camera_Shake(); });
    row_button(box, "Btn_Flashes", at(1, 2)).on_click.add([&panel] { panel.Btn_Flashes(); });
    row_button(box, "Btn_Colour_Safe", at(1, 3)).on_click.add([&panel] { panel.Btn_Colour_Safe(); });
    row_button(box, "Btn_Subtitles", at(1, 4)).on_click.add([&panel] { panel.Btn_Subtitles(); });

    // Lies at (185, -202), level with the reset button and halfway between the middle and right
    // columns.
    text(node(box, "Text_Message", {kCentre, Vec2(kColumn / 2.0f, kTopRow - kRowStep * 6.0f), Vec2(720.0f, 50.0f)}), "",
         22, ui::TextAlign::MiddleCenter, kGold);

    // The settings popup opens it, from the free place right of its camera and throttle rows.
    Panel_Setting* setting = main.m_Ctr_Setting;
    // Without a settings popup the options popup is still built, but it gets no opening button and
    // no link back.
    if (!setting) return;
    panel.m_Panel_Setting = setting;
    ui::Button& open =
        button(setting->object(), "Btn_Play_Options", {kCentre, Vec2(425.0f, 105.0f), Vec2(90.0f)}, "btn_round_blue");
    sprite(node(open.object(), "IMG_Icon", {kCentre, Vec2(0.0f), Vec2(52.0f)}), "icon_control_pad2");
    open.on_click.add([&panel] { panel.Open(); });
}

}  // namespace scenes::lobby
