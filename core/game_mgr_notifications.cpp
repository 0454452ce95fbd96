// Game_MGR: the seven daily reminders scheduled when the player leaves from the lobby, and
// cancelled at the next start.
#include <array>

#include "core/game_mgr.h"
#include "core/text_rows.h"
#include "core/text_source.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "notify/notification_service.h"

namespace {

constexpr std::int64_t kDayMs = 86400000;
// Rows of the language table: the title, and the two messages that take turns.
constexpr Text_Row kTitleText = text_row::Reminder_Title;
constexpr std::array<Text_Row, 2> kMessageTexts{text_row::Reminder_Odd_Days, text_row::Reminder_Even_Days};

}  // namespace

void Game_MGR::Notification_On() {
    const auto* texts = runtime().find_component<Text_Source>();
    auto text = [texts](Text_Row row) { return texts ? texts->Get_Text(row) : std::string(); };
    notify::NotificationService& service = runtime().service<notify::NotificationService>();
    for (int id = 1; id <= NOTIFICATION_TOTAL; ++id) {
        notify::Notification n;
        n.id = id;
        n.delay_ms = kDayMs * id;
        n.title = text(kTitleText);
        n.message = text(kMessageTexts[(id - 1) % 2]);
        n.background = {47, 119, 237, 255};
        n.sound = n.vibration = n.lights = true;
        n.large_icon = "app_icon";
        n.channel = "default";
        service.send(n);
    }
}

void Game_MGR::Notification_Off() {
    engine::log::info("===>> 알림 종료!!");
    notify::NotificationService& service = runtime().service<notify::NotificationService>();
    // Reminders that fell due while the game was away are shown before the rest go.
    service.show_missed();
    for (int id = 1; id <= NOTIFICATION_TOTAL; ++id) service.cancel(id);
}

void Game_MGR::on_quit() {
    if (Instance != this) return;
    // Leaving from the lobby: remind the player over the next days.
    if (runtime().scene_name() == SCENE_LOBBY) Notification_On();
}
