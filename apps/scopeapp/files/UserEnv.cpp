#include "apps/scopeapp/files/UserEnv.h"

#include "core/settings/EnvSettingsFile.h"
#include "core/settings/SystemConfig.h"

QString UserEnvPath()
{
    const QString folder = resolveDocumentFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/Mirel/ZUV/UserEnv_DSO.kzr");
}

bool LoadUserEnv(const QString &key, QString &text, const QString &def)
{
    text = def;
    const QString path = UserEnvPath();
    if (path.isEmpty())
        return false;
    EnvSettingsFile store;
    if (store.preparePath(path, 1) != 0)
        return false;
    return store.readString(key, text, def) == 0;
}

bool SaveUserEnv(const QString &key, const QString &text)
{
    const QString path = UserEnvPath();
    if (path.isEmpty())
        return false;
    EnvSettingsFile store;
    return store.preparePath(path, 0) == 0 && store.writeString(key, text);
}
