#pragma once
// Daily_Road_Chooser: the ready screen's choice of road. NORMAL ROAD races the stage chosen in
// the stage list; DAILY ROAD races the day's road (its traffic drawn from the UTC date, the same
// for every player that day), beside the best run so far as a ghost. BEST DAYS opens the list of
// the player's best daily-road scores by date, kept with their runs in the data folder.
//
// The scene builder makes the parts and hands them over; the chooser binds the buttons when it
// starts and keeps the choice on the run tape (Run_Tape::Plan_Daily), where the next race reads it.
// When the ready screen first opens it fetches the day's leader for the ghost (daily_leader.h).
#include <vector>

#include "engine/component.h"

namespace engine {
class SceneObject;
}
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class Daily_Road_Chooser : public engine::Component {
public:
    static constexpr int HISTORY_ROWS = 7;

    struct Parts {
        ui::Button* Normal = nullptr;
        ui::Button* Daily = nullptr;
        ui::Button* History = nullptr;
        engine::SceneObject* History_Panel = nullptr;  // hidden until BEST DAYS is pressed
        ui::Button* History_Close = nullptr;
        ui::Text* History_Empty = nullptr;
        std::vector<ui::Text*> History_Rows;  // date and score, newest first
    };
    explicit Daily_Road_Chooser(Parts parts) : m_Parts(std::move(parts)) {}

    void Btn_Road(bool bDaily);
    void Btn_History(bool bOpen);
    bool Daily_Chosen() const;

protected:
    void on_start() override;

private:
    void Refresh_Choice();
    void Fill_History();

    Parts m_Parts;
};
