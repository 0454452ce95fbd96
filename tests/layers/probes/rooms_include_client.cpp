// The room server reaching for the game's room client: must not build.
#include "net/room_client.h"
