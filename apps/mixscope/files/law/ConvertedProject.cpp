/*
 * Turns a converted capture into a project file by writing a short plain head and then compressed
 * sections: identity, view, capture state and closing numbers. The layout is purely positional, so
 * the order and width of each write are the format, and a change to either breaks reading. The
 * input is checked before the target is touched, and a save file replaces the target only once the
 * stream has finished without error. Write errors are not handled on the way but show up in the
 * stream's status at the end.
 */
#include "apps/mixscope/files/law/ConvertedProject.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/records/capture/CaptureStateSection.h"
#include "common/triggers/ClauseTrigRecord.h"
#include "common/stream/jXDataStream.h"

#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstring>

namespace jx::law {

namespace {

constexpr int32_t kFormatVersion = 11;
constexpr int32_t kModelId = 403;
constexpr int64_t kSectionVersion = 20161206;
constexpr int32_t kViewVersion = 106;
constexpr int32_t kDefaultThresholdMv = 1600;
constexpr int32_t kProjectMagic = 0x16118B03;
constexpr int32_t kProjectKind = 19;
constexpr int32_t kLogicAnalyserWindow = 1;
constexpr int32_t kLogicAnalyserProtocol = 2730;
constexpr int32_t kProgramVersion = (1 << 16) | (9 << 8) | 76; // 1.9.76, one byte per part
// Cursor measurement rows A-B, B-C, C-D, after the row setting; then no measurement list.
constexpr int32_t kClosing[] = {0, 3, 0, 1, 1, 2, 2, 3, 0};

// Returns false whatever the text, so a check can report and leave in one statement. A null why is
// allowed.
bool Refuse(QString *why, const char *text)
{
    if (why)
        *why = QString::fromLatin1(text);
    return false;
}

// writeRawData takes an int length, so blocks of 64-bit size are cut into chunks. A length of 0
// writes nothing.
void WriteRaw(jXDataStream &s, const char *p, int64_t n)
{
    while (n > 0) {
        const int k = int(std::min<int64_t>(n, jx::section::kChunkBytes));
        s.writeRawData(p, k);
        p += k;
        n -= k;
    }
}

void WriteHead(jXDataStream &s)
{
    // The length word stays 0 (not recorded); no device serial numbers follow.
    s << qint32(kFormatVersion) << qint32(kProjectMagic) << qint64(0);
    // Everything after this call is compressed. The 16 bytes before it, version, magic and length,
    // stay readable without unpacking.
    s.setCompressMode(true);
    s << QStringLiteral("Mirel PA files") << qint32(kProjectKind) << qint32(kLogicAnalyserWindow) << QString()
      << qint32(kLogicAnalyserProtocol) << qint32(0) << qint32(kModelId) << qint32(kProgramVersion) << qint32(0)
      << qint64(kSectionVersion) << qint64(-1);
}

// Writes the counts, then all time stamps, then all samples, not pairs. Three entries of two bytes
// give 8 + 24 + 6 bytes. The sample width must lie between 1 and the chunk size, since it is a
// divisor and perSamples is the loop step. The 32-bit count relies on the caller's INT32_MAX
// check.
void WriteTransitions(jXDataStream &s, const CaptureLists &capture)
{
    const uint64_t n = capture.EntryCount();
    const int bytes = capture.m_u16SampleBytes;
    s << qint32(n) << qint32(bytes);
    std::vector<char> chunk(jx::section::kChunkBytes);
    const uint64_t perChunk = chunk.size() / 8;
    for (uint64_t first = 0; first < n; first += perChunk) {
        const uint64_t k = std::min(perChunk, n - first);
        for (uint64_t i = 0; i < k; ++i)
            qToLittleEndian<quint64>(capture.TimeStamp(first + i), chunk.data() + 8 * i);
        WriteRaw(s, chunk.data(), int64_t(k * 8));
    }
    const uint64_t perSamples = chunk.size() / uint64_t(bytes);
    for (uint64_t first = 0; first < n; first += perSamples) {
        const uint64_t k = std::min(perSamples, n - first);
        for (uint64_t i = 0; i < k; ++i)
            std::memcpy(chunk.data() + i * uint64_t(bytes), capture.Sample(first + i), size_t(bytes));
        WriteRaw(s, chunk.data(), int64_t(k * uint64_t(bytes)));
    }
}

void WriteViewPart(jXDataStream &s, const ConvertedProject &p)
{
    const std::vector<CHINFO> &labels = *p.labels;
    const CaptureLists &capture = *p.capture;
    const uint64_t n = capture.EntryCount();
    // The end time is the last stamp, or 0 for an empty capture, where n - 1 would wrap. The
    // rectangles are given by inclusive corners, so they measure 100 by 150 and 75 by 150.
    s << qint32(jx::section::kViewPartMarker) << qint32(kViewVersion) << false << qint64(p.startTime)
      << qint64(n ? capture.TimeStamp(n - 1) : 0) << qint64(p.timeScale) << qint32(p.scaleIndex) << qint32(0)
      << qint32(labels.size()) << QRect(QPoint(0, 0), QPoint(99, 149)) << QRect(QPoint(0, 0), QPoint(74, 149))
      << qint64(p.triggerTime) << qint64(0) << true << qint32(0);
    for (const CHINFO &label : labels) {
        uint8_t record[jx::section::kLabelRecordSize];
        jx::section::PackLabelRecord(label, record);
        WriteRaw(s, reinterpret_cast<const char *>(record), sizeof record);
    }
    // Channel numbers follow after all records, without counts of their own. Labels with two and
    // one channels add three words, 12 bytes.
    for (const CHINFO &label : labels) {
        for (int32_t i = 0; i < label.iChCount; ++i) {
            char word[4];
            qToLittleEndian<qint32>(label.Channel(i), word);
            WriteRaw(s, word, 4);
        }
    }
    // The cursors are written as they lie in memory, so a change to that struct changes the file
    // format.
    WriteRaw(s, reinterpret_cast<const char *>(&p.cursors), sizeof p.cursors);
    WriteTransitions(s, capture);
    s << qint32(0);
    // Each label gets a flag, and only decode labels are followed by an entry. The decoders run
    // parallel to the labels, whose equal size the caller has checked; without them a default
    // entry is written.
    for (size_t i = 0; i < labels.size(); ++i) {
        const bool decode = labels[i].iType == kLabelDecode;
        s << decode;
        if (decode)
            jx::section::WriteDecoderEntry(s, kViewVersion,
                                           p.decoders ? (*p.decoders)[i] : jx::section::DecoderEntry());
    }
    s << qint32(0); // no comments
}

// The capture part: the capture controller's default section for data it did not capture, at
// the converted sample rate, so that the window's loader reads it as any other project's.
void WriteCapturePart(jXDataStream &s, const ConvertedProject &p)
{
    capstate::WriteDefaultState(s, capstate::kSectionTag, kLogicAnalyserProtocol, kDefaultThresholdMv,
                                int64_t(p.sampleRate), nullptr);
}

} // namespace

bool WriteConvertedProject(const QString &target, const ConvertedProject &p, QString *why)
{
    // This check comes first because the later ones dereference both pointers.
    if (!p.labels || !p.capture)
        return Refuse(why, "nothing to write");
    if (p.labels->size() > 250)
        return Refuse(why, "more labels than a view holds");
    if (p.decoders && p.decoders->size() != p.labels->size())
        return Refuse(why, "the decoder settings do not match the labels");
    if (p.definitionRecords < 0 || p.definitionRecords > kMaxDefinitionRecords)
        return Refuse(why, "the definition record count is refused");
    if (p.capture->EntryCount() > uint64_t(INT32_MAX))
        return Refuse(why, "the capture holds more transitions than a project section");
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return Refuse(why, "the target cannot be written");
    bool written = false;
    {
        // The inner block destroys the stream before commit, while the file it writes to still
        // exists.
        jXDataStream s(&file);
        WriteHead(s);
        WriteViewPart(s, p);
        WriteCapturePart(s, p);
        for (int32_t v : kClosing)
            s << qint32(v);
        // finish() has to come before the status is read, so that errors from the last output are
        // counted too.
        written = s.finish() && s.status() == jXDataStream::Ok;
    }
    // Until commit succeeds an existing target keeps its old content, and cancelling discards the
    // partial data.
    if (!written || !file.commit()) {
        file.cancelWriting();
        return Refuse(why, "the target could not be written whole");
    }
    return true;
}

} // namespace jx::law
