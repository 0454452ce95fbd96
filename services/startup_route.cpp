/*
 * Turns stored answers, language and connection into the next start-up step, and reads the last
 * two from the runtime.
 */
#include "services/startup_route.h"

#include "engine/log.h"
#include "engine/runtime.h"

bool Needs_Terms_Scene(int Terms_Agree, int GDPR_Agree, bool Korean, bool Online) {
    return Next_Startup_Step(Terms_Agree, GDPR_Agree, Korean, Online) != Startup_Step::Lobby;
}

// Terms come before the connection test, so an offline Korean device with 0, 0 still gets Terms;
// with terms 1 it gets Lobby offline and Consent_Check online.
Startup_Step Next_Startup_Step(int Terms_Agree, int GDPR_Agree, bool Korean, bool Online) {
    if (Terms_Agree == 0 && Korean) return Startup_Step::Terms;
    if (!Online || GDPR_Agree != 0) return Startup_Step::Lobby;
    return Startup_Step::Consent_Check;
}

bool Network_State(const engine::Runtime& runtime) {
    // A desktop reaches the internet through its local network; it has no carrier data.
    const bool online = runtime.application().internet_reachable;
    engine::log::info("{}", online ? "===>> [NET] 와이파이 연결 됨!!" : "===>> [NET] 인터넷 연결 안됨!!");
    return online;
}

bool Korean_Device(const engine::Runtime& runtime) { return runtime.application().system_language == "Korean"; }
