/*
 * Installs the desktop implementations, so both accessors have an object to return from
 * construction on.
 */
#include "device/device_services.h"

#include "engine/runtime.h"

namespace device {

DeviceServices::DeviceServices(engine::Runtime& runtime)
    : country_(std::make_unique<DesktopCountryLookup>(runtime.application())),
      app_services_(std::make_unique<DesktopAppServicesCheck>()) {}

}  // namespace device
