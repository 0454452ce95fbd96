#pragma once
// What every lobby panel shares: its visibility is its object's active state, and it knows
// the lobby controller (set by the scene). Side panels (missions, boxes, the two shops) also
// keep a return target: the screen the lobby's back button goes to when they close.
#include <utility>

#include "engine/component.h"
#include "engine/scene_object.h"
#include "lobby/lobby_types.h"

class Script_Main;

class Lobby_Panel : public engine::Component {
public:
    Script_Main* m_SM = nullptr;

    bool Get_Visible() const { return object().active_self(); }
    virtual void Set_Visible(bool bVisible) { object().set_active(bVisible); }
};

class Side_Panel : public Lobby_Panel {
public:
    PP_TYPE m_PP_TYPE = PP_TYPE::NONE;
    // Passed along with the screen but never restored.
    CARPORT_STATE m_CARPORT_STATE = CARPORT_STATE::STAND;

    void Set_Move(PP_TYPE Type, CARPORT_STATE State) {
        m_PP_TYPE = Type;
        m_CARPORT_STATE = State;
    }
    std::pair<PP_TYPE, CARPORT_STATE> Get_Move() const { return {m_PP_TYPE, m_CARPORT_STATE}; }
};
