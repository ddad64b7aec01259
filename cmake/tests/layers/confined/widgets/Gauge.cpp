// A widget that reaches past the port.
#include "../binding/Loader.h"
