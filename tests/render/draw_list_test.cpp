// Building a frame's draw list: batching and its order (front to back, or by material), what is skipped,
// the camera and the sun, ground shadows, and no allocation once a scene is steady.
#include <functional>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "render/draw_list.h"
#include "test_shapes.h"
#include "tests/support/heap_counter.h"

namespace {

using engine::Vec3;
using engine::Vec4;
using render_test::make_box;
using render_test::make_material;
using MaterialPtr = std::shared_ptr<const engine::Material>;

// Builds small scenes in a real runtime and checks the draw list made from them. The fixture sets
// up a tagged camera, tests place boxes through add(), call build(), and then read the opaque and
// transparent batches, the shadow blobs, the camera and the sun. A batch holds no matrices itself:
// first_instance and instance_count select a run of the list's shared instance array. The results
// describe the scene as it was at the last build, so a test that changes something has to build
// again before it looks.
class render_DrawList : public ::testing::Test {
protected:
    render_DrawList() {
        engine::SceneObject& eye = runtime.create_object("Main Camera");
        eye.set_tag("MainCamera");
        // The eye is left unrotated and looks along +z, so the depth of a point is its z plus 10:
        // a box at z = 5 is 15 ahead, one at z = -30 is 20 behind.
        eye.transform().set_position({0.0f, 2.0f, -10.0f});
        camera = &eye.add<engine::Camera>();
    }

    // The position is local, so it is relative to the parent when one is given. The index of a
    // material in the vector picks the submesh it draws.
    engine::MeshRenderer& add(const std::string& name, std::shared_ptr<const engine::Mesh> mesh,
                              std::vector<MaterialPtr> materials, Vec3 position, engine::Transform* parent = nullptr) {
        engine::SceneObject& object = runtime.create_object(name, parent);
        object.transform().set_local_position(position);
        auto& renderer = object.add<engine::MeshRenderer>();
        renderer.mesh = std::move(mesh);
        renderer.materials = std::move(materials);
        return renderer;
    }

    // Uses the list's default options; a test that wants another order calls list.build itself.
    void build() { list.build(runtime, 16.0f / 9.0f); }

    // Counts drawn instances, not objects: a renderer that draws two submeshes adds two.
    int instances() const {
        int total = 0;
        for (const auto& b : list.opaque()) total += static_cast<int>(b.instance_count);
        for (const auto& b : list.transparent()) total += static_cast<int>(b.instance_count);
        return total;
    }

    engine::Runtime runtime;
    engine::Camera* camera = nullptr;
    render::DrawList list;
};

// A race-sized scene: 300 boxes of 3 meshes and 4 materials (the last one cheap) in a grid ahead.
class render_BusyScene : public render_DrawList {
protected:
    // Mesh i % 3 and material (i / 3) % 4 repeat together every 12 boxes, so each of the 12 pairs
    // gets 300 / 12 = 25 boxes. Box 7, for example, has mesh 1 and material 2. Neighbours in the
    // grid thus differ, and batching has to gather its instances from all over the scene.
    render_BusyScene() {
        for (int m = 0; m < 3; ++m) meshes.push_back(make_box("Box" + std::to_string(m)));
        for (int m = 0; m < 4; ++m) {
            auto material = std::make_shared<engine::Material>();
            material->name = "M" + std::to_string(m);
            material->cheap = m == 3;
            materials.push_back(material);
        }
        for (int i = 0; i < 300; ++i) {
            Vec3 position(static_cast<float>(i % 10) * 2.0f - 9.0f, 0.5f, static_cast<float>(i / 10) * 3.0f);
            auto& r = add("Box", meshes[i % 3], {materials[(i / 3) % 4]}, position);
            // The position serves as the box's identity, since an instance matrix carries no name.
            // Exact float keys work because x and z are small whole numbers (x from -9 to 9, z
            // from 0 to 87) and no two boxes share a pair.
            expected[{position.x, position.z}] = {r.mesh.get(), r.materials[0].get()};
        }
    }
    std::vector<std::shared_ptr<const engine::Mesh>> meshes;
    std::vector<MaterialPtr> materials;
    std::map<std::pair<float, float>, std::pair<const engine::Mesh*, const engine::Material*>> expected;
};

TEST_F(render_BusyScene, BatchesEqualMeshAndMaterialIntoOneInstancedDraw) {
    build();
    // 3 meshes times 4 materials; more batches would mean that equal pairs were not merged.
    ASSERT_EQ(list.opaque().size(), 12u);
    EXPECT_TRUE(list.transparent().empty());
    EXPECT_EQ(instances(), 300);
    EXPECT_EQ(list.culled_renderers(), 0u);

    // Every instance of a batch is a box of that batch's mesh and material.
    for (const render::DrawBatch& batch : list.opaque())
        for (std::uint32_t i = 0; i < batch.instance_count; ++i) {
            // Column 3 of the matrix is the translation, which leads back to the box that was
            // placed there.
            const engine::Mat4& model = list.instances()[batch.first_instance + i];
            auto it = expected.find({model[3].x, model[3].z});
            // Has to be an ASSERT: the next lines dereference the iterator, which must not be
            // end().
            ASSERT_NE(it, expected.end());
            EXPECT_EQ(it->second.first, batch.renderer->mesh.get());
            EXPECT_EQ(it->second.second, batch.material);
        }
}

TEST_F(render_BusyScene, OpaqueBatchesRunFrontToBackWithTheirInstancesNearToFarWhenAsked) {
    list.build(runtime, 16.0f / 9.0f, {}, {.cull_closed_meshes = true, .front_to_back = true});
    const engine::Vec3 eye = camera->transform().position();
    const engine::Vec3 ahead = camera->transform().forward();
    // Depth is measured along the view direction, not as distance to the eye, so boxes side by
    // side in a grid row have equal depth. That is why the comparisons below accept ties.
    auto depth = [&](const engine::Mat4& model) { return glm::dot(engine::Vec3(model[3]) - eye, ahead); };
    float previous_batch = -1e30f;
    for (const render::DrawBatch& batch : list.opaque()) {
        // With instances sorted near to far, the first one stands for the whole batch, and batches
        // are ordered by it. Ranges of neighbouring batches may still overlap in depth.
        const float nearest = depth(list.instances()[batch.first_instance]);
        EXPECT_FLOAT_EQ(batch.depth, nearest);
        EXPECT_GE(nearest, previous_batch) << "a batch drawn after a farther one";
        previous_batch = nearest;
        for (std::uint32_t i = 1; i < batch.instance_count; ++i)
            EXPECT_LE(depth(list.instances()[batch.first_instance + i - 1]),
                      depth(list.instances()[batch.first_instance + i]));
    }

    // By default the list keeps to shading and material.
    build();
    // Holds the materials whose run of batches has ended. In an order M0, M1, M0 the second M0 is
    // found here and fails, because a material's batches must be adjacent.
    std::set<const engine::Material*> finished;
    const engine::Material* current = nullptr;
    bool cheap_seen = false;
    for (const render::DrawBatch& batch : list.opaque()) {
        EXPECT_FALSE(cheap_seen && !batch.material->cheap) << "full shading after cheap shading";
        cheap_seen = cheap_seen || batch.material->cheap;
        if (batch.material != current) {
            EXPECT_FALSE(finished.count(batch.material)) << batch.material->name << " comes back";
            if (current) finished.insert(current);
            current = batch.material;
        }
    }
    // Without this the shading check could pass on a list that holds no cheap batch at all.
    EXPECT_TRUE(cheap_seen);
}

TEST_F(render_BusyScene, SteadySceneAllocatesNothing) {
    // The first builds may allocate while storage grows to the size of the scene; only a later one
    // is measured.
    build();
    build();
    // Moving the objects makes the measured build work with changed transforms. The camera is
    // moved along with the boxes, so the view of them stays the same and none drops out.
    for (const auto& object : runtime.objects()) object->transform().translate({0.0f, 0.0f, 0.5f});
    // Read after the moves, so that whatever they allocate is not charged to the build.
    const std::uint64_t before = test_support::heap_allocations();
    build();
    EXPECT_EQ(test_support::heap_allocations() - before, 0u);
    EXPECT_EQ(instances(), 300);
}

TEST_F(render_DrawList, MaterialIDrawsSubmeshI) {
    auto row = render_test::make_box_row(3);
    auto red = make_material("Red", {1, 0, 0, 1}), blue = make_material("Blue", {0, 0, 1, 1});
    // No material for submesh 1; a fourth material has no submesh to draw.
    add("Row", row, {red, nullptr, blue, make_material("Spare", {0, 1, 0, 1})}, {0, 0, 5});
    build();
    ASSERT_EQ(list.opaque().size(), 2u);
    // Keyed by material because the order of the two batches is not what is tested. The value has
    // the same form as a submesh: first index, then index count.
    std::map<const engine::Material*, std::pair<std::uint32_t, std::uint32_t>> ranges;
    for (const auto& batch : list.opaque()) ranges[batch.material] = {batch.first_index, batch.index_count};
    EXPECT_EQ(ranges[red.get()], row->submeshes[0]);
    EXPECT_EQ(ranges[blue.get()], row->submeshes[2]);
}

TEST_F(render_DrawList, AMeshWithoutRangesIsOneRange) {
    auto plane = render_test::make_plane(4, 4);
    add("Plane", plane, {make_material("Grey", Vec4(0.5f))}, {0, 0, 5});
    build();
    ASSERT_EQ(list.opaque().size(), 1u);
    EXPECT_EQ(list.opaque()[0].first_index, 0u);
    EXPECT_EQ(list.opaque()[0].index_count, plane->indices.size());
}

TEST_F(render_DrawList, SkipsWhatIsNotShown) {
    auto box = make_box();
    auto grey = make_material("Grey", Vec4(0.5f));
    struct Case {
        const char* what;
        std::function<void(engine::MeshRenderer&)> change;
        // Tells a renderer rejected by the view, which is counted as culled, from one that was
        // left out for another reason and is not counted.
        bool culled;
    };
    const Case cases[] = {
        {"inactive object", [](engine::MeshRenderer& r) { r.object().set_active(false); }, false},
        {"inactive parent",
         [this](engine::MeshRenderer& r) {
             engine::SceneObject& parent = runtime.create_object("Parent");
             r.transform().set_parent(&parent.transform());
             parent.set_active(false);
         },
         false},
        {"disabled renderer", [](engine::MeshRenderer& r) { r.set_enabled(false); }, false},
        {"no mesh", [](engine::MeshRenderer& r) { r.mesh.reset(); }, false},
        {"no materials", [](engine::MeshRenderer& r) { r.materials.clear(); }, false},
        {"being destroyed", [this](engine::MeshRenderer& r) { runtime.destroy(r.object()); }, false},
        {"behind the camera",
         [](engine::MeshRenderer& r) {
             r.transform().set_position({0, 0, -30});
         },
         true},
        {"beyond the far plane",
         [](engine::MeshRenderer& r) {
             r.transform().set_position({0, 0, 2000});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh box in plain view, so the change alone is the reason it vanishes.
        engine::MeshRenderer& r = add("Box", box, {grey}, {0, 0, 5});
        c.change(r);
        build();
        EXPECT_TRUE(list.opaque().empty());
        EXPECT_TRUE(list.blobs().empty());
        EXPECT_EQ(list.culled_renderers(), c.culled ? 1u : 0u);
        // For the case that destroys its own box this is a second destroy before any tick. The
        // reference r is still usable here because objects are removed in the tick that follows.
        runtime.destroy(r.object());
        runtime.tick(0.0f);  // the destroyed objects go
    }
}

TEST_F(render_DrawList, AMeshRewrittenInPlaceIsMeasuredAgainOnceItsRevisionGrows) {
    // A private copy that can be edited; the renderer shares this same mesh, so later changes to
    // its vertices reach it without being assigned again.
    auto mesh = std::make_shared<engine::Mesh>(*make_box());
    add("Skid", mesh, {make_material("Grey", Vec4(0.5f))}, {0, 0, 5});
    build();
    ASSERT_EQ(list.opaque().size(), 1u);

    // Its vertices move far behind the camera: seen as moved only with the revision bumped.
    for (engine::Vertex& v : mesh->vertices) v.position.z -= 100.0f;
    build();
    EXPECT_EQ(list.culled_renderers(), 0u) << "an unchanged revision keeps the box that was measured";
    // The revision is what tells the list to measure again. Code that rewrites vertices in place
    // must raise it, or culling goes on with the old box.
    ++mesh->revision;
    build();
    EXPECT_EQ(list.culled_renderers(), 1u);
    EXPECT_TRUE(list.opaque().empty());
}

TEST_F(render_DrawList, TransparentDrawsAfterOpaqueFarToNear) {
    auto box = make_box();
    auto glass = [](const char* name) {
        auto material = std::make_shared<engine::Material>();
        material->name = name;
        material->transparent = true;
        return MaterialPtr(material);
    };
    auto clear = glass("Clear"), tinted = glass("Tinted");
    // Nearer than all the glass, yet it stays out of the far-to-near order, since opaque draws
    // have a list of their own.
    add("Solid", box, {make_material("Solid", Vec4(1))}, {0, 0, 8});
    add("Near", box, {clear}, {0, 0, 10});
    add("Far", box, {clear}, {0, 0, 30});
    add("Middle", box, {tinted}, {0, 0, 20});
    add("Farther", box, {clear}, {0, 0, 25});
    build();

    ASSERT_EQ(list.opaque().size(), 1u);
    // Neighbours in depth with the same material share a draw; instances keep their order.
    ASSERT_EQ(list.transparent().size(), 3u);
    std::vector<const engine::Material*> materials;
    std::vector<float> order;
    for (const auto& batch : list.transparent()) {
        materials.push_back(batch.material);
        for (std::uint32_t i = 0; i < batch.instance_count; ++i)
            order.push_back(list.instances()[batch.first_instance + i][3].z);
    }
    // Sorted by z the boxes are 30 clear, 25 clear, 20 tinted, 10 clear. The first two merge; the
    // last must stay apart, because joining it to them would draw it before the tinted box behind
    // it.
    EXPECT_EQ(materials, (std::vector<const engine::Material*>{clear.get(), tinted.get(), clear.get()}));
    EXPECT_EQ(order, (std::vector<float>{30.0f, 25.0f, 20.0f, 10.0f}));
}

TEST_F(render_DrawList, PrefersTheMainCameraAndDrawsNothingWithoutOne) {
    engine::SceneObject& other = runtime.create_object("Other Camera");
    other.add<engine::Camera>();
    // With the tag gone neither camera is preferred, and the fixture's camera wins by having been
    // created first.
    camera->object().set_tag("Untagged");
    add("Box", make_box(), {make_material("Grey", Vec4(0.5f))}, {0, 0, 5});

    build();
    EXPECT_EQ(list.camera(), camera) << "no tag: the first active camera";
    camera->object().set_tag("MainCamera");
    other.set_tag("MainCamera");
    // Both cameras now carry the tag, so being enabled decides between them.
    camera->set_enabled(false);
    build();
    EXPECT_EQ(list.camera(), other.get<engine::Camera>());
    other.set_active(false);
    build();
    // The box is still in the scene, but without a camera the build must also clear what the
    // previous one left in the list.
    EXPECT_EQ(list.camera(), nullptr);
    EXPECT_TRUE(list.opaque().empty());
}

TEST_F(render_DrawList, TheSunIsTheFirstActiveDirectionalLight) {
    auto& lamp = runtime.create_object("Lamp").add<engine::Light>();
    // Made before the sun, so its kind is the only thing that rules it out; the next light is
    // ruled out by being disabled.
    lamp.kind = engine::Light::Kind::Point;
    auto& off = runtime.create_object("Off").add<engine::Light>();
    off.set_enabled(false);
    auto& sun = runtime.create_object("Sun").add<engine::Light>();
    build();
    EXPECT_EQ(list.sun(), &sun);
}

TEST_F(render_DrawList, OneShadowPerObjectTreeAlongItsHeading) {
    auto box = make_box();
    auto paint = make_material("Paint", Vec4(1));
    engine::SceneObject& car = runtime.create_object("Car");
    car.transform().set_position({3, 0, 5});
    car.transform().set_euler({0, 90, 0});  // heading +x
    // The car's turn maps local z to world x. The body covers local z from -2 to 2, the wheel 2.2
    // - 0.3 = 1.9 to 2.5.
    add("Body", box, {paint}, {0, 0.6f, 0}, &car.transform()).transform().set_local_scale({2, 1, 4});
    add("Wheel", box, {paint}, {0, 0.3f, 2.2f}, &car.transform()).transform().set_local_scale({2.2f, 0.6f, 0.6f});
    build();

    ASSERT_EQ(list.blobs().size(), 1u);
    const render::BlobInstance& blob = list.blobs()[0];
    const render::ShadowLook look;
    // Along the heading the footprint runs from -2 (body) to 2.5 (wheel); across, the wheel's 1.1.
    EXPECT_NEAR(blob.axis.x, 1.0f, 1e-5f);
    EXPECT_NEAR(blob.axis.y, 0.0f, 1e-5f);
    // The middle of -2 and 2.5 is 0.25, added to the car's x of 3. The half length is 4.5 / 2 =
    // 2.25, and both half sizes are then widened by the margin.
    EXPECT_NEAR(blob.placement.x, 3.25f, 1e-4f);
    EXPECT_NEAR(blob.placement.y, 5.0f, 1e-4f);
    EXPECT_NEAR(blob.placement.z, 1.1f * look.margin, 1e-4f);
    EXPECT_NEAR(blob.placement.w, 2.25f * look.margin, 1e-4f);
    EXPECT_NEAR(blob.axis.z, look.darkness, 1e-5f);
}

TEST_F(render_DrawList, ShadowsFadeWithHeightAndSkipScenery) {
    auto box = make_box();
    auto grey = make_material("Grey", Vec4(0.5f));
    const render::ShadowLook look;
    struct Case {
        const char* what;
        float bottom;  // height of the box's underside
        bool casts;
        float size;
        float darkness;  // 0: no shadow
    };
    // The expected values follow darkness * (1 - bottom / fade_height). Where that reaches 0 no
    // blob may be listed at all, not even an invisible one.
    const Case cases[] = {
        {"on the ground", 0.0f, true, 1.0f, look.darkness},
        {"half the fade height up", look.fade_height / 2, true, 1.0f, look.darkness / 2},
        {"at the fade height", look.fade_height, true, 1.0f, 0.0f},
        {"not casting", 0.0f, false, 1.0f, 0.0f},
        {"scenery wider than the largest shadow", 0.0f, true, 30.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The box is one unit high, so its centre lies 0.5 above its underside. The scale set next
        // leaves y at 1 and keeps that true.
        engine::MeshRenderer& r = add("Box", box, {grey}, {0, c.bottom + 0.5f, 10});
        r.transform().set_local_scale({c.size, 1, 1});
        r.casts_shadow = c.casts;
        build();
        if (c.darkness == 0.0f) {
            EXPECT_TRUE(list.blobs().empty());
        } else {
            ASSERT_EQ(list.blobs().size(), 1u);
            EXPECT_NEAR(list.blobs()[0].axis.z, c.darkness, 1e-4f);
        }
        // The box has to be gone before the next case, which expects at most one blob.
        runtime.destroy(r.object());
        runtime.tick(0.0f);
    }
}

}  // namespace
