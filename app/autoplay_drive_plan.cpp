#include "app/autoplay_drive_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace app::autoplay {

namespace {

constexpr float kCandidateStep = 0.02f;  // places across the road weighed, this far apart
// The physics engine lets boxes touch a little before their edges meet; a pass closer than
// this is a crash.
constexpr float kContactGap = 0.045f;
constexpr float kAlongsideMargin = 0.6f;  // along the road, how near counts as side by side
constexpr float kMoveCost = 0.4f;         // per unit of sideways travel
constexpr float kBlocked = 10000.0f;      // a place behind a car beside us
constexpr float kCollision = 1000.0f;     // a place on a collision course
constexpr float kOvertakeBonus = 30.0f;
constexpr float kOvertakeReach = 0.4f;  // gaps this far from the aimed gap still earn some bonus
constexpr float kPickupReach = 0.6f;    // how close to an item's centre counts as taking it
constexpr float kPickupBonus = 25.0f;
constexpr float kFuelBonus = 60.0f;   // extra for fuel when the tank is empty
constexpr float kDryRollTime = 3.0f;  // seconds ahead a rolling car with a dry tank still reaches
constexpr int kSteerSteps = 3;        // near the place, the few steps of steering weighed one by one
constexpr float kBrakeThreat = 0.9f;  // seconds: a collision course this close makes us brake
constexpr float kBoostMinFill = 0.3f;
constexpr float kBoostSpeedup = 1.5f;  // the booster's speed over the normal top speed
constexpr float kBoostCorridor = 0.6f;

float reach_time(const Road_View& view, const Road_Obstacle& obstacle, float speed) {
    const float dz = (obstacle.z - obstacle.half_length) - (view.z + view.front);
    const float closing = speed - obstacle.velocity_z;
    if (dz < 0.0f || closing <= 0.1f) return -1.0f;
    return dz / closing;
}

// The gap between two intervals across the road, negative when they overlap.
float interval_gap(float a_min, float a_max, float b_min, float b_max) {
    return std::max(b_min - a_max, a_min - b_max);
}

float obstacle_min(const Road_Obstacle& o) { return std::min(o.x, o.target_x) - o.half_width - o.spread; }
float obstacle_max(const Road_Obstacle& o) { return std::max(o.x, o.target_x) + o.half_width + o.spread; }

bool side_by_side(const Road_View& view, const Road_Obstacle& o) {
    return view.z - view.back <= o.z + o.half_length + kAlongsideMargin &&
           view.z + view.front >= o.z - o.half_length - kAlongsideMargin;
}

// An obstacle that weighs on where the car may go, with what does not depend on the place
// worked out once per plan (every place across the road is weighed against it).
struct Obstacle_Terms {
    bool beside;      // side by side with the car now
    float low, high;  // the span across the road it takes
    float urgency;    // ahead: how soon it is reached, 1 now to 0 at the look-ahead
    float reach;      // ahead: seconds until it is reached
};

void weigh_obstacles(const Road_View& view, const Drive_Style& style, std::vector<Obstacle_Terms>& terms) {
    terms.clear();
    for (const Road_Obstacle& o : view.obstacles) {
        if (side_by_side(view, o)) {
            terms.push_back({true, obstacle_min(o), obstacle_max(o), 0.0f, 0.0f});
            continue;
        }
        const float t = time_to_reach(view, o);
        if (t < 0.0f || t > style.lookahead) continue;
        terms.push_back({false, obstacle_min(o), obstacle_max(o), 1.0f - t / style.lookahead, t});
    }
}

// The sideways gap to a span across the road if the car's centre were at `place`.
float gap_at(const Road_View& view, float place, float low, float high) {
    return interval_gap(place - view.half_width, place + view.half_width, low, high);
}
float gap_at(const Road_View& view, float place, const Road_Obstacle& o) {
    return gap_at(view, place, obstacle_min(o), obstacle_max(o));
}

// Seconds the car needs to get across the obstacle's lane on its way to `place` (0 when the
// way does not cross it): a car ahead can only be passed on its far side if it is reached later.
float time_to_cross(const Road_View& view, float place, float low, float high) {
    const float lane_min = low - kContactGap, lane_max = high + kContactGap;
    const float sweep_min = std::min(view.x, place) - view.half_width,
                sweep_max = std::max(view.x, place) + view.half_width;
    if (interval_gap(sweep_min, sweep_max, lane_min, lane_max) >= 0.0f) return 0.0f;
    const float distance =
        place > view.x ? lane_max - (view.x - view.half_width) : (view.x + view.half_width) - lane_min;
    const float lateral_speed = view.lateral_accel * view.step;
    return lateral_speed > 0.0f ? distance / lateral_speed : std::numeric_limits<float>::max();
}

float overtake_bonus(float gap, const Drive_Style& style, float urgency) {
    return kOvertakeBonus * urgency * std::max(0.0f, 1.0f - std::abs(gap - style.overtake_gap) / kOvertakeReach);
}

float place_cost(const Road_View& view, const Drive_Style& style, const std::vector<Obstacle_Terms>& obstacles,
                 float place) {
    float cost = kMoveCost * std::abs(place - view.x);
    for (const Obstacle_Terms& o : obstacles) {
        const float gap = gap_at(view, place, o.low, o.high);
        if (o.beside) {
            // The car cannot slide through a car beside it: the far side is shut, and on this
            // side the car must keep clear of it.
            const float centre = (o.low + o.high) * 0.5f;
            if ((place - centre) * (view.x - centre) < 0.0f)
                cost += kBlocked;
            else if (gap < kContactGap)
                cost += kCollision * 1.5f;
            else
                cost -= overtake_bonus(gap, style, 1.0f);
            continue;
        }
        if (gap < kContactGap || o.reach < time_to_cross(view, place, o.low, o.high))
            cost += kCollision * (0.5f + o.urgency);
        else
            cost -= overtake_bonus(gap, style, o.urgency);
    }
    const float horizon = style.lookahead * view.speed + view.front;
    const float thirst = view.fuel_max > 0.0f ? 1.0f - std::clamp(view.fuel / view.fuel_max, 0.0f, 1.0f) : 0.0f;
    for (const Road_Pickup& p : view.pickups) {
        const float dz = p.z - view.z;
        if (dz < view.front * 0.5f || dz > horizon || std::abs(place - p.x) > kPickupReach) continue;
        cost -= (kPickupBonus + (p.fuel ? kFuelBonus * thirst : 0.0f)) * (1.0f - dz / horizon);
    }
    return cost;
}

// One step of held steering moves the car by one step of sideways acceleration (plus the
// sideways speed it carries while braking or coasting dry); a release stops it at once. Far
// from the place, steer towards it; near it, the car cannot move by less than one step, so
// weigh where a few steps would leave it against staying put.
float step_move(const Road_View& view, float direction) {
    const bool carries = view.lateral_carries && view.lateral_velocity * direction > 0.0f;
    return ((carries ? std::abs(view.lateral_velocity) : 0.0f) + view.lateral_accel * view.step) * view.step;
}

int steer_towards(const Road_View& view, const Drive_Style& style, const std::vector<Obstacle_Terms>& obstacles,
                  float place) {
    const float error = place - view.x;
    const float direction = error < 0.0f ? -1.0f : 1.0f;
    if (std::abs(error) > kSteerSteps * step_move(view, direction)) return static_cast<int>(direction);
    int best = 0;
    float best_cost = place_cost(view, style, obstacles, view.x);
    for (float side : {direction, -direction}) {
        const float move = step_move(view, side);
        for (int steps = 1; steps <= kSteerSteps; ++steps) {
            const float reached = view.x + side * move * static_cast<float>(steps);
            if (std::abs(reached) > view.x_limit) break;
            if (const float cost = place_cost(view, style, obstacles, reached); cost < best_cost - 1e-3f) {
                best_cost = cost;
                best = static_cast<int>(side);
            }
        }
    }
    return best;
}

// Nothing in the corridor around the place for `seconds` at booster speed.
bool way_clear(const Road_View& view, float place, float seconds) {
    const float boosted = std::max(view.speed, 1.0f) * kBoostSpeedup;
    for (const Road_Obstacle& o : view.obstacles) {
        const float t = reach_time(view, o, boosted);
        if (t >= 0.0f && t < seconds && gap_at(view, place, o) < kBoostCorridor) return false;
        if (side_by_side(view, o) && gap_at(view, place, o) < kContactGap) return false;
    }
    return true;
}

bool fuel_on_the_way(const Road_View& view, float place) {
    for (const Road_Pickup& p : view.pickups) {
        const float dz = p.z - view.z;
        if (p.fuel && dz > view.front * 0.5f && dz < view.speed * kDryRollTime && std::abs(place - p.x) < kPickupReach)
            return true;
    }
    return false;
}

}  // namespace

float time_to_reach(const Road_View& view, const Road_Obstacle& obstacle) {
    return reach_time(view, obstacle, view.speed);
}

Drive_Plan plan_drive(const Road_View& view, const Drive_Style& style) {
    const bool dry = view.fuel <= 0.0f && !view.super_rush;
    Drive_Plan plan;
    // Kept from plan to plan: a plan is made every frame.
    thread_local std::vector<Obstacle_Terms> obstacles;
    weigh_obstacles(view, style, obstacles);
    float best_cost = std::numeric_limits<float>::max();
    plan.target_x = view.x;
    const int places = static_cast<int>(std::floor(2.0f * view.x_limit / kCandidateStep)) + 1;
    for (int i = 0; i < places; ++i) {
        const float place = -view.x_limit + kCandidateStep * static_cast<float>(i);
        const float cost = place_cost(view, style, obstacles, place);
        // Ties go to the smaller move, so the choice does not flicker between equals.
        if (cost < best_cost - 1e-4f ||
            (cost < best_cost + 1e-4f && std::abs(place - view.x) < std::abs(plan.target_x - view.x))) {
            best_cost = cost;
            plan.target_x = place;
        }
    }
    plan.steer = steer_towards(view, style, obstacles, plan.target_x);

    float soonest = std::numeric_limits<float>::max();
    for (const Road_Obstacle& o : view.obstacles)
        if (const float t = time_to_reach(view, o); t >= 0.0f && gap_at(view, plan.target_x, o) < kContactGap)
            soonest = std::min(soonest, t);
    plan.brake = best_cost >= kCollision * 0.5f && soonest < kBrakeThreat;
    // With tank and booster empty the race ends once the car stands: stop it, unless it is
    // about to roll through a fuel item.
    if (dry && view.booster_fill <= 0.0f) plan.brake = !fuel_on_the_way(view, plan.target_x);

    const float fill_needed = view.booster_held || dry ? 0.0f : kBoostMinFill;
    plan.booster =
        !view.super_rush && !plan.brake && view.booster_fill > fill_needed &&
        (dry || way_clear(view, plan.target_x, view.booster_held ? style.boost_clear * 0.5f : style.boost_clear));
    return plan;
}

}  // namespace app::autoplay
