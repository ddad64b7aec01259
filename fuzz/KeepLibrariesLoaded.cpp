// Part of every fuzz program: libraries stay loaded for the whole run.
//
// libFuzzer keeps the coverage counters of every instrumented library it has seen and clears
// them before each input; a library unloaded in between (a plug-in or module a target opened and
// closed) would leave it clearing memory the heap has since reused. The program's own dlclose
// comes first in the symbol lookup of every library it loads (Qt's plug-in loader included), so
// closing a handle here leaves the library mapped, as a library opened with RTLD_NODELETE would
// be. The test programs of the same tree unload as the product does.
#include <dlfcn.h>

extern "C" int dlclose(void *handle)
{
    return handle ? 0 : -1;
}
