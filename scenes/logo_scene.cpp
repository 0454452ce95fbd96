#include "scenes/logo_scene.h"

#include "race/daily_run_upload.h"

#include "core/edit_mgr.h"
#include "core/game_mgr.h"
#include "core/manager_tuning.h"
#include "localisation/language_mgr.h"
#include "localisation/tutorial_mgr.h"
#include "rewards/random_box_mgr.h"
#include "scenes/startup_scenes.h"
#include "services/ad_mgr.h"
#include "services/rank_mgr.h"
#include "services/scene_logo.h"
#include "services/server_config_request.h"

namespace scenes {

void build_logo_scene(engine::Runtime& runtime) {
    // Read first: a missing or broken tuning file stops the start with its reason.
    Manager_Tuning tuning = Read_Manager_Tuning(runtime.resources());

    // The game's emblem and name for the two seconds the logo shows, not a bare backdrop.
    build_brand_screen(runtime);

    // The managers that live for the whole run. Components are created in the order they are
    // added, and Game_MGR copies Edit_MGR's values when it is created, so Edit_MGR comes first.
    // Game_MGR's start-up runs the configuration request, whose answer reaches Rank_MGR.
    Install_Server_Config_Request(runtime);
    engine::SceneObject& managers = runtime.create_object("Managers");
    managers.add<Edit_MGR>(std::move(tuning.Edit));
    managers.add<Game_MGR>(std::move(tuning.Music));
    managers.add<Language_MGR>();
    managers.add<Rank_MGR>();
    managers.add<AD_MGR>();
    managers.add<Tutorial_MGR>();
    managers.add<Random_Box_MGR>();
    managers.add<Daily_Run_Upload>();

    // The way on: after its wait, to the consent scene or through the loading scene to the lobby.
    runtime.create_object("Scene_Logo").add<Scene_Logo>();
}

}  // namespace scenes
