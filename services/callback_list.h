#pragma once
// A list of receivers of one kind of result, each added under its owner (the panel) and
// removed by it. A receiver may add or remove receivers, itself included, while a result is
// being delivered: delivery goes to the receivers present when it began that are still present.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... Args>
class Callback_List {
public:
    using Handler = std::function<void(Args...)>;

    // An owner has one receiver in the list; adding again replaces it.
    void Add(const void* Owner, Handler handler) {
        Remove(Owner);
        m_Receivers.push_back({Owner, std::make_shared<Handler>(std::move(handler))});
    }
    void Remove(const void* Owner) {
        std::erase_if(m_Receivers, [Owner](const Receiver& r) { return r.Owner == Owner; });
    }
    bool Has(const void* Owner) const {
        return std::any_of(m_Receivers.begin(), m_Receivers.end(),
                           [Owner](const Receiver& r) { return r.Owner == Owner; });
    }
    bool Empty() const { return m_Receivers.empty(); }

    void Invoke(Args... args) const {
        const std::vector<Receiver> receivers = m_Receivers;
        for (const Receiver& receiver : receivers)
            if (Still_Present(receiver)) (*receiver.Call)(args...);
    }

private:
    struct Receiver {
        const void* Owner;
        std::shared_ptr<Handler> Call;  // kept alive by the copy while it runs
    };
    bool Still_Present(const Receiver& receiver) const {
        return std::any_of(m_Receivers.begin(), m_Receivers.end(),
                           [&](const Receiver& r) { return r.Call == receiver.Call; });
    }

    std::vector<Receiver> m_Receivers;
};
