#pragma once
// The game's managers on a temporary data folder (as the logo scene makes them, adverts
// loading from the desktop network), with the clock service set to a chosen local time.
#include <string>

#include "core/game_mgr.h"
#include "engine/clock.h"
#include "engine/record.h"
#include "tests/services/game_services_fixture.h"

namespace rewards_test {

// Christmas 2026, 10:00 local time: the day most tests start on.
inline constexpr engine::LocalDateTime START_DAY{2026, 12, 25, 10, 0, 0};

class Rewards_Test : public services_test::Services_Test {
protected:
    // A run (a new runtime on the same data folder, like a restart) at the given local time.
    Game_MGR& Start_At(const engine::LocalDateTime& now = START_DAY,
                       engine::Json settings = services_test::Settings_Without_Service());
    engine::Clock& Clock() { return runtime().service<engine::Clock>(); }
    // The JSON inside a save file of the data folder.
    engine::Json Save_Json(const std::string& name) const;
    void Write_File(const std::string& name, const std::string& text) const;
    bool Has_File(const std::string& name) const;
    // Files of the data folder whose name begins with `prefix` followed by ".unreadable".
    int Kept_Aside(const std::string& name) const;
};

}  // namespace rewards_test
