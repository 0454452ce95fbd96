#pragma once
// The room service as a runtime service: its client is polled at the start of every frame on
// the game thread, and it connects the room's content with the scene: networked objects are
// made from templates by resource name (owned by the client that asked), remote calls reach the
// NetworkView they name, object states reach their SyncedTransform, and the room's scene is
// followed when this client joins and whenever the master loads another one. Room messages
// that arrive while the room's scene is loading wait until it has loaded, so an object or a
// buffered call is never delivered into the scene that is about to go.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/runtime.h"
#include "engine/subsystem.h"
#include "net/room_client.h"
#include "net/wire/messages.h"

namespace net {

class NetworkView;

class NetService : public engine::Subsystem {
public:
    explicit NetService(engine::Runtime& runtime);

    RoomClient& client() { return client_; }
    const RoomClient& client() const { return client_; }
    double network_time() const { return client_.network_time(); }

    int order() const override { return -45; }
    void begin_frame() override;

    // While on, this client loads the room's scene when it joins and when the master changes it.
    void set_follow_room_scene(bool on) { follow_scene_ = on; }
    bool follows_room_scene() const { return follow_scene_; }
    // Loads `scene` here and, when this client is the master, for the whole room.
    void load_level(const std::string& scene);
    // How scenes are loaded (default: the runtime's load_scene); the game may go through its
    // loading screen instead. The load counts as done once the runtime's scene has that name.
    void set_scene_loader(std::function<void(const std::string&)> loader) { scene_loader_ = std::move(loader); }

    // Makes the template `resource` as a networked object owned by this client and tells the
    // room, whose other members make the same object owned by this client. Nothing (with a log
    // line) when not in a room or when no such template exists.
    engine::SceneObject* instantiate(std::string_view resource, engine::Vec3 position, engine::Quat rotation,
                                     std::uint8_t group = 0);
    // Destroys an object this client owns, here and for the room.
    bool destroy(NetworkView& view);
    NetworkView* find_view(ObjectId id) const;

    // Used by NetworkView.
    void register_view(NetworkView& view);
    void unregister_view(NetworkView& view);
    // The id and owner an object being made by the service takes (nothing otherwise).
    struct Pending {
        ObjectId id;
        std::uint16_t owner;
    };
    std::optional<Pending> take_pending() { return std::exchange(pending_, std::nullopt); }

    // Remote messages dropped because they named an object this client does not have.
    std::uint64_t unknown_targets() const { return unknown_targets_; }

private:
    using Held = std::variant<msg::ObjectCreated, ObjectId, msg::CallDelivery>;

    void on_joined();
    void on_scene_changed(const std::string& scene);
    void on_player_left(const msg::Player& player);
    void follow_scene(const std::string& scene);
    void deliver(const Held& message);
    void create_remote(const msg::ObjectCreated& m);
    void destroy_remote(ObjectId id);
    void call(const msg::CallDelivery& m);
    void apply_state(const msg::State& m);
    engine::SceneObject* make(const engine::Template& tmpl, Pending pending, engine::Vec3 position,
                              engine::Quat rotation);

    engine::Runtime& runtime_;
    RoomClient client_;
    bool follow_scene_ = false;
    std::function<void(const std::string&)> scene_loader_;
    std::optional<std::string> loading_;
    std::vector<Held> held_;
    std::optional<Pending> pending_;
    std::unordered_map<ObjectId, NetworkView*> views_;
    std::uint64_t unknown_targets_ = 0;
    std::vector<Subscription> subscriptions_;
};

}  // namespace net
