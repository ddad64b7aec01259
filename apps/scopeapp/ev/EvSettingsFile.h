// The binary EV settings file (".MEV"): one EV_SETTINGS as the signature record "MirelEVTesting"
// followed by the same tagged records as the settings blob of the EV capture log.
#pragma once

#include "common/scope/ev/EvSettings.h"

#include <QByteArray>
#include <QString>

class EvSettingsFile
{
public:
    // The whole file content: signature record, 13 scalar records, 128 line records, the three
    // blocks; always 10,204 bytes.
    static QByteArray toBytes(const EV_SETTINGS &settings);
    // Reads a file content over `settings`. False for content without the signature, with a
    // record that is cut, has a negative length or a length its field cannot hold, or with fewer
    // than 128 line records after the signature; on false `settings` is left as it was.
    static bool fromBytes(const QByteArray &content, EV_SETTINGS &settings);

    // Written through a sibling renamed into place: a failed save leaves the old file whole.
    static bool saveSettingsFile(const QString &path, const EV_SETTINGS &settings);
    static bool loadSettingsFile(const QString &path, EV_SETTINGS &settings);
};

inline bool SaveEVSettingsFile(const QString &path, const EV_SETTINGS &settings)
{
    return EvSettingsFile::saveSettingsFile(path, settings);
}
inline bool LoadEVSettingsFile(const QString &path, EV_SETTINGS &settings)
{
    return EvSettingsFile::loadSettingsFile(path, settings);
}
