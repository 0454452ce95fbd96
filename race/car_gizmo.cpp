/*
 * Places a traffic car's boxes around its position along the world axes, ignoring its rotation; a
 * side change recomputes them at once instead of waiting for the next frame.
 */
#include "race/car_gizmo.h"

#include "engine/transform.h"

void Car_Gizmo::Update_Boxes() {
    const engine::Vec3 p = transform().position();
    m_ACB_Body.Set(p.x, m_fHalf_Width_Body, p.z + m_fHalf_Height_Body, p.z - m_fHalf_Height_Body);
    m_ACB_Front.Set(p.x, m_fHalf_Width_Front, p.z + m_fFront_Pos + m_fHalf_Height_Front,
                    p.z + m_fFront_Pos - m_fHalf_Height_Front);
    if (m_CHK_Side_CHK == 0 || m_CHK_Side_CHK == 1) {
        const float side = m_CHK_Side_CHK == 1 ? 1.0f : -1.0f;
        m_ACB_Side_CHK.Set(p.x + side * m_fSide_Pos_CHK, m_fHalf_Width_Side_CHK, p.z + m_fHalf_Height_Side_CHK,
                           p.z - m_fHalf_Height_Side_CHK);
        m_ACB_Side_Move.Set(p.x + side * m_fSide_Pos_Move, m_fHalf_Width_Side_Move, p.z + m_fHalf_Height_Side_Move,
                            p.z - m_fHalf_Height_Side_Move);
    }
    // Both pass strips lie inside the car's length. With the default sizes and the car at z 10,
    // the front one covers 11.8 to 12 and the back one 8 to 8.2.
    m_ACB_Pass_Front.Set(p.x, m_fHalf_Width_Pass, p.z + m_fHalf_Height_Top,
                         p.z + m_fHalf_Height_Top - m_fHalf_Height_Pass);
    m_ACB_Pass_Back.Set(p.x, m_fHalf_Width_Pass, p.z - m_fHalf_Height_Down + m_fHalf_Height_Pass,
                        p.z - m_fHalf_Height_Down);
}

void Car_Gizmo::Seledct_Side_CHK(int Side) {
    if (Side == m_CHK_Side_CHK) return;
    m_CHK_Side_CHK = Side;
    Update_Boxes();
}
