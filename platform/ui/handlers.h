#pragma once
// A list of handlers that a control calls when something happens to it (a click, a new value).
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ui {

template <class... Args>
class Handlers {
public:
    using Handler = std::function<void(Args...)>;

    void add(Handler handler) { writable().push_back(std::move(handler)); }
    void clear() { list_.reset(); }
    bool empty() const { return !list_ || list_->empty(); }

    // Runs the list as it is now: a handler may add or clear handlers while they run, which
    // changes the list for the next time only.
    void emit(Args... args) const {
        const std::shared_ptr<const List> running = list_;  // keeps it whole while it runs
        if (!running) return;
        for (const Handler& handler : *running) handler(args...);
    }

private:
    using List = std::vector<Handler>;

    // The list to change; a copy while an emit is running over the current one.
    List& writable() {
        if (!list_)
            list_ = std::make_shared<List>();
        else if (list_.use_count() > 1)
            list_ = std::make_shared<List>(*list_);
        return *list_;
    }

    std::shared_ptr<List> list_;
};

}  // namespace ui
