// The engine reaching up into the user interface: must not build.
#include "ui/button.h"
