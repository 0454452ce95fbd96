/*
 * Translates SDL scancodes and gamepad buttons into engine keys by scanning small constant tables,
 * and hands out the axis table whole. Results are spans over the tables themselves, which live as
 * long as the program. A code without an entry gives an empty span.
 */
#include "render/input_map.h"

#include <array>

namespace render {

namespace {

using engine::Key;

template <class Code>
struct Binding {
    Code code;
    std::array<Key, 2> keys;
    // How many of the two slots count: a one-key entry leaves the second value-initialised, and
    // that must not be reported as a key.
    std::size_t count;
};

constexpr Binding<SDL_Scancode> kScancodes[] = {
    {SDL_SCANCODE_LEFT, {Key::Left, Key::A}, 2},
    {SDL_SCANCODE_RIGHT, {Key::Right, Key::D}, 2},
    {SDL_SCANCODE_UP, {Key::Up, Key::W}, 2},
    {SDL_SCANCODE_DOWN, {Key::Down, Key::S}, 2},
    {SDL_SCANCODE_AC_BACK, {Key::Escape}, 1},
    {SDL_SCANCODE_RETURN, {Key::Enter}, 1},
    {SDL_SCANCODE_KP_ENTER, {Key::Enter}, 1},
    {SDL_SCANCODE_LSHIFT, {Key::LeftShift}, 1},
    {SDL_SCANCODE_P, {Key::P}, 1},
    {SDL_SCANCODE_F11, {Key::F11}, 1},
};

constexpr Binding<SDL_GameControllerButton> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_B, {Key::Escape}, 1},
};

constexpr AxisKey kAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, -1, Key::A},
    {SDL_CONTROLLER_AXIS_LEFTX, +1, Key::D},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, +1, Key::W},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, +1, Key::S},
};

// The table comes by reference because the returned span points into it.
template <class Code, std::size_t N>
std::span<const Key> find(const Binding<Code> (&table)[N], Code code) {
    for (const auto& binding : table)
        if (binding.code == code) return {binding.keys.data(), binding.count};
    return {};
}

}  // namespace

std::span<const Key> keys_for_scancode(SDL_Scancode code) { return find(kScancodes, code); }
std::span<const Key> keys_for_button(SDL_GameControllerButton button) { return find(kButtons, button); }
std::span<const AxisKey> axis_keys() { return kAxes; }

}  // namespace render
