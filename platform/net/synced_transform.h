#pragma once
// Keeps the copies of a networked object where its owner has it. On the owner's client it
// sends the object's position, rotation and velocity 20 times a second, stamped with the
// network time; on the others it places the object, every frame, at the pose the owner had
// 100 ms of network time ago, taken from the interpolation buffer (which carries it over short
// gaps in the stream). The delay is what lets two samples lie around the shown time even when
// one packet is lost.
#include <functional>

#include "engine/component.h"
#include "engine/math.h"
#include "net/interpolation_buffer.h"
#include "net/wire/messages.h"

namespace net {

class NetworkView;
class NetService;

class SyncedTransform : public engine::Component {
public:
    static constexpr double kSendInterval = 1.0 / 20.0;
    static constexpr double kShowDelay = 0.1;

    // Where the owner's velocity comes from (e.g. its physics body); by default it is measured
    // from the positions sent.
    void set_velocity_source(std::function<engine::Vec3()> source) { velocity_source_ = std::move(source); }

    void receive(const msg::State& state);
    const InterpolationBuffer& buffer() const { return buffer_; }
    const Pose& shown() const { return shown_; }

protected:
    void on_created() override;
    void on_destroyed() override;
    void on_frame() override;

private:
    void send_pose(NetService& service, double now);

    NetworkView* view_ = nullptr;
    InterpolationBuffer buffer_;
    Pose shown_;
    std::function<engine::Vec3()> velocity_source_;
    double next_send_ = 0.0;
    double last_sent_time_ = 0.0;
    engine::Vec3 last_sent_position_{0.0f};
    bool sent_before_ = false;
};

}  // namespace net
