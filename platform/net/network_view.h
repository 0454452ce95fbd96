#pragma once
// The network identity of a scene object: its object id, its owner, and the remote calls it
// answers. A view placed in a scene has a fixed number there (every member's copy of the scene
// has the same one); a view on an object the room service made takes the id it was made with.
// Handlers are registered with their argument types; a call whose arguments do not match them
// is dropped with a log line, so a wrong or hostile call never reaches game code.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "net/wire/messages.h"

namespace net {

class NetService;
class SyncedTransform;

enum class CallReach {
    Members,                 // every member now, this client included
    MembersAndLaterJoiners,  // the same, and every member who joins later
};

// A remote call declared once, with its name and argument types: the handler registered for it
// and every call sent with it are checked against them at compile time, so the two sides cannot
// spell the name differently or disagree about the arguments.
//   inline constexpr net::RemoteCall<std::int32_t, std::string> Greet{"Greet"};
//   view.on_call(Greet, [](std::int32_t n, const std::string& who) { ... });
//   view.call(Greet, CallReach::Members, 3, std::string("Ann"));
template <class... A>
struct RemoteCall {
    std::string_view name;
};

class NetworkView : public engine::Component {
public:
    NetworkView() = default;
    // A view placed in a scene, with its number there (1 … 65535).
    explicit NetworkView(std::uint16_t scene_number) : id_(make_object_id(0, scene_number)) {}

    ObjectId id() const { return id_; }
    std::uint16_t owner() const { return object_actor(id_); }
    bool is_scene_view() const { return owner() == 0; }
    // This client moves the object: it owns it, or it is the master (or alone) for a scene view.
    bool owned_here() const;

    template <class... A, class Fn>
    void on_call(std::string method, Fn fn) {
        handlers_[std::move(method)] = [fn = std::move(fn)](const std::vector<Value>& args) mutable {
            return call_typed<A...>(fn, args, std::index_sequence_for<A...>{});
        };
    }
    template <class... A, class Fn>
    void on_call(const RemoteCall<A...>& declared, Fn fn) {
        static_assert(std::is_invocable_v<Fn&, const A&...>, "the handler does not take the call's arguments");
        on_call<A...>(std::string(declared.name), std::move(fn));
    }
    // Calls `method` on this object's copy on every member (here at once).
    void call(std::string_view method, CallReach target, std::vector<Value> args = {});
    template <class... A, class... V>
    void call(const RemoteCall<A...>& declared, CallReach target, V&&... values) {
        static_assert(sizeof...(A) == sizeof...(V), "the call takes another number of arguments");
        static_assert((std::is_convertible_v<V, A> && ...), "an argument is not of the call's type");
        call(declared.name, target, {Value(A(std::forward<V>(values)))...});
    }
    // The actor who sent the call being handled.
    std::uint16_t call_sender() const { return call_sender_; }

    // Used by NetService and SyncedTransform.
    void receive_call(const std::string& method, std::uint16_t sender, const std::vector<Value>& args);
    SyncedTransform* synced() const { return synced_; }
    void set_synced(SyncedTransform* synced) { synced_ = synced; }

protected:
    void on_created() override;
    void on_destroyed() override;

private:
    template <class... A, class Fn, std::size_t... I>
    static bool call_typed(Fn& fn, const std::vector<Value>& args, std::index_sequence<I...>) {
        if (args.size() != sizeof...(A) || !(std::holds_alternative<A>(args[I]) && ...)) return false;
        fn(std::get<A>(args[I])...);
        return true;
    }

    NetService* service_ = nullptr;
    ObjectId id_ = 0;
    std::uint16_t call_sender_ = 0;
    SyncedTransform* synced_ = nullptr;
    std::unordered_map<std::string, std::function<bool(const std::vector<Value>&)>> handlers_;
};

}  // namespace net
