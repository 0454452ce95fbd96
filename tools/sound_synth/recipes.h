#pragma once

#include "tools/sound_synth/signal.h"

// One recipe per clip; clip_table.cpp gives each its resource path.
namespace sound_synth::recipes {

// Player car and traffic.
Signal engine_start();
Signal engine_hum_loop();
Signal brake_squeal_loop();
Signal brake_squeal();
Signal guard_rail_hit();
Signal overtake_whoosh();
Signal truck_warning_horn();
Signal truck_pass_by();
Signal race_start_rev();
Signal booster_burst();
Signal super_rush();
Signal fuel_alarm_loop();
Signal crash(int variant);  // variants 0..3

// Interface, rewards and race events.
Signal button_click();
Signal sector_passing();
Signal perfect_overtake();
Signal sector_star_chime();
Signal countdown_go_beep();
Signal countdown_beep();
Signal count_up_blip();
Signal coin_pickup();
Signal money_tick();
Signal reward_fanfare();
Signal popup_slide();
Signal cash_register();
Signal item_pickup();
Signal gate_pass();
Signal box_drop();
Signal item_box_rattle();
Signal card_reveal();
Signal new_skin_fanfare();

}  // namespace sound_synth::recipes
