#pragma once
// How the autoplayer drives: from a view of the road around its car to what it does this
// frame. Pure: the race driver fills the view from the scene, this decides.
//
// It weighs every place across the road it could steer to: places on a collision course with
// traffic within the look-ahead are ruled out (the sooner the contact, the worse); places that
// pass traffic at the chosen overtake gap earn a bonus (the closer the pass, the more it
// scores); items on the way earn a bonus (fuel most when the tank runs low); moving far costs
// a little. It steers towards the best place, boosts when the way ahead is clear (and on an
// empty tank, as the booster still drives), and brakes only when no place avoids a car close
// ahead, or to end the race once tank and booster are empty and no fuel lies ahead.
#include <vector>

namespace app::autoplay {

struct Road_Obstacle {
    float x = 0.0f;         // centre across the road
    float target_x = 0.0f;  // where it is steering (a lane change in progress)
    float half_width = 1.0f;
    float spread = 0.0f;  // room kept on both sides (a weaving car may turn any moment)
    float z = 0.0f;       // centre along the road
    float half_length = 2.0f;
    float velocity_z = 0.0f;  // negative for the oncoming truck
};

struct Road_Pickup {
    float x = 0.0f;
    float z = 0.0f;
    bool fuel = false;
};

struct Road_View {
    // The player's car: centre, box (half width, extent ahead and behind) and motion.
    float x = 0.0f, z = 0.0f;
    float half_width = 0.8f, front = 1.7f, back = 1.7f;
    float speed = 0.0f;             // forward
    float lateral_velocity = 0.0f;  // sideways, this step
    bool lateral_carries = false;   // the sideways speed carries into the next step (braking, dry tank)
    float lateral_accel = 0.0f;     // sideways acceleration while a steering control is held
    float step = 0.02f;             // physics step, seconds
    float x_limit = 4.2f;           // how far from the centre line the car may go
    float booster_fill = 0.0f;      // 0..1
    bool booster_held = false;
    bool super_rush = false;
    float fuel = 1.0f;  // litres
    float fuel_max = 1.0f;
    std::vector<Road_Obstacle> obstacles;
    std::vector<Road_Pickup> pickups;
};

// The manner of one race, drawn from the seed.
struct Drive_Style {
    float overtake_gap = 0.1f;  // sideways gap aimed for when passing
    float lookahead = 1.6f;     // seconds of road weighed ahead
    float boost_clear = 2.4f;   // seconds of clear road needed to boost
};

struct Drive_Plan {
    float target_x = 0.0f;
    int steer = 0;  // -1 left, +1 right, 0 none
    bool brake = false;
    bool booster = false;
};

Drive_Plan plan_drive(const Road_View& view, const Drive_Style& style);

// Seconds until the car's front meets the obstacle's back at their closing speed, for an
// obstacle ahead that the car is catching up; negative when it is not ahead or not caught.
float time_to_reach(const Road_View& view, const Road_Obstacle& obstacle);

}  // namespace app::autoplay
