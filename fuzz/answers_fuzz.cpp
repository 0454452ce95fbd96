// The answers of the online services that change the game: the consent service's answer is
// read into its record or refused, and the customer-service answer (Base64 of JSON, with its
// jewel and no-advert numbers) changes the player only within their caps, or changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/edit_mgr.h"
#include "core/game_mgr.h"
#include "core/manager_tuning.h"
#include "engine/runtime.h"
#include "rewards/customer_service.h"
#include "scratch_folder.h"
#include "services/scene_terms.h"

namespace {

Game_MGR& Player(engine::Runtime& runtime) {
    static Game_MGR& game = [&runtime]() -> Game_MGR& {
        engine::Resources resources;
        resources.add_root(DASH_FUZZ_ASSETS_DIR);
        const Manager_Tuning tuning = Read_Manager_Tuning(resources);  // the tuning the game ships
        engine::SceneObject& managers = runtime.create_object("Managers");
        managers.add<Edit_MGR>(tuning.Edit);
        return managers.add<Game_MGR>(tuning.Music);
    }();
    return game;
}

engine::RuntimeOptions Options() {
    engine::RuntimeOptions options;
    options.data_dir = fuzz::scratch_folder("answers_fuzz");
    return options;
}

engine::Runtime& Runtime() {
    static engine::Runtime runtime(Options());
    return runtime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    Json_Data_GDPR consent;
    try {
        engine::from_json_text(body, consent);
    } catch (const nlohmann::json::exception&) {
    }

    engine::Runtime& runtime = Runtime();
    Game_MGR& game = Player(runtime);
    const int jewels = game.Jewel();
    const auto result = Customer_Service::Apply_Answer(game, runtime.settings(), body);
    if (game.Jewel() < jewels || game.Jewel() > Game_MGR::COUNTER_CAP) std::abort();
    if (result && result->value < 0) std::abort();
    return 0;
}
