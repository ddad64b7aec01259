// The sibling a save writes beside its target (platform/files), named by a Qt path.
#pragma once

#include "platform/files/SiblingFile.h"

#include <QString>

class SiblingFile : public jxfiles::SiblingFile
{
public:
    explicit SiblingFile(const QString &target) : jxfiles::SiblingFile(target.toStdString()) {}
    // For writers that open the file by name (the PDF printer); the same file as fd().
    QString siblingPath() const { return QString::fromStdString(path()); }
};
