// The EV capture log: every evaluated acquisition's settings and waveforms, behind one header
// with the test's result blob and settings, for the program's replay of the run.
#include "common/scope/ev/EvCaptureLog.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/EvSettings.h"
#include "common/scope/wave/WaveRecords.h"
#include "common/stream/jXDataStream.h"
#include "libs/scopeapi/ev/VirtualEV.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace {

// One state for the whole process; the lock covers these fields and the writing and deleting of
// the log file.
struct LogState
{
    std::mutex lock;
    bool freshStart = true;   // the first append after loading starts a new file
    // Test count of the last record written whole; -1 lets a count of 0 through.
    int lastCount = -1;
    bool suppress = false;
};

LogState &State()
{
    static LogState state;
    return state;
}

// Reads a 32-bit length and that many bytes, refusing a length above the bound or beyond what
// the device holds.
bool ReadBlock(QDataStream &in, QIODevice *device, uint32_t limit, QByteArray &out)
{
    uint32_t length = 0;
    in >> length;
    if (in.status() != QDataStream::Ok || length > limit)
        return false;
    // Checked before the buffer is allocated, so a damaged length cannot claim memory for bytes
    // that are not there. A sequential device cannot tell its size and has only the bound.
    if (!device->isSequential() && device->size() - device->pos() < qint64(length))
        return false;
    QByteArray bytes(int(length), Qt::Uninitialized);
    if (length && in.readRawData(bytes.data(), int(length)) != int(length))
        return false;
    out = bytes;
    return true;
}

} // namespace

QString EVCaptureLog::DefaultLogPath(const QString &folder)
{
    QString base = folder;
    while (base.endsWith(QLatin1Char('/')) || base.endsWith(QLatin1Char('\\')))
        base.chop(1);
    // Tests the folder as given, not the trimmed base: "/" trims to nothing but still gives the
    // absolute "/Temp/EVWorkFile.bin".
    if (folder.isEmpty())
        return QStringLiteral("Temp/EVWorkFile.bin");
    return base + QStringLiteral("/Temp/EVWorkFile.bin");
}

// Tells whether the next append has to write the file header. Ask before appending, because the
// append clears freshStart and fills the file.
bool EVCaptureLog::StartsNewLog(const QString &folder)
{
    LogState &st = State();
    std::lock_guard<std::mutex> guard(st.lock);
    const QFileInfo file(DefaultLogPath(folder));
    return st.freshStart || !file.exists() || file.size() == 0;
}

void EVCaptureLog::AppendIfEnabled(VirtualEV *test, const WAVE_DATA *waves, const CtrlPanelParam *settings,
                                   const QString &folder, const QByteArray &testBlob)
{
    if (!test || !waves || !settings || settings->iValidationMode != 0)
        return;
    LogState &st = State();
    std::lock_guard<std::mutex> guard(st.lock);
    if (st.suppress)
        return;
    const int n = test->GetTestCount();
    // A falling count means the test started over: after count 5, a count of 1 resets the mark and
    // is logged, while a second 5 is skipped as already recorded.
    if (n < st.lastCount)
        st.lastCount = -1;
    if (n <= st.lastCount)
        return;
    const QString path = DefaultLogPath(folder);
    // Drops the file left by an earlier run, so its records do not end up ahead of this run's.
    if (st.freshStart) {
        st.freshStart = false;
        QFile::remove(path);
        st.lastCount = -1;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::Append))
        return;
    // A record the disk cannot take whole is taken back, so the log keeps whole records only and
    // the next acquisition of a higher count tries again.
    const qint64 whole = file.size();
    QDataStream out(&file);
    // Only an empty file gets the header. The caller's blob is preferred; the test is asked to
    // serialise itself only when that is empty.
    if (whole == 0) {
        const QByteArray result = testBlob.isEmpty() ? test->SaveToMEVFile() : testBlob;
        const QByteArray evSettings = test->settings() ? SerializeEVSettings(*test->settings()) : QByteArray();
        // The field order and widths must match ReadFileHeader, and both sides rely on
        // QDataStream's default byte order.
        out << MAGIC << FORMAT_VERSION << uint32_t(0) << uint32_t(0);
        const char zeros[16] = {};
        out.writeRawData(zeros, sizeof zeros);
        out << uint32_t(test->GetStandardType()) << uint32_t(result.size());
        out.writeRawData(result.constData(), result.size());
        out << uint32_t(evSettings.size());
        out.writeRawData(evSettings.constData(), evSettings.size());
    }
    const QByteArray c = CtrlPanelParam::Save(*settings);
    QByteArray d;
    {
        // Serialised to memory and finished first, because the record header in front of it
        // carries its length.
        jXDataStream stream(&d, QIODevice::WriteOnly);
        waves->WriteTo(stream, nullptr, nullptr, true, true);
        stream.finish();
    }
    // Milliseconds scaled to nanoseconds, so the last six decimal digits are always zero.
    const int64_t stamp = QDateTime::currentMSecsSinceEpoch() * 1000000;
    // The two zeros are the reserved word and the length of the extra block, which is not written
    // here. With the 12 zero bytes below, these fields take 48 bytes, in the order ReadNextRecord
    // expects.
    out << qint64(c.size() + d.size() + RECORD_HEADER_BYTES) << qint64(stamp) << uint32_t(test->GetStandardType())
        << uint32_t(0) << uint32_t(0) << uint32_t(c.size()) << uint32_t(d.size());
    const char zeros[12] = {};
    out.writeRawData(zeros, sizeof zeros);
    out.writeRawData(c.constData(), c.size());
    out.writeRawData(d.constData(), d.size());
    // QFile buffers its writes, so a full disk may show only at the flush.
    if (out.status() != QDataStream::Ok || !file.flush()) {
        file.resize(whole);
        file.close();
        if (whole == 0)
            QFile::remove(path);
        return;
    }
    file.close();
    // Advanced only after a successful flush, so a failed record does not count as logged.
    st.lastCount = n;
}

void EVCaptureLog::DeleteLogFile(const QString &folder)
{
    LogState &st = State();
    std::lock_guard<std::mutex> guard(st.lock);
    QFile::remove(DefaultLogPath(folder));
    // Lets the running test's next acquisition be logged whatever its count; with the file gone,
    // that append writes a new header.
    st.lastCount = -1;
}

void EVCaptureLog::CloseLog()
{
    // Each append opens and closes the file itself, so there is no handle to release; taking the
    // lock waits for an append in progress.
    std::lock_guard<std::mutex> guard(State().lock);
}

void EVCaptureLog::SetSuppressCapture(bool suppress)
{
    LogState &st = State();
    std::lock_guard<std::mutex> guard(st.lock);
    // Suppressed appends return before the count is looked at, so lastCount stays where it was.
    st.suppress = suppress;
}

// Reads the header and leaves the device at the first record. Each output may be null, and none is
// written unless the whole header was read.
bool EVCaptureLog::ReadFileHeader(QIODevice *device, uint32_t *version, uint32_t *reserved1, uint32_t *reserved2,
                                  uint32_t *standardType, QByteArray *resultBlob, QByteArray *settingsBlob)
{
    if (!device)
        return false;
    QDataStream in(device);
    uint32_t magic = 0, v = 0, r1 = 0, r2 = 0, type = 0;
    in >> magic >> v >> r1 >> r2;
    char zeros[16];
    if (in.readRawData(zeros, 16) != 16 || magic != MAGIC || (v != 2 && v != 3))
        return false;
    in >> type;
    QByteArray result, evSettings;
    if (!ReadBlock(in, device, kMaxHeaderBlobLength, result))
        return false;
    // Version 2 has no settings block; its settings come back empty.
    if (v == 3 && !ReadBlock(in, device, kMaxHeaderBlobLength, evSettings))
        return false;
    if (version)
        *version = v;
    if (reserved1)
        *reserved1 = r1;
    if (reserved2)
        *reserved2 = r2;
    if (standardType)
        *standardType = type;
    if (resultBlob)
        *resultBlob = result;
    if (settingsBlob)
        *settingsBlob = evSettings;
    return true;
}

// Returns false at the end of the log as well as for a damaged record, and leaves the caller's
// record unchanged in both cases.
bool EVCaptureLog::ReadNextRecord(QIODevice *device, LoadedRecord *record)
{
    if (!device || !record || device->atEnd())
        return false;
    QDataStream in(device);
    qint64 total = 0, stamp = 0;
    uint32_t type = 0, reserved = 0, e = 0, c = 0, d = 0;
    in >> total >> stamp >> type >> reserved >> e >> c >> d;
    char zeros[12];
    if (in.readRawData(zeros, 12) != 12 || in.status() != QDataStream::Ok)
        return false;
    // Added in 64 bits, since three 32-bit lengths could wrap and pass the checks below.
    const qint64 blocks = qint64(e) + qint64(c) + qint64(d);
    if (e > kMaxBlockLength || c > kMaxBlockLength || d > kMaxBlockLength || total < blocks + RECORD_HEADER_BYTES)
        return false;
    if (!device->isSequential() && device->size() - device->pos() < blocks)
        return false;
    QByteArray parts[3];
    const uint32_t lengths[3] = {e, c, d};
    for (int i = 0; i < 3; ++i) {
        parts[i] = QByteArray(int(lengths[i]), Qt::Uninitialized);
        if (lengths[i] && in.readRawData(parts[i].data(), int(lengths[i])) != int(lengths[i]))
            return false;
    }
    record->timeStamp = stamp;
    record->recordType = type;
    record->reserved = reserved;
    record->extra = e ? parts[0] : QByteArray();
    record->settings = parts[1];
    record->waveform = parts[2];
    return true;
}
