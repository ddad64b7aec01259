/*
 * Seeds a JsonPSSettings reader with the target's entries and copies the reader's list back after
 * a successful load, so a failed one changes nothing.
 */
#include "apps/mixscope/services/powerseq/LoadPSSettingsJson.h"

#include "apps/mixscope/services/powerseq/JsonPSSettings.h"

#include <QFile>

#include <cstdio>

bool LoadPSSettingsJsonFile(const QString &path, QList<PS_SETTINGS> &target)
{
    const QByteArray localPath = QFile::encodeName(path);
    // A NUL would cut the name short and open some other file.
    if (path.isEmpty() || localPath.contains('\0'))
        return false;
    FILE *stream = std::fopen(localPath.constData(), "rb");
    if (stream == nullptr)
        return false;
    JsonPSSettings doc(target);
    const bool ok = doc.loadStream(stream);
    // Closed before the result is tested, so the stream is released on failure too.
    std::fclose(stream);
    if (!ok)
        return false;
    target = doc.held();
    return true;
}

bool LoadPSSettingsJson(const QByteArray &json, QList<PS_SETTINGS> &target)
{
    JsonPSSettings doc(target);
    if (!doc.loadString(json.constData()))
        return false;
    target = doc.held();
    return true;
}
