#pragma once
// Scene_AD: the component of the scene "Scene_AD", entered between a race and the lobby when
// an interstitial is due and loaded. It shows the interstitial and goes on to the lobby on its
// result. When no interstitial can be shown (none is loaded any more, or a shown one does not
// open) no result would ever come, so it goes on to the lobby by itself.
#include "engine/component.h"
#include "engine/routine.h"

class Scene_AD : public engine::Component {
public:
    static constexpr const char* SCENE_MAIN = "Scene_Main";
    // Real seconds a shown interstitial has to open before the scene goes on without it.
    static constexpr float OPEN_WAIT = 2.0f;

    void Interstitial_AD_Result(int Result);

protected:
    void on_enabled() override;
    void on_start() override;
    void on_disabled() override;
    void on_destroyed() override;

private:
    engine::Routine Show_Interstitial();
    void Go_To_Main(const char* Why);

    bool m_bLeaving = false;
};
