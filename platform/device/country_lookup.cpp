/*
 * Answers with the application's country as it stands at each call.
 */
#include "device/country_lookup.h"

#include "engine/application.h"

namespace device {

std::string DesktopCountryLookup::country_code() { return application_.country; }

}  // namespace device
