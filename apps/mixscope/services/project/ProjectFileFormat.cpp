/*
 * Writes and reads the head and window record of a project file, patches its length and builds
 * file names. writeHeader() leaves the length at 0, and writeFileLength() fills it in once the
 * full size is known. On reading, readHead() settles the version, the compress mode and the window
 * type, and readHeader() goes on with the fields that this version holds. Fields must be read in
 * the order written, because the stream has no markers between them.
 */
#include "apps/mixscope/services/project/ProjectFileFormat.h"

#include "apps/mixscope/services/dialogs/ProgramIdentity.h"
#include "common/stream/jXDataStream.h"

#include <QFile>
#include <QStringList>
#include <QtEndian>

#include <algorithm>

namespace ProjectFile {

namespace {

const char kTypeText[] = "Mirel PA files";
// Expected in files below version 6; writeHeader() writes the other text.
const char kOldTypeText[] = "Ravolen files01";

bool ok(const jXDataStream &stream)
{
    return stream.status() == jXDataStream::Ok;
}

} // namespace

uint32_t programVersionNumber(const QString &versionText)
{
    uint32_t packed = 0;
    // Each part is cut to its low 8 bits, so "2.300" gives 0x022C, and text that is not a number
    // counts as 0. With more than four parts the leading ones are shifted out.
    for (const QString &part : versionText.split(QLatin1Char('.')))
        packed = (packed << 8) | (part.toUInt() & 0xFFu);
    return packed;
}

uint32_t programVersionNumber()
{
    return programVersionNumber(QString::fromLatin1(kProgramVersion));
}

QString numberedFileName(const QString &base, unsigned int n, int total)
{
    if (n == 0)
        return base;
    // The width is a minimum: n = 3 of 12 gives "_03", while n = 12 of 5 still gives "_12". A
    // total below 1 counts as one digit.
    const int digits = int(QString::number(std::max(total, 1)).size());
    return base + QLatin1Char('_') + QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0'));
}

void writeHeader(jXDataStream &stream, const WindowRecord &record, bool compress)
{
    stream << quint32(compress ? kVersion : (kVersion | kPlainBody)) << quint32(kMagic) << quint64(0);
    // Switched only after the 16 head bytes, since hasProjectHead() and writeFileLength() work on
    // those bytes directly in the file.
    stream.setCompressMode(compress);
    stream << QString::fromLatin1(kTypeText);
    stream << qint32(kProjectKind) << qint32(record.winType);
    // Keeps the loop below inside the serials array and the stored count equal to the number of
    // serials written: a count of 0 is stored as 1, with serial 0 alone.
    const int count = std::clamp(int(record.devCount), 1, kMaxDevices);
    stream << record.serials[0] << qint32(record.protocolId) << qint32(record.devWord) << qint32(record.modelId)
           << quint32(record.progVersion) << qint32(count);
    for (int i = 1; i < count; ++i)
        stream << record.serials[i];
}

ReadRefusal readHead(jXDataStream &stream, qint64 fileSize, const QString &fileName, HeaderInfo &read)
{
    quint32 word = 0;
    stream >> word;
    if (!ok(stream))
        return ReadRefusal::Truncated;
    // Only the plain-body bit is masked out, so 0x800C reads as version 12 with a plain body, and
    // any other high bit makes the version too large.
    read.version = word & ~kPlainBody;
    read.plainBody = (word & kPlainBody) != 0;
    if (read.version > kVersion)
        return ReadRefusal::Version;
    if (read.version >= 7) {
        quint32 magic = 0;
        stream >> magic;
        if (!ok(stream))
            return ReadRefusal::Truncated;
        if (magic != kMagic)
            return ReadRefusal::Magic;
    }
    if (read.version >= 11) {
        // Little-endian, unlike the rest: it is patched in after the file is closed.
        uchar bytes[8];
        if (stream.readRawData(reinterpret_cast<char *>(bytes), 8) != 8)
            return ReadRefusal::Truncated;
        const quint64 length = qFromLittleEndian<quint64>(bytes);
        // Zero means the length was never patched in and is accepted. A file longer than recorded
        // passes too; a negative fileSize refuses any non-zero length.
        if (length != 0 && (fileSize < 0 || quint64(fileSize) < length))
            return ReadRefusal::Length;
    }
    // Must come before the type text, the first value written in the chosen mode. Below version 5
    // compression is off here.
    stream.setCompressMode(read.version >= 5 && !read.plainBody);
    QString type;
    stream >> type;
    if (!ok(stream))
        return ReadRefusal::Truncated;
    if (type != QLatin1String(read.version < 6 ? kOldTypeText : kTypeText))
        return ReadRefusal::TypeText;
    if (read.version >= 8) {
        qint32 kind = 0;
        stream >> kind;
        read.waveOnly = kind != kProjectKind;
    } else {
        read.waveOnly = !fileName.contains(QLatin1String(".MSW"), Qt::CaseInsensitive);
    }
    stream >> read.record.winType;
    return ok(stream) ? ReadRefusal::None : ReadRefusal::Truncated;
}

ReadRefusal readHeader(jXDataStream &stream, qint64 fileSize, const QString &fileName, bool acceptWaveOnly,
                       const std::function<bool(int32_t)> &hasFirmware, HeaderInfo &info)
{
    // Fields are collected in a local, so info keeps its old content when any check refuses the
    // file.
    HeaderInfo read;
    const ReadRefusal head = readHead(stream, fileSize, fileName, read);
    if (head != ReadRefusal::None)
        return head;
    WindowRecord &r = read.record;
    if (r.winType == kWindowLogicAnalyser) {
        if (read.waveOnly && !acceptWaveOnly)
            return ReadRefusal::WaveOnly;
    } else if (r.winType == kWindowProtocolAnalyser) {
        if (read.waveOnly)
            return ReadRefusal::WaveOnly;
    } else {
        return ReadRefusal::WindowType;
    }
    // Only the first serial stands here; the others follow the device count, so the loop further
    // down starts at 1.
    stream >> r.serials[0] >> r.protocolId;
    if (!ok(stream))
        return ReadRefusal::Truncated;
    if (read.version < 9 && hasFirmware && !hasFirmware(r.protocolId))
        r.protocolId = kDefaultProtocol;
    if (read.version >= 4)
        stream >> r.devWord;
    if (read.version >= 9) {
        stream >> r.modelId;
        // Version 9 files with protocol 2000 have no program version. Reading one would shift
        // every later field; progVersion stays 0 instead.
        if (!(read.version == 9 && r.protocolId == kNoProgramVersionProtocol))
            stream >> r.progVersion;
    }
    if (read.version >= 10) {
        stream >> r.devCount;
        // The status is tested before the count, so a stream that ends here is reported as
        // Truncated and not judged by its count.
        if (!ok(stream))
            return ReadRefusal::Truncated;
        // A window holds 8 serial numbers; a larger count is no file of ours.
        if (r.devCount < 0 || r.devCount > kMaxDevices)
            return ReadRefusal::DeviceCount;
        for (int i = 1; i < r.devCount; ++i)
            stream >> r.serials[i];
        // A stored count of 0 is accepted and becomes 1, as serial 0 has been read in any case.
        r.devCount = std::max<int32_t>(r.devCount, 1);
    } else {
        r.devCount = 1;
    }
    if (!ok(stream))
        return ReadRefusal::Truncated;
    info = read;
    return ReadRefusal::None;
}

bool unpackSection(const QByteArray &packed, QByteArray &section)
{
    // zlib inflates at most 1032 bytes from each compressed byte.
    constexpr qint64 kMaxRatio = 1032;
    // Four bytes of big-endian length come first, so at least one byte of compressed data must
    // follow.
    if (packed.size() < 5)
        return false;
    const quint32 claimed = qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(packed.constData()));
    // Compared in 64 bits to avoid overflow. For example, 10 packed bytes leave 6 of data and
    // allow a claim of at most 6192 bytes.
    if (claimed == 0 || qint64(claimed) > qint64(packed.size() - 4) * kMaxRatio)
        return false;
    // Overwrites section even when inflating fails; callers may use it only after true.
    section = qUncompress(packed);
    return quint32(section.size()) == claimed;
}

bool writeFileLength(QFileDevice &file)
{
    const qint64 size = file.size();
    uchar bytes[8];
    qToLittleEndian<quint64>(quint64(size), bytes);
    // A file shorter than the head has no length field to patch, so nothing is written and the
    // position stays put.
    if (size < kHeadBytes || !file.seek(kLengthOffset))
        return false;
    const bool written = file.write(reinterpret_cast<const char *>(bytes), 8) == 8;
    // The seek stands first so that the position returns to the end even after a failed write.
    return file.seek(size) && written;
}

bool hasProjectHead(const QString &path)
{
    QFile file(path);
    uchar head[8];
    if (!file.open(QIODevice::ReadOnly) || file.read(reinterpret_cast<char *>(head), 8) != 8)
        return false;
    const uint32_t version = qFromBigEndian<quint32>(head) & ~kPlainBody;
    // Versions below 7 carry no magic number and are therefore not recognised here.
    return version >= 7 && version <= kVersion && qFromBigEndian<quint32>(head + 4) == kMagic;
}

bool writeFileLength(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const bool written = writeFileLength(file);
    // Flushing before the result is returned lets a failure to write out the buffered bytes show
    // up as false.
    return file.flush() && written;
}

QString autoSaveFileName(const QString &folder, int year, int month, int day, int hour, int minute, int second,
                         int seq, const std::function<bool(const QString &)> &exists)
{
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // The folder is joined without a separator, so it must end with one. Each arg() call fills the
    // lowest markers left, which fixes the order of the calls: 5 March 2024, 07:08:09, seq 2 gives
    // "ZUV_20240305_070809_2". The folder is added after formatting, so a percent sign in it is
    // left alone.
    const QString stem = folder + QStringLiteral("ZUV_%1%2%3_%4%5%6_%7")
                                      .arg(year, 4, 10, QLatin1Char('0'))
                                      .arg(two(month), two(day), two(hour), two(minute), two(second))
                                      .arg(seq);
    QString name = stem + QStringLiteral(".MSW");
    // Numbered before the extension, so that the name stays a project name and never overwrites.
    for (int k = 1; exists && exists(name); ++k)
        name = stem + QStringLiteral("_%1.MSW").arg(k);
    return name;
}

} // namespace ProjectFile
