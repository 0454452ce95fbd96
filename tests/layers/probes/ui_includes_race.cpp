// A platform file that reaches into the game: must not build.
#include "race/car_ctr.h"
