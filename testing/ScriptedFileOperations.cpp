/*
 * Passes file operations on to realFileOperations() unless the path lies inside a folder given to
 * makeReadOnly, in which case refuse records it and the call returns false. Both lists are guarded
 * by m_mutex, so calls may come from several threads.
 */
#include "testing/ScriptedFileOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The final slash makes the prefix test stop at folder borders: "/tmp/ro/" matches "/tmp/ro/a/"
// but not "/tmp/rome/".
QString absoluteFolder(const QString &path)
{
    QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

ScriptedFileOperations::ScriptedFileOperations()
{
    setFileOperations(this);
}

ScriptedFileOperations::~ScriptedFileOperations()
{
    setFileOperations(nullptr);
}

void ScriptedFileOperations::makeReadOnly(const QString &folder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_readOnly.append(absoluteFolder(folder));
}

QStringList ScriptedFileOperations::refused() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_refused;
}

bool ScriptedFileOperations::isInsideReadOnly(const QString &path) const
{
    // A path inside a read-only folder, or the folder itself as a new entry's parent.
    const QString probe = absoluteFolder(path);
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const QString &folder : m_readOnly) {
        if (probe.startsWith(folder) && probe != folder)
            return true;
    }
    return false;
}

// Takes m_mutex itself, so it must be called after isInsideReadOnly has returned and released it.
bool ScriptedFileOperations::refuse(const QString &path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_refused.append(path);
    return false;
}

bool ScriptedFileOperations::open(QFile &file, QIODevice::OpenMode mode)
{
    // ReadWrite contains the WriteOnly bit and is refused as well; a plain read goes through.
    if ((mode & QIODevice::WriteOnly) && isInsideReadOnly(file.fileName()))
        return refuse(file.fileName());
    return realFileOperations().open(file, mode);
}

bool ScriptedFileOperations::remove(const QString &path)
{
    if (isInsideReadOnly(path))
        return refuse(path);
    return realFileOperations().remove(path);
}

bool ScriptedFileOperations::makePath(const QString &folder)
{
    // A folder that already exists needs no creation, so asking for it succeeds even in a
    // read-only place.
    if (isInsideReadOnly(folder) && !QFileInfo(folder).isDir())
        return refuse(folder);
    return realFileOperations().makePath(folder);
}
