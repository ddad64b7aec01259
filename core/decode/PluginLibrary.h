#pragma once
// One decoder plug-in library loaded for a while. Plug-ins keep their own framework state, so
// they are loaded with local binding. Every load goes through one seam, which tests observe to
// count the libraries a scan loads.

#include <QString>

#include <functional>

class PluginLibrary
{
public:
    PluginLibrary() = default;
    explicit PluginLibrary(const QString &path) { Load(path); }
    ~PluginLibrary() { Unload(); }
    PluginLibrary(const PluginLibrary &) = delete;
    PluginLibrary &operator=(const PluginLibrary &) = delete;

    bool Load(const QString &path);
    void Unload();
    bool IsLoaded() const { return m_handle != nullptr; }
    const QString &FileName() const { return m_path; }
    void *Resolve(const char *name) const;
    template <typename F>
    F Bind(const char *name) const
    {
        return reinterpret_cast<F>(Resolve(name));
    }

private:
    void *m_handle = nullptr;
    QString m_path;
};

// Called with the path before every load attempt; returns the previous observer.
using PluginLoadObserver = std::function<void(const QString &path)>;
PluginLoadObserver SetPluginLoadObserver(PluginLoadObserver observer);
