#pragma once
// What the start-up asks before the lobby: the terms of service on Korean-language devices
// until they are accepted, and advertising consent on online devices until an answer is
// stored. Pure rules, so that every combination can be checked on its own.
#include <string>

namespace engine {
class Runtime;
}

// What the consent scene shows next.
enum class Startup_Step {
    Terms,          // the terms panel
    Consent_Check,  // ask the consent service whether consent must be asked
    Lobby,          // nothing more to ask
};

// The logo scene: whether the consent scene must open (else straight to the lobby).
bool Needs_Terms_Scene(int Terms_Agree, int GDPR_Agree, bool Korean, bool Online);
// The consent scene, each time it decides.
Startup_Step Next_Startup_Step(int Terms_Agree, int GDPR_Agree, bool Korean, bool Online);

// Whether the device reaches the internet, with the log line of its connection.
bool Network_State(const engine::Runtime& runtime);
// Whether the device is set to Korean.
bool Korean_Device(const engine::Runtime& runtime);
