// Core with its own headers and those of the layers it links: builds.
#include "core/game_mgr.h"
#include "crypto/base64.h"
#include "engine/runtime.h"
