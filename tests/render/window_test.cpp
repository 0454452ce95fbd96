// The real window under a display (Xvfb in the test run): a test scene drawn and saved as a
// screenshot, with its colours checked where the camera puts each object (on desktop GL and on
// OpenGL ES); draw calls of a busy scene; events through SDL's queue into the engine; and the
// game program's --screenshot, of the first scene and of a race stage.
// Every test is skipped when no display can be opened. DASH_KEEP_SCREENSHOT=FILE keeps a copy of
// the scene's screenshot for a person to look at.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include <sys/wait.h>

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <unistd.h>

#include "engine/control_bindings.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "render/front_end.h"
#include "render/screenshot.h"
#include "test_shapes.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/rect.h"

namespace {

using engine::Vec3;
using engine::Vec4;
using render_test::make_box;
using render_test::make_material;

// Tests share a fixture that gives them a temporary directory and a Runtime, and they skip when no
// FrontEnd can be opened on it. A frame is begin_frame, which takes in events and gives the time
// step, then tick, then end_frame. The picture tests read the saved PNG back and sample it where
// the scene's own camera projects known points. Their colour limits are loose, because light and
// fog shift the material colours. The program tests start a separate process and judge it by its
// exit status, its output and its picture.
const Vec4 kSky{0.55f, 0.72f, 0.92f, 1.0f};
// These are box centres. The road lies at y 0, so a box of size 1.2 with its centre at 0.6 stands
// on it. Moving a box moves its sample point too, but the road and shadow samples have their z
// written out by hand.
const Vec3 kRedBox{-2.6f, 0.6f, 2.0f};
const Vec3 kBlueBox{2.6f, 1.4f, 2.0f};  // floats 0.8 above the road: its shadow shows under it
const Vec3 kGreenBox{-3.0f, 0.6f, 16.0f};
const Vec3 kLamp{-5.5f, 0.5f, 4.0f};
const Vec3 kCheapBox{5.5f, 0.5f, 4.0f};
const Vec3 kTexturedBox{0.0f, 0.9f, 5.0f};
const Vec3 kFarBox{0.0f, 2.0f, 95.0f};  // black, but nearly at the far plane: lost in the fog
constexpr float kTexturedSize = 1.8f;

// Keeps the whole history of focus changes, not just the latest, so a loss and a gain handled in
// the same begin_frame can both be checked.
class FocusRecorder : public engine::Component {
public:
    std::vector<bool> seen;

protected:
    void on_focus(bool has_focus) override { seen.push_back(has_focus); }
};

engine::MeshRenderer& add_box(engine::Runtime& runtime, const char* name, Vec3 position, float size,
                              std::shared_ptr<const engine::Material> material) {
    // One mesh is shared by all boxes made here, in this and later runtimes of the process. The
    // upload counts in the busy scene test rely on that; a mesh made per call would raise them.
    static const auto box = make_box();
    engine::SceneObject& object = runtime.create_object(name);
    object.transform().set_position(position);
    object.transform().set_local_scale(Vec3(size));
    auto& renderer = object.add<engine::MeshRenderer>();
    renderer.mesh = box;
    renderer.materials = {std::move(material)};
    return renderer;
}

// A camera above a road looking ahead, the sun, and one box for each thing the renderer does.
void build_test_scene(engine::Runtime& runtime) {
    engine::SceneObject& eye = runtime.create_object("Main Camera");
    eye.set_tag("MainCamera");
    eye.transform().set_position({0.0f, 3.2f, -9.0f});
    eye.transform().look_at({0.0f, 0.8f, 6.0f});
    auto& camera = eye.add<engine::Camera>();
    camera.background = kSky;
    // The far box's centre is about 103 units deep in the view, so it is inside this limit and
    // gets drawn, yet deep enough for heavy fog.
    camera.far_plane = 120.0f;
    eye.add<FocusRecorder>();

    engine::SceneObject& sun = runtime.create_object("Sun");
    sun.transform().set_rotation(engine::quat_look_rotation(glm::normalize(Vec3(0.3f, -0.8f, 0.5f))));
    sun.add<engine::Light>().color = {1.0f, 0.96f, 0.9f};

    engine::SceneObject& road = runtime.create_object("Road");
    road.transform().set_position({0.0f, 0.0f, 90.0f});
    auto& road_renderer = road.add<engine::MeshRenderer>();
    road_renderer.mesh = render_test::make_plane(12.0f, 200.0f, "Road");
    road_renderer.materials = {make_material("Asphalt", {0.36f, 0.37f, 0.4f, 1.0f})};
    road_renderer.casts_shadow = false;

    add_box(runtime, "Red", kRedBox, 1.2f, make_material("Red", {0.85f, 0.1f, 0.1f, 1.0f}));
    add_box(runtime, "Blue", kBlueBox, 1.2f, make_material("Blue", {0.1f, 0.2f, 0.9f, 1.0f}));
    add_box(runtime, "Green", kGreenBox, 1.2f, make_material("Green", {0.1f, 0.75f, 0.15f, 1.0f}));

    auto lamp = std::make_shared<engine::Material>();
    lamp->name = "Lamp";
    lamp->color = {0.0f, 0.0f, 0.0f, 1.0f};  // black: only its own light makes it yellow
    lamp->emission = {1.0f, 0.85f, 0.1f, 1.0f};
    add_box(runtime, "Lamp", kLamp, 1.0f, lamp);

    auto cheap = std::make_shared<engine::Material>();
    cheap->name = "Orange_R";
    cheap->color = {0.95f, 0.55f, 0.1f, 1.0f};
    cheap->cheap = true;
    add_box(runtime, "Cheap", kCheapBox, 1.0f, cheap);

    auto checker = std::make_shared<engine::Material>();
    checker->name = "Checker";
    // This names the Checker.png that SetUp writes into the runtime's asset root, so the scene
    // needs none of the game's own art.
    checker->texture = "Checker";
    add_box(runtime, "Textured", kTexturedBox, kTexturedSize, checker);

    add_box(runtime, "Far", kFarBox, 4.0f, make_material("Black", {0.0f, 0.0f, 0.0f, 1.0f}));
}

// Channels run from 0 to 1. The luminance weights add up to 1, so a grey of 0.5 has luminance 0.5.
struct Rgb {
    float r, g, b;
    float luminance() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
};

// Pixels are four bytes each with the top row first, while callers count y from the bottom.
// Neither method checks its range: a point must lie at least n pixels inside the picture, and the
// picture must have loaded.
struct Png {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    // Mean colour of the (2n+1)² pixels around a point in pixels from the bottom-left.
    Rgb around(engine::Vec2 p, int n = 3) const {
        // The point is truncated to a whole pixel first. With n = 3 the mean covers 7 × 7 = 49
        // pixels, which evens out noise and small rounding differences in the projection.
        Rgb sum{0, 0, 0};
        int count = 0;
        for (int dy = -n; dy <= n; ++dy)
            for (int dx = -n; dx <= n; ++dx) {
                const Rgb c = at(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy);
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                ++count;
            }
        return {sum.r / count, sum.g / count, sum.b / count};
    }
    Rgb at(int x, int y_from_bottom) const {
        // Turns the row over: in a picture 720 high, y 0 reads stored row 719 and y 719 reads row
        // 0. The row is widened before the multiplication so the product is not computed in int.
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y_from_bottom) * width + x) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f};
    }
};

Png load_png(const std::filesystem::path& file) {
    Png png;
    int channels = 0;
    // Asking for 4 channels makes stb expand the pixels to RGBA whatever the file holds, which
    // `at` depends on; `channels` merely receives the file's own count. The memory belongs to stb
    // and goes back through stbi_image_free.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(file.c_str(), &png.width, &png.height, &channels, 4),
                                                     stbi_image_free);
    // A file that cannot be read leaves rgba empty. Callers therefore assert the picture's size
    // before they read a pixel.
    if (pixels) png.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(png.width) * png.height * 4);
    return png;
}

class render_Window : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::set_quiet(true);
        dir_ = std::filesystem::temp_directory_path() /
               ("render_window_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "assets");
        write_checker(dir_ / "assets" / "Checker.png");
        start_runtime();
    }
    void start_runtime() {
        engine::RuntimeOptions options;
        options.asset_roots = {dir_ / "assets"};
        runtime_ = std::make_unique<engine::Runtime>(options);
        runtime_->register_scene("Render_Test", build_test_scene);
    }
    void TearDown() override {
        front_end_.reset();
        runtime_.reset();
        std::filesystem::remove_all(dir_);
    }

    // False (the test then skips) when this machine has no display.
    bool open(render::FrontEndOptions options = {}) {
        // On failure the pointer is null and skip_reason_ holds the text that OPEN_OR_SKIP prints.
        front_end_ = render::FrontEnd::open(*runtime_, options, skip_reason_);
        return front_end_ != nullptr;
    }

    // A failed ASSERT here returns from this helper, not from the test that called it.
    void run_frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime_->tick(front_end_->begin_frame());
            ASSERT_TRUE(front_end_->end_frame()) << front_end_->error();
        }
    }
    // Stops at the screenshot or at the time limit, whichever comes first, so a screenshot that is
    // never written ends in a failed check instead of an endless loop.
    void run_until(double seconds) {
        while (runtime_->time().real_time < seconds && !front_end_->screenshot_written()) run_frames(1);
    }

    // 8 × 8 texels: magenta in two opposite quarters, cyan in the other two.
    static void write_checker(const std::filesystem::path& file) {
        std::uint8_t pixels[8 * 8 * 4];
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Texel (0, 0) gives true == true, magenta; (5, 0) gives false == true, cyan; (5,
                // 5) is magenta again. The two colours share full blue and differ in red and
                // green, which is how the screenshot check tells them apart.
                const bool magenta = (x < 4) == (y < 4);
                std::uint8_t* p = pixels + (y * 8 + x) * 4;
                p[0] = magenta ? 255 : 0;
                p[1] = magenta ? 0 : 255;
                p[2] = 255;
                p[3] = 255;
            }
        stbi_write_png(file.c_str(), 8, 8, 4, pixels, 8 * 4);
    }

    // Both the desktop and the OpenGL ES test use this, so one set of limits holds for both. The
    // front end must already be open with these same options, and they must name a screenshot
    // file.
    void check_scene_screenshot(const render::FrontEndOptions& options);

    // Drops the depth and keeps the pixel position from the bottom-left, as Png::around expects.
    // The position comes from the engine's camera, so a renderer that projects differently misses
    // its samples.
    engine::Vec2 on_screen(Vec3 world) const {
        return engine::Vec2(runtime_->find_component<engine::Camera>()->world_to_screen(world));
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<render::FrontEnd> front_end_;
    std::string skip_reason_;
};

// This has to be a macro: GTEST_SKIP returns from the function it stands in, and that must be the
// test body. The arguments may be left out, which opens with default options.
#define OPEN_OR_SKIP(...) \
    if (!open(__VA_ARGS__)) GTEST_SKIP() << "no display: " << skip_reason_

// Draws the test scene until its screenshot is due and checks what the picture shows.
void render_Window::check_scene_screenshot(const render::FrontEndOptions& options) {
    ASSERT_TRUE(runtime_->load_scene_now("Render_Test"));
    // The screenshots are due at 0.3, so 5 seconds leaves ample time on a slow machine.
    run_until(5.0);
    ASSERT_TRUE(front_end_->screenshot_written());
    EXPECT_TRUE(front_end_->finish());
    // The copy is made before the colours are checked, so the picture is there to look at when one
    // of them fails.
    if (const char* keep = std::getenv("DASH_KEEP_SCREENSHOT"))
        std::filesystem::copy_file(options.screenshot, keep, std::filesystem::copy_options::overwrite_existing);

    const Png png = load_png(options.screenshot);
    ASSERT_EQ(png.width, runtime_->application().screen_width);
    ASSERT_EQ(png.height, runtime_->application().screen_height);
    ASSERT_GT(png.width, 0);

    // Six pixels below the top edge, the 7 × 7 square still lies wholly inside the picture.
    const Rgb sky = png.around({png.width / 2.0f, png.height - 6.0f});
    EXPECT_NEAR(sky.r, kSky.r, 0.02f);
    EXPECT_NEAR(sky.g, kSky.g, 0.02f);
    EXPECT_NEAR(sky.b, kSky.b, 0.02f);

    // A box's centre is hidden inside it, but projects within its outline, so the sample lands on
    // a visible face. Ratios between channels hold under changing brightness: the material's red
    // is 8.5 times its green, and 2.5 times is enough here.
    const Rgb red = png.around(on_screen(kRedBox));
    EXPECT_GT(red.r, 0.45f);
    EXPECT_GT(red.r, 2.5f * red.g);
    EXPECT_GT(red.r, 2.5f * red.b);

    const Rgb blue = png.around(on_screen(kBlueBox));
    EXPECT_GT(blue.b, 0.45f);
    EXPECT_GT(blue.b, 2.0f * blue.r);

    // This box is 25 units ahead of the camera against 11 for the red one, so it is smaller on
    // screen and gets a smaller square.
    const Rgb green = png.around(on_screen(kGreenBox), 2);
    EXPECT_GT(green.g, 1.8f * green.r);
    EXPECT_GT(green.g, 1.8f * green.b);

    const Rgb lamp = png.around(on_screen(kLamp));
    EXPECT_GT(lamp.r, 0.85f) << "emission lights a black material";
    EXPECT_GT(lamp.g, 0.7f);
    EXPECT_LT(lamp.b, 0.35f);

    const Rgb cheap = png.around(on_screen(kCheapBox));
    EXPECT_GT(cheap.r, 0.6f) << "cheap shading still lights the material";
    EXPECT_GT(cheap.r, cheap.g);
    EXPECT_GT(cheap.g, cheap.b);

    // This point and the shadow sample below share z 1.65, so distance and fog hardly differ
    // between the two.
    const Rgb road = png.around(on_screen({1.0f, 0.0f, 1.65f}));
    EXPECT_LT(std::abs(road.r - road.b), 0.1f) << "asphalt is grey";
    EXPECT_LT(road.luminance(), 0.8f * sky.luminance());
    const Rgb shadow = png.around(on_screen({kBlueBox.x, 0.0f, 1.65f}), 2);
    EXPECT_LT(shadow.luminance(), 0.85f * road.luminance()) << "the floating box's shadow darkens the road";

    // The small square keeps to a box that is tiny at this distance. Black without fog would miss
    // the sky's red by 0.55, far beyond the tolerance of 0.12.
    const Rgb far = png.around(on_screen(kFarBox), 1);
    EXPECT_NEAR(far.r, kSky.r, 0.12f) << "fog fades a far black box into the sky";
    EXPECT_NEAR(far.g, kSky.g, 0.12f);
    EXPECT_NEAR(far.b, kSky.b, 0.12f);

    // Both colours of the texture show on the textured box's front face.
    int magenta = 0, cyan = 0;
    // The corners are 0.45 × 1.8 = 0.81 from the centre, while the face reaches 0.9, so the box's
    // edges stay out of the count. The z offset of -0.5 picks the face turned to the camera.
    const engine::Vec2 low = on_screen(kTexturedBox + Vec3(-0.45f, -0.45f, -0.5f) * kTexturedSize);
    const engine::Vec2 high = on_screen(kTexturedBox + Vec3(0.45f, 0.45f, -0.5f) * kTexturedSize);
    for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y)
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
            const Rgb c = png.at(x, y);
            // Each comparison adds 0 or 1. Pixels blended where the quarters meet may pass neither
            // test, so the check asks for a minimum of each colour, not for a full split.
            magenta += c.r > 0.5f && c.b > 0.5f && c.g < 0.35f;
            cyan += c.g > 0.5f && c.b > 0.5f && c.r < 0.35f;
        }
    EXPECT_GT(magenta, 100);
    EXPECT_GT(cyan, 100);
}

TEST_F(render_Window, TheSceneShowsEachObjectWhereTheCameraPutsIt) {
    render::FrontEndOptions options;
    // SetUp makes no "shots" directory, so this passes only if missing directories are created
    // when the picture is saved.
    options.screenshot = dir_ / "shots" / "scene.png";
    options.screenshot_at = 0.3;
    OPEN_OR_SKIP(options);
    check_scene_screenshot(options);
}

// The Android dialect on this machine's GL, where it offers OpenGL ES 3.0.
TEST_F(render_Window, TheSceneLooksTheSameOnOpenGlEs) {
    render::FrontEndOptions options;
    options.screenshot = dir_ / "shots" / "scene_es.png";
    options.screenshot_at = 0.3;
    options.window.target = render::GlslTarget::Es300;
    OPEN_OR_SKIP(options);
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Asking for the ES target does not prove the context is one, so the driver's own version
    // string is checked. Searching backwards from position 0 can match only at the start.
    ASSERT_EQ(version.rfind("OpenGL ES 3", 0), 0u) << version;
    check_scene_screenshot(options);
}

// The same scene drawn through desktop GL and through OpenGL ES by EGL, pixel by pixel: the
// two dialects of every shader make the same picture within rounding.
TEST_F(render_Window, OpenGlEsThroughEglDrawsTheSamePictureAsDesktopGl) {
    Png shots[2];
    const render::GlslTarget targets[2] = {render::GlslTarget::Desktop330, render::GlslTarget::Es300};
    for (int i = 0; i < 2; ++i) {
        if (i > 0) {
            front_end_.reset();
            start_runtime();
        }
        render::FrontEndOptions options;
        options.screenshot = dir_ / "shots" / (i == 0 ? "desktop.png" : "es.png");
        options.screenshot_at = 0.3;
        options.window.target = targets[i];
        OPEN_OR_SKIP(options);
        ASSERT_TRUE(runtime_->load_scene_now("Render_Test"));
        run_until(5.0);
        ASSERT_TRUE(front_end_->screenshot_written());
        shots[i] = load_png(options.screenshot);
    }
    ASSERT_EQ(shots[0].width, shots[1].width);
    ASSERT_EQ(shots[0].height, shots[1].height);
    ASSERT_FALSE(shots[0].rgba.empty());
    double total = 0.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < shots[0].rgba.size(); i += 4) {
        int largest = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int d = std::abs(int(shots[0].rgba[i + c]) - int(shots[1].rgba[i + c]));
            total += d;
            largest = std::max(largest, d);
        }
        differing += largest > 8;
    }
    const double pixels = static_cast<double>(shots[0].rgba.size() / 4);
    EXPECT_LT(total / (pixels * 3.0 * 255.0), 0.004) << "mean difference of a colour channel";
    EXPECT_LT(static_cast<double>(differing) / pixels, 0.005) << "pixels off by more than 8 of 255";
}

TEST_F(render_Window, ABusySceneStaysUnderTheDrawCallBudgetAndUploadsEachMeshOnce) {
    OPEN_OR_SKIP();
    ASSERT_TRUE(runtime_->load_scene_now("Render_Test"));
    std::vector<std::shared_ptr<const engine::Mesh>> meshes;
    std::vector<std::shared_ptr<const engine::Material>> materials;
    // The shapes are alike but these are five Mesh objects, and uploads are expected per object.
    for (int i = 0; i < 5; ++i) meshes.push_back(make_box("Kind" + std::to_string(i)));
    for (int i = 0; i < 6; ++i)
        materials.push_back(make_material("Paint" + std::to_string(i), {0.2f * i, 0.5f, 0.8f, 1.0f}));
    // Six columns from x -4 to 3.5 and fifty rows from z 4 to 102. Mesh i % 5 and material (i / 5)
    // % 6 go through all 30 pairs every 30 boxes, so each pair has 10 boxes. A draw call per box
    // would need 300, twice the limit.
    for (int i = 0; i < 300; ++i) {
        auto& r = add_box(*runtime_, "Traffic", {(i % 6) * 1.5f - 4.0f, 0.4f, 4.0f + (i / 6) * 2.0f}, 0.8f,
                          materials[(i / 5) % 6]);
        // The mesh is swapped before a frame is drawn, so these boxes do not draw add_box's shared
        // mesh; the scene's own boxes still do.
        r.mesh = meshes[i % 5];
    }
    run_frames(5);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const render::DrawStats& stats = front_end_->renderer().stats();
    EXPECT_GE(stats.instances, 300);
    EXPECT_LT(stats.draw_calls, 150);
    // The scene's own box and road, and the five kinds.
    EXPECT_EQ(front_end_->renderer().mesh_uploads(), 7u);
    EXPECT_EQ(front_end_->renderer().meshes_resident(), 7u);

    // A mesh rewritten in place (skid marks) goes up again once, when its revision grows.
    ++std::const_pointer_cast<engine::Mesh>(meshes[0])->revision;
    run_frames(3);
    // One more than the 7 before, although three frames were drawn. The resident count stays at 7,
    // so the new data takes the place of the old and does not sit beside it.
    EXPECT_EQ(front_end_->renderer().mesh_uploads(), 8u);
    EXPECT_EQ(front_end_->renderer().meshes_resident(), 7u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(render_Window, EventsReachTheEngineBeforeTheFrame) {
    OPEN_OR_SKIP();
    ASSERT_TRUE(runtime_->load_scene_now("Render_Test"));
    run_frames(2);
    auto* focus = runtime_->find_component<FocusRecorder>();
    ASSERT_NE(focus, nullptr);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_LEFT;
    SDL_PushEvent(&key);
    // The frame is run by hand, not through run_frames, so the input can be read before end_frame.
    runtime_->tick(front_end_->begin_frame());
    // One arrow key is held under two engine keys, A and Left.
    EXPECT_TRUE(runtime_->input().held(engine::Key::A));
    EXPECT_TRUE(runtime_->input().held(engine::Key::Left));
    ASSERT_TRUE(front_end_->end_frame());

    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    SDL_Event gained = lost;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&gained);
    // No tick follows, so what is checked next must have happened inside begin_frame. The loss and
    // the gain are handled in the same call, and the key must stay released although the focus
    // came back.
    front_end_->begin_frame();
    EXPECT_FALSE(runtime_->input().held(engine::Key::A)) << "keys held when the focus went are let go";
    // Opening the window may already have reported focus, so only the last two entries are looked
    // at.
    ASSERT_GE(focus->seen.size(), 2u);
    EXPECT_EQ(focus->seen[focus->seen.size() - 2], false);
    EXPECT_EQ(focus->seen.back(), true);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    front_end_->begin_frame();
    // Quitting is just a flag on the application here; the loop that owns the frames has to act on
    // it.
    EXPECT_TRUE(runtime_->application().quit_requested);
}

// Culling the back faces of closed meshes spares work, never pixels: the picture with it is the
// picture without it, a mirrored box included (its winding turns round on the screen).
TEST_F(render_Window, CullingLeavesThePictureAsItWas) {
    OPEN_OR_SKIP();
    ASSERT_TRUE(runtime_->load_scene_now("Render_Test"));
    add_box(*runtime_, "Mirrored", {-1.0f, 0.7f, 3.0f}, 1.0f, make_material("Mirrored", {0.8f, 0.8f, 0.2f, 1.0f}))
        .transform()
        .set_local_scale({-1.0f, 1.0f, 1.0f});
    run_frames(2);
    render::Renderer& renderer = front_end_->renderer();
    const render::ScreenSize size = front_end_->window().size();
    auto picture = [&](bool cull) {
        renderer.set_draw_options({.cull_closed_meshes = cull, .front_to_back = false});
        renderer.draw(*runtime_, size.pixel_width, size.pixel_height);
        return render::read_framebuffer(size.pixel_width, size.pixel_height);
    };
    const render::Picture culled = picture(true);
    const render::Picture two_sided = picture(false);
    ASSERT_EQ(culled.rgba.size(), two_sided.rgba.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < culled.rgba.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(int(culled.rgba[i + c]) - int(two_sided.rgba[i + c])) > 8) {
                ++differing;
                break;
            }
    EXPECT_LT(differing, culled.rgba.size() / 4 / 1000) << "pixels that culling changed";
}

// A still picture is drawn once and then left on the screen; a change, a lost picture (an
// expose) or a key wakes the loop and is drawn at once.
TEST_F(render_Window, AStillSceneIsDrawnOnlyWhenSomethingChanges) {
    render::FrontEndOptions options;
    options.redraw_on_change = true;
    OPEN_OR_SKIP(options);
    ASSERT_TRUE(runtime_->load_scene_now("Render_Test"));
    run_frames(2);
    EXPECT_FALSE(front_end_->frame_drawn()) << "nothing moved since the first frame";

    runtime_->find("Red")->transform().translate({0.0f, 0.2f, 0.0f});
    run_frames(1);
    EXPECT_TRUE(front_end_->frame_drawn()) << "a moved box is drawn";
    run_frames(1);
    EXPECT_FALSE(front_end_->frame_drawn());

    // Past the still frames at the frame rate the loop waits for input; a key reaches the next frame.
    run_frames(20);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_LEFT;
    SDL_PushEvent(&key);
    runtime_->tick(front_end_->begin_frame());
    EXPECT_TRUE(runtime_->input().held(engine::Key::Left));
    ASSERT_TRUE(front_end_->end_frame());

    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    run_frames(1);
    EXPECT_TRUE(front_end_->frame_drawn()) << "a window whose picture was lost draws it again";
}

// The runtime's bindings reach the window's own event path: a key the player chose presses its
// control, also when it was chosen after the window opened.
TEST_F(render_Window, TheWindowFollowsThePlayersKeyBindings) {
    OPEN_OR_SKIP();
    ASSERT_TRUE(runtime_->load_scene_now("Render_Test"));
    run_frames(1);
    ASSERT_TRUE(runtime_->service<engine::ControlBindings>().bind_key(engine::Control::Throttle, "K").ok());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_K;
    SDL_PushEvent(&key);
    runtime_->tick(front_end_->begin_frame());
    EXPECT_TRUE(runtime_->input().held(engine::Key::W));
    ASSERT_TRUE(front_end_->end_frame());
    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_W;
    SDL_PushEvent(&key);
    runtime_->tick(front_end_->begin_frame());
    EXPECT_FALSE(runtime_->input().held(engine::Key::W)) << "W is free once the throttle moved to K";
}

// Touches through SDL's own queue, as a phone delivers them: one finger holds a button on the
// left while a second presses and lifts one on the right, each button hearing its own finger.
TEST_F(render_Window, TwoFingersThroughTheWindowsEventsPressTwoButtonsAtOnce) {
    OPEN_OR_SKIP();
    ASSERT_TRUE(runtime_->load_scene_now("Render_Test"));
    engine::SceneObject& canvas = runtime_->create_object("Canvas");
    canvas.add<ui::Canvas>();
    std::vector<std::string> heard;
    auto add_button = [&](const char* name, engine::Vec2 anchor) {
        engine::SceneObject& object = runtime_->create_object(name, &canvas.transform());
        auto& rect = object.add<ui::Rect>();
        rect.set_anchor(anchor);
        rect.size_delta = {200.0f, 200.0f};
        object.add<ui::Image>().raycast_target = true;
        auto& button = object.add<ui::Button>();
        button.on_press.add([&heard, name] { heard.push_back(std::string(name) + ":press"); });
        button.on_release.add([&heard, name] { heard.push_back(std::string(name) + ":release"); });
    };
    add_button("Steer", {0.2f, 0.3f});
    add_button("Booster", {0.8f, 0.3f});
    run_frames(1);
    // SDL's touch positions run from the top-left corner, 0..1 across the window.
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    finger(SDL_FINGERDOWN, 11, 0.2f, 0.7f);
    run_frames(1);
    finger(SDL_FINGERDOWN, 12, 0.8f, 0.7f);
    run_frames(1);
    finger(SDL_FINGERUP, 12, 0.8f, 0.7f);
    run_frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Steer:press", "Booster:press", "Booster:release"}))
        << "the steering finger still holds";
    finger(SDL_FINGERUP, 11, 0.2f, 0.7f);
    run_frames(1);
    EXPECT_EQ(heard.back(), "Steer:release");
}

TEST_F(render_Window, TheScreenSizeFollowsTheWindowAndF11GoesFullscreen) {
    OPEN_OR_SKIP();
    run_frames(1);
    // The engine's screen size is in pixels, which can differ from the window's size in desktop
    // units on dense displays.
    EXPECT_EQ(runtime_->application().screen_width, front_end_->window().size().pixel_width);
    EXPECT_EQ(runtime_->application().screen_height, front_end_->window().size().pixel_height);
    EXPECT_EQ(runtime_->application().screen_width, 1280);
    EXPECT_EQ(runtime_->application().screen_height, 720);

    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.scancode = SDL_SCANCODE_F11;
    SDL_PushEvent(&f11);
    // Window systems change size asynchronously and report it in later events, so several frames
    // pass before the result is read.
    run_frames(10);
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    EXPECT_TRUE(front_end_->window().fullscreen());
    // Fullscreen is expected to take the desktop's own size, not to switch the display to 1280 ×
    // 720. The desktop is read from display 0, so the window must be there.
    EXPECT_EQ(runtime_->application().screen_width, desktop.w);
    EXPECT_EQ(runtime_->application().screen_height, desktop.h);

    // SDL_PushEvent copies the event, so the same variable serves again for the press that
    // switches back.
    SDL_PushEvent(&f11);
    run_frames(10);
    EXPECT_FALSE(front_end_->window().fullscreen());
    // (Without a window manager, as under Xvfb, the window may keep the size it had.)
    EXPECT_EQ(runtime_->application().screen_width, front_end_->window().size().pixel_width);
    EXPECT_EQ(runtime_->application().screen_height, front_end_->window().size().pixel_height);
}

// The game program itself, as a player or a script starts it.
class render_GameProgram : public render_Window {
protected:
    // Runs the program with these arguments; its exit status, and its output in `output`.
    int run(const std::string& arguments, std::string& output) {
        // Quotes keep paths with spaces whole. The data directory lies under dir_, so TearDown
        // removes what the program stores there, and 2>&1 puts error messages into the same
        // output.
        const std::string command =
            "'" + program_.string() + "' --data-dir '" + (dir_ / "data").string() + "' " + arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[512];
        while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
        // The output is read to its end first; otherwise the program could block on a full pipe. A
        // program killed by a signal, or a pipe that did not open, gives -1, which cannot be
        // mistaken for success.
        const int status = pipe ? pclose(pipe) : -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path program_ = std::filesystem::path(DASH_TEST_BINARY_DIR) / "dashorbit";
};

TEST_F(render_GameProgram, WritesTheScreenshotAndGoesOn) {
    if (!std::filesystem::exists(program_)) GTEST_SKIP() << "the game program is not built";
    OPEN_OR_SKIP();  // only to learn whether there is a display
    // Closes this process's own window before the program opens one.
    front_end_.reset();
    const auto shot = dir_ / "game.png";
    std::string output;
    // The run lasts to 0.6 seconds, past the shot at 0.3, so an exit status of 0 covers the frames
    // after the screenshot as well.
    EXPECT_EQ(run("--screenshot '" + shot.string() + "' --at 0.3 --max-seconds 0.6", output), 0) << output;
    const Png png = load_png(shot);
    EXPECT_EQ(png.width, 1280);
    EXPECT_EQ(png.height, 720);
}

// A phone's shape and context asked for on the command line: the window takes the size, draws
// through OpenGL ES, and a shape or safe area that makes no sense is refused before anything opens.
TEST_F(render_GameProgram, TakesAPhonesShapeSafeAreaAndOpenGlEs) {
    if (!std::filesystem::exists(program_)) GTEST_SKIP() << "the game program is not built";
    OPEN_OR_SKIP();
    front_end_.reset();
    const auto shot = dir_ / "phone.png";
    std::string output;
    ASSERT_EQ(run("--gles --screen 1560x720 --safe-area 88,0,32,26 --screenshot '" + shot.string() +
                      "' --at 0.3 --max-seconds 0.6",
                  output),
              0)
        << output;
    const Png png = load_png(shot);
    EXPECT_EQ(png.width, 1560);
    EXPECT_EQ(png.height, 720);
    EXPECT_NE(output.find("window: OpenGL ES 3"), std::string::npos) << output;

    for (const char* bad : {"--screen 1560", "--screen 0x720", "--screen 1560x720x3", "--safe-area 1,2,3",
                            "--safe-area 1,-2,3,4", "--safe-area 700,0,700,0"}) {
        SCOPED_TRACE(bad);
        std::string refused;
        EXPECT_EQ(run(std::string("--headless --max-seconds 0.1 ") + bad, refused), 2);
        EXPECT_NE(refused.find("dashorbit: --"), std::string::npos) << refused;
    }
}

TEST_F(render_GameProgram, FailsWhenItQuitsBeforeTheScreenshot) {
    if (!std::filesystem::exists(program_)) GTEST_SKIP() << "the game program is not built";
    OPEN_OR_SKIP();
    front_end_.reset();
    std::string output;
    // The limit of 0.2 seconds ends the run long before the shot is due at 5.
    EXPECT_NE(run("--screenshot '" + (dir_ / "never.png").string() + "' --at 5 --max-seconds 0.2", output), 0);
    EXPECT_NE(output.find("before the screenshot"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "never.png"));
}

TEST_F(render_GameProgram, ARaceStageIsMoreThanAnEmptySky) {
    if (!std::filesystem::exists(program_)) GTEST_SKIP() << "the game program is not built";
    OPEN_OR_SKIP();
    front_end_.reset();
    const auto shot = dir_ / "race.png";
    std::string output;
    const int status = run("--scene Stage_Beach --screenshot '" + shot.string() + "' --at 2 --max-seconds 2.2", output);
    // This comes before the status check, so that a program without the stage skips the test and
    // does not fail it.
    if (output.find("unknown scene") != std::string::npos) GTEST_SKIP() << "no race stage yet";
    ASSERT_EQ(status, 0) << output;

    const Png png = load_png(shot);
    ASSERT_EQ(png.width, 1280);
    std::set<int> colours;
    // Every fourth pixel each way gives 320 × 180 samples of a 1280 × 720 picture, plenty for
    // counting shades.
    for (int y = 0; y < png.height; y += 4)
        for (int x = 0; x < png.width; x += 4) {
            const Rgb c = png.at(x, y);
            // Each channel becomes a number from 0 to 15 and takes four bits: (1.0, 0.5, 0.0)
            // gives 15, 7 and 0, or 0xF70. Nearly equal shades fall together, so slight noise in a
            // plain sky does not add up to many colours.
            colours.insert(static_cast<int>(c.r * 15) << 8 | static_cast<int>(c.g * 15) << 4 |
                           static_cast<int>(c.b * 15));
        }
    EXPECT_GT(colours.size(), 20u) << "a drawn stage has road, scenery and a car in many shades";
    const Rgb sky = png.around({png.width / 2.0f, png.height - 4.0f});
    // A fifth of the way up the picture, averaged over 13 × 13 pixels so that one line or stone
    // does not decide.
    const Rgb ground = png.around({png.width / 2.0f, png.height * 0.2f}, 6);
    // The blue difference is added to the brightness difference, so ground as bright as the sky
    // still counts when its blue differs.
    EXPECT_GT(std::abs(sky.luminance() - ground.luminance()) + std::abs(sky.b - ground.b), 0.1f)
        << "the lower middle of the picture shows something other than the sky";
}

}  // namespace
