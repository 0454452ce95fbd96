#pragma once
// The device facts and checks the game asks of its platform, as one runtime service:
// runtime.service<device::DeviceServices>(). It starts with the desktop implementations;
// a platform port (or a test) puts its own in their place.
#include <memory>

#include "device/app_services_check.h"
#include "device/country_lookup.h"
#include "engine/subsystem.h"

namespace engine {
class Runtime;
}

namespace device {

class DeviceServices final : public engine::Subsystem {
public:
    explicit DeviceServices(engine::Runtime& runtime);

    CountryLookup& country() { return *country_; }
    void use_country(std::unique_ptr<CountryLookup> lookup) { country_ = std::move(lookup); }

    AppServicesCheck& app_services() { return *app_services_; }
    void use_app_services(std::unique_ptr<AppServicesCheck> check) { app_services_ = std::move(check); }

    // Hands finished checks to the main thread at the end of each frame.
    void end_frame() override { app_services_->deliver_result(); }

private:
    std::unique_ptr<CountryLookup> country_;
    std::unique_ptr<AppServicesCheck> app_services_;
};

}  // namespace device
