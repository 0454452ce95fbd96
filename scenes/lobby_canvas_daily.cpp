// The ready screen's road chooser under the stage list: NORMAL ROAD and DAILY ROAD side by
// side, BEST DAYS below them, and the history popup "Panel_Daily_History" (hidden) with its rows.
#include <string>

#include "core/text_rows.h"
#include "lobby/daily_road_chooser.h"
#include "scenes/hud_canvas_parts.h"
#include "scenes/lobby_scene.h"
#include "ui/button.h"
#include "ui/canvas.h"

namespace scenes::lobby {

using namespace scenes::hud;

namespace {

// Builds the road buttons and the history popup under the ready screen, and gathers pointers to
// them in one Parts value. A Daily_Road_Chooser on the road panel takes that value at the end and
// works the controls from then on. The popup hangs from the ready screen and not from the road
// panel, so it can cover the whole screen. This constant is the distance from one history row to
// the next; with texts 40 high it leaves a gap of 4.
constexpr float kRowHeight = 44.0f;

}  // namespace

void build_daily_road(engine::SceneObject& ready) {
    Daily_Road_Chooser::Parts parts;
    // Two buttons 156 wide, each centred 78 in from its side, fill 0 to 156 and 164 to 320 of the
    // panel, leaving 8 between them.
    engine::SceneObject& road = node(ready, "Panel_Road", {kTopRight, Vec2(-200.0f, -225.0f), Vec2(320.0f, 130.0f)});
    parts.Normal = &local(button(road, "Btn_Road_Normal", {kTopLeft, Vec2(78.0f, -28.0f), Vec2(156.0f, 56.0f)},
                                 "btn_wide_grey", "NORMAL ROAD", 18),
                          text_row::Road_Normal);
    parts.Daily = &local(button(road, "Btn_Road_Daily", {kTopRight, Vec2(-78.0f, -28.0f), Vec2(156.0f, 56.0f)},
                                "btn_wide_green", "DAILY ROAD", 18),
                         text_row::Road_Daily);
    parts.History = &local(button(road, "Btn_Daily_History", {kBottom, Vec2(0.0f, 28.0f), Vec2(320.0f, 56.0f)},
                                  "btn_wide_grey", "BEST DAYS", 20),
                           text_row::Daily_History);

    // Its own canvas above the lobby's, so that it covers the ready screen.
    engine::SceneObject& history = hidden(cover(ready, "Panel_Daily_History"));
    auto& layer = history.add<ui::Canvas>();
    layer.reference_size = Vec2(1280.0f, 720.0f);
    layer.sort_order = 1;
    image(history, kPopupBack, true);
    engine::SceneObject& box = node(history, "IMG_Panel", {kCentre, Vec2(0.0f), Vec2(560.0f, 480.0f)});
    sprite(box, "panel_popup");
    local(text(node(box, "Text_Title", {kTop, Vec2(0.0f, -44.0f), Vec2(460.0f, 50.0f)}), "BEST DAYS", 36,
               ui::TextAlign::MiddleCenter, kGold),
          text_row::Daily_History);
    parts.History_Empty =
        &local(text(node(box, "Text_Empty", {kCentre, Vec2(0.0f), Vec2(460.0f, 60.0f)}), "No daily road raced yet", 24),
               text_row::Daily_History_Empty);
    // Rows are added in order, so the index in History_Rows is the row number: row 0 lies at -110,
    // row 1 at -154. They start hidden and the empty notice starts visible, which suits a history
    // without entries.
    for (int row = 0; row < Daily_Road_Chooser::HISTORY_ROWS; ++row)
        parts.History_Rows.push_back(
            &text(hidden(node(box, "Text_Day_" + std::to_string(row),
                              {kTop, Vec2(0.0f, -110.0f - kRowHeight * static_cast<float>(row)), Vec2(420.0f, 40.0f)})),
                  "", 26));
    engine::SceneObject& close =
        button(box, "Btn_Close", {kTopRight, Vec2(-34.0f, -34.0f), Vec2(64.0f)}, "btn_round_red").object();
    sprite(node(close, "IMG_Icon", {kCentre, Vec2(0.0f), Vec2(36.0f)}), "icon_cross");
    parts.History_Close = close.get<ui::Button>();

    // Parts is moved away here, so each pointer must be set before this line.
    road.add<Daily_Road_Chooser>(std::move(parts));
}

}  // namespace scenes::lobby
