#include "common/pictures/Pictures.h"

#include <QtGlobal>

#include <mutex>

// Q_INIT_RESOURCE names a function at global scope, so this stays outside any namespace.
static void RegisterPictures() { Q_INIT_RESOURCE(pictures); }

void InitPictures()
{
    static std::once_flag once;
    std::call_once(once, RegisterPictures);
}
