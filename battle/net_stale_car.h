#pragma once
// Net_Stale_Car: on the opponent's copy of a car. When the owner's stream has stopped (no pose
// newer than STALE_AFTER seconds of network time: a frozen program or a path losing
// everything), the copy is where it was last seen, not where the car is, so it must not be an
// obstacle: its colliders are switched off and it is drawn see-through, until poses come again.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/render_data.h"

namespace net {
class SyncedTransform;
class NetService;
}  // namespace net
namespace physics {
class BoxCollider;
}

class Net_Stale_Car : public engine::Component {
public:
    static constexpr double STALE_AFTER = 0.5;
    static constexpr float STALE_ALPHA = 0.35f;

    bool Is_Stale() const { return m_bStale; }

protected:
    void on_start() override;
    void on_frame() override;

private:
    void Set_Stale(bool Stale);

    net::SyncedTransform* m_Synced = nullptr;
    const net::NetService* m_Net = nullptr;
    bool m_bStale = false;
    // Every renderer's own materials while stale, put back when the stream comes again. The
    // see-through copies are made when the car goes stale (a skin may have changed since).
    struct Look {
        engine::MeshRenderer* renderer;
        std::vector<std::shared_ptr<const engine::Material>> fresh;
    };
    std::vector<Look> m_Looks;
    std::vector<physics::BoxCollider*> m_Colliders;
};
