/*
 * Keeps the fixed table that ties each resource path to its loop flag and the function rendering
 * it; nothing is rendered until a caller invokes an entry's render.
 */
#include "tools/sound_synth/clip_table.h"

#include <array>

#include "tools/sound_synth/recipes.h"

namespace sound_synth {

std::span<const ClipRecipe> clip_recipes() {
    using namespace recipes;
    // The array takes its size from the entries, so adding a clip means adding one line. Entries
    // hold plain function pointers: a recipe that needs an argument, such as crash, is wrapped in
    // a lambda, which must capture nothing to convert to one. The empty slot noted below takes no
    // entry, so an index here is not the game's slot number from there on: SE_Get_Reward is index
    // 18 here, with the empty slot before it not counted.
    static constexpr std::array kClips = {
        ClipRecipe{"Sound/Btn_Sound", false, button_click},
        ClipRecipe{"Sound/SE_Engine_Start", false, engine_start},
        ClipRecipe{"Sound/low_off", true, engine_hum_loop},
        ClipRecipe{"Sound/SE_Brake_Loop", true, brake_squeal_loop},
        ClipRecipe{"Sound/SE_Brake", false, brake_squeal},
        ClipRecipe{"Sound/Metal_Hit_Crash", false, guard_rail_hit},
        ClipRecipe{"Sound/Passing", false, sector_passing},
        ClipRecipe{"Sound/SE_Overtake", false, overtake_whoosh},
        ClipRecipe{"Sound/SE_OvertakeCritical", false, perfect_overtake},
        ClipRecipe{"Sound/SE_truckwarn", false, truck_warning_horn},
        ClipRecipe{"Sound/SE_truckpass", false, truck_pass_by},
        ClipRecipe{"Sound/startup", false, race_start_rev},
        ClipRecipe{"Sound/SE_Sector", false, sector_star_chime},
        ClipRecipe{"Sound/SE_CountStart", false, countdown_go_beep},
        ClipRecipe{"Sound/SE_Count", false, countdown_beep},
        ClipRecipe{"Sound/SE_CountUp", false, count_up_blip},
        ClipRecipe{"Sound/SE_Get_Money", false, coin_pickup},
        ClipRecipe{"Sound/SE_Count_Money", false, money_tick},
        // The game's table leaves one slot empty here: no clip is loaded for it.
        ClipRecipe{"Sound/SE_Get_Reward", false, reward_fanfare},
        ClipRecipe{"Sound/SE_Slide_Popup", false, popup_slide},
        ClipRecipe{"Sound/SE_Booster", false, booster_burst},
        ClipRecipe{"Sound/SE_SuperRush", false, super_rush},
        ClipRecipe{"Sound/SE_Cashier", false, cash_register},
        ClipRecipe{"Sound/SE_ItemGet", false, item_pickup},
        ClipRecipe{"Sound/SE_Pass", false, gate_pass},
        ClipRecipe{"Sound/SE_Car_Alarm", true, fuel_alarm_loop},
        ClipRecipe{"Sound/SE_carcrash1", false, [] { return crash(0); }},
        ClipRecipe{"Sound/SE_carcrash2", false, [] { return crash(1); }},
        ClipRecipe{"Sound/SE_carcrash3", false, [] { return crash(2); }},
        ClipRecipe{"Sound/SE_carcrash4", false, [] { return crash(3); }},
        ClipRecipe{"Sound/SE_BOX_01", false, box_drop},
        ClipRecipe{"Sound/SE_itembox_01", false, item_box_rattle},
        ClipRecipe{"Sound/SE_itembox_02", false, card_reveal},
        ClipRecipe{"Sound/SE_BOX_NEW_SKIN", false, new_skin_fanfare},
    };
    // The span only points at the array, which must therefore stay static; a local one would be
    // gone once the function returns.
    return kClips;
}

}  // namespace sound_synth
