#pragma once
// Rank_MGR: the ranking client, one for the whole run beside Game_MGR. It uploads best scores
// to the ranking server as a signed Base64 query and keeps the world and country ranks the
// server answers in the player data (saved with the next Save). The configuration answer
// switches uploads on and off and sets the server's address and the lowest score that counts.
#include <string>

#include "engine/component.h"
#include "engine/record.h"
#include "engine/routine.h"

// The ranking server's answer.
struct RankRecv {
    int result = 0;  // 200: success
    int wrank = 0;   // world rank
    int lrank = 0;   // country rank
};
DASH_RECORD(RankRecv, result, wrank, lrank)

class Rank_MGR : public engine::Component {
public:
    static constexpr const char* UUID_SETTING = "UUID";  // stored setting: the player's id
    static constexpr const char* UUID_NONE = "NONE";
    static constexpr int RESULT_OK = 200;

    // The registered client, or nullptr before one was created.
    static inline Rank_MGR* Instance = nullptr;

    std::string m_UUID;
    int m_Old_Rank_Country = 0;  // the ranks before the last upload
    int m_Old_Rank_World = 0;

    // When the configuration has arrived: the start-up upload (score 0), if configured.
    void Rank_Init();
    // A race's new best score: uploaded when the configuration asks for it and it reaches the limit.
    // Uploads the score when ranking is switched on and the score reaches the limit; returns
    // whether an upload was started.
    bool Rank_Update(int Score, int Play_Count);
    // One upload and its answer. Uploads do not queue: each runs on its own.
    engine::Routine RankUpdate(std::string uid, int score, int playCnt);

protected:
    // The first client registers, survives scene loads and reads the player's id; a later one stays inert.
    void on_created() override;
    void on_destroyed() override;

private:
    void Read_UUID();
    // The query text of an upload: the members in the server's order, joined unescaped.
    std::string Rank_Query_Text(const std::string& uid, int score, int playCnt) const;
    void Apply_Answer(const std::string& body);
};
