/*
 * Opens the file read-only, lets readHead check and decode its head against the real file size,
 * and returns the stored window type, or 0 on failure.
 */
#include "apps/mixscope/services/project/ProjectFileWindowType.h"

#include "apps/mixscope/services/project/ProjectFileFormat.h"
#include "common/stream/jXDataStream.h"

#include <QFile>

int ProjectFileWindowType(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    jXDataStream stream(&file);
    ProjectFile::HeaderInfo info;
    if (ProjectFile::readHead(stream, file.size(), fileName, info) != ProjectFile::ReadRefusal::None)
        return 0;
    return info.record.winType;
}
