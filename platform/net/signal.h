#pragma once
// A list of handlers to call when something happens. subscribe() answers a Subscription that
// removes its handler when it goes (or on unsubscribe()), so a component that keeps its
// subscriptions as members hears nothing once it is gone. Handlers may subscribe and
// unsubscribe others while a call runs; new ones hear the next call.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace net {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> undo) : undo_(std::move(undo)) {}
    Subscription(Subscription&& other) noexcept : undo_(std::exchange(other.undo_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            unsubscribe();
            undo_ = std::exchange(other.undo_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { unsubscribe(); }
    void unsubscribe() {
        if (undo_) std::exchange(undo_, nullptr)();
    }

private:
    std::function<void()> undo_;
};

template <class... Args>
class Signal {
    struct Slot {
        std::uint64_t id;
        std::function<void(Args...)> fn;
        bool live = true;  // cleared on unsubscribe; the slot goes once no call runs
    };
    struct Slots {
        std::vector<Slot> active;
        std::vector<Slot> added;  // subscribed during a call
        std::uint64_t next_id = 1;
        int calling = 0;
        bool has_removed = false;
    };

public:
    [[nodiscard]] Subscription subscribe(std::function<void(Args...)> fn) {
        const std::uint64_t id = slots_->next_id++;
        (slots_->calling > 0 ? slots_->added : slots_->active).push_back({id, std::move(fn), true});
        return Subscription([weak = std::weak_ptr<Slots>(slots_), id] {
            auto slots = weak.lock();
            if (!slots) return;
            for (auto* list : {&slots->active, &slots->added})
                for (Slot& slot : *list)
                    if (slot.id == id) slot.live = false, slots->has_removed = true;
            if (slots->calling == 0) compact(*slots);
        });
    }

    template <class... Call>
    void emit(Call&&... args) {
        auto keep = slots_;  // a handler may destroy the owner of this signal
        ++keep->calling;
        const std::size_t count = keep->active.size();
        for (std::size_t i = 0; i < count; ++i)
            if (keep->active[i].live) keep->active[i].fn(args...);
        if (--keep->calling == 0) compact(*keep);
    }

private:
    static void compact(Slots& slots) {
        if (slots.has_removed) std::erase_if(slots.active, [](const Slot& s) { return !s.live; });
        for (Slot& s : slots.added)
            if (s.live) slots.active.push_back(std::move(s));
        slots.added.clear();
        slots.has_removed = false;
    }

    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

}  // namespace net
