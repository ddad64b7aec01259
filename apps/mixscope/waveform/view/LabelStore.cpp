#include "apps/mixscope/waveform/view/LabelStore.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/Folders.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstdio>
#include <cstring>

namespace {

const char *const kFileNames[4] = {"FileChInfo.bin", "FileChInfo.tmp", "FileDecodeInfo.bin", "FileDecodeInfo.tmp"};

// The decode file's directory has room for 11 x 250 positions, the last of them the free entry.
constexpr int kMaxDecodeEntries = (LabelStore::kDecodeDataStart - 5) / LabelStore::kEntrySize - 1;

bool IsDecodeFile(int index)
{
    return index >= LabelStore::kDecodeInfoFile;
}

int DataStart(int index)
{
    return IsDecodeFile(index) ? LabelStore::kDecodeDataStart : LabelStore::kChInfoDataStart;
}

int MaxEntries(int index)
{
    return IsDecodeFile(index) ? kMaxDecodeEntries : LabelStore::kMaxSets;
}

int32_t ReadI32(const QByteArray &b, qint64 at)
{
    return qFromLittleEndian<int32_t>(b.constData() + at);
}

void WriteI32(QByteArray &b, qint64 at, int32_t v)
{
    qToLittleEndian<int32_t>(v, b.data() + at);
}

struct Entry
{
    int32_t offset = 0;
    QByteArray name; // the 32-byte field up to its NUL
    int32_t count = 0;
};

// A slot file read whole: its directory and its bytes.
struct SlotImage
{
    QByteArray bytes;
    std::vector<Entry> entries;
    int32_t freeOffset = 0;
};

bool ReadSlot(const QString &path, int index, SlotImage *image)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    image->bytes = f.readAll();
    const QByteArray &b = image->bytes;
    if (b.size() < LabelStore::kEmptyFileSize)
        return false;
    const int32_t n = ReadI32(b, 1);
    if (n < 0 || n > MaxEntries(index) || 5 + qint64(n + 1) * LabelStore::kEntrySize > b.size())
        return false;
    for (int32_t k = 0; k < n; ++k) {
        const qint64 at = 5 + qint64(k) * LabelStore::kEntrySize;
        Entry e;
        e.offset = ReadI32(b, at);
        e.name = QByteArray(b.constData() + at + 4, int(qstrnlen(b.constData() + at + 4, LabelStore::kNameSize)));
        e.count = ReadI32(b, at + 36);
        image->entries.push_back(e);
    }
    image->freeOffset = ReadI32(b, 5 + qint64(n) * LabelStore::kEntrySize);
    return true;
}

// Writes the directory of entries and the free entry into bytes (which already hold the data).
void WriteDirectory(QByteArray &b, const std::vector<Entry> &entries, int32_t freeOffset)
{
    b[0] = 1;
    WriteI32(b, 1, int32_t(entries.size()));
    for (size_t k = 0; k <= entries.size(); ++k) {
        const qint64 at = 5 + qint64(k) * LabelStore::kEntrySize;
        std::memset(b.data() + at, 0, LabelStore::kEntrySize);
        if (k == entries.size()) {
            WriteI32(b, at, freeOffset);
            break;
        }
        WriteI32(b, at, entries[k].offset);
        std::memcpy(b.data() + at + 4, entries[k].name.constData(), size_t(entries[k].name.size()));
        WriteI32(b, at + 36, entries[k].count);
    }
}

// Replaces the slot file by bytes through its sibling ".tmp" file and a rename.
bool ReplaceSlot(const QString &path, const QString &temp, const QByteArray &bytes)
{
    QFile f(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush()) {
        f.close();
        QFile::remove(temp);
        return false;
    }
    f.close();
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

// Bytes of a set's data at offset: count records, each followed by its channel list; -1 when
// the data end early or a record is impossible.
qint64 SetDataSize(const QByteArray &b, qint64 offset, int32_t count)
{
    if (count < 0 || count > LabelStore::kMaxLabelsPerSet || offset < 0)
        return -1;
    qint64 at = offset;
    for (int32_t i = 0; i < count; ++i) {
        if (at + LabelStore::kRecordSize > b.size())
            return -1;
        const int32_t channels = ReadI32(b, at + qint64(offsetof(CHINFO, iChCount)));
        if (channels < 0 || at + LabelStore::kRecordSize + qint64(channels) * 4 > b.size())
            return -1;
        at += LabelStore::kRecordSize + qint64(channels) * 4;
    }
    return at - offset;
}

qint64 EntryDataSize(const QByteArray &b, int file, const Entry &e)
{
    if (IsDecodeFile(file))
        return e.offset >= 0 && qint64(e.offset) + LabelStore::kSettingsSize <= b.size() ? LabelStore::kSettingsSize : -1;
    return SetDataSize(b, e.offset, e.count);
}

// A copy of the file with its whole entries only, each entry's data following the one before
// from the data start on, and the entries of `drop`'s name left out; `kept` gets the entries.
// A damaged entry cannot be recalled; it is dropped too.
QByteArray Compacted(const SlotImage &image, int file, const QByteArray *drop, std::vector<Entry> &kept,
                     int *damaged = nullptr)
{
    QByteArray copy(DataStart(file), '\0');
    kept.clear();
    for (const Entry &e : image.entries) {
        const qint64 size = EntryDataSize(image.bytes, file, e);
        if (size < 0 && damaged)
            ++*damaged;
        if ((drop && e.name == *drop) || size < 0)
            continue;
        kept.push_back(Entry{int32_t(copy.size()), e.name, e.count});
        copy.append(image.bytes.constData() + e.offset, int(size));
    }
    WriteDirectory(copy, kept, int32_t(copy.size()));
    return copy;
}

// Where the next data block may go: the free entry's offset when it lies within the file, at or
// past the data start and past the data of every whole entry. Any other offset is damage, and
// writing there would pad the file up to it or overwrite a set.
bool FreeOffsetSound(const SlotImage &image, int file)
{
    const qint64 at = image.freeOffset;
    if (at < DataStart(file) || at > image.bytes.size())
        return false;
    for (const Entry &e : image.entries) {
        const qint64 size = EntryDataSize(image.bytes, file, e);
        if (size > 0 && at < qint64(e.offset) + size)
            return false;
    }
    return true;
}

} // namespace

LabelStore::LabelStore(const QString &folder) : m_setting(std::make_unique<_PLUGINCFG>())
{
    std::memset(m_setting.get(), 0, sizeof(_PLUGINCFG));
    const QString base = folder.isEmpty() ? WorkingFolder() : folder;
    for (int i = 0; i < 4; ++i)
        m_paths[i] = base + QLatin1String(kFileNames[i]);
    CheckSlotFile(kChInfoFile);
    CheckSlotFile(kDecodeInfoFile);
}

LabelStore::~LabelStore() = default;

QString LabelStore::Path(int index) const
{
    return index >= 0 && index < 4 ? m_paths[index] : QString();
}

QByteArray LabelStore::NameField(const QString &name)
{
    return Utf8Cut(name, kNameSize - 1);
}

void LabelStore::CheckSlotFile(int index)
{
    QFile f(Path(index));
    if (!f.exists()) {
        ResetSlotFile(index);
        return;
    }
    if (!f.open(QIODevice::ReadOnly))
        return;
    char mark = 0;
    const bool read = f.getChar(&mark);
    f.close();
    if (!read || mark == 0)
        ResetSlotFile(index);
}

bool LabelStore::ResetSlotFile(int index)
{
    QByteArray b(kEmptyFileSize, '\0');
    WriteDirectory(b, {}, DataStart(index));
    const int base = index & ~1;
    if (index == base)
        return ReplaceSlot(Path(index), Path(base + 1), b);
    QFile f(Path(index));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(b) == b.size();
}

void LabelStore::ClearAllSlots()
{
    ResetSlotFile(kChInfoFile);
    ResetSlotFile(kDecodeInfoFile);
}

QStringList LabelStore::GetLabelSetNames()
{
    SlotImage image;
    QStringList names;
    if (ReadSlot(Path(kChInfoFile), kChInfoFile, &image))
        for (const Entry &e : image.entries)
            names << QString::fromUtf8(e.name);
    return names;
}

namespace {

// Appends data under a new entry (name, count) to the slot file; refused when its directory
// is full, which would put the free entry into the data area. A file whose free entry is
// damaged is rebuilt from its whole entries first, so that it never grows beyond them and the
// new data; `note` then says so.
bool AppendEntry(const QString &path, const QString &temp, int file, const QByteArray &name, int32_t count,
                 const QByteArray &data, QString *note)
{
    SlotImage image;
    if (name.isEmpty() || !ReadSlot(path, file, &image) || int(image.entries.size()) >= MaxEntries(file))
        return false;
    if (!FreeOffsetSound(image, file)) {
        std::vector<Entry> kept;
        int damaged = 0;
        const QByteArray rebuilt = Compacted(image, file, nullptr, kept, &damaged);
        *note = QStringLiteral("%1 was damaged: its free entry gave offset %2 in a file of %3 bytes; it was rebuilt "
                               "from its %4 whole entries (%5 damaged ones dropped) before the save")
                    .arg(QFileInfo(path).fileName())
                    .arg(image.freeOffset)
                    .arg(image.bytes.size())
                    .arg(kept.size())
                    .arg(damaged);
        image.bytes = rebuilt;
        image.entries = kept;
        image.freeOffset = int32_t(rebuilt.size());
    }
    const int32_t at = image.freeOffset;
    if (qint64(at) + data.size() > INT32_MAX)
        return false;
    QByteArray &b = image.bytes;
    b.truncate(at);
    b.append(data);
    image.entries.push_back(Entry{at, name, count});
    WriteDirectory(b, image.entries, int32_t(at + data.size()));
    return ReplaceSlot(path, temp, b);
}

} // namespace

bool LabelStore::SaveLabelSet(const CHINFO *table, int count, const QString &name)
{
    if (!table || count < 0 || count > kMaxLabelsPerSet)
        return false;
    CheckSlotFile(kChInfoFile);
    QByteArray data;
    for (int i = 0; i < count; ++i) {
        const CHINFO &label = table[i];
        const int32_t channels = label.piChannel ? std::max<int32_t>(label.iChCount, 0) : 0;
        QByteArray record(reinterpret_cast<const char *>(&label), kRecordSize);
        WriteI32(record, qint64(offsetof(CHINFO, iChCount)), channels);
        std::memset(record.data() + offsetof(CHINFO, piChannel), 0, sizeof label.piChannel);
        data.append(record);
        data.append(reinterpret_cast<const char *>(label.piChannel), channels * 4);
    }
    m_note.clear();
    return AppendEntry(Path(kChInfoFile), Path(kChInfoTemp), kChInfoFile, NameField(name), count, data, &m_note);
}

bool LabelStore::SaveDecodeSetting(const _PLUGINCFG &block, int labelIndex, const QString &name)
{
    CheckSlotFile(kDecodeInfoFile);
    const QByteArray data(reinterpret_cast<const char *>(&block), kSettingsSize);
    m_note.clear();
    return AppendEntry(Path(kDecodeInfoFile), Path(kDecodeInfoTemp), kDecodeInfoFile, NameField(name), labelIndex,
                       data, &m_note);
}

bool LabelStore::LoadLabelSet(const QString &name)
{
    SlotImage image;
    if (!ReadSlot(Path(kChInfoFile), kChInfoFile, &image))
        return false;
    const QByteArray key = NameField(name);
    for (const Entry &e : image.entries) {
        if (e.name != key)
            continue;
        if (SetDataSize(image.bytes, e.offset, e.count) < 0)
            return false;
        m_loaded.clear();
        m_loaded.reserve(size_t(e.count));
        qint64 at = e.offset;
        for (int32_t i = 0; i < e.count; ++i) {
            CHINFO label;
            // The record's bytes over a fresh record whose channel list is set afterwards.
            std::memcpy(static_cast<void *>(&label), image.bytes.constData() + at, kRecordSize);
            label.piChannel = nullptr;
            const int32_t channels = label.iChCount;
            label.iChCount = 0;
            std::vector<int32_t> list(static_cast<size_t>(channels));
            for (int32_t c = 0; c < channels; ++c)
                list[size_t(c)] = ReadI32(image.bytes, at + kRecordSize + qint64(c) * 4);
            label.SetChannels(list.data(), channels);
            m_loaded.push_back(label);
            at += kRecordSize + qint64(channels) * 4;
        }
        return true;
    }
    return false;
}

bool LabelStore::LoadDecodeSetting(int labelIndex, const QString &name)
{
    SlotImage image;
    if (!ReadSlot(Path(kDecodeInfoFile), kDecodeInfoFile, &image))
        return false;
    const QByteArray key = NameField(name);
    for (const Entry &e : image.entries)
        if (e.name == key && e.count == labelIndex) {
            if (EntryDataSize(image.bytes, kDecodeInfoFile, e) < 0)
                return false;
            std::memcpy(static_cast<void *>(m_setting.get()), image.bytes.constData() + e.offset, kSettingsSize);
            return true;
        }
    return false;
}

bool LabelStore::DeleteEntries(int file, const QString &name)
{
    SlotImage image;
    if (!ReadSlot(Path(file), file, &image))
        return false;
    const QByteArray key = NameField(name);
    std::vector<Entry> kept;
    return ReplaceSlot(Path(file), Path(file + 1), Compacted(image, file, &key, kept));
}

void LabelStore::DeleteLabelSet(const QString &name)
{
    DeleteEntries(kChInfoFile, name);
    DeleteDecodeSettings(name);
}

void LabelStore::DeleteDecodeSettings(const QString &name)
{
    DeleteEntries(kDecodeInfoFile, name);
}
