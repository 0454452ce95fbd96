// The canvas drawn in a real window (Xvfb in the test run): a test canvas with sprites from the
// build's atlas and of their own, plain and translucent colours, part-filled images, a turned
// image and texts in Latin, Arabic, Japanese and Thai, saved as a screenshot and checked where
// each thing should be. Skipped when no display can be opened. DASH_KEEP_SCREENSHOT=FILE keeps
// a copy for a person to look at.
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <unistd.h>

#include "engine/log.h"
#include "engine/runtime.h"
#include "render/canvas_pass.h"
#include "render/front_end.h"
#include "tests/support/heap_counter.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/rect.h"
#include "ui/text.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

const Vec4 kBackground{0.1f, 0.12f, 0.2f, 1.0f};

struct Rgb {
    float r, g, b;
    float luminance() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
};

// The screenshot, read with y from the bottom as the canvas places things.
class Shot {
public:
    explicit Shot(const std::filesystem::path& file) {
        int channels = 0;
        std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(file.c_str(), &width_, &height_, &channels, 3),
                                                         stbi_image_free);
        if (pixels) rgb_.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width_) * height_ * 3);
    }
    int width() const { return width_; }
    Rgb at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 3;
        return {rgb_[i] / 255.0f, rgb_[i + 1] / 255.0f, rgb_[i + 2] / 255.0f};
    }
    Rgb at(Vec2 p) const { return at(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Pixels of the box [x0, x1) × [y0, y1) that the test passes.
    template <class Test>
    int count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(at(x, y));
        return n;
    }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> rgb_;
};

bool ink(const Rgb& c) { return c.luminance() > 0.5f; }

void expect_colour(const Rgb& c, Rgb want, float tolerance, const char* what) {
    EXPECT_NEAR(c.r, want.r, tolerance) << what;
    EXPECT_NEAR(c.g, want.g, tolerance) << what;
    EXPECT_NEAR(c.b, want.b, tolerance) << what;
}

class render_CanvasWindow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::set_quiet(true);
        dir_ = std::filesystem::temp_directory_path() /
               ("render_canvas_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "assets" / "Sprite" / "Test");
        write_two_tone(dir_ / "assets" / "Sprite" / "Test" / "Loose.png");
        engine::RuntimeOptions options;
        options.asset_roots = {dir_ / "assets", DASH_TEST_GENERATED_ASSETS_DIR, DASH_TEST_ASSETS_DIR};
        runtime_ = std::make_unique<engine::Runtime>(options);
    }
    void TearDown() override {
        front_end_.reset();
        runtime_.reset();
        std::filesystem::remove_all(dir_);
    }

    // 4 × 4: green above, magenta below.
    static void write_two_tone(const std::filesystem::path& file) {
        std::uint8_t pixels[4 * 4 * 4];
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                std::uint8_t* p = pixels + (y * 4 + x) * 4;
                const bool top = y < 2;
                p[0] = top ? 0 : 255;
                p[1] = top ? 255 : 0;
                p[2] = top ? 0 : 255;
                p[3] = 255;
            }
        stbi_write_png(file.c_str(), 4, 4, 4, pixels, 16);
    }

    bool open(const std::filesystem::path& shot, render::GlslTarget target = render::native_glsl_target()) {
        render::FrontEndOptions options;
        options.screenshot = shot;
        options.screenshot_at = 0.2;
        options.window.target = target;
        front_end_ = render::FrontEnd::open(*runtime_, options, skip_reason_);
        if (!front_end_) return false;
        std::string error;
        auto pass = render::CanvasPass::create(front_end_->window().glsl_target(), error);
        EXPECT_TRUE(pass) << error;
        if (!pass) return false;
        canvas_pass_ = pass.get();
        front_end_->add_pass(std::move(pass));
        return true;
    }

    engine::SceneObject& place(const char* name, Vec2 lower_left, Vec2 size) {
        engine::SceneObject& object = runtime_->create_object(name, &canvas_->transform());
        auto& rect = object.add<ui::Rect>();
        rect.set_anchor(Vec2(0.0f));
        rect.pivot = Vec2(0.0f);
        rect.size_delta = size;
        rect.set_anchored_position(lower_left);
        return object;
    }
    ui::Image& image(const char* name, Vec2 lower_left, Vec2 size, Vec4 color, const char* sprite = nullptr) {
        auto& picture = place(name, lower_left, size).add<ui::Image>();
        picture.color = color;
        if (sprite) picture.sprite = runtime_->resources().load<engine::Sprite>(sprite);
        return picture;
    }
    ui::Text& text(const char* name, Vec2 lower_left, Vec2 size, const char* shown, ui::TextAlign align) {
        auto& label = place(name, lower_left, size).add<ui::Text>();
        label.text = shown;
        label.font_size = 40;
        label.alignment = align;
        return label;
    }

    void build_scene() {
        engine::SceneObject& eye = runtime_->create_object("Main Camera");
        eye.add<engine::Camera>().background = kBackground;
        canvas_ = &runtime_->create_object("Canvas");
        canvas_->add<ui::Canvas>();

        image("Flag", {40, 520}, {192, 128}, Vec4(1.0f), "Sprite/Flag/FR");
        image("Green", {280, 520}, {100, 100}, Vec4(0.0f, 1.0f, 0.0f, 1.0f));
        image("Glass", {420, 520}, {100, 100}, Vec4(1.0f, 0.0f, 0.0f, 0.5f));
        ui::Image& dial = image("Dial", {560, 480}, {160, 160}, Vec4(1.0f, 1.0f, 0.0f, 1.0f));
        dial.fill_method = ui::FillMethod::Radial360;
        dial.fill_origin = ui::FillOrigin::Bottom;
        dial.set_fill_amount(0.25f);
        ui::Image& bar = image("Bar", {760, 520}, {200, 60}, Vec4(0.0f, 1.0f, 1.0f, 1.0f));
        bar.set_fill_amount(0.5f);
        image("Loose", {1000, 520}, {100, 100}, Vec4(1.0f), "Sprite/Test/Loose");
        ui::Image& needle = image("Needle", {1050, 390}, {200, 20}, Vec4(1.0f));
        needle.object().get<ui::Rect>()->pivot = Vec2(0.5f);
        needle.object().get<ui::Rect>()->set_anchored_position({1150, 400});
        needle.transform().set_local_euler(Vec3(0.0f, 0.0f, 90.0f));

        ui::Text& latin = text("Latin", {40, 380}, {400, 70}, "Dash Orbit", ui::TextAlign::MiddleLeft);
        latin.outline = ui::TextOutline{Vec4(0.0f, 0.0f, 0.0f, 1.0f), Vec2(2.0f, -2.0f)};
        // A long word, then a short one: read right to left, the short one ends up on the left.
        text("Arabic", {480, 380}, {620, 70}, "بببببببب بب", ui::TextAlign::MiddleCenter);
        text("Japanese", {40, 260}, {600, 70}, "日本語のテキスト", ui::TextAlign::MiddleLeft);
        text("Thai", {700, 260}, {500, 70}, "ความเร็ว", ui::TextAlign::MiddleLeft);
    }

    void run_until_shot() {
        while (!front_end_->screenshot_written() && runtime_->time().real_time < 5.0) {
            runtime_->tick(front_end_->begin_frame());
            ASSERT_TRUE(front_end_->end_frame()) << front_end_->error();
        }
        ASSERT_TRUE(front_end_->screenshot_written());
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<render::FrontEnd> front_end_;
    render::CanvasPass* canvas_pass_ = nullptr;
    engine::SceneObject* canvas_ = nullptr;
    void check_canvas(const std::filesystem::path& file);

    std::string skip_reason_;
};

void render_CanvasWindow::check_canvas(const std::filesystem::path& file) {
    build_scene();
    run_until_shot();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    if (const char* keep = std::getenv("DASH_KEEP_SCREENSHOT"))
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    const Shot shot(file);
    ASSERT_EQ(shot.width(), 1280);

    // The flag from the atlas: blue, white, red from left to right, its top a little lighter.
    const Rgb blue = shot.at(72, 540), white = shot.at(136, 540), red = shot.at(200, 540);
    EXPECT_GT(blue.b, 0.5f);
    EXPECT_LT(blue.r, 0.1f);
    EXPECT_GT(white.luminance(), 0.9f);
    EXPECT_GT(red.r, 0.8f);
    EXPECT_LT(red.g, 0.4f);
    EXPECT_GT(shot.at(72, 630).r - blue.r, 0.05f) << "the sprite is upright";

    expect_colour(shot.at(330, 570), {0.0f, 1.0f, 0.0f}, 0.01f, "plain colour");
    expect_colour(shot.at(470, 570), {0.55f, 0.06f, 0.1f}, 0.02f, "half transparent over the background");
    const Rgb background{kBackground.r, kBackground.g, kBackground.b};
    expect_colour(shot.at(250, 570), background, 0.01f, "between pictures");

    // A quarter of the dial, clockwise from its bottom: its lower left quarter.
    expect_colour(shot.at(600, 520), {1.0f, 1.0f, 0.0f}, 0.01f, "filled quarter");
    for (Vec2 p : {Vec2(680, 520), Vec2(600, 600), Vec2(680, 600)})
        expect_colour(shot.at(p), background, 0.01f, "unfilled");
    // Half the bar, from its left.
    expect_colour(shot.at(800, 550), {0.0f, 1.0f, 1.0f}, 0.01f, "filled half");
    expect_colour(shot.at(920, 550), background, 0.01f, "unfilled half");
    // A picture of its own, the right way up.
    expect_colour(shot.at(1050, 595), {0.0f, 1.0f, 0.0f}, 0.02f, "upper half");
    expect_colour(shot.at(1050, 545), {1.0f, 0.0f, 1.0f}, 0.02f, "lower half");
    // The bar turned a quarter about its centre stands upright.
    expect_colour(shot.at(1150, 480), {1.0f, 1.0f, 1.0f}, 0.01f, "turned bar");
    expect_colour(shot.at(1230, 400), background, 0.01f, "where it lay");

    // Texts: ink in their boxes, none just outside them.
    const int latin = shot.count(40, 380, 440, 450, ink);
    EXPECT_GT(latin, 400);
    EXPECT_EQ(shot.count(40, 450, 440, 470, ink), 0);
    EXPECT_GT(shot.count(40, 380, 440, 450, [](const Rgb& c) { return c.luminance() < 0.05f; }), 150) << "outlined";
    EXPECT_GT(shot.count(40, 260, 640, 330, ink), 1000) << "Japanese";
    EXPECT_GT(shot.count(700, 260, 1200, 330, ink), 300) << "Thai";

    // Arabic: the gap between the words lies left of the middle (the first word is on the
    // right), and the long word is one joined stroke, without gaps between its letters.
    std::vector<bool> column(1280, false);
    for (int x = 480; x < 1100; ++x)
        for (int y = 380; y < 450 && !column[x]; ++y) column[x] = ink(shot.at(x, y));
    const int first = static_cast<int>(std::find(column.begin(), column.end(), true) - column.begin());
    const int last = static_cast<int>(column.rend() - std::find(column.rbegin(), column.rend(), true)) - 1;
    ASSERT_LT(first, last);
    int gap_start = 0, gap_length = 0;
    for (int x = first; x <= last;) {
        int end = x;
        while (end <= last && !column[end]) ++end;
        if (end - x > gap_length) gap_start = x, gap_length = end - x;
        x = end + 1;
    }
    ASSERT_GT(gap_length, 4) << "the space between the words";
    EXPECT_LT(gap_start + gap_length / 2, (first + last) / 2);
    EXPECT_GT(last - (gap_start + gap_length), 2 * (gap_start - first)) << "the long word is on the right";
    EXPECT_EQ(std::count(column.begin() + gap_start + gap_length, column.begin() + last, false), 0) << "joined";

    // Everything in one draw: the glyph atlas, one atlas page and the loose picture share it.
    EXPECT_EQ(canvas_pass_->stats().draws, 1);
    EXPECT_EQ(canvas_pass_->stats().images, 7);
    EXPECT_EQ(canvas_pass_->stats().texts, 4);
}

TEST_F(render_CanvasWindow, EachPictureAndTextIsDrawnInItsBox) {
    const auto file = dir_ / "canvas.png";
    if (!open(file)) GTEST_SKIP() << "no display: " << skip_reason_;
    check_canvas(file);
}

// The Android dialect on this machine's GL, where it offers OpenGL ES 3.0.
TEST_F(render_CanvasWindow, TheCanvasLooksTheSameOnOpenGlEs) {
    const auto file = dir_ / "canvas_es.png";
    if (!open(file, render::GlslTarget::Es300)) GTEST_SKIP() << "no display: " << skip_reason_;
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_EQ(version.rfind("OpenGL ES 3", 0), 0u) << version;
    check_canvas(file);
}

TEST_F(render_CanvasWindow, ASteadyCanvasIsNotShapedAgainAndAllocatesNothing) {
    if (!open(dir_ / "steady.png")) GTEST_SKIP() << "no display: " << skip_reason_;
    build_scene();
    run_until_shot();
    // Part-filled images (the dial's sweep, the bar) included: their shapes need no storage.
    for (int i = 0; i < 3; ++i) canvas_pass_->build(*runtime_);
    const std::size_t shaped = canvas_pass_->shaped_texts().shaped_count();
    const std::uint64_t before = test_support::heap_allocations();
    for (int i = 0; i < 5; ++i) canvas_pass_->build(*runtime_);
    EXPECT_EQ(test_support::heap_allocations() - before, 0u);
    EXPECT_EQ(canvas_pass_->shaped_texts().shaped_count(), shaped);
}

// A timer's text changes every frame from the start of a race: each new text is shaped, into
// storage made before, and its glyphs are drawn from the atlas once they are there.
TEST_F(render_CanvasWindow, ATextThatChangesEveryFrameAllocatesNothing) {
    if (!open(dir_ / "timer.png")) GTEST_SKIP() << "no display: " << skip_reason_;
    build_scene();
    ui::Text& timer = text("Timer", {40, 100}, {400, 70}, "00:00.00", ui::TextAlign::MiddleLeft);
    ui::Image& dial = *runtime_->find("Canvas/Dial")->get<ui::Image>();
    run_until_shot();
    char shown[16];
    const auto show = [&](int frame) {
        std::snprintf(shown, sizeof shown, "00:%02d.%02d", frame / 60 % 60, frame % 60);
        timer.text.assign(shown);
        dial.set_fill_amount(static_cast<float>(frame % 100) / 100.0f);
        canvas_pass_->build(*runtime_);
    };
    for (int frame = 0; frame < 10; ++frame) show(frame);  // every digit's glyph drawn once
    const std::size_t shaped = canvas_pass_->shaped_texts().shaped_count();
    const long before = static_cast<long>(test_support::heap_allocations());
    for (int frame = 10; frame < 130; ++frame) show(frame);
    EXPECT_EQ(static_cast<long>(test_support::heap_allocations()) - before, 0);
    EXPECT_EQ(canvas_pass_->shaped_texts().shaped_count(), shaped + 120) << "a new text each frame";
}

// F3 shows the frame times over everything at the top left: a dark band with a light line.
TEST_F(render_CanvasWindow, FThreeShowsTheFrameTimesAtTheTopLeft) {
    const std::filesystem::path file = dir_ / "times.png";
    render::FrontEndOptions options;
    options.screenshot = file;
    options.screenshot_at = 1.0;
    front_end_ = render::FrontEnd::open(*runtime_, options, skip_reason_);
    if (!front_end_) GTEST_SKIP() << "no display: " << skip_reason_;
    std::string error;
    auto pass = render::CanvasPass::create(front_end_->window().glsl_target(), error);
    ASSERT_TRUE(pass) << error;
    front_end_->add_pass(std::move(pass));
    engine::SceneObject& eye = runtime_->create_object("Main Camera");
    eye.add<engine::Camera>().background = Vec4(1.0f);  // white: the band shows against it
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.scancode = SDL_SCANCODE_F3;
    SDL_PushEvent(&press);
    run_until_shot();
    const Shot shot(file);
    const int top = 720 - 1;
    const int dark = shot.count(8, top - 20, 300, top - 8, [](Rgb c) { return c.r < 0.5f; });
    const int light = shot.count(8, top - 22, 300, top - 6, [](Rgb c) { return c.r > 0.8f && c.g > 0.8f; });
    EXPECT_GT(dark, 1000) << "the band";
    EXPECT_GT(light, 40) << "the text on it";
    EXPECT_GT(shot.count(8, 300, 300, 400, [](Rgb c) { return c.r > 0.95f; }), 29000) << "nothing elsewhere";
    EXPECT_GT(front_end_->last_frame().frame_ms, 0.0);
}

}  // namespace
