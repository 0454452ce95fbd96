// The language popup "PP_Language" over the settings popup: a four-by-four grid "Panel" of
// language buttons, each showing the language's own name with a check mark as its second
// child, and the OK button. The settings popup gets the button "Btn_Language" that opens it.
#include "lobby/panel_language.h"
#include "lobby/panel_setting.h"
#include "lobby/script_main.h"
#include "scenes/hud_canvas_parts.h"
#include "scenes/lobby_scene.h"
#include "ui/button.h"

namespace scenes::lobby {

using namespace scenes::hud;

void build_language(engine::SceneObject& canvas, Script_Main& main) {
    engine::SceneObject& popup = hidden(cover(canvas, "PP_Language"));
    image(popup, kPopupBack, true);
    auto& language = popup.add<Panel_Language>();
    language.m_SM = &main;

    engine::SceneObject& box = node(popup, "IMG_Panel", {kCentre, Vec2(0.0f), Vec2(1040.0f, 620.0f)});
    sprite(box, "panel_popup");
    local(text(node(box, "Text_Title", {kTop, Vec2(0.0f, -46.0f), Vec2(900.0f, 56.0f)}), "LANGUAGE", 40,
               ui::TextAlign::MiddleCenter, kGold),
          text_row::Language_Title);

    engine::SceneObject& grid = node(popup, "Panel", {kCentre, Vec2(0.0f, 10.0f), Vec2(960.0f, 400.0f)});
    constexpr Vec2 kCell{236.0f, 96.0f};
    for (std::size_t i = 0; i < Panel_Language::LANGUAGES.size(); ++i) {
        const auto& entry = Panel_Language::LANGUAGES[i];
        const Vec2 at(-1.5f * kCell.x + kCell.x * static_cast<float>(i % 4),
                      1.5f * kCell.y - kCell.y * static_cast<float>(i / 4));
        ui::Button& made = button(grid, Panel_Language::Button_Name(entry.code), {kCentre, at, kCell - Vec2(14.0f)},
                                  "btn_wide_blue", entry.name, 26);
        sprite(node(made.object(), "IMG_Mark", {kTopRight, Vec2(-4.0f), Vec2(34.0f), Vec2(1.0f)}), "icon_check");
        std::string code = entry.code;
        made.on_click.add([&language, code] { language.Btn_PP_Language_Select(code); });
    }
    local(button(box, "Btn_OK", {kBottom, Vec2(0.0f, 40.0f), Vec2(240.0f, 80.0f)}, "btn_wide_green", "OK", 28),
          text_row::Language_Confirm)
        .on_click.add([&language] { language.Btn_PP_Language_Ok(); });

    // The settings popup opens it.
    Panel_Setting* setting = main.m_Ctr_Setting;
    if (!setting) return;
    language.m_Panel_Setting = setting;
    setting->m_PP_Language = &language;
    // Beside the support row, above the privacy entry.
    button(setting->object(), "Btn_Language", {kCentre, Vec2(320.0f, -160.0f), Vec2(260.0f, 60.0f)}, "btn_wide_blue",
           text_row::Language_Title, 26)
        .on_click.add([setting] { setting->PP_Language_On(); });
}

}  // namespace scenes::lobby
