// The small result files of the tests, read and written whole with retries (another program,
// a virus scanner or an indexer may hold a file for a moment).
#include "libs/scopeapi/ev/VirtualEV.h"

#include "core/seams/ProgramClock.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr QFileDevice::Permissions kUserReadWrite =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

bool permitReadWrite(const QString &path)
{
    const QFileDevice::Permissions old = QFile::permissions(path);
    if ((old & QFileDevice::WriteUser) && (old & QFileDevice::ReadUser))
        return true;
    return QFile::setPermissions(path, old | kUserReadWrite);
}

} // namespace

bool MakeFileWritable(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    // Read-only, hidden and system attributes have no other form here than the permissions.
    return permitReadWrite(path);
}

bool ReadFileRetry(const QString &path, QByteArray &out, int tries)
{
    out.clear();
    MakeFileWritable(path);
    bool ok = false;
    for (int attempt = 0; attempt < tries && !ok; ++attempt) {
        if (attempt > 0) {
            programClock().sleepMs(50);
            MakeFileWritable(path);
        }
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            out = f.readAll();
            f.close();
        }
        const bool error = f.error() != QFileDevice::NoError;
        if (error)
            out.clear();
        ok = !error && !out.isEmpty();
    }
    return ok;
}

bool WriteFileRetry(const QString &path, const QByteArray &data, int tries)
{
    MakeFileWritable(path);
    bool ok = false;
    for (int attempt = 0; attempt < tries && !ok; ++attempt) {
        if (attempt > 0) {
            programClock().sleepMs(50);
            MakeFileWritable(path);
        }
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            continue;
        const qint64 written = f.write(data);
        f.flush();
        ok = written == data.size() && f.error() == QFileDevice::NoError;
        f.close();
        if (ok) {
            QFile back(path);
            ok = back.open(QIODevice::ReadOnly) && back.size() == data.size();
        }
    }
    return ok;
}
