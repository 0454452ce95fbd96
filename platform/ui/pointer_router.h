#pragma once
// Pointer routing: at the start of every frame, before anything else of the frame, the router
// takes the frame's pointer events and sends each to the controls, every pointer id on its own
// (one thumb steers while the other holds the booster).
//
// A pointer going down hits the topmost raycast graphic under it, over all active canvases
// (higher sort order first, then the last drawn first). The control it reaches is the nearest
// enabled one on that graphic's object or above it; if that control is not interactable, or
// there is none, the press does nothing, but it does not fall through to what lies below.
// The pressed control gets the pointer's moves and its coming up, wherever that happens; it
// is clicked when the pointer comes up over it again. A pressed control that is no longer
// active or interactable at the start of a frame is let go (its release is delivered).
//
// Events pushed during a frame (by an automatic player, say) are routed at the start of the
// next one. Typed text goes to the focused input field after the frame's pointer events.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"
#include "engine/subsystem.h"
#include "ui/canvas.h"

namespace engine {
class Runtime;
}

namespace ui {

class Control;
class Graphic;
class InputField;

class PointerRouter : public engine::Subsystem {
public:
    explicit PointerRouter(engine::Runtime& runtime);

    // Before every other part of the frame, so that controls see the input first.
    int order() const override { return -1000; }
    void begin_frame() override;
    void end_frame() override;

    // The topmost raycast graphic at a screen point, and the control a press there reaches.
    Graphic* graphic_at(engine::Vec2 screen_point) const;
    Control* control_at(engine::Vec2 screen_point) const;
    // Whether the pointer's last known position is over a raycast graphic (a control or a panel
    // that blocks the pointer); game code that reacts to bare screen touches checks this.
    bool over_control(int pointer_id) const;
    // The control this pointer holds, none when it holds nothing.
    Control* pressed_control(int pointer_id) const;

    // Text entry for the focused input field, applied at the next routing in this order.
    void type_text(std::string_view text);
    void erase_text();   // the last character
    void submit_text();  // ends editing
    InputField* focused_field() const { return focused_; }

    // A key that presses a control as a pointer does: while the key is held and the control is
    // responsive the control is held, and letting go of the key releases it and clicks it. So
    // keys and gamepad buttons reach exactly the handlers of the on-screen controls, and a key
    // does nothing while its control is hidden. Routed after the pointers of the frame.
    // A control that was never shown gets no destroy callback, so the owner that binds keys
    // unbinds them when it goes (unbind_keys with the same owner).
    void bind_key(Control& control, engine::Key key, const void* owner);
    void unbind_keys(const void* owner);

    // Used by the controls.
    void focus(InputField& field);
    void forget(const Control& control);

private:
    struct Pointer {
        engine::Vec2 position{0.0f};
        Control* pressed = nullptr;
    };
    struct TextEdit {
        enum class Kind { Type, Erase, Submit } kind;
        std::string text;
    };

    struct Key_Hold {
        Control* control = nullptr;
        engine::Key key{};
        const void* owner = nullptr;
        bool holding = false;
    };

    void let_go_unresponsive();
    void route_keys();
    void route(const engine::PointerEvent& event);
    void press(Pointer& pointer, const engine::PointerEvent& event);
    void release(Pointer& pointer, const engine::PointerEvent& event);
    void end_editing();
    void apply_text_edits();

    engine::Runtime& runtime_;
    std::map<int, Pointer> pointers_;
    InputField* focused_ = nullptr;
    std::vector<TextEdit> text_edits_;
    std::vector<Key_Hold> key_holds_;
    std::vector<engine::PointerEvent> carried_;  // pushed during the last frame, after routing
    std::size_t routed_count_ = 0;               // this frame's input events already routed
    // Storage kept from frame to frame, so that routing allocates nothing once it has grown:
    // the events being routed, and the canvases and canvas items a hit test walks.
    std::vector<engine::PointerEvent> routing_;
    mutable std::vector<Canvas*> canvas_scratch_;
    mutable std::vector<CanvasItem> item_scratch_;
};

}  // namespace ui
