/*
 * Keeps the count as a float and moves it towards the target each frame, showing the whole part.
 * Current equal to target means idle.
 */
#include "race/text_count.h"

#include <cmath>

#include "engine/runtime.h"
#include "race/hud_sound.h"
#include "race/hud_text.h"

void Text_Count::on_created() { m_Text = get<ui::Text>(); }

void Text_Count::Set_Num_(int Num) {
    m_fNum_Current = static_cast<float>(Num);
    m_fNum_Target = m_fNum_Current;
    m_Num_Old = Num;
    Show(Num);
}

void Text_Count::Set_Num_Target(int Num, float Time) {
    if (Time <= 0.0f) {
        Set_Num_(Num);
        return;
    }
    m_fTime_Total = Time;
    m_fNum_Target = static_cast<float>(Num);
    // The speed is never negative; on_frame picks the direction. From 100 to 400 in 2 seconds
    // gives 150 per second.
    m_fTime_Delta = std::fabs(m_fNum_Current - m_fNum_Target) / Time;
}

void Text_Count::on_frame() {
    if (m_fNum_Current == m_fNum_Target) return;
    const float step = m_fTime_Delta * runtime().time().frame_delta;
    // Clamping makes the value land exactly on the target, which the equality test above needs to
    // stop.
    if (m_fNum_Current < m_fNum_Target)
        m_fNum_Current = std::fmin(m_fNum_Current + step, m_fNum_Target);
    else
        m_fNum_Current = std::fmax(m_fNum_Current - step, m_fNum_Target);
    const int whole = static_cast<int>(m_fNum_Current);
    Show(whole);
    if (whole != m_Num_Old) {
        m_Num_Old = whole;
        if (!m_bSound) Play_HUD_Sound(HUD_SOUND::SE_Count_Money);
    }
}

void Text_Count::Show(int Num) { Set_Text(m_Text, "{}", Num); }
