#pragma once
// The lobby's outward links: sharing the game's store page, the more-games links and the
// title screen's banner, whose picture and target come from the server configuration.
#include <functional>
#include <memory>
#include <string>

#include "engine/routine.h"

class Game_MGR;
namespace engine {
class Runtime;
struct Application;
struct Sprite;
}  // namespace engine

namespace Outward_Links {

// The game's page in the app store: the shared link and the review target.
constexpr const char* STORE_PAGE = "https://play.google.com/store/apps/details?id=com.tovarno.dashorbit";
// A configured banner's picture as downloaded, in the data folder (one file per banner: the
// renderer keeps a picture by its file).
std::string Banner_File(int Banner_Index);

// The text shared: the subject, a space and the store page.
std::string Share_Text(const std::string& Subject);
// Shares through the desktop's clipboard: true when the text is on it.
bool Share(engine::Application& app, const std::string& Subject);
// The banner's target: the configured banner's address, or the maker's other game without one.
bool Open_Banner_Link(const Game_MGR& game, engine::Application& app);
// The maker's page in the app store.
bool Open_More_Games(engine::Application& app);

// Chooses a configured banner and downloads its picture; `on_picture` gets the sprite when a
// PNG picture arrived. Without banners, on a network error, an error status or another kind
// of picture it ends without a call.
engine::Routine Download_Banner(engine::Runtime& runtime,
                                std::function<void(std::shared_ptr<engine::Sprite>)> on_picture);

}  // namespace Outward_Links
