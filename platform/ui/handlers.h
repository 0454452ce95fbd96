#pragma once
// A list of handlers that a control calls when something happens to it (a click, a new value).
// add() returns an id that remove() takes back, so a handler whose owner goes away can leave.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ui {

template <class... Args>
class Handlers {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;  // never 0, never reused by one list

    Id add(Handler handler) {
        writable().push_back({++last_id_, std::move(handler)});
        return last_id_;
    }
    // Takes the handler out (false when the id is not in the list, e.g. removed already).
    bool remove(Id id) {
        if (!list_) return false;
        const auto has_id = [id](const Entry& entry) { return entry.id == id; };
        if (std::none_of(list_->begin(), list_->end(), has_id)) return false;
        std::erase_if(writable(), has_id);
        return true;
    }
    void clear() { list_.reset(); }
    bool empty() const { return !list_ || list_->empty(); }

    // Runs the list as it is now: a handler may add, remove or clear handlers while they run,
    // which changes the list for the next time only.
    void emit(Args... args) const {
        const std::shared_ptr<const List> running = list_;  // keeps it whole while it runs
        if (!running) return;
        for (const Entry& entry : *running) entry.handler(args...);
    }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    // The list to change; a copy while an emit is running over the current one.
    List& writable() {
        if (!list_)
            list_ = std::make_shared<List>();
        else if (list_.use_count() > 1)
            list_ = std::make_shared<List>(*list_);
        return *list_;
    }

    std::shared_ptr<List> list_;
    Id last_id_ = 0;
};

}  // namespace ui
