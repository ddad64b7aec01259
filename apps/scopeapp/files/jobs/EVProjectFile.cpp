/*
 * Saves a validation project to one file and loads it back into a window and its host. The file is
 * a fixed header, an identification block and five sections (settings, test settings, wave
 * buffers, report tables, results), which the header locates by offset. SaveToEVPrj writes a
 * provisional header, notes each section's position as it goes, then rewrites the header and
 * places the sibling file. ProjectFileReader checks the header and follows the offsets in the same
 * order, applying each section as soon as it is read. Tags, lengths and offsets are little-endian,
 * while the mark block inside the results is read as big-endian, so the two sides must change
 * together.
 */
#include "apps/scopeapp/files/jobs/EVProjectFile.h"

#include "apps/scopeapp/files/SiblingFile.h"
#include "apps/scopeapp/files/WaveFileFormat.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/stream/jXDataStream.h"

#include <easylogging++.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QtEndian>

#include <cstring>

namespace evproject {

// Layout as the reader expects it: tag (4 bytes), version (4), enabled flag (1), count (4), then
// 16 bytes for each mark. Three marks take 13 + 48 = 61 bytes. When marks are disabled the count
// is 0 and the list is dropped, whatever it holds.
QByteArray MarkBlock(bool enabled, const QList<EVExclusionMark> &marks)
{
    QByteArray bytes;
    jXDataStream s(&bytes, QIODevice::WriteOnly);
    s << qint32(wavefile::kMarkBlockTag) << qint32(kMarkBlockVersion) << qint8(enabled ? 1 : 0);
    s << qint32(enabled ? marks.size() : 0);
    if (enabled)
        for (const EVExclusionMark &m : marks)
            s << qint32(m.iDetailIdx) << qint32(m.iAcqIdx) << qint32(m.iFrameIdx) << qint32(m.iMeasIdx);
    s.finish();
    return bytes;
}

} // namespace evproject

// Without a current window the result is a default-constructed parameter set, so callers need no
// null check.
CtrlPanelParam EVProjectHost::projectSettings() const
{
    WfmSubWnd *w = currentFileWindow();
    return w ? w->ctrlParam() : CtrlPanelParam();
}

using namespace evproject;

namespace {

// Byte positions in the header, each field 8 bytes wide. The project text lies before 64, and the
// five offsets fill 112 to 151, so kHeaderSize must be at least 152.
enum : int { kHdrMagic1 = 64, kHdrMagic2 = 72, kHdrSize = 80, kHdrTested = 88, kHdrFailed = 96, kHdrVersion = 104,
             kHdrOffsets = 112 };

// There is no bounds check: the header must already have its full size, with at + 8 inside it.
void Put64(QByteArray &header, int at, uint64_t v)
{
    qToLittleEndian<quint64>(v, header.data() + at);
}

uint64_t Get64(const QByteArray &header, int at)
{
    return qFromLittleEndian<quint64>(header.constData() + at);
}

QByteArray Le32(uint32_t v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
}

QByteArray Le64(uint64_t v)
{
    QByteArray b(8, '\0');
    qToLittleEndian<quint64>(v, b.data());
    return b;
}

// A compressed payload behind its 8-byte length.
QByteArray Sized(const QByteArray &payload)
{
    return Le64(uint64_t(payload.size())) + payload;
}

// Qt's compressed form refused when it claims more than zlib can expand to (about 1032 times
// its input), so a damaged length never makes a huge allocation; damaged data gives empty.
QByteArray Uncompress(const QByteArray &data)
{
    if (data.size() < 4)
        return QByteArray();
    // qCompress puts the expanded size in front of its data as four big-endian bytes. For 100
    // bytes of input the limit is 100 * 1040 + 64 = 104064; the sum is done in 64 bits so that it
    // cannot wrap.
    const quint32 claimed = qFromBigEndian<quint32>(data.constData());
    if (claimed > uint64_t(data.size()) * 1040 + 64 || claimed > 0x7FFFFF00u)
        return QByteArray();
    return qUncompress(data);
}

void Percent(_FILE_SAVE_PROGRESS &p, double v)
{
    p.dbPercent = v;
}

// Callers may pass null when they do not want a code.
void SetCode(int *code, int v)
{
    if (code)
        *code = v;
}

// Reads the file's sections with every length checked against the bytes that remain.
class SectionReader
{
public:
    explicit SectionReader(QFile &file) : m_file(file), m_size(file.size()) {}
    // The offset is compared as unsigned before the cast, so a huge value from the file cannot
    // turn into a negative position. An offset equal to the file size passes, and the next read
    // then fails.
    bool seek(uint64_t at) { return at <= uint64_t(m_size) && m_file.seek(qint64(at)); }
    bool u32(uint32_t &v)
    {
        char b[4];
        if (m_file.read(b, 4) != 4)
            return false;
        v = qFromLittleEndian<quint32>(b);
        return true;
    }
    bool u64(uint64_t &v)
    {
        char b[8];
        if (m_file.read(b, 8) != 8)
            return false;
        v = qFromLittleEndian<quint64>(b);
        return true;
    }
    // An 8-byte length and that many bytes; a length past the end reads what remains.
    QByteArray sized()
    {
        // An unreadable length and a length of 0 both come back as empty bytes, so a caller cannot
        // tell them apart here.
        uint64_t n = 0;
        if (!u64(n))
            return QByteArray();
        const qint64 left = m_size - m_file.pos();
        if (left <= 0)
            return QByteArray();
        return m_file.read(qint64(qMin<uint64_t>(n, uint64_t(left))));
    }

private:
    QFile &m_file;
    qint64 m_size;
};

} // namespace

bool SaveToEVPrj(EVProjectHost &host, const _SAVEEVPRJ_SETTING &setting, _FILE_SAVE_PROGRESS &progress,
                 FileJobCancel &cancel, int *resultCode)
{
    SetCode(resultCode, wavefile::kFileOk);
    WfmSubWnd *window = host.currentFileWindow();
    if (!window) {
        SetCode(resultCode, wavefile::kFileNoWindow);
        return false;
    }
    const CtrlPanelParam settings = host.projectSettings();
    // Mode 0 is an EV project, any other value a power sequence project. The choice decides the
    // header text, the tag of the second section, whether report tables are stored and which
    // result blob is asked for.
    const bool ev = settings.iValidationMode == 0;

    QByteArray header(kHeaderSize, '\0');
    const char *text = ev ? wavefile::kEvProjectText : wavefile::kPowerSeqProjectText;
    std::memcpy(header.data(), text, std::strlen(text));
    Put64(header, kHdrMagic1, kMagic1);
    Put64(header, kHdrMagic2, kMagic2);
    const bool worker = host.hasAcquisitionWorker();
    // Read once, so that the header and the later trimEvTest call use the same number even if the
    // count changes meanwhile. Without a worker both counts are 0.
    const uint64_t tested = worker ? host.testCount() : 0;
    Put64(header, kHdrTested, tested);
    Put64(header, kHdrFailed, worker ? host.failCount() : 0);
    Put64(header, kHdrVersion, kVersion);

    SiblingFile sibling(setting.strFilePath);
    QFile file;
    if (sibling.fd() < 0 || !file.open(sibling.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        SetCode(resultCode, wavefile::kFileMissing);
        return false;
    }
    progress.start(1);
    // The offsets are still zero here. Writing the header now reserves its space, so the sections
    // can follow directly and the final header can overwrite it without moving them.
    bool written = file.write(header) == header.size();
    // A failure sticks: once a write falls short, later calls write nothing, and the result is
    // tested once before place().
    const auto put = [&](const QByteArray &bytes) { written = written && file.write(bytes) == bytes.size(); };
    Percent(progress, 10);

    if (!cancel) {
        // This block has neither a tag nor an offset in the header. The reader finds it because it
        // directly follows the header, so nothing may be written between the two.
        QByteArray ident;
        {
            jXDataStream s(&ident, QIODevice::WriteOnly);
            wavefile::WriteWaveFileHeader(host, s);
            s.finish();
        }
        put(Sized(ident));
    }
    Percent(progress, 20);
    uint64_t offsets[5] = {};
    offsets[0] = uint64_t(file.pos());
    // Common form of a section: a 4-byte tag, an 8-byte length, then the compressed payload.
    if (!cancel)
        put(Le32(kTagSettings) + Sized(qCompress(CtrlPanelParam::Save(settings))));
    Percent(progress, 30);
    offsets[1] = uint64_t(file.pos());
    if (!cancel) {
        if (ev)
            put(Le32(kTagEvSettings) + Sized(qCompress(SerializeEVSettings(window->evSettings()))));
        else
            put(Le32(kTagPowerSeqList) + Sized(qCompress(SerializePowerSeqList(window->powerSeqSettings()))));
    }
    Percent(progress, 40);
    offsets[2] = uint64_t(file.pos());
    if (!cancel) {
        // The count is written ahead of the items, and each item has its own length, so the reader
        // can walk them without further offsets.
        const int n = window->waveBufferFileCount();
        put(Le32(kTagWaveBuffers) + Le32(uint32_t(n)));
        double percent = 40;
        for (int i = 0; i < n && !cancel; ++i) {
            put(Sized(qCompress(window->waveBufferFileBytes(i))));
            // The buffers share the range from 40 to 70: three of them advance it to 50, 60 and
            // 70. With none the loop is skipped, so there is no division by zero.
            percent += 30.0 / n;
            Percent(progress, percent);
        }
    }
    Percent(progress, 70);
    offsets[3] = uint64_t(file.pos());
    if (!cancel) {
        if (ev)
            put(Le32(kTagReportTables) + Sized(qCompress(window->saveReportTables())));
        else
            put(Le32(kTagNoReportTables));
    }
    Percent(progress, 90);
    offsets[4] = uint64_t(file.pos());
    if (!cancel) {
        put(Le32(kTagResults));
        // Must come before resultBlob, so that the blob is taken after the trimming.
        host.trimEvTest(tested);
        const QByteArray blob = host.resultBlob(ev ? 0 : 1);
        if (ev && blob.isEmpty()) {
            // A project without results would open blank; nothing is placed, an older file stays.
            LOG(WARNING) << "[SaveToEVPrj] EV save produced EMPTY EV-APICore blob (no EV result to save) -> "
                            "aborting to avoid a blank-on-load .mev";
            SetCode(resultCode, wavefile::kFileCorrupt);
            return false;
        }
        const bool enabled = host.exclusionMarksEnabled();
        // Marks and results are joined before compression and form a single payload; the reader
        // has to cut the mark block off before it hands over the rest.
        put(Sized(qCompress(MarkBlock(enabled, host.exclusionMarks()) + blob)));
    }
    for (int i = 0; i < 5; ++i)
        Put64(header, kHdrOffsets + 8 * i, offsets[i]);
    // Back to the start to replace the provisional header, now with the offsets. The flush empties
    // QFile's buffer before the sibling is placed; the file keeps its length because the header
    // size is unchanged.
    written = written && file.seek(0) && file.write(header) == header.size() && file.flush();
    file.close();
    if (cancel) {
        // The old file stays as it was; the sibling goes with the SiblingFile.
        Percent(progress, 100);
        progress.iDone = 1;
        return true;
    }
    if (!written || !sibling.place()) {
        SetCode(resultCode, wavefile::kFileMissing);
        return false;
    }
    Percent(progress, 100);
    progress.iDone = 1;
    return true;
}

// Loads into the last of the host's windows, while saving takes the current one. Sections take
// effect one by one, so when a later section is refused or the job is cancelled, the earlier ones
// stay applied.
bool ProjectFileReader(EVProjectHost &host, const QString &path, _FILE_SAVE_PROGRESS &progress,
                       FileJobCancel &cancel, int *resultCode)
{
    SetCode(resultCode, wavefile::kFileOk);
    QFile file(path);
    if (!QFileInfo::exists(path) || !file.open(QIODevice::ReadOnly)) {
        SetCode(resultCode, wavefile::kFileMissing);
        return false;
    }
    const QList<WfmSubWnd *> windows = host.fileWindows();
    WfmSubWnd *window = windows.isEmpty() ? nullptr : windows.last();
    if (!window) {
        SetCode(resultCode, wavefile::kFileNoWindow);
        return false;
    }
    progress.start(1);
    const auto corrupt = [&]() {
        SetCode(resultCode, wavefile::kFileCorrupt);
        return false;
    };
    const QByteArray header = file.read(kHeaderSize);
    if (header.size() != kHeaderSize)
        return corrupt();
    // The text ends at the first zero byte or at kTextSize, so a text that fills the whole field
    // needs no terminator.
    const QByteArray text(header.constData(), int(qstrnlen(header.constData(), kTextSize)));
    const bool ev = text == wavefile::kEvProjectText;
    if ((!ev && text != wavefile::kPowerSeqProjectText) || Get64(header, kHdrMagic2) != kMagic2 ||
        Get64(header, kHdrMagic1) != kMagic1)
        return corrupt();
    const uint64_t size = Get64(header, kHdrSize);
    // A size of 0 means that none was recorded, which is what SaveToEVPrj leaves in this field;
    // any other value must match the file exactly.
    if (size != 0 && size != uint64_t(file.size()))
        return corrupt();
    host.setTestCount(Get64(header, kHdrTested));
    host.setFailCount(Get64(header, kHdrFailed));
    Percent(progress, 10);
    uint64_t offsets[5];
    for (int i = 0; i < 5; ++i)
        offsets[i] = Get64(header, kHdrOffsets + 8 * i);

    SectionReader in(file);
    // Also the way out for a cancel: it counts as success, with progress shown as finished.
    const auto done = [&]() {
        Percent(progress, 100);
        progress.iDone = 1;
        return true;
    };
    if (cancel)
        return done();
    {
        // Reads on from where the header ended, so the file position must not be moved before this
        // point.
        QByteArray ident = in.sized();
        jXDataStream s(&ident, QIODevice::ReadOnly);
        wavefile::ReadWaveFileHeader(s, QString());
    }
    Percent(progress, 20);

    const int mode = ev ? WfmSubWnd::kEvMode : WfmSubWnd::kPowerSeqMode;
    uint32_t tag = 0;
    if (cancel)
        return done();
    if (!in.seek(offsets[0]) || !in.u32(tag) || tag != kTagSettings)
        return corrupt();
    {
        // Loading starts from the window's present parameters for this mode, not from a default
        // set.
        CtrlPanelParam param = window->ctrlParam(mode);
        CtrlPanelParam::Load(param, Uncompress(in.sized()));
        window->setCtrlParam(param, mode);
    }
    Percent(progress, 30);

    if (cancel)
        return done();
    if (!in.seek(offsets[1]) || !in.u32(tag))
        return corrupt();
    // The section's own tag decides how the payload is read, not the header text. The window and
    // the host's worker are given the same settings.
    if (tag == kTagEvSettings) {
        EV_SETTINGS settings;
        DeserializeEVSettings(settings, Uncompress(in.sized()));
        window->setEvSettings(settings);
        host.setWorkerEvSettings(host.evStandardName(settings.iBusType), settings);
    } else if (tag == kTagPowerSeqList) {
        QList<PowerSeqItem> list;
        DeserializePowerSeqList(list, Uncompress(in.sized()));
        window->setPowerSeqSettings(list);
        host.setWorkerPowerSeqSettings(list);
    } else {
        return corrupt();
    }
    Percent(progress, 40);

    if (!in.seek(offsets[2]))
        return corrupt();
    // The old temporary files go before new buffers are added, and before the cancel test, so a
    // cancel at this point has already removed them.
    window->removeTempFiles();
    if (cancel)
        return done();
    uint32_t count = 0;
    if (!in.u32(tag) || tag != kTagWaveBuffers || !in.u32(count))
        return corrupt();
    // Each item holds at least its 8-byte length: a count the file cannot hold is refused.
    if (uint64_t(count) * 8 > uint64_t(file.size() - file.pos()))
        return corrupt();
    double percent = 40;
    for (uint32_t i = 0; i < count && !cancel; ++i) {
        window->addWaveBufferFile(Uncompress(in.sized()));
        percent += 30.0 / count;
        Percent(progress, percent);
    }
    Percent(progress, 70);

    if (cancel)
        return done();
    if (!in.seek(offsets[3]) || !in.u32(tag))
        return corrupt();
    if (tag == kTagReportTables)
        window->loadReportTables(Uncompress(in.sized()), true);
    else if (tag != kTagNoReportTables)
        return corrupt();
    Percent(progress, 90);

    if (cancel)
        return done();
    if (!in.seek(offsets[4]) || !in.u32(tag) || tag != kTagResults)
        return corrupt();
    QByteArray payload = Uncompress(in.sized());
    // Marks are appended one by one below, so the ones from before must be cleared first, even if
    // the file brings none.
    host.clearExclusionMarks();
    bool marksRead = false;
    bool enabled = host.exclusionMarksEnabled();
    // Nine bytes are tag, version and enabled flag, the shortest mark block. A shorter payload
    // leaves the host's enabled state as it was; a longer one without the tag switches marks off
    // and goes to the results whole.
    if (payload.size() >= 9) {
        const qint32 blockTag = qFromBigEndian<qint32>(payload.constData());
        if (uint32_t(blockTag) == wavefile::kMarkBlockTag) {
            const qint32 version = qFromBigEndian<qint32>(payload.constData() + 4);
            enabled = payload.at(8) != 0;
            int used = 9;
            // Below version 2 the block ends after the flag, so 9 bytes are cut off. From version
            // 2 a count and the marks follow: two marks make it 13 + 32 = 45 bytes.
            if (version >= 2) {
                if (payload.size() < 13)
                    return corrupt();
                const qint32 marks = qFromBigEndian<qint32>(payload.constData() + 9);
                // The product is formed in 64 bits, so a large count cannot wrap past the check.
                // Once it passes, the int offsets in the loop stay inside the payload.
                if (marks < 0 || qint64(marks) * 16 > payload.size() - 13)
                    return corrupt();
                for (qint32 m = 0; m < marks; ++m) {
                    const char *at = payload.constData() + 13 + 16 * m;
                    EVExclusionMark mark;
                    mark.iDetailIdx = qFromBigEndian<qint32>(at);
                    mark.iAcqIdx = qFromBigEndian<qint32>(at + 4);
                    mark.iFrameIdx = qFromBigEndian<qint32>(at + 8);
                    mark.iMeasIdx = qFromBigEndian<qint32>(at + 12);
                    host.appendExclusionMark(mark);
                }
                used = 13 + 16 * marks;
                marksRead = true;
            }
            // What remains is the result blob alone, in the form resultBlob returned it when
            // saving.
            payload = payload.mid(used);
        } else {
            enabled = false;
        }
        host.setExclusionMarksEnabled(enabled);
    }
    host.loadResultBlob(payload);

    if (QObject *receiver = host.slotReceiver()) {
        const auto queue = [receiver](const char *slot) {
            // Queued, so the slots run later in the receiver's own thread, in the order they are
            // posted here. They are looked up by name at run time, so renaming a slot breaks the
            // call without a compile error.
            QMetaObject::invokeMethod(receiver, slot, Qt::QueuedConnection);
        };
        queue("UpdateTitle");
        queue("RefreshModifiedBanner");
        host.setReportsModified(enabled);
        queue("RefreshExclusionMarkUiState");
        queue("PersistExclusionMarksToCurrentTab");
        // The modified reports are rebuilt only when this file brought marks; an empty list or an
        // older block leaves just the general refresh above.
        if (marksRead && !host.exclusionMarks().isEmpty()) {
            queue("BuildModifiedReportsFromOriginal");
            queue("ApplyExclusionMarksToReport");
            queue("RefreshExclusionPanel");
            queue("ReapplyAllExclusionVisuals");
        }
    } else {
        // Without a receiver there is no user interface to refresh, but the modified state must
        // still follow the loaded flag.
        host.setReportsModified(enabled);
    }
    return done();
}
