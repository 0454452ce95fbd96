#pragma once
// Snapshots of lists in one reusable buffer, for loops whose body may change the list they walk
// and may run the same loop again inside itself (a callback that shows another object). Each
// snapshot lies on top of the ones still being walked and goes when it goes out of scope, so the
// buffer only grows to the deepest nesting seen and a frame in steady state allocates nothing.
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class ScratchStack {
public:
    class Snapshot {
    public:
        // Copies project(item) of every item of `items` on top of the stack.
        template <class Range, class Project>
        Snapshot(ScratchStack& stack, const Range& items, Project project) : stack_(stack), base_(stack.items_.size()) {
            for (const auto& item : items) stack_.items_.push_back(project(item));
            end_ = stack_.items_.size();
        }
        ~Snapshot() { stack_.items_.resize(base_); }
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;

        std::size_t size() const { return end_ - base_; }
        // By index: snapshots taken inside the loop may move the buffer.
        T operator[](std::size_t i) const { return stack_.items_[base_ + i]; }

    private:
        ScratchStack& stack_;
        std::size_t base_;
        std::size_t end_;
    };

private:
    std::vector<T> items_;
};

}  // namespace engine
