/*
 * Checks a run's starting values group by group and returns a short reason at the first that
 * fails, or an empty string when they pass. Nothing is corrected or clamped; the run is only read.
 * The order matters for the chosen car: its number is checked before it is used as an index.
 */
#include "race/run_check.h"

#include <algorithm>

#include "core/game_mgr.h"

namespace {

constexpr const char* RACE_STAGE = "Stage_Beach";
constexpr int STEERING_SCHEMES = 4;
constexpr int SENSITIVITY_LEVELS = 6;

template <class Values>
bool All_Within(const Values& values, int low, int high) {
    return std::all_of(values.begin(), values.end(), [&](int v) { return v >= low && v <= high; });
}

}  // namespace

std::string Run_Start_Problem(const Run& run) {
    const Run_Start& start = run.Start;
    if (start.Stage != RACE_STAGE) return "not a race of the stage " + std::string(RACE_STAGE);
    if (run.End.Frames > RUN_FRAMES_MAX) return "longer than a race can last";
    if (start.Select_Car < 0 || start.Select_Car >= Run_Start::CARS) return "no such car";
    if (start.Cars[static_cast<std::size_t>(start.Select_Car)].My != 1) return "the chosen car is not owned";
    if (start.UI_Auto < 0 || start.UI_Auto > 1 || start.UI_Tilt < 0 || start.UI_Tilt >= STEERING_SCHEMES ||
        start.UI_Sensitivity < 0 || start.UI_Sensitivity > SENSITIVITY_LEVELS || start.UI_Camera < 0 ||
        start.UI_Camera >= static_cast<int>(CAMERA_MODE::TOTAL))
        return "control settings out of range";
    if (!All_Within(start.Item_Select, 0, 1)) return "pre-race items out of range";
    // Each car is checked, not just the chosen one, because Run_Tape::Apply_Start writes the whole
    // garage into the player data.
    for (const Run_Car& car : start.Cars) {
        if (car.My < 0 || car.My > 1 || !All_Within(car.Skin, 0, 1) || car.Select_Skin < 0 ||
            car.Select_Skin >= Run_Car::SKINS)
            return "a car's ownership or skins out of range";
        // A grade total is a count, so the top grade is one below it; the skin maximum is itself a
        // valid level.
        if (!All_Within(car.Ability, 0, Game_MGR::ABILITY_GRADE_TOTAL - 1)) return "ability levels out of range";
        if (!All_Within(car.Skin_Lv, 0, Game_MGR::SKIN_LV_MAX)) return "skin levels out of range";
    }
    return {};
}
