#pragma once

#include <cstddef>

namespace web {

// Bounds on what one request may cost, so a broken or hostile server cannot hold the game.
struct Limits {
    std::size_t max_body_bytes = 8 * 1024 * 1024;
    long max_redirects = 5;
};

}  // namespace web
