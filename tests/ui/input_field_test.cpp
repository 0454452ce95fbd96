/*
 * Types into a text field through the router and checks its text, its focus and when editing ends.
 * Clicks, typed text, erasing and submitting are queued and take effect in frame(), in the order
 * they were made where a test mixes text with submitting. Text goes to whichever field has focus
 * at that point and is dropped if none has. The fixture records each text reported at the end of
 * editing, so tests can tell ending once from ending twice or not at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/automation.h"
#include "ui/input_field.h"
#include "ui/rect.h"
#include "ui/text.h"
#include "ui_scene.h"

using ui_test::UiScene;

namespace {

// The nickname field of the battle lobby, with a five-character limit, and a button beside it.
class NicknameField : public testing::Test, public UiScene {
public:
    NicknameField() {
        auto& shown = runtime.create_object("Text", &box.transform());
        shown.add<ui::Rect>().stretch();
        // The field shows its text through this separate child, so tests compare both.
        field.text_display = &shown.add<ui::Text>();
        field.character_limit = 5;
        field.on_end_edit.add([this](const std::string& text) { ended.push_back(text); });
    }

    engine::SceneObject& box = panel(canvas_object, "Name", {100, 100}, {300, 40});
    ui::InputField& field = box.add<ui::InputField>();
    ui::Button& connect = button(canvas_object, "Connect", {500, 100}, {100, 40});
    std::vector<std::string> ended;
};

using ui_InputField = NicknameField;

}  // namespace

TEST_F(ui_InputField, TypedTextReachesTheFocusedFieldUpToItsLimit) {
    ui::click(runtime, "Canvas/Name");
    router().type_text("Dash");  // in the same frame as the click that focuses the field
    router().type_text("Orbit");
    frame();
    EXPECT_TRUE(field.focused());
    // "Dash" leaves room for one more character, so "Orbit" is cut to its "O" rather than refused
    // whole.
    EXPECT_EQ(field.text(), "DashO");
    EXPECT_EQ(field.text_display->text, "DashO");

    // Removes the "O" and makes room; of the next three characters only "!" counts.
    router().erase_text();
    router().type_text("\n!\t");  // control characters are not text
    frame();
    EXPECT_EQ(field.text(), "Dash!");
    EXPECT_TRUE(ended.empty());
}

TEST_F(ui_InputField, LimitCountsCharactersNotBytes) {
    field.character_limit = 3;
    field.focus();
    // Each of these syllables takes three bytes in UTF-8. A limit of 3 counted in bytes would keep
    // one syllable, and erasing a single byte would leave a broken one.
    router().type_text("가나다라");
    frame();
    EXPECT_EQ(field.text(), "가나다");
    router().erase_text();
    frame();
    EXPECT_EQ(field.text(), "가나");
    // Text set from code is held to the same limit.
    field.set_text("드라이버");
    EXPECT_EQ(field.text(), "드라이");
}

TEST_F(ui_InputField, SubmitEndsEditingAndLaterTypingGoesNowhere) {
    field.focus();
    router().type_text("Kim");
    router().submit_text();
    // Queued in the same frame but after the submit, so it finds no focused field.
    router().type_text("Lee");
    frame();
    EXPECT_EQ(ended, std::vector<std::string>{"Kim"});
    EXPECT_FALSE(field.focused());
    EXPECT_EQ(router().focused_field(), nullptr);
    EXPECT_EQ(field.text(), "Kim");
}

TEST_F(ui_InputField, PressingAnywhereElseEndsEditing) {
    struct Case {
        const char* what;
        engine::Vec2 point;
    };
    // The second point lies inside Connect, which spans (500..600, 100..140); the first is over no
    // control.
    for (const Case& c : {Case{"empty screen", {900, 600}}, Case{"another control", {550, 120}}}) {
        SCOPED_TRACE(c.what);
        ended.clear();
        ui::click(runtime, "Canvas/Name");
        frame();
        // Pushed as raw events, because empty screen has no object path to click.
        runtime.input().push_pointer({1, engine::PointerEvent::Phase::Down, c.point});
        runtime.input().push_pointer({1, engine::PointerEvent::Phase::Up, c.point});
        frame();
        EXPECT_FALSE(field.focused());
        EXPECT_EQ(ended.size(), 1u);
    }
    ended.clear();
    ui::click(runtime, "Canvas/Name");
    frame();
    ui::click(runtime, "Canvas/Name");  // pressing the field itself keeps it
    frame();
    EXPECT_TRUE(field.focused());
    EXPECT_TRUE(ended.empty());
}

TEST_F(ui_InputField, HiddenFieldEndsEditing) {
    field.focus();
    router().type_text("Park");
    frame();
    box.set_active(false);
    // Typed after the field is hidden but before the frame: it must neither reach the text nor
    // appear in the reported "Park".
    router().type_text("!");
    frame();
    EXPECT_EQ(ended, std::vector<std::string>{"Park"});
    EXPECT_EQ(field.text(), "Park");
}

TEST_F(ui_InputField, FieldThatIsNotInteractableTakesNoFocus) {
    field.set_interactable(false);
    ui::click(runtime, "Canvas/Name");
    router().type_text("x");
    frame();
    // Asking for focus from code must be refused just as the click was.
    field.focus();
    EXPECT_FALSE(field.focused());
    EXPECT_EQ(field.text(), "");
}
