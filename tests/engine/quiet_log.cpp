/*
 * Turns the log quiet while the program's static objects are constructed.
 */
#include "engine/log.h"
#include "recorder.h"

namespace engine_test {
QuietLog::QuietLog() { engine::log::set_quiet(true); }
static QuietLog quiet;
}  // namespace engine_test
