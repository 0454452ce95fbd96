#pragma once
// The battle's remote calls, each declared once with its argument types (net::RemoteCall): the
// sender and the handler are checked against the declaration when they are compiled.
#include <cstdint>
#include <string>

#include "net/network_view.h"

namespace net_calls {

// On a car: its skin (car index, skin index) and its owner's nickname, for every member and
// every later joiner.
inline constexpr net::RemoteCall<std::int32_t, std::int32_t, std::string> RPC_Set_Skin{"RPC_Set_Skin"};

}  // namespace net_calls
