/*
 * Keeps the two agreement ticks as flags, mirrors them on the marks and, after each toggle, tests
 * whether both are set.
 */
#include "services/panel_terms.h"

#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "services/button_sound.h"
#include "services/scene_terms.h"

namespace {

void Show(engine::SceneObject* mark, bool shown) {
    if (mark) mark->set_active(shown);
}

}  // namespace

void Panel_Terms::on_start() {
    m_Agree = Game_MGR::Instance ? Game_MGR::Instance->Policy_Load_Term() : 0;
    engine::log::info("===>> Terms : m_Agree : {}", m_Agree);
}

void Panel_Terms::Btn_Agree_Service() {
    Play_Button_Sound();
    m_bCHK_Service = !m_bCHK_Service;
    Show(m_IMG_CHK_Service, m_bCHK_Service);
    CHK_Agree();
}

void Panel_Terms::Btn_Agree_Private() {
    Play_Button_Sound();
    m_bCHK_Private = !m_bCHK_Private;
    Show(m_IMG_CHK_Private, m_bCHK_Private);
    CHK_Agree();
}

void Panel_Terms::CHK_Agree() {
    // Called after either toggle, so the boxes can be ticked in either order; with one still off
    // nothing is stored.
    if (!m_bCHK_Service || !m_bCHK_Private) return;
    m_Agree = 1;
    // Stored before the scene is asked to check again below.
    if (Game_MGR::Instance) Game_MGR::Instance->Policy_Save_Term(1);
    if (m_ST) m_ST->CHK_Terms_GDPR();
}
