#pragma once
// Test stand-in for the file-operation seam: folders marked read-only refuse every write, file
// creation, removal and new sub-folder inside them, as for a plain user without write rights
// (also when the test runs as root); everything else is done for real.

#include "core/seams/FileOperations.h"

#include <QStringList>

#include <mutex>

class ScriptedFileOperations final : public FileOperations
{
public:
    // Installs itself for the life of the object.
    ScriptedFileOperations();
    ~ScriptedFileOperations() override;
    ScriptedFileOperations(const ScriptedFileOperations &) = delete;
    ScriptedFileOperations &operator=(const ScriptedFileOperations &) = delete;

    // Nothing inside folder (at any depth) can be written, created or removed.
    void makeReadOnly(const QString &folder);

    // The paths of refused calls, in order.
    QStringList refused() const;

    bool open(QFile &file, QIODevice::OpenMode mode) override;
    bool remove(const QString &path) override;
    bool makePath(const QString &folder) override;

private:
    bool isInsideReadOnly(const QString &path) const;
    bool refuse(const QString &path);

    mutable std::mutex m_mutex;
    QStringList m_readOnly; // absolute, cleaned, with a final "/"
    QStringList m_refused;
};
