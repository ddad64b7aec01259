// A platform layer that reaches into a library by a relative path.
#pragma once
#include "../../libs/acqlink/acqlink.h"
