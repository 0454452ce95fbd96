#pragma once
// A named moment of a clip, delivered to the handlers bound to its name.
#include <string>
#include <variant>

namespace anim {

using EventArg = std::variant<std::monostate, int, float, std::string>;

struct Event {
    float time = 0.0f;
    std::string name;
    EventArg arg;
};

}  // namespace anim
