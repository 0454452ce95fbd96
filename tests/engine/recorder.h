#pragma once
// A component that writes every callback it gets into a shared journal, for order tests.
#include <string>
#include <vector>

#include "engine/runtime.h"

namespace engine_test {

class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void on_created() override { note("created"); }
    void on_enabled() override { note("enabled"); }
    void on_start() override { note("start"); }
    void on_frame() override { note("frame"); }
    void on_physics_step() override { note("step"); }
    void on_late_frame() override { note("late"); }
    void on_disabled() override { note("disabled"); }
    void on_destroyed() override { note("destroyed"); }
    void on_focus(bool focus) override { note(focus ? "focus" : "blur"); }
    void on_quit() override { note("quit"); }

    const std::string& label() const { return label_; }

private:
    void note(const char* what) { journal_.push_back(label_ + ":" + what); }
    std::vector<std::string>& journal_;
    std::string label_;
};

// Quiet log for the whole test program.
struct QuietLog {
    QuietLog();
};

}  // namespace engine_test
