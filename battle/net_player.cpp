/*
 * Connects a networked car to the stage it appears in. on_created registers the skin call,
 * on_start finds the stage's managers and adds the Net_Car, and then ownership decides the wiring:
 * the owner's copy is handed to the stage's components and announces its skin, while the other
 * copy only becomes the gap display's opponent. on_destroyed takes back the pointers that the gap
 * display, the name tags and LocalPlayerInstance hold to this car.
 */
#include "battle/net_player.h"

#include "battle/net_calls.h"
#include "battle/net_camera.h"
#include "battle/net_car.h"
#include "battle/net_distance.h"
#include "battle/net_load_mgr.h"
#include "battle/net_name_tags.h"
#include "battle/net_npc_mgr.h"
#include "battle/net_ui_main.h"
#include "battle/network_mgr.h"
#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "net/net_service.h"
#include "net/network_view.h"
#include "ui/text.h"

engine::SceneObject* Net_Player::LocalPlayerInstance = nullptr;

namespace {
constexpr engine::Vec3 NAME_TAG_POS{0.0f, 1.5f, 0.0f};
}

engine::SceneObject* Net_Player::Local_Player() { return LocalPlayerInstance; }

void Net_Player::on_created() {
    auto* view = get<net::NetworkView>();
    if (!view) view = &object().add<net::NetworkView>();
    // Registered at creation rather than in on_start, so the handler is in place before the car is
    // wired to the stage. It works without that wiring, since RPC_Set_Skin uses none of the
    // pointers on_start looks up.
    view->on_call(net_calls::RPC_Set_Skin, [this](std::int32_t Car, std::int32_t Skin, const std::string& Name) {
        RPC_Set_Skin(Car, Skin, Name);
    });
}

void Net_Player::on_start() {
    const auto* service = runtime().find_service<net::NetService>();
    engine::SceneObject* manager = runtime().find("Network_MGR");
    // Returning here leaves every stage pointer null and adds no Net_Car; on_destroyed checks
    // those pointers for null for this reason.
    if (!service || !service->client().connected() || !manager) return;  // a car shown outside the battle

    m_Network_MGR = manager->get<Network_MGR>();
    if (engine::SceneObject* canvas = runtime().find("Canvas_Net")) {
        m_Net_Distance = canvas->get<Net_Distance>();
        m_Name_Tags = canvas->get<Net_Name_Tags>();
    }
    if (m_Name_Tags) m_Name_Tags->Add(*this);
    if (engine::SceneObject* road = runtime().find("Road")) m_Net_NPC_MGR = road->get<Net_NPC_MGR>();
    // Must come before the Net_Start calls below: Net_UI_Main::Net_Start looks up the Net_Car on
    // this object and would store null without it.
    m_Net_Car = &object().add<Net_Car>();

    auto* view = get<net::NetworkView>();
    // The view needs no null check, because on_created added one if the object had none.
    if (view->owned_here()) {
        LocalPlayerInstance = &object();
        const Game_MGR& game = *Game_MGR::Instance;
        const int car = game.Select_Car();
        // The skin is the one chosen for the selected car, so both indices travel together with
        // the nickname.
        view->call(net_calls::RPC_Set_Skin, net::CallReach::MembersAndLaterJoiners, car, game.Get_Select_Skin(car),
                   service->client().nickname());
        if (auto* camera = runtime().find_component<Net_Camera>()) camera->Net_Start(object());
        if (engine::SceneObject* canvas = runtime().find("Canvas"))
            if (auto* hud = canvas->get<Net_UI_Main>()) hud->Net_Start(object());
        if (engine::SceneObject* road = runtime().find("Road"))
            if (auto* items = road->get<Net_Load_MGR>()) items->Net_Start(object());
        if (m_Net_NPC_MGR) m_Net_NPC_MGR->Net_Start(object());
        if (m_Net_Distance) m_Net_Distance->m_GO_My = &object();
    } else if (m_Net_Distance) {
        m_Net_Distance->m_GO_Other = &object();
    }
    engine::log::info("===>> [NET] car of player {} in the stage ({} of {} players) at network time {:.3f}",
                      view->owner(), service->client().players().size(), service->client().max_players(),
                      service->network_time());
}

void Net_Player::on_destroyed() {
    // The car goes (its owner left, or the stage closes): nothing may keep pointing at it.
    if (LocalPlayerInstance == &object()) LocalPlayerInstance = nullptr;
    if (m_Net_Distance) {
        // Each pointer is cleared only if it is still this car, so the end of one car leaves the
        // other's registration alone. With either pointer null, Net_Distance::on_frame returns
        // early.
        if (m_Net_Distance->m_GO_My == &object()) m_Net_Distance->m_GO_My = nullptr;
        if (m_Net_Distance->m_GO_Other == &object()) m_Net_Distance->m_GO_Other = nullptr;
    }
    if (m_Name_Tags) m_Name_Tags->Remove(*this);
}

void Net_Player::RPC_Set_Skin(int Car_Index, int Skin_Index, const std::string& NickName) {
    m_NickName = NickName;
    Game_MGR::Instance->Change_Car_Skin(object(), Car_Index, Skin_Index);
    // One tag per car, however many skin calls come: a repeat rewrites the tag it made.
    if (!m_Name_Tag) m_Name_Tag = runtime().instantiate(NAME_TAG_TEMPLATE, std::nullopt, std::nullopt, &transform());
    // Null here means the template could not be instantiated. The car is painted by then, so only
    // the name over it is missing, and the next skin call tries again.
    engine::SceneObject* tag = m_Name_Tag;
    if (!tag) {
        engine::log::warn("===>> [NET] missing: the template {}", NAME_TAG_TEMPLATE);
    } else {
        // Net_Name_Tags projects this tag's position, so the offset of 1.5 in y also sets how high
        // over the car the label on the screen appears.
        tag->transform().set_local_position(NAME_TAG_POS);
        engine::Transform* label = tag->transform().child(0);
        if (auto* text = label ? label->object().get<ui::Text>() : nullptr) text->text = NickName;
    }
    const auto* view = get<net::NetworkView>();
    engine::log::info("===>> [NET] {} car: {} (car {}, skin {})", view && view->owned_here() ? "own" : "opponent's",
                      NickName, Car_Index, Skin_Index);
}
