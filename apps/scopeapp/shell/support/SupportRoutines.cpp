/*
 * Loads translations, reads single capture-log records, finds report columns and picks the Windows
 * language. The record reader takes a fixed header, checks its lengths, then reads the extra,
 * settings and waveform blocks in that order, updating progress on the way. It fills the record as
 * it goes, so the contents are complete only after a true return.
 */
#include "apps/scopeapp/shell/support/SupportRoutines.h"

#include "common/stream/jXDataStream.h"
#include "platform/os/UiLanguage.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIODevice>
#include <QProgressDialog>
#include <QTranslator>

namespace {

// The same 0 to 40 range that WalkCaptureLogRecords gives to its first progress step.
constexpr int kProgressSteps = 40;

void updateProgress(QIODevice *device, QProgressDialog *progress, qint64 totalSize)
{
    if (!progress || totalSize <= 0)
        return;
    const qint64 value = qBound<qint64>(0, device->pos() * kProgressSteps / totalSize, kProgressSteps);
    // Repainting only when the step changes keeps small reads cheap.
    if (value == progress->value())
        return;
    progress->setValue(int(value));
    progress->repaint();
    // Runs queued events in the middle of a read, so slots can be entered before the record is
    // complete.
    QCoreApplication::processEvents();
}

// Reads exactly n bytes into block (sized to n before), in one read.
bool readWhole(jXDataStream &stream, QByteArray &block, quint32 n)
{
    block.resize(int(n));
    return n == 0 || stream.readRawData(block.data(), int(n)) == int(n);
}

} // namespace

void LoadTranslation(QTranslator &translator, const QString &path)
{
    // Taken out first, so that a failed load leaves no earlier translation from this object
    // installed.
    QCoreApplication::removeTranslator(&translator);
    QString file = path;
    // A path that does not exist as given is tried again beneath the program's own directory.
    if (!QFileInfo::exists(file))
        file = QCoreApplication::applicationDirPath() + QLatin1Char('/') + path;
    if (translator.load(file))
        QCoreApplication::installTranslator(&translator);
}

bool ReadCaptureLogRecord(QIODevice *device, EVCaptureLog::LoadedRecord *record, QProgressDialog *progress,
                          qint64 totalSize)
{
    if (!record || !device || device->atEnd())
        return false;
    jXDataStream stream(device);
    qint64 total = 0;
    qint64 timeStamp = 0;
    quint32 type = 0;
    quint32 reserved = 0;
    quint32 extraLength = 0;
    quint32 settingsLength = 0;
    quint32 waveformLength = 0;
    stream >> total >> timeStamp >> type >> reserved >> extraLength >> settingsLength >> waveformLength;
    char padding[12];
    // The padding ends the header, so a log that breaks off inside the header is caught by this
    // short read.
    if (stream.readRawData(padding, int(sizeof padding)) < int(sizeof padding))
        return false;
    // The lengths come from the log itself and are limited before they size a buffer.
    for (quint32 length : {extraLength, settingsLength, waveformLength})
        if (length > EVCaptureLog::kMaxBlockLength)
            return false;

    record->timeStamp = timeStamp;
    record->recordType = type;
    record->reserved = reserved;

    // Nothing is allocated for blocks the device cannot hold.
    if (!device->isSequential()) {
        // The first length is widened to 64 bits so that the sum cannot wrap. A sequential device
        // has no total size to compare with; there a short block shows up in the reads.
        const qint64 left = device->size() - device->pos();
        if (qint64(extraLength) + settingsLength + waveformLength > left)
            return false;
    }

    if (extraLength > 0) {
        if (!readWhole(stream, record->extra, extraLength))
            return false;
    } else {
        record->extra.clear();
    }
    if (!readWhole(stream, record->settings, settingsLength))
        return false;
    updateProgress(device, progress, totalSize);

    record->waveform.resize(int(waveformLength));
    int chunks = 0;
    for (quint32 offset = 0; offset < waveformLength;) {
        const int n = int(qMin<quint32>(kCaptureLogChunkBytes, waveformLength - offset));
        // A read may deliver less than asked, so offset advances by what arrived; nothing or an
        // error fails the record.
        const int got = stream.readRawData(record->waveform.data() + offset, n);
        if (got <= 0)
            return false;
        offset += quint32(got);
        updateProgress(device, progress, totalSize);
        // Keeps the dialog responsive on long waveforms, where many chunks can pass without a
        // change of step.
        if (progress && ++chunks % 32 == 0) {
            progress->repaint();
            QCoreApplication::processEvents();
        }
    }
    return true;
}

int FindReportColumn(const QAbstractItemModel *model, const QString &title)
{
    if (!model)
        return -1;
    const int columns = model->columnCount();
    for (int column = 0; column < columns; ++column)
        if (model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().compare(title, Qt::CaseInsensitive)
            == 0)
            return column;
    return -1;
}

// These are the Windows identifiers for Chinese (Taiwan), Chinese (China) and US English, the last
// for any other code, an empty one included.
quint16 WindowsLanguageId(const QString &code)
{
    if (code.compare(QLatin1String("zh_tw"), Qt::CaseInsensitive) == 0)
        return 1028;
    if (code.compare(QLatin1String("zh_cn"), Qt::CaseInsensitive) == 0)
        return 2052;
    return 1033;
}

quint16 ApplyWindowsLanguage(const QString &code)
{
    const quint16 id = WindowsLanguageId(code);
    SetThreadUILanguage(id);
    return id;
}
