#pragma once
// File operations whose failure a test has to bring about: a folder no file can be created in,
// a file that cannot be removed. Permissions alone cannot do that when the tests run as root, so
// the code that decides on such failures goes through this seam and tests install
// testing/ScriptedFileOperations.h.

#include <QIODevice>
#include <QString>

class QFile;

class FileOperations
{
public:
    virtual ~FileOperations();

    // QFile::open.
    virtual bool open(QFile &file, QIODevice::OpenMode mode) = 0;
    // QFile::remove of a file (or link).
    virtual bool remove(const QString &path) = 0;
    // QDir::mkpath: the folder with every missing parent; true when it exists afterwards.
    virtual bool makePath(const QString &folder) = 0;
};

// The implementation in force: the real one unless a test installed its own.
FileOperations &fileOperations();

// Installs an implementation (not owned); nullptr restores the real one.
void setFileOperations(FileOperations *ops);

// The real operations, for implementations that refuse some calls and pass the rest on.
FileOperations &realFileOperations();
