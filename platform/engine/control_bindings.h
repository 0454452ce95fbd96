#pragma once
// Which keyboard key and which gamepad button the player has given each race control. The game
// reads the controls as engine keys (Key::A steers left whatever key the player chose); the
// window's input feed turns the bound key or button into that engine key. Keys and buttons
// are named as SDL names them ("J", "Space", "Left Shift"; "a", "leftshoulder", "dpleft").
//
// A key or button holds one control at most: binding one that another control holds is refused
// and names that control. Keys the window keeps for itself (the arrows, which always steer and
// drive too, F3, F11, Enter, Backspace, the desktop's tilt keys Q and E) and the gamepad's back
// button cannot be bound. The bindings live in the stored settings ("Key_<Control>",
// "Pad_<Control>").
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input.h"

namespace engine {

class Runtime;

enum class Control { Steer_Left, Steer_Right, Throttle, Brake, Booster, Pause, Count };
inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::Count);

// The engine key a control presses, and its name in the stored settings ("Steer_Left").
Key control_key(Control control);
const char* control_name(Control control);

struct BindOutcome {
    enum class Kind { Bound, Taken, Reserved, Unnamed };
    Kind kind = Kind::Bound;
    Control holder = Control::Count;  // Taken: the control that holds the key or button
    bool ok() const { return kind == Kind::Bound; }
};

class ControlBindings {
public:
    ControlBindings();
    // Reads the bindings from the runtime's stored settings and writes every change there.
    explicit ControlBindings(Runtime& runtime);

    const std::string& key(Control control) const { return keys_[index(control)]; }
    const std::string& button(Control control) const { return buttons_[index(control)]; }
    BindOutcome bind_key(Control control, std::string_view name);
    BindOutcome bind_button(Control control, std::string_view name);
    // Every control back to its first key and button.
    void reset();
    // Grows with every change, so that a reader can rebuild its tables only then.
    std::uint32_t revision() const { return revision_; }

    static bool reserved_key(std::string_view name);
    static bool reserved_button(std::string_view name);

private:
    using Names = std::array<std::string, kControlCount>;
    static std::size_t index(Control control) { return static_cast<std::size_t>(control); }
    BindOutcome bind(Names& names, Control control, std::string_view name, bool reserved);
    static bool valid(const Names& names, bool (*reserved)(std::string_view));
    void store() const;

    Runtime* runtime_ = nullptr;
    Names keys_;
    Names buttons_;
    std::uint32_t revision_ = 0;
};

}  // namespace engine
