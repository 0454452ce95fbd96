/*
 * Moves an object's pose between its owner and the other members. The owner sends its transform on
 * a schedule; elsewhere receive fills the buffer and on_frame places the object from a sample of
 * it. Both sides work in the service's network time, and the view linked in on_created supplies
 * the id and the ownership test.
 */
#include "net/synced_transform.h"

#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "net/net_service.h"
#include "net/network_view.h"

namespace net {

void SyncedTransform::on_created() {
    view_ = object().get<NetworkView>();
    if (!view_) view_ = &object().add<NetworkView>();
    view_->set_synced(this);
}

void SyncedTransform::on_destroyed() {
    if (view_ && view_->synced() == this) view_->set_synced(nullptr);
}

void SyncedTransform::receive(const msg::State& state) {
    buffer_.push({state.time, state.position, state.rotation, state.velocity});
}

void SyncedTransform::on_frame() {
    NetService* service = runtime().find_service<NetService>();
    if (!service || !service->client().in_room() || view_->id() == 0) return;
    const double now = service->network_time();
    if (view_->owned_here()) {
        // With a send due at 1.00 s, a frame at 1.02 makes the next due at 1.05; a frame at 1.08
        // makes it 1.13.
        if (now >= next_send_) send_pose(*service, now);
        return;
    }
    shown_ = buffer_.sample(now - kShowDelay);
    if (shown_.kind == Pose::Kind::Empty) return;
    transform().set_position(shown_.position);
    transform().set_rotation(glm::normalize(shown_.rotation));
}

void SyncedTransform::send_pose(NetService& service, double now) {
    const engine::Vec3 position = transform().position();
    engine::Vec3 velocity{0.0f};
    // Without a source, the first pose carries zero velocity; the time check below prevents a
    // division by zero.
    if (velocity_source_)
        velocity = velocity_source_();
    else if (sent_before_ && now > last_sent_time_)
        velocity = (position - last_sent_position_) / static_cast<float>(now - last_sent_time_);
    service.client().send_state({view_->id(), now, position, transform().rotation(), velocity});
    // Keeps a steady rhythm; after a stall the next pose goes at once, not a burst of them.
    next_send_ = now - next_send_ < kSendInterval ? next_send_ + kSendInterval : now + kSendInterval;
    last_sent_time_ = now;
    last_sent_position_ = position;
    sent_before_ = true;
}

}  // namespace net
