/*
 * Places the "Aim" child of the car given to Net_Start, then updates field of view and car
 * following on each racing frame.
 */
#include "battle/net_camera.h"

#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "race/car_ctr.h"

void Net_Camera::Net_Start(engine::SceneObject& GO) {
    m_GO = &GO;
    m_Car_Ctr = GO.get<Car_Ctr>();
    m_TF = GO.transform().find("Aim");
    if (!m_TF)
        engine::log::warn("===>> [CAMERA] missing: Aim in the player's car");
    else
        m_TF->set_local_position(m_Curr_Aim_Pos);
}

void Net_Camera::on_frame() {
    if (Game_MGR::Instance->m_State != RACE_PHASE::RACING) return;
    const float dt = runtime().time().delta();
    Follow_Field_Of_View(dt);
    // Until there is a car, the field of view still updates.
    if (m_GO) Follow_Car(dt);
}
