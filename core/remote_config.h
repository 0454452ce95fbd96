#pragma once
// Remote_Config: the remote configuration as the game uses it for the whole run. It is absent
// until the answer arrives (and never stored); until then every question gets the neutral
// answer: no ranking uploads, no limit, no banners. Game_MGR owns one and answers with it.
#include <optional>
#include <string>

#include "core/game_mgr_server.h"

namespace engine {
class Random;
}

class Remote_Config {
public:
    std::optional<Json_Data_Server> m_JDS;  // absent until the configuration arrives
    int m_JDS_Banner_Index = 0;

    int Get_Rank_Init() const { return m_JDS ? m_JDS->rankStartUpdate : 0; }
    int Get_Rank_Result() const { return m_JDS ? m_JDS->rankBestScoreUpdate : 0; }
    int Get_Rank_Limit() const { return m_JDS ? m_JDS->rankScoreUpdate : 0; }
    std::string Get_Rank_Address() const { return m_JDS ? m_JDS->rankServerUrl : std::string(); }
    int Get_Banner_Total() const { return m_JDS ? static_cast<int>(m_JDS->androad.size()) : 0; }
    std::string Get_Banner_Add() const;
    std::string Get_Banner_Url() const;
    // Picks a banner at random among those of the configuration (0 when there are none).
    void JDS_Banner_Change(engine::Random& Random);

private:
    const Json_Data_Banner* Chosen_Banner() const;  // nullptr without configuration or banners
};
