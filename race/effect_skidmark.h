#pragma once
// Effect_SkidMark: tyre marks on the road. It sits on a tyre of the player's car (the car
// template places one per rear tyre) and lays flat quads of skid-mark material 0.1 above the
// road: a single mark at its position on a crash (SkidMesh), and a strip that follows the tyre
// while the car brakes hard (Skid_Lay).
//
// Every mark goes into one pooled mesh of m_Quad_Total quads on a scene object "Marks" of its
// own (the marks stay where they were laid while the car drives on). The mesh is made once when
// the component starts and then rewritten in place: the newest quad overwrites the oldest, an
// unused quad has no area, and nothing is allocated after start.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
struct Material;
struct Mesh;
class MeshRenderer;
class SceneObject;
}  // namespace engine

class Effect_SkidMark : public engine::Component {
public:
    static constexpr float MARK_HEIGHT = 0.1f;        // above the tyre's position
    static constexpr float STRIP_SEGMENT_MIN = 0.5f;  // distance travelled before a strip grows

    // Receives the two rear corners of the quad last laid (right, then left).
    std::array<engine::Vec3, 2> lastPostion{};
    // Scene value: the skid-mark material.
    std::shared_ptr<const engine::Material> SkidMaterial;
    // Set to (1, 0, 1) when a mark is made.
    engine::Vec3 Hit_Point{0.0f};

    float m_fHalf_Width = 1.0f;  // half the width of a mark across the tyre
    int m_Quad_Total = 256;      // pool size, fixed when the component starts

    // Lays one mark at the component's position: a 2 × half-width by 1 rectangle reaching one
    // unit forward along its rotated z axis.
    void SkidMesh();
    // Starts (true) or ends (false) a strip that grows behind the tyre as it moves.
    void Skid_Lay(bool bOn);
    bool Skid_Laying() const { return m_bLaying; }

    // The pooled mark data, as the renderer draws it.
    engine::SceneObject* Marks() const { return m_Marks; }
    const engine::Mesh& Mesh() const { return *m_Mesh; }
    // Quads laid since start (the pool holds the last m_Quad_Total of them).
    int Quad_Count() const { return m_Quad_Count; }

protected:
    void on_start() override;
    void on_frame() override;

private:
    // Writes the next pool quad (oldest first) from its four corners.
    void Write_Quad(const std::array<engine::Vec3, 4>& Corners);
    // The left and right edge points across the tyre at local z, raised to the mark height.
    engine::Vec3 Edge_Point(float fSide, float fLocal_Z) const;

    engine::SceneObject* m_Marks = nullptr;
    engine::MeshRenderer* m_Renderer = nullptr;
    std::shared_ptr<engine::Mesh> m_Mesh;
    int m_Quad_Index = 0;  // the next slot to write
    int m_Quad_Count = 0;
    bool m_bLaying = false;  // a strip grows; lastPostion holds its last edge
};
