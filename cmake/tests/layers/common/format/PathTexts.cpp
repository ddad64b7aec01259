// A record text that reaches up into the services.
#include "core/settings/Folders.h"
