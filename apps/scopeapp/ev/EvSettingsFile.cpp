/*
 * Turns an EV_SETTINGS record into a run of tagged records and back, and moves that run to and
 * from disk. Each record is a big-endian 32-bit tag, a big-endian 32-bit length and then the
 * payload. Reading walks the records from front to back: settings records count only once the
 * signature has been seen, and line records are gathered during the walk and decoded after it.
 * Saving and loading add the file handling and its error checks around these two conversions.
 */
#include "apps/scopeapp/ev/EvSettingsFile.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <cstring>
#include <vector>

namespace {

constexpr int32_t kSignatureTag = 10;
constexpr int kSignatureBytes = 15;
const char kSignature[] = "MirelEVTesting";

const EVSettingsRecordField *findField(const EVSettingsRecordField *fields, int count, int32_t tag)
{
    for (int i = 0; i < count; ++i)
        if (fields[i].tag == tag)
            return &fields[i];
    return nullptr;
}

} // namespace

QByteArray EvSettingsFile::toBytes(const EV_SETTINGS &settings)
{
    // The signature record takes 23 bytes: 0 0 0 10 for the tag, 0 0 0 15 for the length, then 14
    // letters and the NUL.
    QByteArray out(8, '\0');
    qToBigEndian<qint32>(kSignatureTag, out.data());
    qToBigEndian<qint32>(kSignatureBytes, out.data() + 4);
    out.append(kSignature, kSignatureBytes); // the NUL included
    out.append(SerializeEVSettings(settings));
    return out;
}

bool EvSettingsFile::fromBytes(const QByteArray &content, EV_SETTINGS &settings)
{
    // Everything is read into a scratch copy and taken over only when the whole file is sound,
    // so a broken file never leaves a half-read record behind.
    EV_SETTINGS result = settings;
    char *base = reinterpret_cast<char *>(&result);
    const char *data = content.constData();
    const int64_t size = content.size();
    int64_t pos = 0;
    bool signature = false;
    std::vector<QByteArray> lines;
    while (pos < size) {
        if (size - pos < 8)
            return false;
        const int32_t tag = qFromBigEndian<qint32>(data + pos);
        const int32_t length = qFromBigEndian<qint32>(data + pos + 4);
        pos += 8;
        // A negative length would move pos backwards. Comparing with the bytes left keeps the
        // payload inside the content before anything points at it.
        if (length < 0 || length > size - pos)
            return false;
        const char *payload = data + pos;
        pos += length;

        if (tag == kSignatureTag) {
            if (length > kSignatureBytes)
                return false;
            // The extra zero byte ends the text even when all 15 payload bytes are non-zero, so
            // strcmp stays inside the array.
            char text[kSignatureBytes + 1] = {};
            std::memcpy(text, payload, size_t(length));
            if (std::strcmp(text, kSignature) == 0)
                signature = true;
            continue;
        }
        if (const EVSettingsRecordField *f = findField(EVSettingsScalarFields(), kEVSettingsScalarRecords, tag)) {
            if (!signature)
                continue;
            if (length != f->length)
                return false;
            std::memcpy(base + f->offset, payload, size_t(length));
            continue;
        }
        if (const EVSettingsRecordField *f = findField(EVSettingsBlockFields(), kEVSettingsBlockRecords, tag)) {
            if (!signature)
                continue;
            if (length > f->length)
                return false;
            // A block may be shorter than its field: for a 40-byte field and a 30-byte payload the
            // last 10 bytes become zero instead of keeping the caller's values.
            std::memset(base + f->offset, 0, size_t(f->length));
            std::memcpy(base + f->offset, payload, size_t(length));
            continue;
        }
        if (tag == kEVSettingsLineTag && signature)
            lines.emplace_back(payload, length);
        // Any other tag is skipped.
    }
    // A file must set every line; one that does not is not ours.
    if (!signature || lines.size() < size_t(EV_SETTINGS::kLines))
        return false;
    for (int i = 0; i < EV_SETTINGS::kLines; ++i)
        DeserializeEVSettingsLine(result.lines[i], lines[size_t(i)]);
    settings = result;
    return true;
}

bool EvSettingsFile::saveSettingsFile(const QString &path, const EV_SETTINGS &settings)
{
    // Unbuffered, so that a short write (disk full, size limit) shows in write()'s count: the
    // buffered flush inside commit() does not report it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray content = toBytes(settings);
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool EvSettingsFile::loadSettingsFile(const QString &path, EV_SETTINGS &settings)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    // readAll() gives no failure of its own, so a read error shows only in the file's error state.
    if (file.error() != QFile::NoError)
        return false;
    return fromBytes(content, settings);
}
