// The window's swap data: the capture lists with the trigger and capture times, written while
// another window is active and read back when this one is active again.
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"

#include "apps/mixscope/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSummary.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "core/stream/jXDataStream.h"

#include <QtEndian>

#include <cstring>
#include <vector>

namespace {

constexpr qint32 kSwapMagic = 0x4C415357; // "LASW"
constexpr uint64_t kChunkEntries = 65536;
constexpr uint16_t kMaxSampleBytes = 4096;

void SetError(char *errorText, const char *text)
{
    if (errorText)
        qstrncpy(errorText, text, 256);
}

} // namespace

bool LaSubWindow::SaveSettings(jXDataStream *stream)
{
    LaCaptureConfig config;
    m_pCapture->FillCaptureConfig(&config);
    stream->writeRawData(reinterpret_cast<const char *>(&config), static_cast<int>(sizeof config));
    return stream->status() == jXDataStream::Ok;
}

bool LaSubWindow::SaveToStream(jXDataStream *stream, bool fSwap, bool, int, int, char *errorText)
{
    if (!fSwap) {
        SetError(errorText, "The project section of the logic-analyser window is not available yet");
        return false;
    }
    ResetTransitionReport();
    CaptureLists *lists = m_pWaveArea->GetCaptureLists();
    const uint16_t bytes = lists->m_u16SampleBytes;
    const uint64_t count = lists->EntryCount();
    *stream << kSwapMagic << bytes << static_cast<quint64>(count) << static_cast<qint64>(m_pWaveArea->GetTriggerTimeStamp())
            << static_cast<qint64>(m_pWaveArea->GetCaptureTime());
    std::vector<char> chunk;
    for (uint64_t first = 0; first < count && stream->status() == jXDataStream::Ok; first += kChunkEntries) {
        const uint64_t n = std::min<uint64_t>(kChunkEntries, count - first);
        chunk.resize(n * (8 + bytes));
        char *p = chunk.data();
        for (uint64_t i = first; i < first + n; ++i) {
            qToLittleEndian<quint64>(lists->TimeStamp(i), p);
            std::memcpy(p + 8, lists->Sample(i), bytes);
            p += 8 + bytes;
        }
        stream->writeRawData(chunk.data(), static_cast<int>(chunk.size()));
    }
    // A write that did not reach the file keeps the data: the caller frees them only on success.
    if (stream->status() != jXDataStream::Ok) {
        SetError(errorText, "The capture could not be written to the swap file");
        return false;
    }
    return true;
}

bool LaSubWindow::LoadFromStream(jXDataStream *stream, bool fSwap)
{
    if (!fSwap)
        return false;
    ResetTransitionReport();
    m_fSwappedIn = true;
    qint32 magic = 0;
    uint16_t bytes = 0;
    quint64 count = 0;
    qint64 trigger = 0, captureTime = 0;
    *stream >> magic >> bytes >> count >> trigger >> captureTime;
    if (stream->status() != jXDataStream::Ok || magic != kSwapMagic || bytes == 0 || bytes > kMaxSampleBytes)
        return false;
    CaptureLists *lists = m_pWaveArea->GetCaptureLists();
    lists->Clear();
    lists->SetChannelBits(static_cast<uint16_t>(bytes * 8));
    if (lists->m_u16SampleBytes != bytes)
        return false;
    // The entries arrive chunk by chunk, so a count larger than the file holds allocates no more
    // than the file's bytes.
    std::vector<char> chunk;
    for (uint64_t first = 0; first < count; first += kChunkEntries) {
        const uint64_t n = std::min<uint64_t>(kChunkEntries, count - first);
        chunk.resize(n * (8 + bytes));
        if (stream->readRawData(chunk.data(), static_cast<int>(chunk.size())) != static_cast<int>(chunk.size())) {
            lists->Clear();
            return false;
        }
        const char *p = chunk.data();
        for (uint64_t i = 0; i < n; ++i, p += 8 + bytes)
            lists->AppendEntry(qFromLittleEndian<quint64>(p), reinterpret_cast<const uint8_t *>(p + 8));
    }
    lists->PrepareForRead();
    m_pWaveArea->GetCaptureSummary()->Build(*lists);
    m_pWaveArea->onUpdateCaptureTime(static_cast<qulonglong>(captureTime));
    m_pWaveArea->onTrigCursorPosChanged(static_cast<qulonglong>(trigger), trigger >= 0);
    m_pWaveArea->ReloadDisplay(true);
    return true;
}
