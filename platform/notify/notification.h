#pragma once
// A local notification as the game asks for one, and the backend that schedules it on the
// device. Scheduling again with the same id replaces the earlier notification; cancelling an
// id that is not scheduled does nothing.
#include <cstdint>
#include <string>

namespace notify {

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Colour&) const = default;
};

struct Notification {
    int id = 0;
    std::int64_t delay_ms = 0;  // from the moment it is scheduled
    std::string title;
    std::string message;
    Colour background;
    bool sound = true;
    bool vibration = true;
    bool lights = true;
    std::string large_icon;
    std::string sound_name;  // empty: the device's default sound
    std::string channel = "default";
    // No actions: a tap opens the game.

    bool operator==(const Notification&) const = default;
};

class NotificationBackend {
public:
    virtual ~NotificationBackend() = default;
    virtual void send(const Notification& notification) = 0;
    virtual void cancel(int id) = 0;
};

}  // namespace notify
