#pragma once
// The named shared memory that carries a finished report to the host (POSIX shared memory,
// "/<name>"). The plug-in keeps it until its next report replaces it or it unloads; closing
// also unlinks the name.

#include <cstddef>
#include <memory>
#include <string>

class ReportMapping
{
public:
    ReportMapping(int fd, std::string name) : m_fd(fd), m_name(std::move(name)) {}
    ~ReportMapping() { Close(); }
    ReportMapping(const ReportMapping &) = delete;
    ReportMapping &operator=(const ReportMapping &) = delete;
    void Close();
    const std::string &Name() const { return m_name; }

    // The shared-memory object name of a report mapping name.
    static std::string ObjectName(const char *name);
    // Creates name with size bytes, once more when the name already exists; -1 on failure.
    static int Create(const char *name, size_t size);

private:
    int m_fd = -1;
    std::string m_name;
};

using ReportHandle = std::unique_ptr<ReportMapping>;
