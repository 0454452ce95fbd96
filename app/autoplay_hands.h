#pragma once
// The autoplayer's fingers: pointers that hold or tap the on-screen controls by their object
// path ("Canvas/Panel_A_1/Btn_Left"), through the engine's input and the canvas routing.
// Each pointer id is one finger; a finger holding a control stays down until lifted.
#include <array>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace engine {
class Runtime;
}

namespace app {

class Pointer_Hands {
public:
    static constexpr int kFingers = 8;

    explicit Pointer_Hands(engine::Runtime& runtime) : m_Runtime(runtime) {}

    // Puts the finger down on the control at path, lifting it first from anything else it
    // holds; nothing happens while it already holds that control. False when the path names
    // no active object.
    bool hold(int finger, std::string_view path);
    // Lifts the finger where it is (nothing if it is up).
    void lift(int finger);
    void lift_all();
    // Down and up on the control in one frame.
    bool tap(int finger, std::string_view path);
    // Drags a held finger by dx screen pixels (the steering wheel follows it).
    void drag(int finger, float dx);
    bool holding(int finger) const { return !m_Held[Index(finger)].empty(); }
    const std::string& held(int finger) const { return m_Held[Index(finger)]; }
    // A new scene: every finger is up as far as the routing is concerned.
    void forget_all();

private:
    static std::size_t Index(int finger);

    engine::Runtime& m_Runtime;
    std::array<std::string, kFingers> m_Held;
    std::array<engine::Vec2, kFingers> m_Position{};
};

}  // namespace app
