#pragma once
// One ".kzr" settings file as the oscilloscope program reads and writes it, over the shared
// store: results 0 done, 1 not done. Readers create a missing file in an existing folder;
// writers never create it (Open does) and rewrite it through a sibling placed in one step.

#include "core/settings/EnvSettingsFile.h"

#include <QString>

#include <cstdint>

class ScopeSettingsFile
{
public:
    // 0 when the file can be read, or could be created empty (with every missing folder).
    int Open(const QString &path);
    const QString &path() const { return m_store.path(); }

    // Found: 0 and the value. Absent: 1 and the default. File unreadable: 1, value untouched.
    int ReadInt(const QString &key, int &value, int defaultValue);
    // The byte after "]" is skipped whatever it is, then every CR and LF; a ";" ends the text.
    int ReadString(const QString &key, QString &value, const QString &defaultValue);
    // Found: 0 and the block's bytes (at most n) at the start of buffer, the rest left as it
    // was. Absent or unreadable: 1, buffer untouched.
    int ReadData(const QString &key, void *buffer, int n);

    // False (nothing written) for a text holding "[", ";" or a NUL, which would not read back
    // whole, or when the file cannot be read or replaced.
    bool WriteString(const QString &key, const QString &value);
    bool WriteInt(const QString &key, int32_t value);
    // 0 when the section is in place, 1 when nothing was written.
    int WriteData(const QString &key, const void *bytes, int n);

private:
    void createWhenMissing();
    EnvSettingsFile m_store;
};
