// Car_Ctr: overtakes. The player's body box is tested against two thin strips behind and ahead
// of every traffic car: touching a car's back strip starts tracking it, touching its front
// strip within m_fPass_Delay_Max seconds counts the overtake, scored by the lateral gap.
#include <array>
#include <iterator>

#include <fmt/format.h>

#include "anim/animation.h"
#include "anim/particle_effect.h"
#include "core/game_mgr.h"
#include "engine/render_data.h"
#include "engine/runtime.h"
#include "physics/box_collider.h"
#include "race/car_ctr.h"
#include "race/car_ctr_sounds.h"
#include "race/car_gizmo.h"
#include "race/car_npc.h"
#include "race/npc_mgr.h"
#include "race/ui_main.h"
#include "ui/rect.h"
#include "ui/text.h"

namespace {

constexpr float PERFECT_GAP = 0.05f;
// Gap bands above perfect: up to this gap (inclusive) the overtake is worth Min + trunc(b × k).
struct Gap_Band {
    float Gap;
    int K;
};
constexpr std::array<Gap_Band, 8> GAP_BANDS{
    {{0.1f, 8}, {0.15f, 7}, {0.2f, 6}, {0.25f, 5}, {0.3f, 4}, {0.35f, 3}, {0.4f, 2}, {0.45f, 1}}};
constexpr engine::Vec3 SPARK_LEFT_POS{-1.28f, 0.1f, 2.0f};
constexpr engine::Vec3 SPARK_RIGHT_POS{1.28f, 0.1f, 2.0f};

// The first band that fits wins, so GAP_BANDS must stay sorted by rising gap. A gap of 0.12 misses
// 0.1, fits 0.15 and gives 7; beyond 0.45 the result is 0.
int Band_K(float Gap) {
    for (const Gap_Band& band : GAP_BANDS)
        if (Gap <= band.Gap) return band.K;
    return 0;
}

// Shows the spark effect beside the car: its object directly under the car is shown and placed.
void Show_Spark(anim::ParticleEffect* Spark, const engine::Transform& Car, engine::Vec3 Local_Pos) {
    if (!Spark) return;
    // The effect may be nested, so the climb stops at the ancestor whose parent is the car, since
    // Local_Pos is relative to the car.
    engine::Transform* holder = &Spark->transform();
    while (holder->parent() && holder->parent() != &Car) holder = holder->parent();
    holder->object().set_active(true);
    holder->set_local_position(Local_Pos);
    Spark->play();
}

}  // namespace

// Tracks at most one car at a time through m_Pass_Car_Index, where -1 means none, with
// m_fPass_Delay as the time left. Both indices are positions in m_Car_NPC_List, so reordering that
// list during a race would shift the tracking to another car.
void Car_Ctr::Overtake_Step(float dt) {
    if (!m_NPC_MGR) return;
    const engine::Vec3 p = transform().position();
    // The top and bottom halves are separate sizes, so the box need not be centred on the car's
    // position.
    m_ACB_Body.Set(p.x, m_fHalf_Width_Body, p.z + m_fHalf_Top_Body, p.z - m_fHalf_Bottom_Body);

    const std::vector<Car_NPC*>& cars = m_NPC_MGR->m_Car_NPC_List;
    for (int i = 0; i < static_cast<int>(cars.size()); ++i) {
        const Car_NPC* car = cars[static_cast<std::size_t>(i)];
        // The car overtaken last is skipped until another one has been overtaken, so dropping back
        // and passing it again does not score twice in a row.
        if (!car || !car->object().active_in_hierarchy() || !car->m_Car_Gizmo || i == m_Pass_Car_Index_Old ||
            !car->m_bLive)
            continue;
        // A front strip touched without the same car's back strip before it counts for nothing,
        // for example when a car is met from the front.
        if (car->m_Car_Gizmo->Collions_Pass_Front(m_ACB_Body) && i == m_Pass_Car_Index) {
            if (m_fPass_Delay >= 0.0f) {
                Score_Overtake(i);
                ++m_OverTake;
            }
            m_Pass_Car_Index_Old = i;
            m_Pass_Car_Index = -1;
            return;
        }
        // Touching another car's back strip moves the tracking to that car with a full delay.
        // Staying in the strip of the tracked car does not restart its time.
        if (car->m_Car_Gizmo->Collions_Pass_Back(m_ACB_Body) && m_Pass_Car_Index != i) {
            m_Pass_Car_Index = i;
            m_fPass_Delay = m_fPass_Delay_Max;
            break;
        }
    }
    if (m_Pass_Car_Index == -1) return;
    m_fPass_Delay -= dt;
    if (m_fPass_Delay <= 0.0f) {
        m_Pass_Car_Index = -1;
        m_fPass_Delay = m_fPass_Delay_Max;
    }
}

// Measures the sideways gap between the facing edges of both cars, not between their centres. With
// the player at 0 and the other car at -2.12, both 2 wide, the gap is -1 - (-1.12) = 0.12. It
// turns negative when the bodies overlap sideways.
void Car_Ctr::Score_Overtake(int Car_Index) {
    const Car_NPC& car = *m_NPC_MGR->m_Car_NPC_List[static_cast<std::size_t>(Car_Index)];
    const float px = Car_Pos_X();
    const float w = m_Box_Collider ? m_Box_Collider->size().x : 0.0f;
    const float kx = car.PositionX();
    const float c = car.NPC_Car_Width();
    const bool left = kx < px;
    const float gap = left ? (px - w / 2.0f) - (kx + c / 2.0f) : (kx - c / 2.0f) - (px + w / 2.0f);
    if (left)
        Show_Spark(m_PS_Effect_OT_Left, transform(), SPARK_LEFT_POS);
    else
        Show_Spark(m_PS_Effect_OT_Right, transform(), SPARK_RIGHT_POS);
    Floating_Text(left, gap);
}

// Besides showing the text, this works out the points and books them, so the score, bonus and
// combo also count when the text object, camera or label is missing.
void Car_Ctr::Floating_Text(bool bLeft, float fValue) {
    Game_MGR& gm = *Game_MGR::Instance;
    // Text objects are reused in turn, so a new overtake takes the next one while earlier texts
    // can still be playing.
    const auto slot = static_cast<std::size_t>(m_PFT_Index);
    engine::SceneObject* text = slot < m_PFT.size() ? m_PFT[slot] : nullptr;
    engine::Transform* content = text && text->transform().child_count() > 0 ? text->transform().child(0) : nullptr;
    if (text) {
        const engine::Vec3 p = transform().position();
        // The text starts at the edge of the player's body on the side of the overtaken car.
        const engine::Vec3 beside(bLeft ? p.x - m_fHalf_Width_Body : p.x + m_fHalf_Width_Body, p.y, p.z);
        if (auto* rect = text->get<ui::Rect>(); rect && m_Main_Camera)
            rect->set_screen_position(engine::Vec2(m_Main_Camera->world_to_screen(beside)));
        text->set_active(true);
        if (auto* ani = content ? content->object().get<anim::Animation>() : nullptr) ani->play();
    }

    // A negative gap (the bodies overlap sideways) counts as perfect as well.
    const int min = gm.m_OverTake_Score_Min;
    const int max = gm.m_OverTake_Score_Max;
    const bool perfect = fValue <= PERFECT_GAP;
    // The range is split into ninths: the bands use up to eight and perfect takes the full
    // maximum. With 100 and 1000, b is 100, so a gap of 0.12 scores 100 + 700 = 800, a perfect one
    // 1000 and a wide one 100.
    const float b = static_cast<float>(max - min) / 9.0f;
    const int points = perfect ? max : min + static_cast<int>(b * static_cast<float>(Band_K(fValue)));
    if (perfect) ++m_OverTake_Perfect;
    gm.Play_Sound(car_sound::EFFECTS, perfect ? car_sound::SE_OVERTAKE_CRITICAL : car_sound::SE_OVERTAKE, false, false);

    if (m_UI_Main) m_UI_Main->TakeOver_Combo(perfect ? 1 : 0);
    engine::Transform* label = content && content->child_count() > 1 ? content->child(1) : nullptr;
    if (auto* score = label ? label->object().get<ui::Text>() : nullptr) {
        score->text.clear();
        fmt::format_to(std::back_inserter(score->text), "+{}", points);
    }
    m_OverTake_Bonus += points;
    if (m_UI_Main) m_UI_Main->Add_Score_TakeOver(points);
    // The test avoids a remainder by zero when there are no text objects.
    if (m_PFT_Total > 0) m_PFT_Index = (m_PFT_Index + 1) % m_PFT_Total;
}
