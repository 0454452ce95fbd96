/*
 * Turns a frame's pointer events, bound keys and queued text into calls on controls. begin_frame()
 * first drops pointer holds and focus on controls that stopped responding, then routes pointers,
 * keys and text in that order; end_frame() comes after it and saves the events that arrived in
 * between. pointers_ remembers what each pointer pressed, key_holds_ which keys hold a control,
 * and focused_ the one field being edited.
 */
#include "ui/pointer_router.h"

#include "engine/runtime.h"
#include "ui/canvas.h"
#include "ui/control.h"
#include "ui/graphic.h"
#include "ui/input_field.h"

namespace ui {

using engine::PointerEvent;
using engine::Vec2;

namespace {
constexpr int kKeyPointer = -1;  // the pointer id a key's click reports
}  // namespace

PointerRouter::PointerRouter(engine::Runtime& runtime) : runtime_(runtime) {}

void PointerRouter::begin_frame() {
    // Events carried over from the last frame go first, to keep the order of arrival. Routing from
    // this copy also lets a handler add input events without disturbing the loop below.
    routing_.assign(carried_.begin(), carried_.end());
    carried_.clear();
    const std::vector<PointerEvent>& incoming = runtime_.input().pointer_events();
    routing_.insert(routing_.end(), incoming.begin(), incoming.end());
    routed_count_ = incoming.size();

    let_go_unresponsive();
    for (const PointerEvent& event : routing_) route(event);
    route_keys();
    apply_text_edits();
}

void PointerRouter::bind_key(Control& control, engine::Key key, const void* owner) {
    key_holds_.push_back({&control, key, owner, false});
}

void PointerRouter::unbind_keys(const void* owner) {
    std::erase_if(key_holds_, [owner](const Key_Hold& hold) { return hold.owner == owner; });
}

void PointerRouter::route_keys() {
    const engine::Input& input = runtime_.input();
    for (Key_Hold& hold : key_holds_) {
        Control& control = *hold.control;
        const bool responsive = control.responsive();
        const bool want = input.held(hold.key) && responsive;
        // Only a change acts: the control counts its holders, so taking hold again each frame
        // would leave it pressed after the key comes up.
        if (want == hold.holding) continue;
        hold.holding = want;
        if (want) {
            control.take_hold();
            continue;
        }
        control.let_go();
        // A hold also ends when the control stops responding while the key is still down, and that
        // is not a click.
        if (responsive) control.clicked({kKeyPointer, Vec2(0.0f)});
    }
}

void PointerRouter::end_frame() {
    const std::vector<PointerEvent>& events = runtime_.input().pointer_events();
    // With 3 events counted at the start of the frame and 5 now, the last two have not been routed
    // and wait for the next begin_frame().
    if (events.size() > routed_count_)
        carried_.insert(carried_.end(), events.begin() + static_cast<std::ptrdiff_t>(routed_count_), events.end());
    routed_count_ = 0;
}

Graphic* PointerRouter::graphic_at(Vec2 screen_point) const {
    std::vector<Canvas*>& canvases = canvas_scratch_;
    std::vector<CanvasItem>& items = item_scratch_;
    canvases_in_draw_order(runtime_, canvases);
    // Canvases and their items are both walked against the draw order, so the graphic drawn last,
    // on top, is found first.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        (*canvas)->draw_list(items);
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            Graphic* graphic = item->object->get<Graphic>();
            if (graphic && graphic->raycast_target && graphic->active_and_enabled() &&
                item->layout.screen_rect().contains(screen_point))
                return graphic;
        }
    }
    return nullptr;
}

Control* PointerRouter::control_at(Vec2 screen_point) const {
    Graphic* graphic = graphic_at(screen_point);
    if (!graphic) return nullptr;
    for (const engine::Transform* t = &graphic->transform(); t; t = t->parent()) {
        // Being interactable is not asked here: an active control that is not interactable still
        // ends the search, and press() then ignores the pointer instead of passing it to a control
        // further up.
        for (const auto& component : t->object().components())
            if (auto* control = dynamic_cast<Control*>(component.get()); control && control->active_and_enabled())
                return control;
        if (t->object().get<Canvas>()) break;
    }
    return nullptr;
}

bool PointerRouter::over_control(int pointer_id) const {
    auto it = pointers_.find(pointer_id);
    // Any raycast graphic under the pointer's last routed position counts, even one without a
    // control. An id that has sent no event yet gives false.
    return it != pointers_.end() && graphic_at(it->second.position) != nullptr;
}

Control* PointerRouter::pressed_control(int pointer_id) const {
    auto it = pointers_.find(pointer_id);
    return it == pointers_.end() ? nullptr : it->second.pressed;
}

void PointerRouter::type_text(std::string_view text) {
    // The text is copied because it is applied later, in apply_text_edits(), when the caller's
    // view may no longer be valid.
    text_edits_.push_back({TextEdit::Kind::Type, std::string(text)});
}
void PointerRouter::erase_text() { text_edits_.push_back({TextEdit::Kind::Erase, {}}); }
void PointerRouter::submit_text() { text_edits_.push_back({TextEdit::Kind::Submit, {}}); }

void PointerRouter::focus(InputField& field) {
    if (focused_ == &field || !field.responsive()) return;
    // The previous field finishes, end-edit handlers included, before the new one is marked as
    // focused.
    end_editing();
    focused_ = &field;
    field.focused_ = true;
}

void PointerRouter::forget(const Control& control) {
    // The pointers keep their entries and positions; a later up finds nothing pressed and does
    // nothing.
    for (auto& [id, pointer] : pointers_)
        if (pointer.pressed == &control) pointer.pressed = nullptr;
    std::erase_if(key_holds_, [&control](const Key_Hold& hold) { return hold.control == &control; });
    if (focused_ == &control) focused_ = nullptr;
}

void PointerRouter::let_go_unresponsive() {
    for (auto& [id, pointer] : pointers_)
        if (Control* held = pointer.pressed; held && !held->responsive()) {
            // Cleared before the call, so code run by pressed_changed() already sees this pointer
            // holding nothing.
            pointer.pressed = nullptr;
            held->let_go();
        }
    if (focused_ && !focused_->responsive()) end_editing();
}

void PointerRouter::route(const PointerEvent& event) {
    Pointer& pointer = pointers_[event.id];
    pointer.position = event.position;
    switch (event.phase) {
        case PointerEvent::Phase::Down:
            press(pointer, event);
            break;
        case PointerEvent::Phase::Move:
            if (pointer.pressed && pointer.pressed->responsive())
                pointer.pressed->pointer_drag({event.id, event.position});
            break;
        case PointerEvent::Phase::Up:
            release(pointer, event);
            break;
    }
}

void PointerRouter::press(Pointer& pointer, const PointerEvent& event) {
    if (Control* held = pointer.pressed) {  // a second down without an up in between: no click
        pointer.pressed = nullptr;
        held->let_go();
    }
    Control* target = control_at(event.position);
    // A press on the focused field keeps the editing going; a press on another control or on
    // nothing ends it. The target is tested for being responsive afterwards, because the end-edit
    // handlers may have changed that.
    if (focused_ && focused_ != target) end_editing();
    if (!target || !target->responsive()) return;
    pointer.pressed = target;
    target->take_hold();
    target->pointer_down({event.id, event.position});
}

void PointerRouter::release(Pointer& pointer, const PointerEvent& event) {
    Control* held = pointer.pressed;
    if (!held) return;
    pointer.pressed = nullptr;
    // Tested before let_go(), since pressed_changed() may move or hide the control. Whether it is
    // responsive is asked after, so a control switched off by that call gets no click.
    bool over = control_at(event.position) == held;
    held->let_go();
    if (over && held->responsive()) held->clicked({event.id, event.position});
}

void PointerRouter::end_editing() {
    InputField* field = focused_;
    if (!field) return;
    // Cleared before the handlers run, so one of them can focus this same field again without
    // focus() returning early.
    focused_ = nullptr;
    field->focused_ = false;
    field->on_end_edit.emit(field->text());
}

void PointerRouter::apply_text_edits() {
    std::vector<TextEdit> edits;
    // Edits that a handler queues during the loop land in the emptied queue and wait for the next
    // frame.
    edits.swap(text_edits_);
    for (const TextEdit& edit : edits) {
        // Checked for each edit because a submit drops the focus: of "a", submit, "b", the "b" is
        // lost unless an end-edit handler has focused a field.
        if (!focused_) continue;
        switch (edit.kind) {
            case TextEdit::Kind::Type:
                focused_->insert(edit.text);
                break;
            case TextEdit::Kind::Erase:
                focused_->erase_last();
                break;
            case TextEdit::Kind::Submit:
                end_editing();
                break;
        }
    }
}

}  // namespace ui
