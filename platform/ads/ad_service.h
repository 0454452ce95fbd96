#pragma once
// The run's ads network as a runtime service that updates it at the start of every frame: the
// desktop network (settings from the run's engine::Config) unless a front end installs another.
#include <memory>

#include "ads/ad_network.h"
#include "engine/subsystem.h"

namespace engine {
class Runtime;
}

namespace ads {

class AdService : public engine::Subsystem {
public:
    explicit AdService(engine::Runtime& runtime);

    AdNetwork& network() { return *network_; }
    void install(std::unique_ptr<AdNetwork> network) { network_ = std::move(network); }

    // After the web requests, before the game's frame.
    int order() const override { return -40; }
    void begin_frame() override { network_->update(); }

private:
    std::unique_ptr<AdNetwork> network_;
};

}  // namespace ads
