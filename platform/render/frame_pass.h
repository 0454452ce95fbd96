#pragma once
// Drawing that other layers plug into the frame. The renderer calls every pass of a stage in the
// order added: Effects after the opaque scene and its ground shadows, with the scene's depth
// still there and before transparent meshes (particles, skid marks); Canvas last, over the
// whole 3D picture with depth testing off (the HUD and menus).
//
// Each frame the renderer first has every pass prepare (its CPU work, no GL) and fold what it will
// draw into the frame's fingerprint, then has it draw. A pass may change any GL state in draw; the
// renderer sets what it needs before each of its phases.
#include <string>

#include "engine/math.h"

namespace engine {
class Runtime;
}

namespace render {

class DrawList;
class FrameFingerprint;

struct FrameContext {
    engine::Runtime& runtime;
    const DrawList& scene;  // camera, view-projection, sun of this frame
    int width;              // pixels of the framebuffer
    int height;
    int draw_calls = 0;  // a pass adds the draws it issues, for the frame's statistics
    // A line for the canvas stage to draw over everything (the frame-time display); null: none.
    const std::string* overlay_text = nullptr;
};

class FramePass {
public:
    enum class Stage { Effects, Canvas };
    virtual ~FramePass() = default;
    virtual Stage stage() const = 0;
    // Works out this frame's drawing on the CPU (the context's size is the window's) and adds it
    // to `fingerprint`: a frame whose passes add the same as the last drawn one is not drawn.
    virtual void prepare(FrameContext& frame, FrameFingerprint& fingerprint) = 0;
    // Draws what prepare worked out.
    virtual void draw(FrameContext& frame) = 0;
};

}  // namespace render
