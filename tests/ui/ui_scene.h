#pragma once
// A runtime with one canvas and helpers to lay out boxes and buttons on it, press pointers
// and record what the buttons hear.
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/pointer_router.h"

namespace ui_test {

using engine::Vec2;

class UiScene {
public:
    explicit UiScene(int screen_width = 1280, int screen_height = 720);

    // An object whose lower-left corner sits at `position` from its parent's lower-left corner.
    engine::SceneObject& box(engine::SceneObject& parent, std::string name, Vec2 position, Vec2 size);
    // A box with an image that catches the pointer.
    engine::SceneObject& panel(engine::SceneObject& parent, std::string name, Vec2 position, Vec2 size);
    // A panel with a button that writes "<name>:press", ":release" and ":click" into the journal.
    ui::Button& button(engine::SceneObject& parent, std::string name, Vec2 position, Vec2 size);

    void down(int id, Vec2 position) { push(id, engine::PointerEvent::Phase::Down, position); }
    void move(int id, Vec2 position) { push(id, engine::PointerEvent::Phase::Move, position); }
    void up(int id, Vec2 position) { push(id, engine::PointerEvent::Phase::Up, position); }
    void frame() { runtime.tick(1.0f / 60.0f); }
    // The journal since the last call.
    std::vector<std::string> heard();

    ui::PointerRouter& router() { return runtime.service<ui::PointerRouter>(); }

    engine::Runtime runtime;
    engine::SceneObject& canvas_object;
    ui::Canvas& canvas;
    std::vector<std::string> journal;

private:
    void push(int id, engine::PointerEvent::Phase phase, Vec2 position);
};

using Heard = std::vector<std::string>;

}  // namespace ui_test
