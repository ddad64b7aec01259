#pragma once
// The ".kzr" settings store: one text file of named sections
//     "[" key "]" CR LF  value  ";" CR LF
// in UTF-8, read and rewritten whole on every call; nothing is cached. The text is every byte
// of the file, a NUL byte included.
// Reads give 0 when the key was found and 1 otherwise.

#include <QByteArray>
#include <QString>

#include <cstdint>

class EnvSettingsFile
{
public:
    // Remembers the path. 0 when the file can be read; otherwise its folder is created and,
    // unless noCreate is set, an empty file too (0 on success, 1 when it cannot be created).
    // With noCreate set and no readable file the result is 1.
    int preparePath(const QString &path, int noCreate);

    const QString &path() const { return m_path; }

    // Works on bytes held in memory instead of a file, for a file composed whole before it is
    // saved in one step: reads and writes go to `bytes`, which memoryBytes() gives back.
    void prepareMemory(const QByteArray &bytes = QByteArray());
    const QByteArray &memoryBytes() const { return m_memory; }

    // Deletes the file.
    void remove();

    // Found: value = the stored value, 0. Key absent: value = defaultValue, 1.
    // File unreadable: value untouched, 1.
    int readInt(const QString &key, int &value, int defaultValue);
    int readInt64(const QString &key, int64_t &value, int64_t defaultValue);
    int readString(const QString &key, QString &value, const QString &defaultValue);
    // As readString, but the text starts one byte past "]" (that byte is skipped whatever it
    // is, normally the CR) and then past every CR and LF; works on the file's bytes, so the
    // value alone is decoded. The oscilloscope program reads its texts this way.
    int readStringPastBreak(const QString &key, QString &value, const QString &defaultValue);

    // Found: the first n bytes of the block into buffer (missing bytes are 0), 0.
    // Key absent or file unreadable: buffer untouched, 1.
    int readBytes(const QString &key, void *buffer, int n);
    // Found: the block's bytes as far as it holds them, at most n, 0. Absent or unreadable: 1.
    int readBlock(const QString &key, QByteArray &bytes, int n);

    // Replace the key's section or append it; every other byte of the file stays as it was.
    // Nothing is written when the file is missing, unreadable or read-only; the rewrite goes
    // to a sibling file renamed into place, so a failure leaves the old file whole. True when
    // the new file is in place.
    bool writeInt(const QString &key, int value);
    bool writeUInt(const QString &key, unsigned int value);
    bool writeInt64(const QString &key, int64_t value);
    // A text holding "[", ";" or a NUL is refused: "[" and ";" would cut the section when read
    // back, and other readers of these files take a NUL for the end of the text.
    bool writeString(const QString &key, const QString &text);
    bool writeBytes(const QString &key, const void *buffer, int n);

private:
    bool readAll(QByteArray &bytes) const;
    bool readText(QString &text) const;
    // Start of the value after "[key]" in text, or -1 when the key is absent.
    static int valueStart(const QString &text, const QString &key);
    static QString valueText(const QString &text, int start);
    bool writeSection(const QString &key, const QString &section);

    QString m_path;
    bool m_inMemory = false;
    QByteArray m_memory;
};
