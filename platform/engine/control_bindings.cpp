/*
 * Holds one key name and one button name per control in two arrays indexed by Control, filled
 * first from a built-in table and then from the stored settings if those pass validation as a set.
 * A rebinding goes through bind, which refuses clashes and reserved names and raises the revision
 * on a real change; store then writes both arrays back. Without a runtime the bindings live in
 * memory only.
 */
#include "engine/control_bindings.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/stored_settings.h"

namespace engine {

namespace {

struct Control_Default {
    Key key;
    const char* name;
    const char* keyboard;
    const char* gamepad;
};

// In Control's order.
constexpr std::array<Control_Default, kControlCount> kDefaults{{
    {Key::A, "Steer_Left", "A", "dpleft"},
    {Key::D, "Steer_Right", "D", "dpright"},
    {Key::W, "Throttle", "W", "dpup"},
    {Key::S, "Brake", "S", "dpdown"},
    {Key::Space, "Booster", "Space", "a"},
    {Key::Escape, "Pause", "Escape", "start"},
}};

// Names are compared whole and with case, so "Left" is refused while "Left Shift" can be bound.
constexpr std::string_view kReservedKeys[] = {"Left",   "Right",        "Up",        "Down",    "F3", "F11",
                                              "Return", "Keypad Enter", "Backspace", "AC Back", "Q",  "E"};
constexpr std::string_view kReservedButtons[] = {"b"};

std::string key_setting(Control control) { return std::string("Key_") + control_name(control); }
std::string pad_setting(Control control) { return std::string("Pad_") + control_name(control); }

}  // namespace

// The control must be a real one: Count would index past the table's last row.
Key control_key(Control control) { return kDefaults[static_cast<std::size_t>(control)].key; }
const char* control_name(Control control) { return kDefaults[static_cast<std::size_t>(control)].name; }

ControlBindings::ControlBindings() { reset(); }

ControlBindings::ControlBindings(Runtime& runtime) {
    // This must run before runtime_ is set: reset ends in store, which would otherwise write the
    // first names over the stored ones before they are read.
    reset();
    runtime_ = &runtime;
    const StoredSettings& settings = runtime.settings();
    // Stored names are gathered in copies, so a rejected set leaves the first names in the
    // members. A control with no stored name keeps its first one.
    Names keys = keys_, buttons = buttons_;
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const auto control = static_cast<Control>(i);
        keys[i] = settings.get_string(key_setting(control), keys[i]);
        buttons[i] = settings.get_string(pad_setting(control), buttons[i]);
    }
    // A stored set that gives one key two controls, or binds a key no longer allowed (an edited
    // file, an older game), is dropped whole: half of it would leave a control unreachable.
    if (!valid(keys, reserved_key) || !valid(buttons, reserved_button)) {
        log::warn("the stored control keys clash or use a reserved key: back to the first keys");
        return;
    }
    keys_ = keys;
    buttons_ = buttons;
    ++revision_;
}

// Compares each pair of names once. Keys and buttons are checked in separate calls, so a key and a
// button may share a name.
bool ControlBindings::valid(const Names& names, bool (*reserved)(std::string_view)) {
    for (std::size_t i = 0; i < kControlCount; ++i) {
        if (names[i].empty() || reserved(names[i])) return false;
        for (std::size_t j = i + 1; j < kControlCount; ++j)
            if (names[i] == names[j]) return false;
    }
    return true;
}

BindOutcome ControlBindings::bind_key(Control control, std::string_view name) {
    BindOutcome outcome = bind(keys_, control, name, reserved_key(name));
    if (outcome.ok()) store();
    return outcome;
}

BindOutcome ControlBindings::bind_button(Control control, std::string_view name) {
    BindOutcome outcome = bind(buttons_, control, name, reserved_button(name));
    if (outcome.ok()) store();
    return outcome;
}

void ControlBindings::reset() {
    for (std::size_t i = 0; i < kControlCount; ++i) {
        keys_[i] = kDefaults[i].keyboard;
        buttons_[i] = kDefaults[i].gamepad;
    }
    ++revision_;
    store();
}

bool ControlBindings::reserved_key(std::string_view name) {
    return std::find(std::begin(kReservedKeys), std::end(kReservedKeys), name) != std::end(kReservedKeys);
}

bool ControlBindings::reserved_button(std::string_view name) {
    return std::find(std::begin(kReservedButtons), std::end(kReservedButtons), name) != std::end(kReservedButtons);
}

// Binding Throttle to "A" while Steer_Left holds it returns Taken with Steer_Left as holder and
// changes nothing. Binding a control to the name it already has is Bound, but the revision stays,
// so readers do not rebuild their tables.
BindOutcome ControlBindings::bind(Names& names, Control control, std::string_view name, bool reserved) {
    if (control == Control::Count || name.empty()) return {BindOutcome::Kind::Unnamed};
    if (reserved) return {BindOutcome::Kind::Reserved};
    for (std::size_t i = 0; i < kControlCount; ++i)
        if (i != index(control) && names[i] == name) return {BindOutcome::Kind::Taken, static_cast<Control>(i)};
    if (names[index(control)] != name) {
        names[index(control)] = std::string(name);
        ++revision_;
    }
    return {};
}

// Writes both sets whichever one changed, which also replaces stored names that were rejected at
// loading.
void ControlBindings::store() const {
    if (!runtime_) return;
    StoredSettings& settings = runtime_->settings();
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const auto control = static_cast<Control>(i);
        settings.set_string(key_setting(control), keys_[i]);
        settings.set_string(pad_setting(control), buttons_[i]);
    }
}

}  // namespace engine
