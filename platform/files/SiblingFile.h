// The sibling a save writes beside its target: removed unless it was put in place, so that a
// failed or cancelled save leaves the old file as it was and no partial file.
#pragma once

#include "platform/files/PlaceFile.h"

#include <string>
#include <unistd.h>

namespace jxfiles {

class SiblingFile
{
public:
    explicit SiblingFile(const std::string &target) : m_target(target) { m_fd = createSibling(m_target, m_sibling); }
    ~SiblingFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_placed && !m_sibling.empty())
            ::unlink(m_sibling.c_str());
    }
    SiblingFile(const SiblingFile &) = delete;
    SiblingFile &operator=(const SiblingFile &) = delete;

    int fd() const { return m_fd; }
    // For writers that open the file by name; the same file as fd().
    const std::string &path() const { return m_sibling; }
    // Puts the sibling in the target's place (Place::Replace); `error` says why it failed.
    bool place(std::string &error)
    {
        m_placed = placeFile(m_fd, m_sibling, m_target, Place::Replace, error);
        return m_placed;
    }
    bool place()
    {
        std::string error;
        return place(error);
    }

private:
    std::string m_target, m_sibling;
    int m_fd = -1;
    bool m_placed = false;
};

} // namespace jxfiles
