#pragma once
// The SD/SDIO command and application-command names the labels and reports print after "CMD"
// or "ACMD" and the index; each begins with a colon, an index without a name gives "".

namespace sdio {

const char *CommandName(int index);
const char *AppCommandName(int index);

} // namespace sdio
