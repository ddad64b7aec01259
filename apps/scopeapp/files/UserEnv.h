#pragma once
// The oscilloscope program's user environment: small texts by key in the documents folder's
// "Mirel/ZUV/UserEnv_DSO.kzr" (LoadUserEnv, SaveUserEnv: SettingsFiles.h).

#include "apps/scopeapp/files/SettingsFiles.h"

#include <QString>

// The file's path; empty when there is no documents folder.
QString UserEnvPath();
