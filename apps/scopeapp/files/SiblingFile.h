// The sibling a save writes beside its target: removed unless it was put in place, so that a
// failed or cancelled save leaves the old file as it was and no partial file.
#pragma once

#include "platform/files/PlaceFile.h"

#include <QString>

#include <string>
#include <unistd.h>

// The sibling a save writes; removed unless it was put in place.
class SiblingFile
{
public:
    explicit SiblingFile(const QString &target) : m_target(target.toStdString())
    {
        m_fd = jxfiles::createSibling(m_target, m_sibling);
    }
    ~SiblingFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_placed && !m_sibling.empty())
            ::unlink(m_sibling.c_str());
    }
    int fd() const { return m_fd; }
    // For writers that open the file by name (the PDF printer); the same file as fd().
    QString siblingPath() const { return QString::fromStdString(m_sibling); }
    bool place()
    {
        std::string error;
        m_placed = jxfiles::placeFile(m_fd, m_sibling, m_target, jxfiles::Place::Replace, error);
        return m_placed;
    }

private:
    std::string m_target, m_sibling;
    int m_fd = -1;
    bool m_placed = false;
};
