// Typing through the window's events: text input, Backspace (held down too) and Enter reach
// the focused input field by way of the pointer router.
#include <cstring>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "render/input_feed.h"
#include "ui/canvas.h"
#include "ui/input_field.h"
#include "ui/pointer_router.h"
#include "ui/rect.h"

namespace {

// SDL events built by hand go straight to InputFeed::type, without a window or SDL's queue, and
// the runtime's pointer router carries them on. The field takes focus before the first event,
// since the events themselves name no target. After a batch the runtime ticks, and then the test
// reads the field's text and what on_end_edit has collected.
SDL_Event typed(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // strncpy fills what is left with zeros, so these short texts end in a terminator.
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    return event;
}

SDL_Event key(SDL_Scancode code, bool repeat = false, Uint32 type = SDL_KEYDOWN) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = code;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

TEST(render_Typing, TextBackspaceAndEnterReachTheFocusedField) {
    engine::Runtime runtime;
    engine::SceneObject& canvas = runtime.create_object("Canvas");
    canvas.add<ui::Canvas>();
    engine::SceneObject& box = runtime.create_object("Name", &canvas.transform());
    box.add<ui::Rect>();
    auto& field = box.add<ui::InputField>();
    std::vector<std::string> ended;
    field.on_end_edit.add([&](const std::string& text) { ended.push_back(text); });
    runtime.tick(1.0f / 60.0f);
    field.focus();
    ui::PointerRouter& router = runtime.service<ui::PointerRouter>();

    // The text goes "Dash", "Dash가", "Dash", "Das", "Das!": one Backspace takes the whole
    // three-byte "가".
    for (const SDL_Event& event :
         {typed("Dash"), typed("가"), key(SDL_SCANCODE_BACKSPACE), key(SDL_SCANCODE_BACKSPACE, true), typed("!"),
          key(SDL_SCANCODE_A), key(SDL_SCANCODE_BACKSPACE, false, SDL_KEYUP)})
        render::InputFeed::type(event, router);
    runtime.tick(1.0f / 60.0f);
    EXPECT_EQ(field.text(), "Das!") << "a held Backspace erases on every repeat; other keys type nothing";
    EXPECT_TRUE(ended.empty());

    // The repeat comes first, while nothing has been submitted, so an Enter wrongly taken would
    // show in `ended`.
    render::InputFeed::type(key(SDL_SCANCODE_RETURN, true), router);
    runtime.tick(1.0f / 60.0f);
    EXPECT_TRUE(ended.empty()) << "a held Enter submits once";
    render::InputFeed::type(key(SDL_SCANCODE_KP_ENTER), router);
    runtime.tick(1.0f / 60.0f);
    EXPECT_EQ(ended, (std::vector<std::string>{"Das!"}));
    EXPECT_FALSE(field.focused());
}

}  // namespace
