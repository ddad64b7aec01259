/*
 * Writes and checks the header of a waveform file and reads the window settings and optional wave
 * records from its stream. The writer leaves the file size as 0, and PatchFileSize fills it in
 * through the descriptor once the size is known; ReadWaveFileHeader compares it with the file on
 * disk. Records follow one another without an index, so each reader must consume exactly what was
 * written or the next one starts at the wrong byte.
 */
#include "apps/scopeapp/files/WaveFileFormat.h"

#include "common/scope/wave/WaveRecords.h"
#include "common/stream/jXDataStream.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtEndian>

#include <cerrno>
#include <unistd.h>

namespace wavefile {

namespace {


bool startsWithText(const QString &path, const char *text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Only the first 1024 bytes are read, so a large file costs no more than a small one.
    return file.read(1024).startsWith(QByteArray(text));
}

} // namespace

// Each part moves the earlier ones up by 8 bits: "1.2.3" gives 0x010203. Parts must stay within 0
// to 255 to keep their own byte, and four of them fill the code.
int32_t SoftwareVersionCode(const QString &version)
{
    uint32_t code = 0;
    for (const QString &part : version.split(QLatin1Char('.')))
        code = (code << 8) | uint32_t(atoi(part.toLatin1().constData()));
    return int32_t(code);
}

bool WriteWaveFileHeader(const WaveHeaderSource &source, jXDataStream &s)
{
    const int count = source.headerDeviceCount();
    s << qint32(kFormatVersion) << quint32(kMagic) << qint64(0)
      << qint32(SoftwareVersionCode(QString::fromLatin1(kProgramVersion))) << qint32(count);
    for (int i = 0; i < count; ++i)
        s << source.headerDeviceSerial(i) << qint64(source.headerDeviceParam(i));
    return true;
}

int ReadWaveFileHeader(jXDataStream &s, const QString &path, int *version)
{
    quint32 storedVersion = 0, magic = 0;
    quint64 storedSize = 0;
    s >> storedVersion >> magic >> storedSize;
    if (magic == kAnalyserMagic)
        return kFileOfAnalyser;
    if (magic != kMagic)
        return kFileInvalid;
    // Compared as unsigned, so a negative stored version also counts as newer. Older versions
    // pass, and the caller learns which one through version.
    if (storedVersion > quint32(kFormatVersion))
        return kFileNewerVersion;
    if (version)
        *version = int(storedVersion);
    // The field was patched in little-endian order; the stream read it big-endian.
    const qint64 size = qint64(qbswap(storedSize));
    // An empty path skips the size check, for streams with no file to compare.
    if (!path.isEmpty() && QFileInfo(path).size() != size)
        return kFileCorrupt;
    qint32 code = 0, count = 0;
    s >> code >> count;
    // The serials and parameters are read only to move the stream past them; the status test ends
    // the loop when a damaged count runs beyond the data.
    for (qint32 i = 0; i < count && s.status() == jXDataStream::Ok; ++i) {
        QString serial;
        qint64 param = 0;
        s >> serial >> param;
    }
    return kFileOk;
}

// pwrite leaves the descriptor's position where it was. An interrupted call is repeated, and a
// partial write counts as failure.
bool PatchFileSize(int fd, int64_t size)
{
    uchar bytes[8];
    qToLittleEndian<qint64>(size, bytes);
    ssize_t n;
    do
        n = ::pwrite(fd, bytes, sizeof bytes, kSizeFieldOffset);
    while (n < 0 && errno == EINTR);
    return n == ssize_t(sizeof bytes);
}

void ReadWindowSettingsRecord(CtrlPanelParam &param, jXDataStream &s, bool *ok)
{
    param = CtrlPanelParam();
    QByteArray bytes, reserved;
    s >> bytes;
    const bool taken = CtrlPanelParam::Load(param, bytes) && s.status() == jXDataStream::Ok;
    s >> reserved;
    qint32 pairs = 0;
    s >> pairs;
    // The pairs are skipped only after a good load, so when ok is false the stream need not stand
    // at the end of the record.
    for (qint32 i = 0; taken && i < pairs && s.status() == jXDataStream::Ok; ++i) {
        qint32 id = 0;
        QByteArray trig;
        s >> id >> trig;
    }
    if (ok)
        *ok = taken;
}

// Follows the same layout as ReadWindowSettingsRecord without interpreting the bytes; a change to
// the record must be made in both.
void SkipWindowSettingsRecords(jXDataStream &s, int count)
{
    for (int i = 0; i < count && s.status() == jXDataStream::Ok; ++i) {
        QByteArray settings, reserved;
        qint32 pairs = 0;
        s >> settings >> reserved >> pairs;
        for (qint32 k = 0; k < pairs && s.status() == jXDataStream::Ok; ++k) {
            qint32 id = 0;
            QByteArray trig;
            s >> id >> trig;
        }
    }
}

// nullptr stands both for a wave marked absent and for one that could not be read.
std::unique_ptr<WAVE_DATA> ReadOptionalWaveData(jXDataStream &s)
{
    bool present = false;
    s >> present;
    if (!present || s.status() != jXDataStream::Ok)
        return nullptr;
    auto wave = std::make_unique<WAVE_DATA>();
    if (!wave->ReadFrom(s))
        return nullptr;
    return wave;
}

// Reads the settings part through ReadSettingsFrom, so the stream must hold a description here and
// not a full wave record.
std::unique_ptr<WAVE_DATA> ReadOptionalWaveDescription(jXDataStream &s)
{
    bool present = false;
    s >> present;
    if (!present || s.status() != jXDataStream::Ok)
        return nullptr;
    auto wave = std::make_unique<WAVE_DATA>();
    if (!wave->ReadSettingsFrom(s) || s.status() != jXDataStream::Ok)
        return nullptr;
    return wave;
}

bool IsEVProjectFile(const QString &path) { return startsWithText(path, kEvProjectText); }
bool IsPowerSeqProjectFile(const QString &path) { return startsWithText(path, kPowerSeqProjectText); }

} // namespace wavefile
