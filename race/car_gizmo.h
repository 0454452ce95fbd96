#pragma once
// Car_Gizmo: the boxes around a traffic car in the road plane, recomputed every frame from the
// car's position. Traffic uses them to brake behind other cars and to check a lane before
// changing into it; the player car uses the two pass strips to detect overtakes.
#include "engine/component.h"
#include "race/ai_collision_box.h"

class Car_Gizmo : public engine::Component {
public:
    // Sizes a car template may override.
    float m_fHalf_Width_Body = 1.2f;
    float m_fHalf_Height_Body = 3.0f;
    float m_fFront_Pos = 4.0f;
    float m_fHalf_Height_Side_CHK = 3.0f;
    float m_fHalf_Height_Side_Move = 3.0f;
    float m_fHalf_Height_Top = 2.0f;
    float m_fHalf_Height_Down = 2.0f;
    float m_fHalf_Width_Pass = 1.6f;
    float m_fHalf_Height_Pass = 0.2f;

    // Fixed sizes.
    static constexpr float m_fHalf_Width_Front = 0.8f;
    static constexpr float m_fHalf_Height_Front = 0.5f;
    static constexpr float m_fHalf_Width_Side_CHK = 1.2f;
    static constexpr float m_fSide_Pos_CHK = 2.4f;
    static constexpr float m_fHalf_Width_Side_Move = 0.7f;
    static constexpr float m_fSide_Pos_Move = 2.4f;

    AI_Collision_Box m_ACB_Body;
    AI_Collision_Box m_ACB_Front;
    AI_Collision_Box m_ACB_Side_CHK;
    AI_Collision_Box m_ACB_Side_Move;
    AI_Collision_Box m_ACB_Pass_Front;
    AI_Collision_Box m_ACB_Pass_Back;

    // Side of the two side boxes: 1 right, 0 left; any other value leaves them where they are.
    int m_CHK_Side_CHK = 0;

    bool Collions_Body(const AI_Collision_Box& Box) const { return m_ACB_Body.Overlap(Box); }
    bool Collions_Front(const AI_Collision_Box& Box) const { return m_ACB_Front.Overlap(Box); }
    bool Collions_Side_CHK(const AI_Collision_Box& Box) const { return m_ACB_Side_CHK.Overlap(Box); }
    bool Collions_Side_Move(const AI_Collision_Box& Box) const { return m_ACB_Side_Move.Overlap(Box); }
    bool Collions_Pass_Front(const AI_Collision_Box& Box) const { return m_ACB_Pass_Front.Overlap(Box); }
    bool Collions_Pass_Back(const AI_Collision_Box& Box) const { return m_ACB_Pass_Back.Overlap(Box); }

    // Moves the side boxes to that side at once: the lane check that follows must look there.
    void Seledct_Side_CHK(int Side);
    int Get_Side_CHK() const { return m_CHK_Side_CHK; }

    const AI_Collision_Box& Get_Collision_Body() const { return m_ACB_Body; }
    const AI_Collision_Box& Get_Collision_Front() const { return m_ACB_Front; }
    const AI_Collision_Box& Get_Collision_Side() const { return m_ACB_Side_CHK; }
    const AI_Collision_Box& Get_Collision_Move() const { return m_ACB_Side_Move; }

    // Recomputes every box from the car's current position.
    void Update_Boxes();

protected:
    void on_frame() override { Update_Boxes(); }
};
