#pragma once
// A backend that only remembers: what is scheduled now, and every call in order. For tests and
// for runs that must not reach the device.
#include <map>
#include <vector>

#include "notify/notification.h"

namespace notify {

class RecordingBackend final : public NotificationBackend {
public:
    struct Call {
        enum class Kind { Send, Cancel } kind;
        int id;
        bool operator==(const Call&) const = default;
    };

    void send(const Notification& notification) override {
        scheduled_[notification.id] = notification;
        calls_.push_back({Call::Kind::Send, notification.id});
    }
    void cancel(int id) override {
        scheduled_.erase(id);
        calls_.push_back({Call::Kind::Cancel, id});
    }

    const std::map<int, Notification>& scheduled() const { return scheduled_; }
    const std::vector<Call>& calls() const { return calls_; }

private:
    std::map<int, Notification> scheduled_;
    std::vector<Call> calls_;
};

}  // namespace notify
