// The port may include the binding.
#include "confined/binding/Loader.h"
