#include <dlfcn.h>

#include <filesystem>

#include "app/window_session.h"

namespace app {

std::unique_ptr<WindowSession> open_window(engine::Runtime& runtime, const Options& options, std::string& error) {
    // Beside the program, whatever the working folder.
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path module = (ec ? std::filesystem::path(".") : program.parent_path()) / kWindowModule;
    // Kept loaded for the rest of the run: the window's code runs until the program ends.
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        error = "the window module does not load: " + std::string(reason ? reason : module.string());
        return nullptr;
    }
    auto open = reinterpret_cast<OpenWindowFunction>(::dlsym(handle, kOpenWindowSymbol));
    if (!open) {
        error = "the window module " + module.string() + " has no " + kOpenWindowSymbol;
        return nullptr;
    }
    return std::unique_ptr<WindowSession>(open(runtime, options, error));
}

}  // namespace app
