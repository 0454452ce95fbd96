/*
 * Binds the buttons of the ready screen's road choice and history list. The choice has no copy
 * here: a press writes it to Run_Tape, and Refresh_Choice reads it back from there to tint the two
 * road buttons. The history rows are refilled from the run store at each opening. Null parts are
 * skipped, so a scene may leave some out.
 */
#include "lobby/daily_road_chooser.h"

#include <cstdio>

#include "core/game_mgr.h"
#include "engine/runtime.h"
#include "lobby/daily_leader.h"
#include "race/run_store.h"
#include "race/run_tape.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/text.h"

namespace {

const engine::Vec4 CHOSEN{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Vec4 NOT_CHOSEN{0.45f, 0.45f, 0.5f, 1.0f};

void Tint(ui::Button* button, bool chosen) {
    if (!button) return;
    if (auto* picture = button->object().get<ui::Image>()) picture->color = chosen ? CHOSEN : NOT_CHOSEN;
}

}  // namespace

void Daily_Road_Chooser::on_start() {
    if (m_Parts.Normal) m_Parts.Normal->on_click.add([this] { Btn_Road(false); });
    if (m_Parts.Daily) m_Parts.Daily->on_click.add([this] { Btn_Road(true); });
    if (m_Parts.History) m_Parts.History->on_click.add([this] { Btn_History(true); });
    if (m_Parts.History_Close) m_Parts.History_Close->on_click.add([this] { Btn_History(false); });
    Refresh_Choice();
    // The fetch belongs to the persistent game manager: the ready screen may close (the race
    // starts) before the service answers, and the leader is still wanted for the next race.
    if (Game_MGR::Instance) Game_MGR::Instance->start_routine("Fetch_Daily_Leader", Fetch_Daily_Leader(runtime()));
}

bool Daily_Road_Chooser::Daily_Chosen() const { return runtime().service<Run_Tape>().Planned_Daily(); }

void Daily_Road_Chooser::Btn_Road(bool bDaily) {
    runtime().service<Run_Tape>().Plan_Daily(bDaily);
    Refresh_Choice();
}

void Daily_Road_Chooser::Refresh_Choice() {
    const bool daily = Daily_Chosen();
    Tint(m_Parts.Normal, !daily);
    Tint(m_Parts.Daily, daily);
}

void Daily_Road_Chooser::Btn_History(bool bOpen) {
    // Filled before the panel is shown, so the rows hold the current scores when they appear;
    // closing reads nothing.
    if (bOpen) Fill_History();
    if (m_Parts.History_Panel) m_Parts.History_Panel->set_active(bOpen);
}

void Daily_Road_Chooser::Fill_History() {
    // An empty root means there is no folder to read: the list stays empty and the History_Empty
    // text shows instead of rows.
    const std::vector<Run_Store::Day_Score> days = runtime().data_folder().root().empty()
                                                       ? std::vector<Run_Store::Day_Score>{}
                                                       : Run_Store(runtime().data_folder().root()).Daily_History();
    if (m_Parts.History_Empty) m_Parts.History_Empty->object().set_active(days.empty());
    for (std::size_t i = 0; i < m_Parts.History_Rows.size(); ++i) {
        ui::Text* row = m_Parts.History_Rows[i];
        if (!row) continue;
        // With 3 days and 7 rows, rows 0 to 2 are filled and 3 to 6 hidden; days beyond the last
        // row are not shown.
        row->object().set_active(i < days.size());
        if (i >= days.size()) continue;
        const Run_Store::Day_Score& day = days[i];
        char line[48];
        // Date packs year, month and day in decimal digits: dividing by 10000 leaves the year, and
        // last digits 0507 split into 05 and 07.
        std::snprintf(line, sizeof line, "%04d-%02d-%02d    %d", day.Date / 10000, day.Date / 100 % 100, day.Date % 100,
                      day.Score);
        row->text = line;
    }
}
