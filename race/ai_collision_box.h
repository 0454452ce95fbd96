#pragma once
// A box in the road plane that traffic and the player car use to see each other without
// physics. m_A holds the left x and the front z, m_B the right x and the back z; y plays no part.
#include "engine/math.h"

struct AI_Collision_Box {
    engine::Vec3 m_A{0.0f};  // (left x, 0, front z)
    engine::Vec3 m_B{0.0f};  // (right x, 0, back z)

    // The box x ± fHalf_Width around fCenter_X, from fBack_Z to fFront_Z.
    void Set(float fCenter_X, float fHalf_Width, float fFront_Z, float fBack_Z);
    // Edges that touch count as overlapping.
    bool Overlap(const AI_Collision_Box& Other) const;
};
