#pragma once
// A list of handlers that a control calls when something happens to it (a click, a new value).
#include <functional>
#include <utility>
#include <vector>

namespace ui {

template <class... Args>
class Handlers {
public:
    using Handler = std::function<void(Args...)>;

    void add(Handler handler) { handlers_.push_back(std::move(handler)); }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }

    // Runs a copy of the list: a handler may add or clear handlers while they run.
    void emit(Args... args) const {
        std::vector<Handler> running = handlers_;
        for (const Handler& handler : running) handler(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace ui
