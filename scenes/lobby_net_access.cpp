// The battle's part of the lobby canvas: "Btn_Battle" on the title menu and the matchmaking
// panel "Panel_Net_Access" (hidden until the button opens it): the nickname field, the status
// text, the time searched, and the connect, cancel and close buttons.
#include "battle/panel_net_access.h"
#include "scenes/hud_canvas_parts.h"
#include "scenes/stage_battle.h"
#include "ui/button.h"
#include "ui/input_field.h"
#include "ui/text.h"

namespace scenes {

using namespace hud;

// Needs the title screen already on the canvas, because the last step looks up its menu by path.
// Everything else hangs under the hidden panel, and each button only forwards its click to the one
// Panel_Net_Access.
void build_lobby_net_access(engine::SceneObject& canvas) {
    engine::SceneObject& panel = hidden(cover(canvas, "Panel_Net_Access"));
    // The click handlers below capture this component by reference. Btn_Battle sits outside the
    // panel, so the panel must live as long as the title menu does.
    auto& access = panel.add<Panel_Net_Access>();
    image(cover(panel, "IMG_Back"), kPopupBack, true);
    engine::SceneObject& box = node(panel, "Panel_Box", {kCentre, Vec2(0.0f), Vec2(640.0f, 460.0f)});
    sprite(box, "panel_popup");
    text(node(box, "Text_Title", {kTop, Vec2(0.0f, -14.0f), Vec2(560.0f, 56.0f), kTop}), text_row::Battle_Title, 42,
         ui::TextAlign::MiddleCenter, kGold);

    // Rows are measured down from the box's top edge: this field covers 100 to 164, the status
    // text 180 to 224 and the wait text 226 to 266, which leaves the buttons clear in a box 460
    // high.
    engine::SceneObject& field = node(box, "Input_Name", {kTop, Vec2(0.0f, -100.0f), Vec2(440.0f, 64.0f), kTop});
    image(field, Vec4(1.0f, 1.0f, 1.0f, 0.92f), true);
    // Dark letters, because the field behind them is nearly white.
    ui::Text& typed = text(node(field, "Text", {kCentre, Vec2(0.0f), Vec2(420.0f, 56.0f)}), "", 30,
                           ui::TextAlign::MiddleCenter, Vec4(0.1f, 0.1f, 0.15f, 1.0f));
    auto& input = field.add<ui::InputField>();
    input.text_display = &typed;
    input.character_limit = 16;
    access.m_In_T = &input;

    access.m_T_Net_State =
        &text(node(box, "Text_Net_State", {kTop, Vec2(0.0f, -180.0f), Vec2(580.0f, 44.0f), kTop}), "", 26);
    access.m_T_Wait = &text(node(box, "Text_Wait", {kTop, Vec2(0.0f, -226.0f), Vec2(580.0f, 40.0f), kTop}), "", 24,
                            ui::TextAlign::MiddleCenter, kGold);

    // Connect spans x -275 to -25 and Cancel 25 to 275, a gap of 50 inside the box's half width of
    // 320.
    ui::Button& connect = button(box, "Btn_Connect", {kBottom, Vec2(-150.0f, 40.0f), Vec2(250.0f, 84.0f), kBottom},
                                 "btn_wide_green", text_row::Battle_Connect, 28);
    connect.on_click.add([&access] { access.Connect(); });
    ui::Button& cancel = button(box, "Btn_Cancel", {kBottom, Vec2(150.0f, 40.0f), Vec2(250.0f, 84.0f), kBottom},
                                "btn_wide_orange", text_row::Battle_Cancel, 28);
    cancel.on_click.add([&access] { access.Cancel(); });
    ui::Button& close =
        button(box, "Btn_Close", {kTopRight, Vec2(-10.0f, -10.0f), Vec2(64.0f, 64.0f), kTopRight}, "btn_close");
    close.on_click.add([&access] { access.Net_Close(); });

    // The title menu's way in.
    if (engine::Transform* menu = canvas.transform().find("UI_Main/Panel_Menu")) {
        // Centred 146 below the menu's top and 72 high, it fills 110 to 182, between Start, which
        // ends at 100, and More Games, which begins at 224. Without the menu no button is made.
        ui::Button& battle = button(menu->object(), "Btn_Battle", {kTop, Vec2(0.0f, -146.0f), Vec2(300.0f, 72.0f)},
                                    "btn_wide_violet", text_row::Title_Battle, 30);
        battle.on_click.add([&access] { access.Net_Open(); });
    }
}

}  // namespace scenes
