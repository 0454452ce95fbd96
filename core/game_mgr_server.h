#pragma once
// The remote configuration Game_MGR keeps for the whole run (it arrives once and is never
// stored), and the seam through which the online services run its request.
#include <functional>
#include <string>
#include <vector>

#include "engine/record.h"
#include "engine/routine.h"

class Game_MGR;

// One cross-promotion banner: the page it opens and its picture.
struct Json_Data_Banner {
    std::string adlink;
    std::string adimgurl;
};
DASH_RECORD(Json_Data_Banner, adlink, adimgurl)

// The configuration answer. Members the answer lacks keep these initial values; the reader
// sets rankServerUrl to the ranking prefix of the settings before it reads the answer.
struct Json_Data_Server {
    std::vector<Json_Data_Banner> androad;
    std::vector<Json_Data_Banner> iosad;
    int adshowplaycount = 0;
    int adstartforios = 0;
    int goldBonusPercent = 0;
    int result = 0;
    int cfgver = 0;
    int rankStartUpdate = 0;      // 1: upload right after the configuration arrives
    int rankBestScoreUpdate = 0;  // 1: upload a race's new best score
    int rankScoreUpdate = 0;      // the lowest best score that takes part in ranking
    std::string rankServerUrl;    // the ranking request prefix
};
DASH_RECORD(Json_Data_Server, androad, iosad, adshowplaycount, adstartforios, goldBonusPercent, result, cfgver,
            rankStartUpdate, rankBestScoreUpdate, rankScoreUpdate, rankServerUrl)

// A runtime service the online services fill before the first scene starts: the routine that
// asks the configuration server. Game_MGR's start-up runs it as its own routine; a run without
// the online services makes no request and keeps the neutral values.
struct Server_Config_Request_Starter {
    std::function<engine::Routine(Game_MGR&)> Sever_WaitForRequest;
};
