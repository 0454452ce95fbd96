// The title screen "UI_Main": the game's emblem and name, the player's picture, the menu
// "Panel_Menu" with "Btn_Start" and "Btn_MoreGame", and the round buttons for attendance,
// settings and quitting. The show car stands to the left of it.
#include "lobby/script_main.h"
#include "scenes/hud_canvas_parts.h"
#include "scenes/lobby_scene.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/rect.h"

namespace scenes::lobby {

using namespace scenes::hud;

void build_title(engine::SceneObject& canvas, Script_Main& main) {
    engine::SceneObject& title = cover(canvas, "UI_Main");
    main.m_PP_UI_Main = &title;

    sprite(node(title, "IMG_Logo", {kTopRight, Vec2(-310.0f, -150.0f), Vec2(384.0f, 240.0f)}), "logo_emblem");
    text(node(title, "Text_Logo", {kTopRight, Vec2(-310.0f, -300.0f), Vec2(560.0f, 80.0f)}), "DASH ORBIT", 72,
         ui::TextAlign::MiddleCenter, kGold);
    local(text(node(title, "Text_Slogan", {kTopRight, Vec2(-310.0f, -350.0f), Vec2(560.0f, 40.0f)}),
               "Endless highway. Close calls. Big scores.", 24),
          text_row::Title_Slogan);

    // Below the slogan, top to bottom: Start, the battle's button (lobby_net_access), More Games.
    engine::SceneObject& menu = node(title, "Panel_Menu", {kBottomRight, Vec2(-310.0f, 190.0f), Vec2(420.0f, 300.0f)});
    local(button(menu, "Btn_Start", {kTop, Vec2(0.0f, -50.0f), Vec2(360.0f, 100.0f)}, "btn_wide_green", "START", 44),
          text_row::Title_Start);
    local(button(menu, "Btn_MoreGame", {kBottom, Vec2(0.0f, 40.0f), Vec2(300.0f, 72.0f)}, "btn_wide_blue", "MORE GAMES",
                 26),
          text_row::More_Games);

    // The player's picture, top left.
    engine::SceneObject& profile =
        node(title, "Panel_Profile", {kTopLeft, Vec2(30.0f, -30.0f), Vec2(110.0f), Vec2(0.0f, 1.0f)});
    main.m_IMG_Pic = &sprite(cover(profile, "IMG_Pic"), "p_001", true);
    main.m_IMG_Pic->object().add<ui::Button>();

    const struct {
        const char* name;
        const char* icon;
        float x;
    } round_buttons[] = {
        {"Btn_Attend", "icon_calendar", 80.0f},
        {"Btn_Setting", "icon_gear", 190.0f},
        {"Btn_Exit", "icon_exit", 300.0f},
        {"Btn_Share", "icon_share", 410.0f},
    };
    for (const auto& b : round_buttons) {
        ui::Button& made = button(title, b.name, {kBottomLeft, Vec2(b.x, 70.0f), Vec2(92.0f)}, "btn_round_blue");
        sprite(node(made.object(), "IMG_Icon", {kCentre, Vec2(0.0f), Vec2(54.0f)}), b.icon);
    }
    // The more-games banner (its pictures come from the configuration).
    main.m_IMG_ad_Btn = &image(
        hidden(node(title, "IMG_AD_Btn", {kBottomLeft, Vec2(570.0f, 70.0f), Vec2(200.0f, 92.0f)})), kWhite, true);
    main.m_IMG_ad_Btn->object().add<ui::Button>();
}

}  // namespace scenes::lobby
