// UI_Main: the end of the race: final score, best score and upload, mission counters, the
// result popup that pays gold and stars, the double reward by advert and leaving the race.
#include <algorithm>
#include <initializer_list>

#include "anim/animation.h"
#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "race/car_ctr.h"
#include "race/fuel_alarm.h"
#include "race/hud_sound.h"
#include "race/hud_text.h"
#include "race/run_tape.h"
#include "race/text_count.h"
#include "race/ui_main.h"
#include "services/loading_scene_manager.h"
#include "ui/button.h"
#include "ui/image.h"

namespace {

constexpr float RESULT_SHOW_DELAY = 1.0f;
constexpr float RESULT_TOTAL_DELAY = 0.5f;
constexpr float RESULT_COUNT_TIME = 1.0f;
constexpr float RESULT_REWARD_DELAY = 1.5f;
constexpr float RESULT_AD_DELAY = 1.5f;
constexpr float RESULT_AD_HOLD = 0.5f;
constexpr float DOUBLE_COUNT_TIME = 1.5f;
constexpr float DOUBLE_HINT_DELAY = 2.0f;
constexpr const char* SCENE_MAIN = "Scene_Main";
constexpr const char* SCENE_AD = "Scene_AD";

// A score with a bonus percentage, in single precision and truncated toward zero.
int With_Bonus(int Score, float Bonus) {
    // No bonus, or a negative one, leaves the score as it is. With 5 percent on 1234 the bonus is
    // 61.7, cut to 61, and the result is 1295.
    if (Bonus <= 0.0f) return Score;
    return Score + static_cast<int>(Bonus * static_cast<float>(Score) * 0.01f);
}

// Keeps the higher of the stored and the new value, for missions about the best single race;
// Add_Mission sums over races.
void Raise_Mission(Game_MGR& Game, int Mission, int Value) {
    Game.Set_Mission_Count(Mission, std::max(Game.Get_Mission_Count(Mission), Value));
}

void Add_Mission(Game_MGR& Game, int Mission, int Value) {
    Game.Set_Mission_Count(Mission, Game_MGR::Counter_Add(Game.Get_Mission_Count(Mission), Value));
}

// A panel, row or child that is not there gives null, with no log.
engine::SceneObject* Row_Child(engine::SceneObject* Panel, int Row, int Child) {
    engine::Transform* row = Panel ? Panel->transform().child(Row) : nullptr;
    engine::Transform* child = row ? row->child(Child) : nullptr;
    return child ? &child->object() : nullptr;
}

ui::Text* Row_Text(engine::SceneObject* Panel, int Row, int Child) {
    engine::SceneObject* object = Row_Child(Panel, Row, Child);
    return object ? object->get<ui::Text>() : nullptr;
}

}  // namespace

// --- end of the race --------------------------------------------------------------------------------------

void UI_Main::Popup_Result() {
    Game_MGR& game = *Game_MGR::Instance;
    // The race music goes on under the result: a minute of silence reads as a hang.
    Play_HUD_Sound(HUD_SOUND::SE_Slide_Popup);

    // The pause and camera buttons go with the racing HUD: neither means anything after the race.
    for (engine::SceneObject* hidden : {m_UI_Info, m_UI_Distance, m_UI_Item, m_UI_Booster, m_UI_Fuel, m_UI_Pause,
                                        m_Panel_M_1, m_Panel_M_2, m_Panel_M_3, m_Panel_M_4, m_Panel_A_1, m_Panel_A_2,
                                        m_Panel_A_3, m_Panel_A_4, Find("Btn_Pause"), Find("Btn_Camera")})
        if (hidden) hidden->set_active(false);
    // These routines belong to the racing HUD hidden above and would go on changing it under the
    // result popup.
    stop_routine("Tuto_Nitro");
    stop_routine("Tuto_Item_Get");
    stop_routine("Sector_Star");
    if (m_Text_Tuto_Item) m_Text_Tuto_Item->set_active(false);

    // Comes before everything below that reads m_Result_Score: the tape, the best score check, the
    // upload and the missions.
    Final_Score();
    runtime().service<Run_Tape>().Race_Ended(m_Result_Score);
    // The stored best is still the old one here. Result_Sequence raises it later, so this
    // comparison and its own both see the value from before the race.
    if (m_Result_Score > game.Score_Total()) {
        m_bBest_Score = true;
        game.LOG_Distance(static_cast<int>(Car_Distance()));
        game.LOG_Sector_Count(m_Sector_Index);
        // The upload is tried only when Rank_Upload_Allowed agrees. The outcome is kept because
        // the rank popup words its text by it.
        m_bRank_Sent = Rank_Upload_Allowed(m_Result_Score) && Services().Rank_Update(m_Result_Score, game.Play_Count());
    }

    runtime().service<Race_Session>().TRUCK_ALARM = 0;
    if (m_Ctr_Fuel_Alarm) m_Ctr_Fuel_Alarm->Alarm_Finish();
    for (ui::Image* flash : {m_IMG_Screen_Effect_White, m_IMG_Screen_Effect_Red})
        if (flash) flash->object().set_active(false);
    if (Text_Alarm) Text_Alarm->set_active(false);
    // Ends Racing_Frame, and Btn_PP_Pause refuses from here on.
    game.m_State = RACE_PHASE::RESULT;
    // The sequence begins with a wait, so the missions below are counted before it pays and saves.
    start_routine("Result_Sequence", Result_Sequence());

    Count_Missions();
    // Cleared only after Count_Missions. In a mode without ranking this keeps PP_Get_Reward from
    // opening the rank popup.
    if (!m_Rules.offers_rank) m_bBest_Score = false;
}

void UI_Main::Final_Score() {
    const Game_MGR& game = *Game_MGR::Instance;
    // The distance is cut to a whole number before the bonus is applied, not after.
    m_Result_Distance_Score = With_Bonus(static_cast<int>(Car_Distance()), game.Get_Bonus_Distance());
    // m_Score_Item still holds the plain item score here; the version with the bonus goes into its
    // own member.
    m_Result_Item_Score = With_Bonus(m_Score_Item, game.Get_Bonus_Item());
    // Only distance and items carry a bonus; takeovers and sectors are added as they are.
    m_Result_Score = m_Result_Distance_Score + m_Result_Item_Score + m_Score_TakeOver + m_Score_Sector;
}

bool UI_Main::Rank_Upload_Allowed(int Score) const {
    const Game_MGR& game = *Game_MGR::Instance;
    // Caps the loop so that it does not index past the sector marks in a very long race.
    const int last = std::min(m_Sector_Index, Game_MGR::CHK_SECTOR_TOTAL);
    // With a sector index of 4, sectors 1, 2 and 3 must each be marked 1. At index 1 there is
    // nothing to check yet.
    for (int sector = 1; sector < last; ++sector)
        if (game.m_CHK_Sector[static_cast<std::size_t>(sector)] != 1) return false;
    // The car cannot be beyond the next gate without having passed it: at 510 with the gate at 500
    // the score is not sent.
    if (m_fTime_Goal_Distance < Car_Distance()) return false;
    // Scores up to the limit pass; a higher one also needs enough sectors behind it.
    return Score <= RANK_UPLOAD_SCORE_MAX || m_Sector_Index >= RANK_UPLOAD_SECTOR_MIN;
}

void UI_Main::Count_Missions() {
    Game_MGR& game = *Game_MGR::Instance;
    // The index is one ahead of the gates passed: index 4 means 3 gates.
    const int gates = m_Sector_Index - 1;
    // Without a car controller both car counters count as 0 and the other missions still go on.
    const int perfect = m_Car_Ctr ? m_Car_Ctr->m_OverTake_Perfect : 0;
    const int crashes = m_Car_Ctr ? m_Car_Ctr->m_Hit_Count : 0;
    int items_used = 0;
    for (int used : game.m_LOG_Item_Select) items_used += used;

    Add_Mission(game, 0, 1);
    // A new best replaces the stored value outright, with no comparison, as m_bBest_Score has
    // already settled it.
    if (m_bBest_Score && m_Rules.offers_rank) game.Set_Mission_Count(1, m_Result_Score);
    Add_Mission(game, 2, m_Result_Score);
    Add_Mission(game, 3, game.LOG_Item_Fuel_Count() + game.LOG_Item_Nitri_Count() + game.LOG_Item_Turbo_Count());
    Add_Mission(game, 6, items_used);
    // From here values mostly come in pairs: the first mission keeps the best single race, the
    // next one the sum of all races.
    Raise_Mission(game, 7, perfect);
    Add_Mission(game, 8, perfect);
    Raise_Mission(game, 9, gates);
    Add_Mission(game, 10, gates);
    Add_Mission(game, 11, crashes);
    Raise_Mission(game, 12, m_Result_Distance_Score);
    Add_Mission(game, 13, m_Result_Distance_Score);
    Raise_Mission(game, 14, m_Score_TakeOver);
    Add_Mission(game, 15, m_Score_TakeOver);
    // Saved with the reward (Result_Sequence), as one change.
}

// --- result popup ------------------------------------------------------------------------------------------------

engine::Routine UI_Main::Result_Sequence() {
    Game_MGR& game = *Game_MGR::Instance;
    co_await engine::wait_seconds(RESULT_SHOW_DELAY);
    if (m_UI_Result) m_UI_Result->set_active(true);
    // Has to run before the total is formed, because it puts the item score with its bonus into
    // m_Score_Item.
    Fill_Result_Rows();

    co_await engine::wait_seconds(RESULT_TOTAL_DELAY);
    // Adds the same four parts as Final_Score and so equals m_Result_Score, now that m_Score_Item
    // includes the bonus.
    const int total = m_Result_Distance_Score + m_Score_TakeOver + m_Score_Sector + m_Score_Item;
    if (m_TC_Total) m_TC_Total->Set_Num_Target(total, RESULT_COUNT_TIME);

    co_await engine::wait_seconds(RESULT_REWARD_DELAY);
    if (total > game.Score_Total()) {
        game.Score_Total(total);
        if (m_Text_Best_Ani) {
            m_Text_Best_Ani->set_active(true);
            if (auto* animation = m_Text_Best_Ani->get<anim::Animation>()) animation->play();
        }
    }
    // Cut to whole gold: at a rate of 0.1 a total of 1234 pays 123. The counter only displays it;
    // the wallet is paid further down.
    m_Total_Reward = static_cast<int>(game.Score_To_Gold_Rate() * static_cast<float>(total));
    if (m_TC_Gold) m_TC_Gold->Set_Num_Target(m_Total_Reward, RESULT_COUNT_TIME);

    co_await engine::wait_seconds(RESULT_AD_DELAY);
    // Asked once at this moment; an advert that finishes loading later does not bring the button
    // up.
    const bool advert = Services().Is_Loaded();
    if (advert && m_Btn_AD) {
        m_Btn_AD->set_active(true);
        co_await engine::wait_seconds(RESULT_AD_HOLD);
    }

    // The watch-ad button takes presses only from here on, once the reward it doubles is paid.
    Set_Reward_Pressable(true);
    if (m_Text_Get_Reward) m_Text_Get_Reward->set_active(true);
    // No wait follows, so unlocking the buttons, paying and saving happen in one go and no press
    // can come in between.
    Wallet& wallet = runtime().service<Wallet>();
    wallet.Pay(Currency::Star, m_Star_Total);
    runtime().service<Race_Session>().Hand_Over_Reward(m_Total_Reward);
    wallet.Pay(Currency::Gold, m_Total_Reward);
    // One save covers the payment and the mission counters that Count_Missions left unsaved.
    game.Save_Race_Result();
}

void UI_Main::Fill_Result_Rows() {
    const Game_MGR& game = *Game_MGR::Instance;
    // Overwrites the plain score with the one including the bonus, so the row and the total in
    // Result_Sequence agree.
    m_Score_Item = m_Result_Item_Score;
    // The position in this array is the row in Panel_Center, and the value goes into the row's
    // second child.
    const std::array<int, 5> values{m_Result_Distance_Score, m_Score_Item, m_Score_TakeOver, m_Score_Sector,
                                    m_Star_Total};
    for (std::size_t row = 0; row < values.size(); ++row)
        Set_Text(Row_Text(m_Panel_Center, static_cast<int>(row), 1), "{}", values[row]);
    // The third child of the first two rows shows the bonus without its fraction: 7.5 appears as
    // +7%.
    Set_Text(Row_Text(m_Panel_Center, 0, 2), "+{}%", static_cast<int>(game.Get_Bonus_Distance()));
    Set_Text(Row_Text(m_Panel_Center, 1, 2), "+{}%", static_cast<int>(game.Get_Bonus_Item()));
}

void UI_Main::Set_Reward_Pressable(bool bPressable) {
    if (m_Btn_Reward) m_Btn_Reward->set_interactable(bPressable);
    if (ui::Button* advert = m_Btn_AD ? m_Btn_AD->get<ui::Button>() : nullptr) advert->set_interactable(bPressable);
}

void UI_Main::Display_TxT_Reward() {
    if (m_Text_Get_Reward) m_Text_Get_Reward->set_active(true);
    // Only the collect button comes back; the advert button stays hidden after its one use.
    if (m_Btn_Reward) m_Btn_Reward->set_interactable(true);
}

// --- double reward by advert ----------------------------------------------------------------------------------------

void UI_Main::Btn_Reward_AD() {
    Play_HUD_Sound(HUD_SOUND::Btn_Sound);
    // While held, on_frame stands still and PP_Get_Reward and Btn_Rank return at once, so the
    // screen cannot be left during the advert.
    m_Advert_Lock = runtime().service<Input_Lock>().Hold();
    if (m_Btn_AD) m_Btn_AD->set_active(false);
    if (m_Text_Get_Reward) m_Text_Get_Reward->set_active(false);
    if (m_Btn_Reward) m_Btn_Reward->set_interactable(false);
    // Set before the advert is requested, so a result delivered within that very call is still
    // accepted.
    m_bReward_AD_Asked = true;
    if (Services().UserChoseToWatchAd(REWARD_AD_TYPE::SHOP_JEWEL)) return;
    // No advert could be shown, so no result will come: give the screen back at once.
    engine::log::info("===>> [AD] no rewarded advert could be shown: the reward stays single");
    // Takes the ordinary path for a failure, which also releases the lock taken above.
    Reward_AD_Result(REWARD_AD_FAILED);
}

void UI_Main::Reward_AD_Result(int Result) {
    // Only the advert this screen asked for pays; results meant for others change nothing.
    if (!m_bReward_AD_Asked) return;
    // Cleared first, so a second result for the same advert pays nothing.
    m_bReward_AD_Asked = false;
    m_Advert_Lock.Release();
    if (Result != REWARD_AD_EARNED) {
        // The single reward was paid by Result_Sequence and stays; only the way out is opened
        // again.
        Display_TxT_Reward();
        return;
    }
    Play_HUD_Sound(HUD_SOUND::SE_CountUp);
    if (m_TC_Gold) m_TC_Gold->Set_Num_Target(2 * m_Total_Reward, DOUBLE_COUNT_TIME);
    // Comes half a second after the counter has finished, 2.0 against 1.5 seconds, so the player
    // sees the doubled sum before leaving.
    invoke("Display_TxT_Reward", DOUBLE_HINT_DELAY, [this] { Display_TxT_Reward(); });
    // Pays just the second half, the first being in the wallet already: with a reward of 300 the
    // counter runs to 600 and 300 more is paid. The session is given the full 600.
    runtime().service<Wallet>().Pay(Currency::Gold, m_Total_Reward);
    runtime().service<Race_Session>().Hand_Over_Reward(2 * m_Total_Reward);
}

// --- leaving ---------------------------------------------------------------------------------------------------------

void UI_Main::PP_Get_Reward() {
    if (!runtime().service<Input_Lock>().Open()) return;
    runtime().set_time_scale(1.0f);
    if (m_UI_Result && m_UI_Result->active_self()) {
        Play_HUD_Sound(HUD_SOUND::SE_Get_Reward);
        // Offline (no configuration answer) there is no ranking to show.
        if (m_bBest_Score && Services().Ranking_On() &&
            Game_MGR::Instance->Score_Total() >= Services().Get_Rank_Limit() && m_UI_Rank) {
            // The rank popup takes the place of the result, and its own button then leaves through
            // Btn_Rank.
            m_UI_Result->set_active(false);
            // The explanation says the score is on the ranking only when it was sent.
            Set_Text(m_Text_Rank_Info, "{}",
                     Language_Text(m_bRank_Sent ? text_row::Rank_Uploaded : text_row::Rank_Not_Sent));
            m_UI_Rank->set_active(true);
            if (engine::Transform* panel = m_UI_Rank->transform().child(0))
                if (auto* animation = panel->object().get<anim::Animation>()) animation->play();
            return;
        }
    }
    // Reached when the result is not showing, or when there is no new best, no ranking, too low a
    // score or no rank popup.
    Race_Out(true);
}

void UI_Main::Btn_Rank() {
    if (!runtime().service<Input_Lock>().Open()) return;
    Play_HUD_Sound(HUD_SOUND::Btn_Sound);
    Race_Out(true);
}

void UI_Main::Race_Out(bool bSave) {
    // Counts each exit, also one from the pause popup or in a mode that shows no interstitial; the
    // mode is considered only below.
    const bool interstitial_due = runtime().service<Race_Session>().Count_Exit();
    // True from the result and rank screens, false when the race is given up in the pause popup.
    if (bSave) Game_MGR::Instance->Save();
    Leave_Race(interstitial_due && m_Rules.shows_interstitial);
}

void UI_Main::Leave_Race(bool Interstitial_Due) {
    // The service is asked only when an interstitial is due. If none is loaded the player goes
    // straight to the main scene.
    LoadingSceneManager::LoadScene(Interstitial_Due && Services().Is_Loaded_Interstitial() ? SCENE_AD : SCENE_MAIN);
}
