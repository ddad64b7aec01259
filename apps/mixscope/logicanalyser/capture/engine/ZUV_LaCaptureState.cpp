// The controller's part of project, waveform and swap files: its settings, trigger, glitch
// filters and the series and stacked-scope analog records, saved and restored.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"

#include "apps/mixscope/records/capture/CaptureStateSection.h"
#include "apps/mixscope/logicanalyser/capture/engine/LaCaptureWindow.h"
#include "common/stream/jXDataStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

using namespace capstate;

namespace {

// A null counter means nobody follows the progress. The counter is atomic, so another thread may
// read it meanwhile.
void AddProgress(std::atomic<int> *piProgress, int amount)
{
    if (piProgress)
        *piProgress += amount;
}

// Sample bytes of a record: series samples are 2 bytes each, stacked ones as the brand says.
int64_t RecordBytes(const AnalogChannelData &r, bool fStacked, bool *fits)
{
    // Half the 64-bit maximum, so that doubling the count for 2-byte samples cannot overflow.
    const int64_t limit = std::numeric_limits<int64_t>::max() / 2;
    *fits = r.sampleCount <= limit;
    // The size is 0 when the count does not fit: the reader refuses the list through the flag,
    // while the writers ignore the flag and write no samples for that record.
    if (!*fits)
        return 0;
    return fStacked ? StackedSampleBytes(r) : r.sampleCount * 2;
}

// A list of records and then their samples, as the section and the swap file hold them. The
// list grows with each record read, so a count the data do not fill ends with the stream.
// A section's count is unsigned; the swap file reads a count of 0 or less as none.
bool ReadRecordList(jXDataStream &in, int32_t version, bool fStacked, std::vector<AnalogChannelData> *out,
                    bool fSignedCount = false)
{
    qint32 stored = 0;
    in >> stored;
    if (in.status() != jXDataStream::Ok)
        return false;
    // A stored -1 counts as 0 in the swap file. In a section it becomes 4294967295, and the loop
    // then ends with the first record the stream cannot supply.
    const uint32_t count = fSignedCount && stored < 0 ? 0u : static_cast<uint32_t>(stored);
    out->clear();
    for (uint32_t i = 0; i < count; ++i) {
        AnalogChannelData r;
        if (!ReadChannelRecord(in, version, &r))
            return false;
        out->push_back(std::move(r));
    }
    // The samples follow only after the last record, so a second pass is needed, with each size
    // worked out from the record read in the first. On failure the list may be half filled, and
    // the callers drop it.
    for (AnalogChannelData &r : *out) {
        bool fits = false;
        const int64_t bytes = RecordBytes(r, fStacked, &fits);
        if (!fits || !ReadSampleBytes(in, bytes, &r))
            return false;
    }
    return true;
}

// Writes the layout ReadRecordList reads: the count, all records, then all samples in the same
// order. A change to one needs the same change in the other.
void WriteRecordList(jXDataStream &out, const AnalogChannelData *records, int count, bool fStacked)
{
    out << qint32(count);
    for (int i = 0; i < count; ++i)
        WriteChannelRecord(out, records[i], records[i].sampleCount);
    for (int i = 0; i < count; ++i) {
        bool fits = false;
        WriteSampleBytes(out, records[i], 0, RecordBytes(records[i], fStacked, &fits));
    }
}

// Moves the records into a new array that the caller owns and must release with delete[]; the
// vector keeps its size but its elements are moved from. An empty list gives null, not an array of
// length 0.
AnalogChannelData *ToArray(std::vector<AnalogChannelData> &records)
{
    if (records.empty())
        return nullptr;
    auto *array = new AnalogChannelData[records.size()];
    std::move(records.begin(), records.end(), array);
    return array;
}

} // namespace

// Also gives LoadCaptureState its starting values. The logic sample rate has no field of its own
// here: it travels in the trigger record's sampleRate, from which the load takes it back.
void ZUV_LaCapture::GetStateSettings(CaptureSettings *s) const
{
    s->uniqueId = m_iUniqueID;
    std::copy(std::begin(m_i32Threshold), std::end(m_i32Threshold), s->thresholds);
    // The analog rate is stored in two fields; PutStateSettings reads only the first.
    s->dsoSampleRate = s->dsoSampleRateAgain = m_i64DsoSampleRate;
    s->runSampleRate = m_i64RunSampleRate;
    s->laSel = m_iLASel;
    s->dsoSel = m_iDsoSel;
    s->zuvWorkMode = m_ui32ZuvWorkMode;
    s->memoryDepth = m_i64MemoryDepth;
    s->clockMode = m_i32ClockMode;
    s->extClk = m_dbExtClk;
    s->extClkUnit = m_iExtClkUnit;
    s->trig = m_Trig;
    std::memcpy(s->hwGlitch, m_GlitchFilter, sizeof s->hwGlitch);
    s->startTime = static_cast<int64_t>(m_u64StartTime);
    s->timed = m_fTimedCapture;
    s->timedLength = m_iTimedLength;
    s->laWorkMode = m_iLaWorkMode;
    s->trigTime = static_cast<int64_t>(m_u64TrigTime);
    s->stopTime = static_cast<int64_t>(m_u64StopTime);
    std::memcpy(s->swFilter, m_SWFilterSetting, sizeof s->swFilter);
    s->chCfg = m_ZD5TChCfg;
}

// Sets the members and nothing else: no signal goes out and no instrument is touched.
// AnnounceLoadedState does that part once the rest of the state is in place.
void ZUV_LaCapture::PutStateSettings(const CaptureSettings &s)
{
    m_iUniqueID = s.uniqueId;
    std::copy(std::begin(s.thresholds), std::end(s.thresholds), m_i32Threshold);
    m_i64DsoSampleRate = s.dsoSampleRate;
    m_i64RunSampleRate = s.runSampleRate;
    m_iLASel = s.laSel;
    m_iDsoSel = s.dsoSel;
    m_ui32ZuvWorkMode = s.zuvWorkMode;
    m_i64MemoryDepth = s.memoryDepth;
    m_i32ClockMode = s.clockMode;
    m_dbExtClk = s.extClk;
    m_iExtClkUnit = s.extClkUnit;
    m_Trig = s.trig;
    std::memcpy(m_GlitchFilter, s.hwGlitch, sizeof m_GlitchFilter);
    m_u64StartTime = static_cast<quint64>(s.startTime);
    m_fTimedCapture = s.timed;
    m_iTimedLength = s.timedLength;
    m_iLaWorkMode = s.laWorkMode;
    m_u64TrigTime = static_cast<quint64>(s.trigTime);
    m_u64StopTime = static_cast<quint64>(s.stopTime);
    std::memcpy(m_SWFilterSetting, s.swFilter, sizeof m_SWFilterSetting);
    m_ZD5TChCfg = s.chCfg;
}

void ZUV_LaCapture::SetStackedScopeData(std::vector<AnalogChannelData> records, int64_t rate, const QByteArray &info)
{
    m_DsoData = std::move(records);
    m_i64StackSampleRate = rate;
    m_strDsoInfo = info;
}

// Writes the tag, version and settings block, then the series records with their samples, the
// stacked scope's rate, marker, records and samples, and last the info text. LoadCaptureState
// reads in exactly this order. With fNoData both counts are 0, but the settings, the rate, the
// marker and the text are still written.
void ZUV_LaCapture::SaveCaptureState(jXDataStream *pStream, std::atomic<int> *piProgress, bool fNoData, qint64 i64Start,
                                     qint64 i64End)
{
    if (!pStream)
        return;
    jXDataStream &out = *pStream;
    CaptureSettings s;
    GetStateSettings(&s);
    out << kSectionTag << kSectionVersion << WriteSettingsBlock(s, &m_TrigTable);

    const int seriesCount = fNoData || !m_pSeriesAnalog ? 0 : m_iSeriesAnalogCount;
    const int stackCount = fNoData ? 0 : static_cast<int>(m_DsoData.size());
    const int lists = (seriesCount > 0 ? 1 : 0) + (stackCount > 0 ? 1 : 0);
    // Both lists together are worth about 3000 steps, split evenly over lists, records and chunks.
    // With two lists, 4 records and 5 chunks each chunk adds 30 / 2 / 4 / 5 * 100 = 75, so the
    // list adds 1500. The division by lists is harmless at 0, because then no record is written
    // and the callback never runs.
    const auto chunkProgress = [piProgress, lists](int count) {
        return [piProgress, lists, count](int64_t chunks) {
            AddProgress(piProgress, static_cast<int>(30.0 / lists / count / double(chunks) * 100.0));
        };
    };

    // Series records share one length: no record is written longer than the first with samples.
    int64_t cap = 0;
    for (int i = 0; i < seriesCount; ++i)
        if (!m_pSeriesAnalog[i].samples.empty()) {
            cap = m_pSeriesAnalog[i].sampleCount;
            break;
        }
    // Either bound at -1 means the whole record. The end is exclusive, as the length is end minus
    // start.
    const bool ranged = i64Start != -1 && i64End != -1;
    std::vector<int64_t> written(size_t(seriesCount), 0);
    const int64_t first = ranged ? std::max<qint64>(0, i64Start) : 0;
    for (int i = 0; i < seriesCount; ++i) {
        const AnalogChannelData &r = m_pSeriesAnalog[i];
        int64_t n = r.samples.empty() ? 0 : std::min(r.sampleCount, cap);
        if (ranged)
            n = std::min<int64_t>(n, i64End - i64Start);
        // Cuts the length to what the record really holds from the start onwards. A range of 100
        // to 600 on a record of 400 samples first gives 400, then 300, the samples from 100 to
        // 399.
        written[size_t(i)] = std::max<int64_t>(0, std::min<int64_t>(n, int64_t(r.samples.size()) - first));
    }
    out << qint32(seriesCount);
    // The record is written with the cut count, not its own, because the reader works out from it
    // how many sample bytes follow.
    for (int i = 0; i < seriesCount; ++i)
        WriteChannelRecord(out, m_pSeriesAnalog[i], written[size_t(i)]);
    for (int i = 0; i < seriesCount; ++i)
        if (written[size_t(i)] > 0)
            WriteSampleBytes(out, m_pSeriesAnalog[i], first * 2, written[size_t(i)] * 2, chunkProgress(seriesCount));

    out << qint64(m_i64StackSampleRate) << qint32(m_i32DsoMarker) << qint32(stackCount);
    for (int i = 0; i < stackCount; ++i)
        WriteChannelRecord(out, m_DsoData[size_t(i)], m_DsoData[size_t(i)].sampleCount);
    for (int i = 0; i < stackCount; ++i) {
        bool fits = false;
        const int64_t bytes = RecordBytes(m_DsoData[size_t(i)], true, &fits);
        if (bytes > 0)
            WriteSampleBytes(out, m_DsoData[size_t(i)], 0, bytes, chunkProgress(stackCount));
    }
    // With no samples to write no callback reports anything, so the whole share is added at once
    // and the progress still reaches its total.
    if (lists == 0)
        AddProgress(piProgress, 3000);
    out << m_strDsoInfo.left(kDsoInfoMaxChars).constData();
}

// Returns false for a null stream or a failed read, with the controller's state and the progress
// counter untouched. On success the counter grows by 3000, the same total the save aims at.
bool ZUV_LaCapture::LoadCaptureState(jXDataStream *pStream, std::atomic<int> *piProgress)
{
    if (!pStream)
        return false;
    jXDataStream &in = *pStream;
    qint32 tag = 0, version = 0;
    in >> tag >> version;
    if (in.status() != jXDataStream::Ok)
        return false;

    // Everything is read aside first: a section refused halfway changes nothing.
    CaptureSettings s;
    // Settings and table start from the present state, so whatever the readers below do not fill
    // in keeps its current value.
    GetStateSettings(&s);
    TrigSettingTable table;
    table.CopyFrom(m_TrigTable);
    // Before version 102 the settings stand directly in the stream; from then on they come as one
    // byte block that is read whole and taken apart separately.
    if (version < 102) {
        ReadOldSettings(in, &s, &table);
    } else {
        QByteArray block;
        in >> block;
        ReadSettingsBlock(block, &s, &table);
    }
    if (in.status() != jXDataStream::Ok)
        return false;
    // Type numbers moved up by one at version 103.
    if (version < 103 && static_cast<int32_t>(s.trig.trigType) > 0)
        ++s.trig.trigType;
    // The logic rate comes from the trigger record. A value that is 0, or negative when read as
    // signed, keeps the present rate.
    int64_t logicRate = m_i64SampleRate;
    if (static_cast<int64_t>(s.trig.sampleRate) > 0)
        logicRate = static_cast<int64_t>(s.trig.sampleRate);

    std::vector<AnalogChannelData> series, stacked;
    if (!ReadRecordList(in, version, false, &series))
        return false;
    qint64 stackRate = 0;
    qint32 marker = 0;
    in >> stackRate >> marker;
    if (in.status() != jXDataStream::Ok || !ReadRecordList(in, version, true, &stacked))
        return false;
    QByteArray info;
    in >> info;
    if (in.status() != jXDataStream::Ok)
        return false;
    // The text may carry its closing zero or more bytes after it; it is cut at the first zero and
    // at the maximum length, whichever comes first.
    const int end = info.indexOf('\0');
    info = info.left(std::min(end < 0 ? info.size() : end, kDsoInfoMaxChars));

    // Nothing from here on makes the load fail, so the members can be replaced. The settings go
    // first because the series data below are handed over with the analog rate they restore.
    PutStateSettings(s);
    m_i64SampleRate = logicRate;
    m_TrigTable.CopyFrom(table);
    const int seriesCount = static_cast<int>(series.size());
    SetSeriesAnalogData(ToArray(series), seriesCount, m_i64DsoSampleRate);
    AddProgress(piProgress, 1000);
    m_DsoData = std::move(stacked);
    m_i64StackSampleRate = stackRate;
    m_i32DsoMarker = marker;
    m_strDsoInfo = info;
    AddProgress(piProgress, 1000);

    const QString text = QString::fromLocal8Bit(m_strDsoInfo);
    // The last stacked record names the brand put before the text. With no records, or a brand
    // beyond the known ones, the text goes out alone.
    const int32_t brand = m_DsoData.empty() ? 0 : m_DsoData.back().sourceValue;
    emit sig_UpdateDsoInfo(m_DsoData.empty() || brand >= kBrandCount ? text : StackBrandPrefix(brand) + " " + text, 0);

    // A project of a wider instrument: only the channels this one has.
    const int channels = m_pWindow ? WindowChannels() : 32;
    // 16 channels give 0xFFFF. 32 or more is handled apart because shifting a 32-bit value by 32
    // is undefined. Without a window all 32 channels are kept.
    const uint32_t mask = channels >= 32 ? 0xFFFFFFFFu : (channels <= 0 ? 0u : (1u << channels) - 1u);
    m_iDsoSel &= mask;
    m_iLASel &= mask;
    // If the narrower instrument has none of the project's channels, channels 0 to 3 are selected
    // so that the selection is not empty.
    if (m_iDsoSel == 0 && m_iLASel == 0)
        m_iLASel = 15;

    AnnounceLoadedState(true);
    AddProgress(piProgress, 1000);
    return true;
}

// Takes over the settings TakeForeignSettings gathered. They hold no analog selection, so that
// mask is cleared, and the recorded analog data are not touched here.
void ZUV_LaCapture::ApplyOldFileSettings(const OldFileSettings &f)
{
    m_iDsoSel = 0;
    m_ui32ZuvWorkMode = 0;
    // Older files kept every channel at the lower rates and a channel count only above them.
    if (f.channelCount > 15 || f.sampleRate <= 200000000)
        m_iLASel = 0xFFFFFFFFu;
    else
        m_iLASel = f.channelCount <= 0 ? 0u : (1u << f.channelCount) - 1u;
    // Limits the copy to the 16 thresholds there are. With fewer in the file, the remaining ones
    // keep their present values.
    const int n = std::clamp<qint32>(f.thresholdCount, 0, 16);
    std::copy(f.thresholds, f.thresholds + n, m_i32Threshold);
    m_i64MemoryDepth = f.memoryDepth;
    m_i32ClockMode = f.clockMode;
    m_Trig = f.trig;
    // These files keep one rate: the one their capture was taken at.
    m_i64SampleRate = m_i64RunSampleRate = f.sampleRate;
    std::memcpy(m_GlitchFilter, f.hwGlitch, sizeof m_GlitchFilter);
    std::memcpy(m_SWFilterSetting, f.swFilter, sizeof m_SWFilterSetting);
    m_dbExtClk = f.extClk;
    m_iExtClkUnit = f.extClkUnit;
    m_strLoggerDir = f.loggerDir;
    // A word that names no storage mode reads as device memory, the mode of files without one.
    m_iLaWorkMode = f.laWorkMode >= LA_WORK_PC_RAM && f.laWorkMode <= LA_WORK_PC_DISK ? f.laWorkMode : LA_WORK_DEVICE_RAM;
    if (f.table)
        m_TrigTable.CopyFrom(*f.table);
    // With false, the file's trigger table stays as copied and is not overwritten with the current
    // record.
    AnnounceLoadedState(false);
}

// Passes the restored members through the ordinary configuration path and then tells the view
// about them. The callers must have set the members, and cut the channel masks, before this, since
// the configuration is filled from the controller's state.
void ZUV_LaCapture::AnnounceLoadedState(bool fStoreTrig)
{
    LaCaptureConfig config;
    FillCaptureConfig(&config);
    ApplyCaptureConfig(config);
    emit sig_UpdateCaptureInfoPic(CaptureInfoPicture(config));
    EmitCaptureInfo();
    // The shift turns bytes into MiB: 134217728 is announced as 128.
    emit sig_UpdateMemory(static_cast<int>(m_i64MemoryDepth >> 20));
    EmitGlitchFilterForSelection();
    emit sig_UpdateCaptureTime(m_u64StartTime);
    // Done after ApplyCaptureConfig, so the table receives the record as that call leaves it.
    if (fStoreTrig)
        m_TrigTable.SetRecord(static_cast<int>(m_Trig.trigType), &m_Trig);
}

void ZUV_LaCapture::WriteDefaultState(jXDataStream *pStream, int32_t tag, uint32_t modeId, int32_t threshold,
                                      int64_t rate, const jx::triggers::ClauseTrigRecord *trig)
{
    // The namespace has to be spelled out: inside the class the bare name finds this method and
    // not the free function that does the writing.
    if (pStream)
        capstate::WriteDefaultState(*pStream, tag, modeId, threshold, rate, trig);
}

// Writes the swap file's part: the stacked list first, then the series list, with no tag or
// version before them, so LoadAnalogData has to assume the current section version. The progress
// grows by 4000 in all, as it does on loading.
void ZUV_LaCapture::SaveAnalogData(jXDataStream *pStream, bool fFree, std::atomic<int> *piProgress)
{
    if (!pStream)
        return;
    jXDataStream &out = *pStream;
    WriteRecordList(out, m_DsoData.data(), static_cast<int>(m_DsoData.size()), true);
    AddProgress(piProgress, 1000);
    // Released before the series list is written, so that the stacked samples no longer take up
    // memory during that second write.
    if (fFree) {
        m_DsoData.clear();
        m_DsoData.shrink_to_fit();
    }
    WriteRecordList(out, m_pSeriesAnalog, m_pSeriesAnalog ? m_iSeriesAnalogCount : 0, false);
    AddProgress(piProgress, 1000);
    if (fFree) {
        // The array is owned here and was made with new[]. Pointer and count are cleared together,
        // because the save methods go by both.
        delete[] m_pSeriesAnalog;
        m_pSeriesAnalog = nullptr;
        m_iSeriesAnalogCount = 0;
    }
    AddProgress(piProgress, 2000);
}

// Reads both lists aside before replacing either, so a failed read keeps the data in memory,
// though the counter may already have grown by 1000.
bool ZUV_LaCapture::LoadAnalogData(jXDataStream *pStream, std::atomic<int> *piProgress)
{
    if (!pStream)
        return false;
    jXDataStream &in = *pStream;
    std::vector<AnalogChannelData> stacked, series;
    // The last argument makes a negative count read as an empty list.
    if (!ReadRecordList(in, kSectionVersion, true, &stacked, true))
        return false;
    AddProgress(piProgress, 1000);
    if (!ReadRecordList(in, kSectionVersion, false, &series, true))
        return false;
    AddProgress(piProgress, 1000);
    // An empty list in the file does not clear the data held now; each list is replaced only if
    // records were read for it.
    if (!stacked.empty())
        m_DsoData = std::move(stacked);
    if (!series.empty()) {
        const int count = static_cast<int>(series.size());
        // The swap file carries no analog rate, so the controller's present one goes with the
        // restored records.
        SetSeriesAnalogData(ToArray(series), count, m_i64DsoSampleRate);
    }
    AddProgress(piProgress, 2000);
    return true;
}
