/*
 * Ties a scene object to the room service. Creation settles the view's id and registers it, and
 * destruction takes it out again. An outgoing call goes to the room and then through
 * receive_call(), the path by which handlers are found by name.
 */
#include "net/network_view.h"

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "net/net_service.h"

namespace net {

void NetworkView::on_created() {
    service_ = &runtime().service<NetService>();
    // Id 0 also reads as a scene view, since its owner is 0, so it is tested separately. With
    // nothing pending the id stays as it was, and 0 is not registered.
    if (!is_scene_view() || id_ == 0) {
        if (auto pending = service_->take_pending()) id_ = pending->id;
    }
    if (id_ != 0) service_->register_view(*this);
}

void NetworkView::on_destroyed() {
    if (service_ && id_ != 0) service_->unregister_view(*this);
}

bool NetworkView::owned_here() const {
    // Without a service the object counts as local.
    if (!service_) return true;
    const RoomClient& client = service_->client();
    if (!client.in_room()) return is_scene_view();
    return is_scene_view() ? client.is_master() : owner() == client.actor();
}

void NetworkView::call(std::string_view method, CallReach target, std::vector<Value> args) {
    RoomClient* client = service_ ? &service_->client() : nullptr;
    msg::CallRequest request{id_, std::string(method), target == CallReach::MembersAndLaterJoiners, std::move(args)};
    if (client && client->in_room() && id_ != 0 && !client->send_call(request))
        engine::log::error("===>> [NET] remote call {} has arguments the room service does not carry", method);
    // The local copy runs at once, even outside a room or when sending failed.
    receive_call(request.method, client ? client->actor() : 0, request.args);
}

void NetworkView::receive_call(const std::string& method, std::uint16_t sender, const std::vector<Value>& args) {
    auto it = handlers_.find(method);
    if (it == handlers_.end()) {
        engine::log::warn("===>> [NET] {} has no remote call {}", object().name(), method);
        return;
    }
    // Set before the handler runs, so that it can ask call_sender().
    call_sender_ = sender;
    if (!it->second(args))
        engine::log::warn("===>> [NET] remote call {} on {} came with other arguments", method, object().name());
}

}  // namespace net
