#pragma once
// Reminders where the device offers no service that could show them later: the schedule is
// kept in a file in the data folder (written atomically), and the reminders that fell due
// while the game was not running are handed over at the next start, before the game cancels
// the rest.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/data_folder.h"
#include "notify/notification.h"

namespace notify {

class FileBackend final : public NotificationBackend {
public:
    static constexpr const char* kFileName = "Reminders.json";
    // Milliseconds since 1970 (the wall clock; tests set their own).
    using WallClock = std::function<std::int64_t()>;

    // Reads the schedule left by an earlier run; an unreadable file is kept aside.
    FileBackend(engine::DataFolder folder, WallClock now);

    void send(const Notification& notification) override;
    void cancel(int id) override;

    // The reminders whose time has come, oldest first; they leave the schedule.
    std::vector<Notification> take_due();
    // What is scheduled, with each one's due time.
    const std::map<int, std::pair<std::int64_t, Notification>>& scheduled() const { return scheduled_; }

    static std::int64_t system_now();

private:
    void load();
    void save() const;

    engine::DataFolder folder_;
    WallClock now_;
    std::map<int, std::pair<std::int64_t, Notification>> scheduled_;  // id → (due time, notification)
};

}  // namespace notify
