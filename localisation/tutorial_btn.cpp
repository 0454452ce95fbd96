/*
 * Blinks a steering button through an endless routine whose start condition is checked just on
 * enabling, so a step completed later needs Tutorial_Stop to end the blinking.
 */
#include "localisation/tutorial_btn.h"

#include "engine/scene_object.h"
#include "localisation/tutorial_mgr.h"
#include "ui/image.h"

void Tutorial_Btn::on_created() { m_IMG_Btn = get<ui::Image>(); }

bool Tutorial_Btn::Step_Open() const {
    const Tutorial_MGR* tutorial = Tutorial_MGR::Instance;
    if (!tutorial) return false;
    return (m_Left == 1 && tutorial->Tuto_Btn_Left() == 0) || (m_Right == 1 && tutorial->Tuto_Btn_Right() == 0);
}

void Tutorial_Btn::on_enabled() {
    if (Step_Open()) start_routine("Blink", Blink());
}

void Tutorial_Btn::on_disabled() { Tutorial_Stop(); }

void Tutorial_Btn::Tutorial_Stop() {
    stop_routine("Blink");
    // The routine may be stopped in its hidden phase, so the visible colour is put back.
    if (m_IMG_Btn) m_IMG_Btn->color = m_Color_Show;
}

engine::Routine Tutorial_Btn::Blink() {
    if (m_IMG_Btn) m_IMG_Btn->color = m_Color_Hide;
    // Tracks the current phase: hidden at 0 s, shown at 0.3 s, hidden again at 0.6 s.
    m_bShow = false;
    for (;;) {
        co_await engine::wait_seconds(BLINK_PERIOD);
        if (m_IMG_Btn) m_IMG_Btn->color = m_bShow ? m_Color_Hide : m_Color_Show;
        m_bShow = !m_bShow;
    }
}
