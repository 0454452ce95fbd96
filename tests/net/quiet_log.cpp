// The room tests log refused calls on purpose; keep the test output readable.
#include "engine/log.h"

namespace {
const bool quiet = [] {
    engine::log::set_quiet(true);
    return true;
}();
}  // namespace
