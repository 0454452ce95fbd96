#pragma once
// Network_MGR: the room's manager in the battle stage, on the scene object "Network_MGR" with
// the stage's network view (scene number 1). When the stage starts it makes the local car as a
// networked object (the master's on the left of the grid, the other on the right). The room
// service referees the battle: once both cars are there it sets the start time, and the
// countdown starts when the service has confirmed that both members have it; the own car's
// finish (or empty tank) is reported to the service, which announces the one result that both
// members show. A battle cancelled before GO (the opponent left) starts the stage afresh to
// wait for another opponent; a lost connection ends the battle at once, won by nobody here. It
// goes back to the lobby when the room is left. While the first player waits alone, the
// waiting panel on "Canvas_Net" counts the time and offers Cancel; after the settings' wait
// ("battle_wait_seconds") it leaves the room and says that no opponent came.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "net/signal.h"
#include "net/wire/messages.h"

namespace net {
class NetService;
class NetworkView;
}  // namespace net
namespace ui {
class Text;
}
class Net_UI_Main;

class Network_MGR : public engine::Component {
public:
    static constexpr std::uint16_t SCENE_VIEW_NUMBER = 1;
    static constexpr engine::Vec3 MASTER_START{-1.23f, 0.0f, 0.0f};
    static constexpr engine::Vec3 OTHER_START{1.23f, 0.0f, 0.0f};
    // The networked car templates are the race's car models under this prefix.
    static constexpr const char* NET_CAR_PREFIX = "Net/";
    static constexpr const char* SCENE_MAIN = "Scene_Main";

    Net_UI_Main* m_UI_Main = nullptr;
    int m_Net_Ready = 0;         // 1 while a start time is armed
    float m_fStart_Time = 0.0f;  // network time at which the countdown starts

    // The service confirmed the start at network time fTime.
    void RPC_Net_Ready(float fTime);
    // The own car ended its race: over the line at `position`, or standing with an empty tank.
    void Net_Race_Result(net::FinishKind kind, engine::Vec3 position);
    // The service's result arrived: the battle ends here as it does on the opponent's client.
    void RPC_Net_Race_Result(const net::msg::BattleResult& result);
    void LeaveRoom();

    // Network time in seconds, single precision (what start times are given in).
    float Network_Time() const;

protected:
    void on_created() override;
    void on_start() override;
    void on_frame() override;

private:
    void Find_Wait_Panel();
    void Wait_Frame();
    void Give_Up_Waiting();
    void Back_To_Lobby();
    void On_Cancelled();
    void On_Connection_Lost();
    void Room_Left();
    net::NetService* Net() const;

    engine::SceneObject* m_Wait_Panel = nullptr;  // "Canvas_Net/Panel_Wait"
    ui::Text* m_Wait_Text = nullptr;
    double m_Wait_Start = 0.0;  // real time the stage started
    int m_Wait_Shown = -1;      // whole seconds the text shows
    bool m_bStarted = false;    // the countdown ran: the waiting is over for good
    bool m_bGave_Up = false;    // nobody came in time: out of the room, the panel says so
    int m_Wait_Limit = 0;       // seconds
    std::vector<net::Subscription> m_Subscriptions;
};
