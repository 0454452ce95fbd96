/*
 * Ties the events of a room client to the objects of the running scene. The constructor subscribes
 * to the client, and each handler either acts on the scene at once or, while loading_ names a
 * scene on its way, queues the message in held_; begin_frame replays that queue once the runtime
 * reports the awaited scene. Objects made here or on request of the room both pass through make(),
 * and views_ maps their network ids to the views that later calls, states and destructions look
 * up.
 */
#include "net/net_service.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "net/network_view.h"
#include "net/synced_transform.h"

namespace net {

// The handlers capture this, so the service must stay at its address. subscriptions_ is declared
// last and therefore destroyed first, while client_ and its events still exist.
NetService::NetService(engine::Runtime& runtime)
    : runtime_(runtime), scene_loader_([&runtime](const std::string& scene) { runtime.load_scene(scene); }) {
    RoomClient::Events& e = client_.events;
    subscriptions_.push_back(e.joined_room.subscribe([this] { on_joined(); }));
    subscriptions_.push_back(e.scene_changed.subscribe([this](const std::string& scene) { on_scene_changed(scene); }));
    subscriptions_.push_back(e.player_left.subscribe([this](const msg::Player& p) { on_player_left(p); }));
    subscriptions_.push_back(e.left_room.subscribe([this] { held_.clear(); }));
    subscriptions_.push_back(e.disconnected.subscribe([this](DisconnectCause, const std::string&) { held_.clear(); }));
    // Creations, destructions and calls share one queue, so a call that arrived after the creation
    // of its object is also replayed after it.
    subscriptions_.push_back(e.object_created.subscribe([this](const msg::ObjectCreated& m) {
        if (loading_)
            held_.emplace_back(m);
        else
            create_remote(m);
    }));
    subscriptions_.push_back(e.object_destroyed.subscribe([this](ObjectId id) {
        if (loading_)
            held_.emplace_back(id);
        else
            destroy_remote(id);
    }));
    subscriptions_.push_back(e.call.subscribe([this](const msg::CallDelivery& m) {
        if (loading_)
            held_.emplace_back(m);
        else
            call(m);
    }));
    // A state is only worth its moment: one that arrives during a scene load is not kept.
    subscriptions_.push_back(e.state.subscribe([this](const msg::State& m) {
        if (!loading_) apply_state(m);
    }));
}

void NetService::begin_frame() {
    client_.poll();
    if (loading_ && runtime_.scene_name() == *loading_) {
        // Cleared before the replay, so that loading_ being set again inside the loop can only
        // mean that a delivered message started another load.
        loading_.reset();
        // The queue is moved out because a delivery may run code that adds to held_ or starts a
        // load. If the third of five messages does so, the fourth and fifth go back into held_ and
        // wait for the new scene.
        std::vector<Held> held = std::move(held_);
        held_.clear();
        for (const Held& message : held) {
            if (loading_)
                held_.push_back(message);  // the room moved on to another scene meanwhile
            else
                deliver(message);
        }
    }
}

void NetService::deliver(const Held& message) {
    std::visit(
        [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            // The type alone tells the messages apart: a bare ObjectId in the queue stands for a
            // destruction.
            if constexpr (std::is_same_v<M, msg::ObjectCreated>)
                create_remote(m);
            else if constexpr (std::is_same_v<M, ObjectId>)
                destroy_remote(m);
            else
                call(m);
        },
        message);
}

void NetService::load_level(const std::string& scene) {
    client_.load_scene(scene);  // tells the room only when this client is the master
    follow_scene(scene);
}

void NetService::follow_scene(const std::string& scene) {
    // Set before the loader runs, so messages that arrive from here on are held. A second load
    // begun before the first is done replaces the name, and what is already held waits for the new
    // scene.
    loading_ = scene;
    scene_loader_(scene);
}

void NetService::on_joined() {
    held_.clear();
    const std::string& scene = client_.room_scene();
    // When the room's scene is already running no load starts, and the room's messages are acted
    // on directly.
    if (follow_scene_ && !scene.empty() && scene != runtime_.scene_name()) follow_scene(scene);
}

void NetService::on_scene_changed(const std::string& scene) {
    if (follow_scene_ && scene != runtime_.scene_name()) follow_scene(scene);
}

void NetService::on_player_left(const msg::Player& player) {
    // What waits for the scene about the leaver's objects would bring back a car nobody drives.
    std::erase_if(held_, [&](const Held& held) {
        return std::visit(
            [&](const auto& m) {
                using M = std::decay_t<decltype(m)>;
                if constexpr (std::is_same_v<M, ObjectId>)
                    return object_actor(m) == player.actor;
                else
                    return object_actor(m.object) == player.actor;
            },
            held);
    });
    // Collected first and removed afterwards, since unregister_view erases from views_ and would
    // invalidate the iterator of this loop.
    std::vector<NetworkView*> gone;
    for (auto& [id, view] : views_)
        if (view->owner() == player.actor) gone.push_back(view);
    for (NetworkView* view : gone) {
        unregister_view(*view);
        runtime_.destroy(view->object());
    }
}

engine::SceneObject* NetService::make(const engine::Template& tmpl, Pending pending, engine::Vec3 position,
                                      engine::Quat rotation) {
    // The id and owner reach the new NetworkView through pending_, which take_pending() empties. A
    // template without a view gets one while pending_ is still set, and the reset afterwards keeps
    // an unclaimed value from going to some unrelated view made later.
    pending_ = pending;
    engine::SceneObject* object = runtime_.instantiate(tmpl, position, rotation);
    if (object && !object->get<NetworkView>()) object->add<NetworkView>();
    pending_.reset();
    return object;
}

engine::SceneObject* NetService::instantiate(std::string_view resource, engine::Vec3 position, engine::Quat rotation,
                                             std::uint8_t group) {
    const engine::Template* tmpl = runtime_.resources().find_template(resource);
    if (!tmpl) {
        engine::log::error("===>> [NET] no template '{}' to make a networked object from", resource);
        return nullptr;
    }
    const ObjectId id = client_.next_object_id();
    msg::Instantiate request{id, std::string(resource), position, rotation, group};
    // An id of 0 means none was available, and is tested first so that no request goes out with
    // it. The local object is made only after the request was sent, so a refusal leaves nothing
    // behind here.
    if (id == 0 || !client_.send_instantiate(request)) {
        engine::log::error("===>> [NET] '{}' cannot be made as a networked object outside a room", resource);
        return nullptr;
    }
    return make(*tmpl, {id, client_.actor()}, position, rotation);
}

// Scene views and objects of other owners are refused with false and stay untouched.
bool NetService::destroy(NetworkView& view) {
    if (view.is_scene_view() || view.owner() != client_.actor()) return false;
    client_.send_destroy(view.id());
    unregister_view(view);
    runtime_.destroy(view.object());
    return true;
}

void NetService::create_remote(const msg::ObjectCreated& m) {
    // A repeated creation keeps the object already registered under this id.
    if (views_.contains(m.object)) return;
    const engine::Template* tmpl = runtime_.resources().find_template(m.resource);
    if (!tmpl) {
        ++unknown_targets_;
        engine::log::warn("===>> [NET] the room made '{}', which this game has no template for", m.resource);
        return;
    }
    // The owner is not a field of its own here but is derived from the id. The rotation is
    // normalized because a received quaternion need not have exactly unit length.
    make(*tmpl, {m.object, object_actor(m.object)}, m.position, glm::normalize(m.rotation));
}

void NetService::destroy_remote(ObjectId id) {
    NetworkView* view = find_view(id);
    // An unknown id is no error: the object may already have gone with its owner in
    // on_player_left.
    if (!view) return;
    unregister_view(*view);
    runtime_.destroy(view->object());
}

void NetService::call(const msg::CallDelivery& m) {
    NetworkView* view = find_view(m.object);
    if (!view) {
        ++unknown_targets_;
        engine::log::warn("===>> [NET] remote call {} for object {} that is not here", m.method, m.object);
        return;
    }
    view->receive_call(m.method, m.sender, m.args);
}

void NetService::apply_state(const msg::State& m) {
    NetworkView* view = find_view(m.object);
    if (!view || !view->synced()) {
        // Counted without a log line, unlike a call; an object that is here but has no synced
        // transform counts too.
        ++unknown_targets_;
        return;
    }
    view->synced()->receive(m);
}

NetworkView* NetService::find_view(ObjectId id) const {
    auto it = views_.find(id);
    return it == views_.end() ? nullptr : it->second;
}

void NetService::register_view(NetworkView& view) {
    // emplace never overwrites, so the first view keeps the id; registering the same view twice is
    // harmless and logs nothing.
    auto [it, added] = views_.emplace(view.id(), &view);
    if (!added && it->second != &view)
        engine::log::error("===>> [NET] two objects share the network id {}; the second is not networked", view.id());
}

void NetService::unregister_view(NetworkView& view) {
    auto it = views_.find(view.id());
    // The pointer is compared so that a view refused for a shared id cannot remove the entry of
    // the first. A second call for the same view does nothing.
    if (it != views_.end() && it->second == &view) views_.erase(it);
}

}  // namespace net
