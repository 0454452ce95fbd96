#pragma once
// The autoplayer's way into an online battle: on the lobby's title it presses the battle
// button, types its nickname into the matchmaking panel if the field is empty and presses
// connect, then waits for the room to take it to the battle stage, where it races like any
// race (Race_Driver). Anything else in the lobby it leaves to the lobby's own driver.
#include <string>

#include "app/autoplay.h"
#include "app/autoplay_lobby.h"

class Panel_Net_Access;

namespace app {

class Battle_Lobby_Driver : public Screen_Driver {
public:
    explicit Battle_Lobby_Driver(std::string nickname) : m_Nickname(std::move(nickname)) {}
    void scene_started(Autoplay_Frame& frame) override;
    void drive(Autoplay_Frame& frame) override;

private:
    std::string m_Nickname;
    Lobby_Driver m_Lobby;
    Panel_Net_Access* m_Panel = nullptr;
    bool m_Connect_Pressed = false;
    double m_Next_Tap = 0.0;
};

}  // namespace app
