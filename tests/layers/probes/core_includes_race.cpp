// Core reaching up into the race: must not build.
#include "race/car_ctr.h"
