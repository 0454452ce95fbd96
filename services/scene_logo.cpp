#include "services/scene_logo.h"

#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/render_data.h"
#include "engine/runtime.h"
#include "services/loading_scene_manager.h"
#include "services/startup_route.h"

namespace {

constexpr float kDone = -9999999.0f;  // the wait is over and never ends again

}  // namespace

void Scene_Logo::on_created() {
    // The window keeps the size the player gave it: a desktop has no screen resolution to set.
    Main_Camera = runtime().find_component<engine::Camera>();
}

void Scene_Logo::on_start() {
    m_fTime = -WAIT_SECONDS;
    if (Game_MGR::Instance) Game_MGR::Instance->Notification_Off();
}

void Scene_Logo::on_frame() {
    if (m_fTime == kDone) return;
    m_fTime += runtime().time().frame_delta;
    if (m_fTime < 0.0f) return;
    m_fTime = kDone;
    Move_On();
}

void Scene_Logo::Move_On() {
    const bool online = Network_State(runtime());
    Game_MGR* game = Game_MGR::Instance;
    const int terms = game ? game->Policy_Load_Term() : 0;
    const int gdpr = game ? game->Policy_Load_GDPR() : 0;
    engine::log::info("===>> [TERMS] Terms_Agree : {} [GDPR] GDPR_Agree : {}", terms, gdpr);
    if (Needs_Terms_Scene(terms, gdpr, Korean_Device(runtime()), online))
        runtime().load_scene(SCENE_TERMS);
    else
        LoadingSceneManager::LoadScene(SCENE_MAIN);
}
