// The player's keys and buttons for the race controls: binding, refusing a key another control
// holds or one the window keeps, storing, and dropping a stored set that no longer makes sense.
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/control_bindings.h"
#include "engine/runtime.h"
#include "engine/stored_settings.h"

namespace {

using engine::BindOutcome;
using engine::Control;
using engine::ControlBindings;

TEST(ControlBindings, StartWithTheFirstKeysAndButtons) {
    ControlBindings bindings;
    EXPECT_EQ(bindings.key(Control::Steer_Left), "A");
    EXPECT_EQ(bindings.key(Control::Booster), "Space");
    EXPECT_EQ(bindings.button(Control::Booster), "a");
    EXPECT_EQ(bindings.button(Control::Pause), "start");
    // These two calls go past the local object: control_key takes only the control and answers
    // with a Key value, not a name.
    EXPECT_EQ(engine::control_key(Control::Steer_Right), engine::Key::D);
    EXPECT_EQ(engine::control_key(Control::Pause), engine::Key::Escape);
}

// One attempt to bind a name to a control, starting from the first keys, with the outcome it must
// give.
struct Bind_Case {
    const char* what;
    bool gamepad;
    Control control;
    const char* name;
    BindOutcome::Kind kind;
    // Names another control only when the kind is Taken; for the other kinds it is Control::Count,
    // meaning none.
    Control holder;
};

// clang-format off
const Bind_Case kCases[] = {
    {"a free key", false, Control::Steer_Left, "J", BindOutcome::Kind::Bound, Control::Count},
    {"its own key again", false, Control::Steer_Left, "A", BindOutcome::Kind::Bound, Control::Count},
    {"another control's key", false, Control::Booster, "W", BindOutcome::Kind::Taken, Control::Throttle},
    {"an arrow, which always steers", false, Control::Booster, "Left", BindOutcome::Kind::Reserved, Control::Count},
    {"the fullscreen key", false, Control::Pause, "F11", BindOutcome::Kind::Reserved, Control::Count},
    {"the desktop's tilt key", false, Control::Brake, "Q", BindOutcome::Kind::Reserved, Control::Count},
    {"no key at all", false, Control::Brake, "", BindOutcome::Kind::Unnamed, Control::Count},
    {"a free button", true, Control::Booster, "rightshoulder", BindOutcome::Kind::Bound, Control::Count},
    {"another control's button", true, Control::Brake, "start", BindOutcome::Kind::Taken, Control::Pause},
    {"the back button", true, Control::Brake, "b", BindOutcome::Kind::Reserved, Control::Count},
};
// clang-format on

TEST(ControlBindings, ABindingIsTakenOnlyWhenNoOtherControlHoldsItAndTheWindowDoesNotKeepIt) {
    for (const Bind_Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Made anew for each row, so a binding accepted in one row cannot make a name taken in the
        // next.
        ControlBindings bindings;
        const std::uint32_t before = bindings.revision();
        const std::string old_name = c.gamepad ? bindings.button(c.control) : bindings.key(c.control);
        const BindOutcome outcome =
            c.gamepad ? bindings.bind_button(c.control, c.name) : bindings.bind_key(c.control, c.name);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.holder, c.holder);
        const std::string now = c.gamepad ? bindings.button(c.control) : bindings.key(c.control);
        // For example, "W" for the booster is refused because the throttle holds it, and the
        // booster still answers "Space".
        EXPECT_EQ(now, outcome.ok() ? std::string(c.name) : old_name) << "a refusal changes nothing";
        // The revision moves only on a real change: "J" for Steer_Left moves it, while "A", which
        // that control holds already, is accepted and leaves it alone.
        EXPECT_EQ(bindings.revision() != before, outcome.ok() && old_name != c.name);
    }
}

// Gives each test a data folder of its own, named after the process and the test, so that runs
// side by side do not share stored settings.
class ControlBindings_Stored : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("dash-bindings-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by a run that was killed could otherwise
        // feed old bindings into this one.
        std::filesystem::remove_all(dir_);
        options_.data_dir = dir_;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
    engine::RuntimeOptions options_;
};

// Swapping two keys takes a free key in between, as a player does it; the swap comes back.
TEST_F(ControlBindings_Stored, ASwappedPairIsStoredAndReadBack) {
    {
        engine::Runtime runtime(options_);
        auto& bindings = runtime.service<ControlBindings>();
        // The three steps in turn: left goes from A to J and frees A, right goes from D to A and
        // frees D, left goes from J to D. Binding A to the right first would be refused as taken.
        ASSERT_TRUE(bindings.bind_key(Control::Steer_Left, "J").ok());
        ASSERT_TRUE(bindings.bind_key(Control::Steer_Right, "A").ok());
        ASSERT_TRUE(bindings.bind_key(Control::Steer_Left, "D").ok());
        ASSERT_TRUE(bindings.bind_button(Control::Booster, "rightshoulder").ok());
    }
    // The first runtime ended with the block above, so what this one knows can only come from the
    // data folder.
    engine::Runtime runtime(options_);
    const auto& bindings = runtime.service<ControlBindings>();
    EXPECT_EQ(bindings.key(Control::Steer_Left), "D");
    EXPECT_EQ(bindings.key(Control::Steer_Right), "A");
    EXPECT_EQ(bindings.button(Control::Booster), "rightshoulder");
}

TEST_F(ControlBindings_Stored, AStoredSetThatClashesOrUsesAReservedKeyFallsBackToTheFirstKeys) {
    // One value for each way a stored key can be bad: held by another control, reserved, and
    // empty.
    for (const char* edit : {"W", "Left", ""}) {
        SCOPED_TRACE(edit);
        {
            // The data folder lasts over all three passes, so each pass sets both entries again
            // instead of relying on what the one before left.
            engine::Runtime runtime(options_);
            // Written straight into the settings, because bind_key would refuse the bad values. J
            // is a good key by itself, so its loss below shows that one bad entry drops the other
            // stored key too.
            runtime.settings().set_string("Key_Steer_Left", "J");
            runtime.settings().set_string("Key_Booster", edit);  // W clashes with the throttle
        }
        engine::Runtime runtime(options_);
        const auto& bindings = runtime.service<ControlBindings>();
        EXPECT_EQ(bindings.key(Control::Steer_Left), "A");
        EXPECT_EQ(bindings.key(Control::Booster), "Space");
    }
}

}  // namespace
