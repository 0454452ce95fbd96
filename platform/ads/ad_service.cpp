/*
 * Creates the desktop network at construction, so network() has something to return before any
 * install.
 */
#include "ads/ad_service.h"

#include "ads/desktop_ad_network.h"
#include "engine/config.h"
#include "engine/runtime.h"

namespace ads {

AdService::AdService(engine::Runtime& runtime)
    : network_(
          std::make_unique<DesktopAdNetwork>(runtime, DesktopAdSettings::from(runtime.service<engine::Config>()))) {}

}  // namespace ads
