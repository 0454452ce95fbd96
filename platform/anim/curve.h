#pragma once
// A keyframed value over time. Numbers and vectors move linearly between keys; flags hold the
// value of the latest key until the next one (a step).
#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

namespace anim {

template <class T>
struct Key {
    float time = 0.0f;
    T value{};
};

template <class T>
class Curve {
public:
    static constexpr bool kStepped = std::is_same_v<T, bool>;

    Curve(std::initializer_list<Key<T>> keys) : Curve(std::vector<Key<T>>(keys)) {}
    explicit Curve(std::vector<Key<T>> keys) : keys_(std::move(keys)) {
        // Keys may come in any order; equal times keep the order given.
        std::stable_sort(keys_.begin(), keys_.end(), [](const Key<T>& a, const Key<T>& b) { return a.time < b.time; });
    }

    bool empty() const { return keys_.empty(); }
    const std::vector<Key<T>>& keys() const { return keys_; }

    // Before the first key the first value holds, after the last key the last one. Not for an empty curve.
    T sample(float time) const {
        auto next =
            std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key<T>& key) { return t < key.time; });
        if (next == keys_.begin()) return keys_.front().value;
        if (next == keys_.end()) return keys_.back().value;
        const Key<T>& before = *(next - 1);
        if constexpr (kStepped) {
            return before.value;
        } else {
            float u = (time - before.time) / (next->time - before.time);
            return before.value + (next->value - before.value) * u;
        }
    }

private:
    std::vector<Key<T>> keys_;
};

}  // namespace anim
