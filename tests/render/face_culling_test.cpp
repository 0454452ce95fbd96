// Which submeshes may cull faces: closed and consistently wound surfaces only, the side from the
// sign of their volume; open, mixed or rewritten meshes are drawn two-sided. And the draw list's
// use of it: mirrored placements turn the side round, an eye inside a mesh sees it two-sided.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "render/draw_list.h"
#include "render/face_culling.h"
#include "test_shapes.h"

namespace {

using render::FaceCulling;

// A unit box whose triangles are changed by `edit` (indices of the whole mesh).
std::shared_ptr<engine::Mesh> box_with(const std::function<void(engine::Mesh&)>& edit) {
    // Edits go to a copy, so the mesh handed out by make_box is left as it was.
    auto mesh = std::make_shared<engine::Mesh>(*render_test::make_box());
    // Edits may lengthen or shorten the index list, which would leave stored ranges out of step
    // with it. The caller passes the whole list as one range instead.
    mesh->submeshes.clear();
    edit(*mesh);
    return mesh;
}

TEST(render_FaceCulling, OnlyClosedConsistentlyWoundSurfacesCull) {
    struct Case {
        const char* what;
        std::function<void(engine::Mesh&)> edit;
        FaceCulling expected;
    };
    // Six indices are the two triangles of one box face. Swapping two corners of a triangle
    // reverses its winding, and doing so to a single triangle is already enough to lose culling.
    const Case cases[] = {
        {"a box wound outward", [](engine::Mesh&) {}, FaceCulling::Outward},
        {"the same box wound inward",
         [](engine::Mesh& m) {
             for (std::size_t i = 0; i < m.indices.size(); i += 3) std::swap(m.indices[i + 1], m.indices[i + 2]);
         },
         FaceCulling::Inward},
        {"a box with one face missing", [](engine::Mesh& m) { m.indices.resize(m.indices.size() - 6); },
         FaceCulling::None},
        {"a box with one face turned round", [](engine::Mesh& m) { std::swap(m.indices[1], m.indices[2]); },
         FaceCulling::None},
        {"a face drawn twice",
         [](engine::Mesh& m) { m.indices.insert(m.indices.end(), m.indices.begin(), m.indices.begin() + 6); },
         FaceCulling::None},
        {"a box with a zero-area sliver added",
         [](engine::Mesh& m) {
             // Naming the same vertex twice gives a triangle without area. It must neither count
             // as a hole nor as an extra face, so the box still culls.
             m.indices.insert(m.indices.end(), {m.indices[0], m.indices[0], m.indices[1]});
         },
         FaceCulling::Outward},
        {"an index past the vertices", [](engine::Mesh& m) { m.indices[4] = 999; }, FaceCulling::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mesh = box_with(c.edit);
        // The count is read after the edit, so added or removed triangles are part of what is
        // judged.
        EXPECT_EQ(render::culling_of(*mesh, 0, static_cast<std::uint32_t>(mesh->indices.size())), c.expected);
    }
    EXPECT_EQ(render::submesh_culling(*render_test::make_plane(4.0f, 4.0f))[0], FaceCulling::None)
        << "a flat panel is seen from both sides";
}

TEST(render_FaceCulling, EachSubmeshOnItsOwnAndRewrittenMeshesNever) {
    auto row = std::make_shared<engine::Mesh>(*render_test::make_box_row(2));
    // The second box loses its last face: the first still culls.
    row->submeshes[1].second -= 6;
    EXPECT_EQ(render::submesh_culling(*row), (std::vector{FaceCulling::Outward, FaceCulling::None}));
    // Both submeshes lose culling, including the intact first one: a mesh that has been rewritten
    // may change again, so its shape is not relied on.
    row->revision = 3;
    EXPECT_EQ(render::submesh_culling(*row), (std::vector{FaceCulling::None, FaceCulling::None}));
}

class render_DrawListCulling : public ::testing::Test {
protected:
    render_DrawListCulling() {
        engine::SceneObject& eye = runtime.create_object("Main Camera");
        eye.set_tag("MainCamera");
        eye.transform().set_position({0.0f, 2.0f, -10.0f});
        eye.add<engine::Camera>();
    }
    // Shows one box to the camera and returns the culling chosen for its batch. The box is
    // destroyed before returning, so that each call sees a scene with no other box.
    FaceCulling culling_at(engine::Vec3 position, engine::Vec3 scale, bool transparent = false) {
        engine::SceneObject& object = runtime.create_object("Box");
        object.transform().set_position(position);
        object.transform().set_local_scale(scale);
        auto material = std::make_shared<engine::Material>();
        material->transparent = transparent;
        auto& renderer = object.add<engine::MeshRenderer>();
        renderer.mesh = render_test::make_box();
        renderer.materials = {material};
        list.build(runtime, 16.0f / 9.0f);
        runtime.destroy(object);
        runtime.tick(0.0f);
        // The list still holds the last build although the box is gone. Only the stored culling
        // value may be read now, as the batch's renderer no longer exists.
        const auto batches = transparent ? list.transparent() : list.opaque();
        // 255 matches none of the values the tests expect, so a box that was not drawn fails the
        // comparison instead of indexing an empty list.
        return batches.empty() ? FaceCulling(255) : batches[0].culling;
    }
    engine::Runtime runtime;
    render::DrawList list;
};

TEST_F(render_DrawListCulling, MirrorsTurnTheSideAndAnEyeInsideSeesTwoSides) {
    EXPECT_EQ(culling_at({0, 1, 5}, engine::Vec3(1)), FaceCulling::Outward);
    // A negative scale on one axis reverses the winding of every triangle as seen on screen; on
    // two axes the reversals would cancel out.
    EXPECT_EQ(culling_at({0, 1, 5}, {-1, 1, 1}), FaceCulling::Inward) << "mirrored by its placement";
    // The box is centred on the camera and reaches 2 units each way, so the eye sees its inner
    // faces, which culling would remove.
    EXPECT_EQ(culling_at({0, 2, -10}, engine::Vec3(4)), FaceCulling::None) << "the eye is inside";
    EXPECT_EQ(culling_at({0, 1, 5}, engine::Vec3(1), true), FaceCulling::None) << "its far side shows through";
}

}  // namespace
