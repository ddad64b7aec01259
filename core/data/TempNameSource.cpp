/*
 * Hands out temporary file names from a replaceable source, or from TempFileName when none is set.
 * The mutex guards only the stored function, which is copied and then called outside the lock.
 */
#include "core/data/TempNameSource.h"

#include "core/settings/Folders.h"

#include <mutex>

namespace jx::data {
namespace {

std::mutex g_mutex;
TempNameFunction g_function;

QString DefaultTempFileName()
{
    return TempFileName();
}

} // namespace

QString NextTempFileName()
{
    TempNameFunction fn;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        fn = g_function;
    }
    return fn ? fn() : DefaultTempFileName();
}

TempNameFunction SetTempNameFunction(TempNameFunction fn)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    TempNameFunction old = std::move(g_function);
    g_function = std::move(fn);
    return old;
}

} // namespace jx::data
