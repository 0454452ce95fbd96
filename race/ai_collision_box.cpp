/*
 * Builds and compares boxes by their x and z edges; the overlap test needs the front z not below
 * the back z.
 */
#include "race/ai_collision_box.h"

void AI_Collision_Box::Set(float fCenter_X, float fHalf_Width, float fFront_Z, float fBack_Z) {
    m_A = engine::Vec3(fCenter_X - fHalf_Width, 0.0f, fFront_Z);
    m_B = engine::Vec3(fCenter_X + fHalf_Width, 0.0f, fBack_Z);
}

bool AI_Collision_Box::Overlap(const AI_Collision_Box& Other) const {
    return m_A.x <= Other.m_B.x && m_A.z >= Other.m_B.z && m_B.x >= Other.m_A.x && m_B.z <= Other.m_A.z;
}
