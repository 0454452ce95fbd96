#pragma once
// Race_Rules: what a single race and an online battle score and allow differently, in one
// place. The HUD of the scene holds the rules (UI_Main::Rules, the battle's HUD its own), and
// the cars and the result read them, so both modes run the same code for everything else.
struct Race_Rules {
    int item_score = 100;            // a booster or fuel pick-up
    int rush_item_score = 300;       // the super-rush item (0 where it only sounds)
    bool crash_costs_fuel = true;    // a crash into traffic burns fuel by the car's durability
    bool shows_interstitial = true;  // a due full-screen advert is shown on the way out
    bool offers_rank = true;         // a new best score goes to the ranking and the best-score mission

    static constexpr Race_Rules Race() { return {}; }
    static constexpr Race_Rules Battle() { return {100, 0, false, false, false}; }
};
