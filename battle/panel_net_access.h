#pragma once
// Panel_Net_Access: the lobby's matchmaking panel. The player types a nickname (kept in the
// stored setting "PlayerName") and presses connect: the game connects to the room service (its
// address comes from the settings file) and asks it, in one step, for the oldest open room or a
// new one for two players when none is open (two players searching at once cannot end up alone
// in a room each); the room's first player loads "Stage_Battle" (a second player follows the
// room's scene). Status texts tell each step; while it searches the panel counts the seconds
// waited, and Cancel stops the search and leaves whatever room it reached.
#include <string>
#include <vector>

#include "core/text_rows.h"
#include "engine/component.h"
#include "net/room_client.h"
#include "net/signal.h"

namespace ui {
class InputField;
class Text;
}  // namespace ui
namespace net {
class NetService;
}

class Panel_Net_Access : public engine::Component {
public:
    static constexpr const char* playerNamePrefKey = "PlayerName";
    static constexpr const char* STAGE_BATTLE = "Stage_Battle";
    // The connection state line, by row of the language table.
    static constexpr Text_Row TEXT_STATE = text_row::Net_State;
    static constexpr Text_Row TEXT_CONNECTING = text_row::Net_Connecting;
    static constexpr Text_Row TEXT_JOINING = text_row::Net_Joining;
    static constexpr Text_Row TEXT_IN_ROOM = text_row::Net_In_Room;
    static constexpr Text_Row TEXT_DISCONNECTED = text_row::Net_Disconnected;

    ui::Text* m_T_Net_State = nullptr;
    ui::InputField* m_In_T = nullptr;
    ui::Text* m_T_Wait = nullptr;  // how long the search has taken
    bool isConnecting = false;
    std::string gameVersion = "1";

    void Net_Open();
    void Net_Close();
    void Connect();
    void Cancel();
    void SetPlayerName(const std::string& value);

    // The service's callbacks.
    void Service_Reached();
    void Service_Lost(net::DisconnectCause cause, const std::string& text);
    void Room_Entered();

    const std::string& Nickname() const { return m_NickName; }
    float Seconds_Waited() const;

protected:
    void on_created() override;
    void on_start() override;
    void on_frame() override;

private:
    void Set_State(Text_Row text);
    net::NetService& Net();

    std::string m_NickName;
    double m_Search_Start = -1.0;  // real time the search began, -1 when none runs
    int m_Wait_Shown = -1;
    std::vector<net::Subscription> m_Subscriptions;
};
