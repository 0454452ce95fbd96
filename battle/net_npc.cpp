/*
 * Keeps a placed traffic car standing in its lane and lets Car_NPC's frame and physics code run
 * only where this client has authority. on_created clears the speeds, on_start builds on them and
 * works out the lane from the car's x, and both step methods ask Master_Here first.
 */
#include "battle/net_npc.h"

#include "battle/net_npc_mgr.h"
#include "core/game_mgr.h"
#include "engine/runtime.h"
#include "net/net_service.h"

int Net_NPC::Lane_Of(float fPosX) {
    // A border belongs to the lane on its lower side: x -2.45 gives lane 0, -1.0 gives 1, 1.0
    // gives 2, and 3.0 passes every border and gives 3.
    for (std::size_t side = 0; side < Net_NPC_MGR::Line_Side.size(); ++side)
        if (fPosX <= Net_NPC_MGR::Line_Side[side]) return static_cast<int>(side);
    return static_cast<int>(Net_NPC_MGR::Line_Side.size());
}

void Net_NPC::on_created() {
    Car_NPC::on_created();
    m_Speed_Max = 0.0f;
    m_Steer_Speed = 0.0f;
}

void Net_NPC::on_start() {
    // The race's start without the road builder: the battle road has none.
    if (engine::SceneObject* road = runtime().find("Road")) m_NPC_MGR = road->get<NPC_MGR>();
    Find_Gizmo();
    // Carries over the zero set in on_created, which keeps the car standing.
    m_Speed_Max_Current = m_Speed_Max;
    Find_Body();
    Set_Line_Chage(0, 0, 0);
    m_Steer_Speed = 15.0f;
    if (engine::Transform* model = transform().child(0)) m_BODY = model;
    m_bLive = true;
    m_Line_Original = Lane_Of(transform().position().x);
    Set_Road_Line(m_Line_Original);
}

void Net_NPC::Net_Start(engine::SceneObject& Player, Net_Car* Car) {
    m_GO_Player = &Player;
    m_Net_Car = Car;
}

bool Net_NPC::Master_Here() const {
    const auto* service = runtime().find_service<net::NetService>();
    // Without a service or a room there is no other client to leave the car to, so it runs here.
    return !service || !service->client().in_room() || service->client().is_master();
}

void Net_NPC::on_frame() {
    if (Master_Here() && Game_MGR::Instance->m_State == RACE_PHASE::RACING) Car_NPC::on_frame();
}

void Net_NPC::on_physics_step() {
    // Unlike on_frame this does not wait for RACING, so physics steps run on the master in every
    // phase.
    if (Master_Here()) Car_NPC::on_physics_step();
}
