/*
 * Passes opening, removing and folder creation straight to Qt. The usual accessor looks in the
 * slot on each call, while realFileOperations goes around it, so an installed implementation can
 * pass calls on without reaching itself again.
 */
#include "core/seams/FileOperations.h"

#include "core/seams/SeamSlot.h"

#include <QDir>
#include <QFile>


FileOperations::~FileOperations() = default;

namespace {

class RealFileOperations final : public FileOperations
{
public:
    bool open(QFile &file, QIODevice::OpenMode mode) override { return file.open(mode); }
    bool remove(const QString &path) override { return QFile::remove(path); }
    bool makePath(const QString &folder) override { return QDir().mkpath(folder); }
};

RealFileOperations g_real;
SeamSlot<FileOperations> g_slot(g_real);

} // namespace

FileOperations &fileOperations()
{
    return g_slot.get();
}

void setFileOperations(FileOperations *ops)
{
    g_slot.install(ops);
}

FileOperations &realFileOperations()
{
    return g_real;
}
