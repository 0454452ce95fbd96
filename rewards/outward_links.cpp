/*
 * Opens and shares the addresses that lead out of the game, and fetches the title banner. The link
 * functions hand one address or text to the application and return its answer. Download_Banner is
 * a coroutine that picks a banner, waits for its picture, writes the bytes to the data folder and
 * passes on a sprite naming that file.
 */
#include "rewards/outward_links.h"

#include <fmt/format.h>

#include "core/game_mgr.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "web/web_service.h"

namespace Outward_Links {

namespace {

constexpr double BANNER_TIMEOUT_SECONDS = 10.0;

// Searching backwards from position 0 can match only at the start, so this is a prefix test; a
// body shorter than the signature fails it.
bool Is_Png(const std::string& bytes) { return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0; }

}  // namespace

std::string Banner_File(int Banner_Index) { return fmt::format("banner-{}.png", Banner_Index); }

std::string Share_Text(const std::string& Subject) { return Subject + " " + STORE_PAGE; }

bool Share(engine::Application& app, const std::string& Subject) { return app.copy_to_clipboard(Share_Text(Subject)); }

bool Open_Banner_Link(const Game_MGR& game, engine::Application& app) {
    return app.open_address(game.Get_Banner_Total() <= 0 ? Game_MGR::ADDRESS_JB : game.Get_Banner_Add());
}

bool Open_More_Games(engine::Application& app) { return app.open_address(Game_MGR::ADDRESS_MOREGAMES); }

engine::Routine Download_Banner(engine::Runtime& runtime,
                                std::function<void(std::shared_ptr<engine::Sprite>)> on_picture) {
    Game_MGR* game = Game_MGR::Instance;
    if (!game || game->Get_Banner_Total() <= 0) co_return;
    // Comes before the address is read, so that the address belongs to the banner chosen here.
    game->JDS_Banner_Change();
    const std::string url = game->Get_Banner_Url();
    const std::shared_ptr<web::Request> request =
        runtime.service<web::WebService>().client().get_image(url, BANNER_TIMEOUT_SECONDS);
    const web::Response& response = co_await web::answer(request);
    if (!response.ok() || !response.image) {
        engine::log::info("===>> banner picture not received ({}): the banner stays hidden",
                          !response.transport_error.empty()
                              ? response.transport_error
                              : fmt::format("HTTP {} {}", response.status, response.decode_error));
        co_return;
    }
    // The canvas draws pictures from PNG files; the download is kept as one in the data folder.
    const std::string file = Banner_File(game->JDS_Banner_Index());
    // A picture in another format can pass the decode check above and still stop here; the
    // signature is tested first, so such bytes are never written.
    if (!Is_Png(response.body) || !runtime.data_folder().write(file, response.body)) {
        engine::log::info("===>> banner picture is not a PNG file that can be kept: the banner stays hidden");
        co_return;
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->path = "Banner/" + file;
    sprite->file = runtime.data_folder().path(file);
    if (on_picture) on_picture(std::move(sprite));
}

}  // namespace Outward_Links
