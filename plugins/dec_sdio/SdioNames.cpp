#include "plugins/dec_sdio/SdioNames.h"

#include "common/tables/sd/SdCommandNames.h"

namespace sdio {

// The names come from the SD command list of the trigger editors, with the decoder's own wording
// kept as overrides there (common/tables/sd/data/SdCommandNames.json).
const char *CommandName(int index) { return jx::sd::SdCommandName(index); }
const char *AppCommandName(int index) { return jx::sd::SdAppCommandName(index); }

} // namespace sdio
