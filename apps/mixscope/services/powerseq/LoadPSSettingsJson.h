#pragma once

#include "apps/mixscope/services/powerseq/PSSettings.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Reads a power-sequence settings document and, on success, sets target to its entries
// appended to what target held; on failure target is left as it was.
bool LoadPSSettingsJsonFile(const QString &path, QList<PS_SETTINGS> &target);
// json: the document's text (read up to its first NUL).
bool LoadPSSettingsJson(const QByteArray &json, QList<PS_SETTINGS> &target);
