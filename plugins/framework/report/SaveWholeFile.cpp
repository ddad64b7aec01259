#include "plugins/framework/report/SaveWholeFile.h"

#include <QCoreApplication>
#include <QSaveFile>

bool SaveWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    const bool written = !path.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
                         file.flush();
    const qint64 onDisk = written ? file.size() : -1;
    if (written && onDisk == bytes.size() && file.commit())
        return true;
    if (error) {
        if (written && onDisk != bytes.size())
            *error = QCoreApplication::translate("SaveWholeFile", "the disk took %1 of %2 bytes").arg(onDisk).arg(bytes.size());
        else
            *error = file.errorString();
    }
    file.cancelWriting();
    return false;
}
