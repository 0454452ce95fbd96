/*
 * Shows a loaded interstitial and moves on to the lobby exactly once. The way out is either the
 * result delivered through Advert_Results or the routine's own deadline, and both meet in
 * Go_To_Main.
 */
#include "services/scene_ad.h"

#include "engine/log.h"
#include "engine/runtime.h"
#include "services/ad_mgr.h"

void Scene_AD::on_enabled() {
    runtime().service<Advert_Results>().m_Response_Interstitial.Add(
        this, [this](int Result) { Interstitial_AD_Result(Result); });
}

void Scene_AD::on_disabled() { runtime().service<Advert_Results>().m_Response_Interstitial.Remove(this); }

// Harmless after on_disabled: removing an owner that is not in the list does nothing.
void Scene_AD::on_destroyed() { runtime().service<Advert_Results>().m_Response_Interstitial.Remove(this); }

void Scene_AD::on_start() { start_routine("Show_Interstitial", Show_Interstitial()); }

void Scene_AD::Interstitial_AD_Result(int Result) {
    engine::log::info("===>> [AD] Scene_AD : interstitial result {}", Result);
    Go_To_Main("the interstitial is over");
}

engine::Routine Scene_AD::Show_Interstitial() {
    const auto showing = [] { return AD_MGR::Instance && AD_MGR::Instance->Is_Showing_Interstitial(); };
    if (!AD_MGR::Instance || !AD_MGR::Instance->Is_Loaded_Interstitial()) {
        Go_To_Main("no interstitial is loaded");
        co_return;
    }
    AD_MGR::Instance->Show_Interstitial();
    const double give_up = runtime().time().real_time + OPEN_WAIT;
    // Ends on the opening, on a result that has already started the exit, or at the deadline:
    // shown at 30.0 real seconds, it gives up at 32.0. Once the advert is open the routine
    // finishes, and the result leads on.
    co_await engine::wait_until(
        [this, showing, give_up] { return showing() || m_bLeaving || runtime().time().real_time >= give_up; });
    if (!showing()) Go_To_Main("the interstitial did not open");
}

void Scene_AD::Go_To_Main(const char* Why) {
    // The result and the routine can both arrive here; the first call wins and later ones must not
    // load the scene again.
    if (m_bLeaving) return;
    m_bLeaving = true;
    engine::log::info("===>> [AD] Scene_AD : {}: loading {}", Why, SCENE_MAIN);
    runtime().load_scene(SCENE_MAIN);  // logged and ignored while the lobby does not exist
}
