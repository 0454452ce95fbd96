/*
 * Builds the small scene that UI tests run in. The constructor sets the screen size and creates
 * the canvas; box, panel and button then build on one another, each adding a component to the
 * object the one before made. Button handlers write into the shared journal, which heard() hands
 * over and empties.
 */
#include "ui_scene.h"

#include "ui/image.h"
#include "ui/rect.h"

namespace ui_test {

namespace {
engine::SceneObject& sized_canvas(engine::Runtime& runtime, int width, int height) {
    runtime.application().screen_width = width;
    runtime.application().screen_height = height;
    return runtime.create_object("Canvas");
}
}  // namespace

// The runtime is declared before both references, so it exists by the time they are initialised
// from it.
UiScene::UiScene(int screen_width, int screen_height)
    : canvas_object(sized_canvas(runtime, screen_width, screen_height)), canvas(canvas_object.add<ui::Canvas>()) {}

engine::SceneObject& UiScene::box(engine::SceneObject& parent, std::string name, Vec2 position, Vec2 size) {
    engine::SceneObject& object = runtime.create_object(std::move(name), &parent.transform());
    auto& rect = object.add<ui::Rect>();
    rect.set_anchor(Vec2(0.0f));
    rect.pivot = Vec2(0.0f);
    rect.size_delta = size;
    rect.set_anchored_position(position);
    return object;
}

engine::SceneObject& UiScene::panel(engine::SceneObject& parent, std::string name, Vec2 position, Vec2 size) {
    engine::SceneObject& object = box(parent, std::move(name), position, size);
    object.add<ui::Image>();
    return object;
}

ui::Button& UiScene::button(engine::SceneObject& parent, std::string name, Vec2 position, Vec2 size) {
    // The name is copied here, not moved, because the three handlers below still need it.
    engine::SceneObject& object = panel(parent, name, position, size);
    auto& button = object.add<ui::Button>();
    // Captures this, so the scene must stay where it is while the button can fire.
    button.on_press.add([this, name] { journal.push_back(name + ":press"); });
    button.on_release.add([this, name] { journal.push_back(name + ":release"); });
    button.on_click.add([this, name] { journal.push_back(name + ":click"); });
    return button;
}

std::vector<std::string> UiScene::heard() {
    std::vector<std::string> lines;
    // Swapping with an empty vector returns the lines and clears the journal in one step.
    lines.swap(journal);
    return lines;
}

void UiScene::push(int id, engine::PointerEvent::Phase phase, Vec2 position) {
    runtime.input().push_pointer({id, phase, position});
}

}  // namespace ui_test
