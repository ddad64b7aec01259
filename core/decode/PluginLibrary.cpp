/*
 * Keeps one dlopen handle and reports each load attempt to a process-wide observer, which is
 * swapped and copied under a mutex; symbols resolved from a library must not be used after Unload.
 */
#include "core/decode/PluginLibrary.h"

#include <QFile>

#include <dlfcn.h>
#include <mutex>

namespace {
std::mutex g_observerMutex;
PluginLoadObserver g_observer;
} // namespace

PluginLoadObserver SetPluginLoadObserver(PluginLoadObserver observer)
{
    std::lock_guard<std::mutex> lock(g_observerMutex);
    PluginLoadObserver old = std::move(g_observer);
    g_observer = std::move(observer);
    return old;
}

bool PluginLibrary::Load(const QString &path)
{
    Unload();
    m_path = path;
    PluginLoadObserver observer;
    {
        std::lock_guard<std::mutex> lock(g_observerMutex);
        // Copied so that the call happens outside the lock: an observer may then call
        // SetPluginLoadObserver without deadlocking on this non-recursive mutex.
        observer = g_observer;
    }
    if (observer)
        observer(path);
    if (path.isEmpty())
        return false;
    // Local binding: each plug-in keeps its own copy of the framework's state.
    m_handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    return m_handle != nullptr;
}

void PluginLibrary::Unload()
{
    if (m_handle)
        ::dlclose(m_handle);
    m_handle = nullptr;
}

void *PluginLibrary::Resolve(const char *name) const
{
    return m_handle ? ::dlsym(m_handle, name) : nullptr;
}
