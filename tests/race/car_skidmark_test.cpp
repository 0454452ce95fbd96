// Skid marks: one quad per mark at the tyre's pose, strips while laying, all in one pooled mesh
// that is rewritten in place.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/log.h"
#include "engine/render_data.h"
#include "engine/runtime.h"
#include "race/effect_skidmark.h"

namespace {

using engine::Vec3;

// The tests put the skid mark effect on a bare tyre object in a small engine runtime and compare
// the vertices it writes with corners worked out by hand. Make returns an effect that has already
// started, and Quad reads one slot of its mesh. Two tests lay single marks by calling SkidMesh,
// while the strip test switches laying on with Skid_Lay and lets the ticks add segments as the
// tyre moves. Each test gets a fresh fixture and so its own runtime.
class Skid_Mark_Test : public ::testing::Test {
protected:
    void SetUp() override { engine::log::set_quiet(true); }

    Effect_SkidMark& Make(int Quads = 8, Vec3 Position = Vec3(0.0f), float Yaw = 0.0f) {
        engine::SceneObject& tyre = m_Runtime.create_object("Tyre");
        tyre.transform().set_position(Position);
        tyre.transform().set_euler(Vec3(0.0f, Yaw, 0.0f));
        auto& mark = tyre.add<Effect_SkidMark>();
        // The pool size and material have to be in place before the tick below, which builds the
        // mesh and its renderer from them.
        mark.m_Quad_Total = Quads;
        mark.SkidMaterial = m_Material;
        m_Runtime.tick(1.0f / 60.0f);  // starts it: the pool is built
        return mark;
    }

    // Slot 2 covers vertices 8 to 11. Slot must be below the pool size, as the index is not
    // checked. The corners are copied, so they keep their values when the slot is overwritten.
    static std::array<Vec3, 4> Quad(const Effect_SkidMark& Mark, int Slot) {
        std::array<Vec3, 4> corners{};
        for (int v = 0; v < 4; ++v)
            corners[static_cast<std::size_t>(v)] =
                Mark.Mesh().vertices[static_cast<std::size_t>(Slot * 4 + v)].position;
        return corners;
    }

    engine::Runtime m_Runtime;
    std::shared_ptr<engine::Material> m_Material = std::make_shared<engine::Material>();
};

// The tolerance absorbs the rounding of the rotated corners, which seldom land on whole numbers
// exactly.
void Expect_Near(Vec3 Actual, Vec3 Expected, const char* What) {
    EXPECT_NEAR(Actual.x, Expected.x, 1e-5f) << What;
    EXPECT_NEAR(Actual.y, Expected.y, 1e-5f) << What;
    EXPECT_NEAR(Actual.z, Expected.z, 1e-5f) << What;
}

struct Pose_Case {
    const char* Name;
    Vec3 Position;
    float Yaw;
    std::array<Vec3, 4> Corners;  // front left, front right, back right, back left
};

TEST_F(Skid_Mark_Test, AMarkIsATwoByOneQuadReachingForwardAlongTheTyresZAxis) {
    // The quad reaches 1 to either side of the tyre and 1 forward from it, raised by 0.1. At (2,
    // 0, 5) that gives x from 1 to 3 and z from 5 to 6. After a half turn at z 10 the front edge
    // is at z 9 and the left corners are at the larger x.
    const Pose_Case cases[] = {
        {"unrotated",
         Vec3(2.0f, 0.0f, 5.0f),
         0.0f,
         {Vec3(1.0f, 0.1f, 6.0f), Vec3(3.0f, 0.1f, 6.0f), Vec3(3.0f, 0.1f, 5.0f), Vec3(1.0f, 0.1f, 5.0f)}},
        // Turned 90° about y the quad lies sideways: its forward edge is on the +x side.
        {"quarter turn",
         Vec3(0.0f, 0.0f, 0.0f),
         90.0f,
         {Vec3(1.0f, 0.1f, 1.0f), Vec3(1.0f, 0.1f, -1.0f), Vec3(0.0f, 0.1f, -1.0f), Vec3(0.0f, 0.1f, 1.0f)}},
        {"half turn",
         Vec3(0.0f, 0.0f, 10.0f),
         180.0f,
         {Vec3(1.0f, 0.1f, 9.0f), Vec3(-1.0f, 0.1f, 9.0f), Vec3(-1.0f, 0.1f, 10.0f), Vec3(1.0f, 0.1f, 10.0f)}},
    };
    for (const Pose_Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case makes its own tyre and effect, so its mark is the first one and lies in slot
        // 0.
        Effect_SkidMark& mark = Make(8, c.Position, c.Yaw);
        mark.SkidMesh();
        const std::array<Vec3, 4> quad = Quad(mark, 0);
        for (std::size_t v = 0; v < 4; ++v) Expect_Near(quad[v], c.Corners[v], "corner");
        // The back edge is stored right corner first, then left, in the same order as corners 2
        // and 3.
        Expect_Near(mark.lastPostion[0], c.Corners[2], "last position 0");
        Expect_Near(mark.lastPostion[1], c.Corners[3], "last position 1");
        Expect_Near(mark.Mesh().vertices[0].normal, Vec3(0.0f, 1.0f, 0.0f), "normal faces up");
        // The same value is expected for all poses, so Hit_Point does not follow the tyre.
        EXPECT_EQ(mark.Hit_Point, Vec3(1.0f, 0.0f, 1.0f));
    }
}

TEST_F(Skid_Mark_Test, ThePoolIsBuiltOnceAndTheNewestMarkOverwritesTheOldest) {
    Effect_SkidMark& mark = Make(3);
    ASSERT_NE(mark.Marks(), nullptr);
    EXPECT_EQ(mark.Marks()->name(), "Marks");
    EXPECT_EQ(mark.Marks()->transform().parent(), nullptr) << "marks stay where they were laid";
    auto* renderer = mark.Marks()->get<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->mesh.get(), &mark.Mesh());
    ASSERT_EQ(renderer->materials.size(), 1u);
    EXPECT_EQ(renderer->materials[0], m_Material);

    const engine::Mesh& mesh = mark.Mesh();
    ASSERT_EQ(mesh.vertices.size(), 12u);
    ASSERT_EQ(mesh.indices.size(), 18u);
    // The second quad's indices start at position 6 and point to vertices 4 to 7. Its two
    // triangles share the diagonal from 4 to 6.
    const std::array<std::uint32_t, 6> second_quad{4, 5, 6, 6, 7, 4};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(mesh.indices[6 + i], second_quad[i]);
    // An unused quad has no area.
    for (int slot = 0; slot < 3; ++slot) {
        const std::array<Vec3, 4> quad = Quad(mark, slot);
        // With opposite corners equal, each of the two triangles has two corners in one place and
        // draws nothing.
        EXPECT_EQ(quad[0], quad[2]);
        EXPECT_EQ(quad[1], quad[3]);
    }

    // Remembered before any mark is laid: if laying reallocated the vertex array, this address
    // would change.
    const engine::Vertex* storage = mesh.vertices.data();
    for (int m = 0; m < 5; ++m) {
        mark.object().transform().set_position(Vec3(0.0f, 0.0f, 10.0f * static_cast<float>(m)));
        mark.SkidMesh();
    }
    // Quad_Count is the number of marks laid so far, not of slots in use, so it goes past the pool
    // size of 3.
    EXPECT_EQ(mark.Quad_Count(), 5);
    EXPECT_EQ(mesh.vertices.data(), storage) << "rewritten in place";
    EXPECT_EQ(mesh.vertices.size(), 12u);
    // Marks 3 and 4 took the slots of marks 0 and 1; mark 2 is still in slot 2.
    const float expected_back_z[] = {30.0f, 40.0f, 20.0f};
    // The back edge lies at the tyre's own z, which is 10 times the mark's number: mark 3 in slot
    // 0 gives 30.
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_FLOAT_EQ(Quad(mark, slot)[2].z, expected_back_z[slot]) << "slot " << slot;
}

TEST_F(Skid_Mark_Test, AStripGrowsBehindTheTyreOnlyWhileLaying) {
    Effect_SkidMark& mark = Make(8);
    // Set after the pool was built, yet the strip below is 0.4 wide, so the width is read when a
    // mark is laid.
    mark.m_fHalf_Width = 0.2f;
    engine::Transform& tyre = mark.object().transform();
    // Laying begins while the tyre is at the origin, which fixes the back edge of the first
    // segment at z 0.
    mark.Skid_Lay(true);

    // A move of 0.3 lays nothing and must not shift the starting point either: the quad laid at
    // 0.6 still reaches back to 0.
    tyre.set_position(Vec3(0.0f, 0.0f, 0.3f));
    m_Runtime.tick(1.0f / 60.0f);
    EXPECT_EQ(mark.Quad_Count(), 0) << "shorter than a segment";

    tyre.set_position(Vec3(0.0f, 0.0f, 0.6f));
    m_Runtime.tick(1.0f / 60.0f);
    ASSERT_EQ(mark.Quad_Count(), 1);
    const std::array<Vec3, 4> quad = Quad(mark, 0);
    Expect_Near(quad[0], Vec3(-0.2f, 0.1f, 0.6f), "front left is where the tyre is");
    Expect_Near(quad[1], Vec3(0.2f, 0.1f, 0.6f), "front right");
    Expect_Near(quad[2], Vec3(0.2f, 0.1f, 0.0f), "back right is where laying began");
    Expect_Near(quad[3], Vec3(-0.2f, 0.1f, 0.0f), "back left");

    tyre.set_position(Vec3(0.0f, 0.0f, 1.2f));
    m_Runtime.tick(1.0f / 60.0f);
    ASSERT_EQ(mark.Quad_Count(), 2);
    Expect_Near(Quad(mark, 1)[2], Vec3(0.2f, 0.1f, 0.6f), "each segment starts where the last ended");

    mark.Skid_Lay(false);
    // A jump of 3.8 is far longer than a segment, so the unchanged count shows that laying has
    // stopped.
    tyre.set_position(Vec3(0.0f, 0.0f, 5.0f));
    m_Runtime.tick(1.0f / 60.0f);
    EXPECT_EQ(mark.Quad_Count(), 2);
    EXPECT_FALSE(mark.Skid_Laying());
}

}  // namespace
