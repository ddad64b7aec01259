// Storage mode 2: the run time's logger streams instrument 0 into a logger file; the controller
// starts it with the window's settings and the calibration records, follows it on the status
// timer and, once it has finished, opens the file or deletes it.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"

#include "apps/mixscope/logicanalyser/capture/engine/LaCaptureWindow.h"
#include "apps/mixscope/logicanalyser/capture/engine/LaLogStatusDoor.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaConvertWfmThread.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "core/seams/ModalDialogs.h"
#include "common/stream/jXDataStream.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr uint32_t kUserParamTag = 0x20200811u;
constexpr int kCabInfoSize = 512;
constexpr int kLogInfoSize = 152;
constexpr int kNameSize = 260;
constexpr uint64_t kSplitSize = 3145728000ull;   // 3000 MiB per part of the logger file
constexpr int64_t kReadLimit = 4194304000ll;     // 4000 MiB: the most a capture reads of a file
constexpr int kMaxLeadingZeros = 80;
constexpr int kLogFinished = 4;
constexpr int kHeaderDepthOffset = 72; // the logger header's 64-bit memory depth

bool RunningState(int32_t st) { return (st >= 0 && st <= 3) || st == 6; }

} // namespace

QByteArray ZUV_LaCapture::BuildLoggerUserBlock()
{
    QByteArray block;
    {
        jXDataStream out(&block, QIODevice::WriteOnly);
        if (m_pWindow)
            m_pWindow->SaveSettings(out);
        out << qint32(IsWideDataMode() ? 1 : 0);
        QByteArray cab;
        {
            jXDataStream inner(&cab, QIODevice::WriteOnly);
            inner << quint32(kUserParamTag) << qint32(m_iDevCnt);
            for (int k = 0; k < m_iDevCnt; ++k) {
                QByteArray record(kCabInfoSize, '\0');
                if (!AnalyserPort::laReadEEPAnalogCabInfo(m_uiSlot[k], record.data(), kCabInfoSize))
                    record.fill('\0');
                inner.writeRawData(record.constData(), kCabInfoSize);
            }
        }
        out << cab;
    }
    return block;
}

bool ZUV_LaCapture::StartLogger()
{
    const uint32_t slot = m_uiSlot[0];
    if (IsDemoInstrument()) {
        // The demo instrument streams nothing to a logger: a run would leave a file of the
        // header alone and open it as an empty capture.
        QMessageBox box(QMessageBox::Information, tr("Stream to PC HDD (Logger)"),
                        tr("Demo mode has no logger data: streaming to the PC's disk needs a connected instrument."),
                        QMessageBox::Ok, m_pWindow ? m_pWindow->DialogParent() : nullptr);
        modalDialogs().execMessageBox(box);
        return false; // RunCapture ends the run the window began
    }
    if (!QDir().mkpath(m_strLoggerDir)) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"),
                        QStringLiteral("Unable to create folder on specified dierectory, capture cancelled!"),
                        QMessageBox::Ok, m_pWindow ? m_pWindow->DialogParent() : nullptr);
        modalDialogs().execMessageBox(box);
        return false; // RunCapture ends the run the window began
    }
    m_CaptureBuffer.assign(size_t(kWorkBufferSize), 0);
    AnalyserPort::paSetDDRParam(slot, 0, 1);
    // A log has no trigger: type 0, and transitional storage without analog channels.
    m_Trig.trigType = 0;
    if (AnalogMask() == 0)
        m_Trig.captureFlags |= kCaptureFlagTransitional;
    AnalyserPort::laSetTrigState(slot, 0);
    m_fSkipLeadingZeros = true;
    AnalyserPort::laSetTrigPos(slot, static_cast<int32_t>(m_i64MemoryDepth >> 20), 1, 0);
    if (!ArmInstrumentZero())
        return false;
    AnalyserPort::laLogInit(slot);
    m_u64StartTime = NowMs();

    const QByteArray block = BuildLoggerUserBlock();
    char name[kNameSize] = {};
    // The logger puts its file name straight after the folder: without a closing separator the
    // file would land beside the folder, named after it.
    QString dir = m_strLoggerDir;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    AnalyserPort::laLogStart(slot, dir.toLocal8Bit().constData(), reinterpret_cast<const uint8_t *>(block.constData()),
                   static_cast<int32_t>(block.size()), name, kNameSize, kSplitSize);
    name[kNameSize - 1] = '\0';
    m_strLoggerFile = QString::fromLocal8Bit(name);
    uint8_t info[kLogInfoSize] = {};
    const int32_t st = AnalyserPort::laLogGetInfo(slot, info);

    QWidget *parent = m_pWindow ? m_pWindow->DialogParent() : nullptr;
    if (!m_pLogStatus) {
        m_pLogStatus = CreateLaLogStatus(parent);
        if (m_pLogStatus)
            m_pLogStatus->SetHandlers([this] { onLaLogStop(); }, [this] { onLaLogCancel(); });
    }
    if (m_pLogStatus) {
        m_pLogStatus->UpdateStatus(st, info, m_strLoggerFile);
        m_pLogStatus->CentreOver(parent);
        m_pLogStatus->ResetRunning();
        m_pLogStatus->ShowDialog();
        if (m_fTimedCapture)
            m_pLogStatus->StopAfter(m_iTimedLength);
    }
    return true;
}

void ZUV_LaCapture::PollLogger()
{
    const uint32_t slot = m_uiSlot[0];
    if (slot != kNoSlot && m_pWindow && m_pWindow->IsDeviceConnected() && !m_fDataReady) {
        uint8_t info[kLogInfoSize] = {};
        const int32_t st = AnalyserPort::laLogGetInfo(slot, info);
        if (st == kLogFinished)
            m_fDataReady = true;
        else if (RunningState(st) && m_pLogStatus)
            m_pLogStatus->UpdateStatus(st, info, QString());
    }
    if (!m_fDataReady) {
        emit UpdateCaptureProgress(0.0, 0);
        return;
    }
    m_StatusTimer.stop();
    AnalyserPort::laLogClose(slot);
    if (m_pLogStatus)
        m_pLogStatus->CloseDialog();
    m_fRunning = false;
    emit UpdateCaptureProgress(0.0, 4);
    emit ClearRunning();
    if (m_pLogStatus && m_pLogStatus->Cancelled()) {
        QFile::remove(m_strLoggerFile);
    } else if (m_pWindow) {
        if (!m_pWindow->DoNotOpenLoggerFile())
            m_pWindow->OpenFile(m_strLoggerFile);
    }
    if (m_pWindow)
        m_pWindow->ClearDoNotOpenLoggerFile();
}

bool ZUV_LaCapture::ReadLogData(char *buffer, quint64 *len)
{
    if (!buffer || !len)
        return false;
    const int32_t asked = static_cast<int32_t>(std::min<quint64>(*len, INT_MAX));
    // The run time reads on past the raw data into the file's part table: the header's raw
    // length (the memory depth of a file's conversion) ends what is handed out.
    const int32_t want = static_cast<int32_t>(std::clamp<int64_t>(m_i64MemoryDepth - m_i64ReadPos[0], 0, asked));
    int32_t n = want > 0 ? std::max<int32_t>(0, AnalyserPort::laLogReadData(buffer, want)) : 0;
    m_i64ReadPos[0] += n;
    const double depth = m_i64MemoryDepth > 0 ? static_cast<double>(m_i64MemoryDepth) : 1.0;
    emit UpdateCaptureProgress(static_cast<double>(m_i64ReadPos[0]) / depth, 2);
    const bool filled = n == asked;
    if (m_fSkipLeadingZeros && n > 0) {
        // The logger's first words may be zero padding: whole 16-byte groups of it are dropped.
        int zeros = 0;
        while (zeros < std::min(n, kMaxLeadingZeros) && buffer[zeros] == 0)
            ++zeros;
        const int drop = zeros / 16 * 16;
        std::memmove(buffer, buffer + drop, size_t(n - drop));
        n -= drop;
        m_fSkipLeadingZeros = false;
    }
    *len = static_cast<quint64>(n);
    return m_i64ReadPos[0] < kReadLimit && filled && !m_fDrain;
}

void ZUV_LaCapture::onLaLogStop()
{
    m_u64StopTime = NowMs();
    m_fStopRequested = true;
    AnalyserPort::laLogStop(m_uiSlot[0]);
}

void ZUV_LaCapture::onLaLogCancel() { AnalyserPort::laLogCancel(m_uiSlot[0]); }

bool ZUV_LaCapture::ConvertLoggerFile(const QString &path, CaptureLists *lists, quint64 value,
                                      const QByteArray &userParams, quint64 startTime)
{
    if (m_fAbort)
        return false;
    m_fLoading = true;
    m_fSWNewData = true;
    m_CaptureBuffer.assign(size_t(kWorkBufferSize), 0);
    m_iLaWorkMode = LA_WORK_PC_DISK;
    ZUV_LaConvertWfmThread thread;
    CaptureLists *own = m_pCaptureLists;
    m_pCaptureLists = lists;
    const int devices = m_iDevCnt;
    m_iDevCnt = 1;
    ConfigureConversion(thread);
    // The part's samples are timed at the rate set now: from here on it is the capture's rate.
    m_i64RunSampleRate = m_i64SampleRate;
    m_iDevCnt = devices;
    m_pCaptureLists = own;
    ZUV_LaConvertWfmThread::Setup s = thread.Configuration();
    s.lists = lists;
    s.deviceCount = 1;
    s.validBytes = value;
    if (!userParams.isEmpty()) {
        // The file's own calibration records: as many as it counts and the bytes hold, at most
        // one per instrument slot.
        QByteArray bytes = userParams;
        jXDataStream in(&bytes, QIODevice::ReadOnly);
        qint32 tag = 0, count = 0;
        in >> tag >> count;
        const int n = std::clamp<qint32>(count, 0, kMaxDevices);
        for (uint8_t(*table)[512] : {s.calibration, s.correction})
            for (int k = 0; k < n && !in.atEnd(); ++k) {
                uint8_t record[kCabInfoSize];
                if (in.readRawData(reinterpret_cast<char *>(record), kCabInfoSize) != kCabInfoSize)
                    break;
                std::memcpy(table[k], record, kCabInfoSize);
            }
    }
    m_i64ReadPos[0] = 0;
    AnalyserPort::laLogReadFile(path.toLocal8Bit().constData());
    uint8_t header[kLogInfoSize] = {};
    AnalyserPort::laLogReadHeader(header, kLogInfoSize);
    m_i64MemoryDepth = qFromLittleEndian<qint64>(header + kHeaderDepthOffset);
    s.memoryDepth = static_cast<uint64_t>(m_i64MemoryDepth);
    thread.Configure(s);
    thread.RunHere();
    m_u64StartTime = startTime;
    m_fLoading = false;
    m_CaptureBuffer.clear();
    m_CaptureBuffer.shrink_to_fit();
    return true;
}
