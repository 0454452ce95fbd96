#pragma once
// A subsystem is a runtime service that takes part in the frame: the canvas routes pointer
// events at its start, physics steps with the fixed step, animation and audio advance at its end.
namespace engine {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Lower orders run first within each phase.
    virtual int order() const { return 0; }
    virtual void begin_frame() {}
    virtual void physics_step() {}
    virtual void end_frame() {}
};

}  // namespace engine
