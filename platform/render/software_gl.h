#pragma once
// Drawing threads for Mesa's software rasteriser (llvmpipe). Left alone it starts one thread per
// core of the machine, whatever the program may run on and however loaded the machine is, and
// under load many threads wait on each other more than they draw. Before the window opens, and
// only when the user has not set LP_NUM_THREADS, the game sets it from the cores it may run on
// (measured on 2, 4 and 15 cores under load: see docs/decisions.md); the variable means nothing
// to any other GL, and is taken back out when the GL turns out not to be llvmpipe.
#include <string>

namespace render {

// The threads for `usable_cores` cores: one per core plus half as many again (a thread that
// waits for a tile leaves its core to another), at most 6 (more cost more than they give once
// other work loads the machine).
int software_gl_threads(int usable_cores);

// The cores this process may run on (its affinity mask, e.g. under taskset).
int usable_cores();

class SoftwareGlThreads {
public:
    // Sets LP_NUM_THREADS unless the user has; call before the GL context is made.
    static SoftwareGlThreads choose();
    // Once the context is there: unsets what was set when the GL is not llvmpipe. Returns a line
    // for the log ("llvmpipe with 6 drawing threads (chosen for 4 cores)"), empty for another GL.
    std::string settle(const std::string& gl_renderer) const;

private:
    bool set_ = false;
    int threads_ = 0;
    int cores_ = 0;
    std::string user_value_;
};

}  // namespace render
