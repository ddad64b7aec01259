/*
 * Resolves the user environment file's path through the shared settings lookup.
 */
#include "apps/scopeapp/files/UserEnv.h"

#include "apps/scopeapp/files/ScopeSettingKeys.h"

QString UserEnvPath()
{
    return SettingsFilePath(dso::keys::kUserEnvFile);
}
