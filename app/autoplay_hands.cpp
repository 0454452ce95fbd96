/*
 * Keeps, for each finger, the path of the control it holds and the last position sent, and turns
 * holds, drags and lifts into pointer events. An empty path means the finger is up, so lifting or
 * dragging such a finger sends nothing.
 */
#include "app/autoplay_hands.h"

#include <algorithm>

#include "engine/runtime.h"
#include "ui/automation.h"

namespace app {

using Phase = engine::PointerEvent::Phase;

std::size_t Pointer_Hands::Index(int finger) { return static_cast<std::size_t>(std::clamp(finger, 0, kFingers - 1)); }

bool Pointer_Hands::hold(int finger, std::string_view path) {
    const std::size_t i = Index(finger);
    if (m_Held[i] == path) return true;
    // Looked up before the lift, so a path that can't be found leaves the finger on its old
    // control.
    std::optional<engine::Vec2> centre = ui::control_screen_center(m_Runtime, path);
    if (!centre) return false;
    lift(finger);
    m_Runtime.input().push_pointer({finger, Phase::Down, *centre});
    m_Held[i] = path;
    m_Position[i] = *centre;
    return true;
}

void Pointer_Hands::lift(int finger) {
    const std::size_t i = Index(finger);
    if (m_Held[i].empty()) return;
    m_Runtime.input().push_pointer({finger, Phase::Up, m_Position[i]});
    m_Held[i].clear();
}

void Pointer_Hands::lift_all() {
    for (int finger = 0; finger < kFingers; ++finger) lift(finger);
}

bool Pointer_Hands::tap(int finger, std::string_view path) {
    lift(finger);
    return ui::click(m_Runtime, path, finger);
}

void Pointer_Hands::drag(int finger, float dx) {
    const std::size_t i = Index(finger);
    if (m_Held[i].empty() || dx == 0.0f) return;
    // Moves add up here, and a later lift goes out from the dragged position.
    m_Position[i].x += dx;
    m_Runtime.input().push_pointer({finger, Phase::Move, m_Position[i]});
}

void Pointer_Hands::forget_all() {
    for (std::string& held : m_Held) held.clear();
}

}  // namespace app
