#pragma once
// The built-in player (--autoplay). Before every frame it looks at the running scene and acts
// only through the game's inputs: pointer presses on the on-screen controls (pushed into the
// engine's input, so they go through the same routing as a finger) and keys. It reads the
// game's state to decide, but never calls the game's components or writes their state.
//
// One screen driver plays each scene it knows (the lobby, the race stages, the advert scene);
// a scene without a driver is left alone. Other scenes join by adding their drivers (add_driver).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay_hands.h"
#include "engine/random.h"

namespace engine {
class Runtime;
}

namespace app {

// What a driver gets every frame.
struct Autoplay_Frame {
    engine::Runtime& runtime;
    Pointer_Hands& hands;
    engine::Random& random;  // the autoplayer's own draws, seeded by --seed
};

class Screen_Driver {
public:
    virtual ~Screen_Driver() = default;
    // A new scene of this driver's kind has loaded (objects of the last one are gone).
    virtual void scene_started(Autoplay_Frame& frame) = 0;
    // Pushes this frame's input, before the frame runs.
    virtual void drive(Autoplay_Frame& frame) = 0;
};

class Autoplayer {
public:
    using Driver_Factory = std::function<std::unique_ptr<Screen_Driver>()>;

    Autoplayer(engine::Runtime& runtime, std::uint64_t seed);
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;
    ~Autoplayer();

    // The driver for scenes whose name `matches` accepts; the first match wins.
    void add_driver(std::function<bool(const std::string& scene)> matches, Driver_Factory make);
    // Call before every tick of the runtime.
    void before_frame();

private:
    struct Entry {
        std::function<bool(const std::string&)> matches;
        Driver_Factory make;
    };

    engine::Runtime& m_Runtime;
    engine::Random m_Random;
    Pointer_Hands m_Hands;
    std::vector<Entry> m_Entries;
    std::unique_ptr<Screen_Driver> m_Driver;
    std::string m_Scene;  // the scene the driver was made for
};

// The autoplayer with the drivers of every screen it can play (consent, lobby, race stages).
std::unique_ptr<Autoplayer> make_autoplayer(engine::Runtime& runtime, std::uint64_t seed);

}  // namespace app
