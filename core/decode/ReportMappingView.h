#pragma once
// Opens the shared-memory mapping in which a decoder plug-in leaves its report, by the name the
// host gave it (_PLUGINCFG offset 264), and maps all of it. Both decode hosts use it.

#include <cstddef>

class ReportMappingView
{
public:
    ReportMappingView() = default;
    ~ReportMappingView() { Close(); }
    ReportMappingView(const ReportMappingView &) = delete;
    ReportMappingView &operator=(const ReportMappingView &) = delete;

    // Unmaps a previous view, then maps the named report; writable asks for full access (the
    // report model writes one NUL into the text). False when the mapping is not there.
    bool Open(const char *name, bool writable);
    void Close();
    char *Data() const { return m_view; }
    size_t Size() const { return m_size; }
    // Length of the NUL-terminated text in the view (bounded by the view).
    size_t TextLength() const;

private:
    char *m_view = nullptr;
    size_t m_size = 0;
};
