// The serial-bus EV frame: the grid's initial state, the analog-to-logic change list, the
// commit of an acquisition with the decoder hand-over, the counts, clearing and trimming.
#include "libs/scopeapi/ev/serial/SerialBusEV.h"

#include "common/scope/BusDecodeFields.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/TrigParamProtocolRaw.h"
#include "common/scope/TrigParamStandard.h"
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopeapi/ev/EdgeList.h"
#include "libs/scopecalc/LaDecodeHandler.h"
#include "libs/scopecalc/LaDecodeInfoLoader.h"

#include <QDebug>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace {

// The change list's words hold one bit per source channel.
constexpr int kLogicChannels = 16;

// An empty folder stays empty, so a file name joined to it becomes a relative path instead of one
// that starts at the root. A trailing backslash counts as a separator too.
QString WithSeparator(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

} // namespace

// At least one group is kept even when zero or a negative number is asked for. The per-slot
// containers are all sized from slotCount(), so one slot number indexes every one of them.
SerialBusEV::SerialBusEV(int groups)
    : m_pEdgeTrig(std::make_shared<TrigParam_Edge>()), m_pRawTrig(std::make_shared<TrigParam_Protocol_RAW>()),
      m_iGroups(std::max(1, groups))
{
    const size_t n = size_t(slotCount());
    m_aLimits.resize(n);
    m_aResults.resize(n);
    m_aDetail.resize(n);
    m_aHistory.resize(n);
    m_aAcqSummary.resize(n);
    m_bEnabled.assign(n, 0);
    // An index of -1 means that the slot has no extreme record yet; ClearResult and
    // ResetDerivedAggregates go back to the same state.
    ExtremeIdx none;
    for (auto &row : none)
        row.fill(-1);
    m_iExtremeIdx.assign(n, none);
    m_i64Min.assign(n, kMinReset);
    m_i64Max.assign(n, kMaxReset);
    m_i64Sum.assign(n, 0);
    m_i64Mean.assign(n, 0);
    m_i64Count.assign(n, 0);
    m_i64StdDev.assign(n, 0);
    m_aValues.resize(n);
    m_acqMirror = -1;
}

SerialBusEV::~SerialBusEV()
{
    // After a commit the current and the shown decoder are one handler: it goes once, and not
    // at all when the host has taken it.
    if (m_pShownDecoder && !m_bDecoderHandedOut && m_pShownDecoder != m_pActiveDecoder)
        delete m_pShownDecoder;
    if (m_pActiveDecoder && !(m_pActiveDecoder == m_pShownDecoder && m_bDecoderHandedOut))
        delete m_pActiveDecoder;
    m_pShownDecoder = nullptr;
    m_pActiveDecoder = nullptr;
}

// Gives the switching levels in volts as shares of the reference level in millivolts. A level of
// 1800 mV gives low 0.54, middle 0.9, high 1.26 and a high state of 1.8.
void SerialBusEV::AnalysisThresholds(double *low, double *middle, double *high, double *highState,
                                     double *lowState) const
{
    const double R = double(m_iRefLevel_mV) / 1000.0;
    *high = 0.7 * R;
    *low = 0.3 * R;
    *middle = 0.5 * R;
    *highState = R;
    *lowState = 0.0;
}

int SerialBusEV::AnalysisLineBound(CtrlPanelParam *param) const
{
    return param ? int(param->iChannelCount) : 0;
}

// Turns the sampled lines into one 16-bit word per sample and then into a list of the changes of
// that word. The list is allocated here and not kept, so it passes to the caller; a missing
// waveform, panel or settings gives null.
EvAnalysisInput *SerialBusEV::PrepareAnalysis(WAVE_DATA *wave, CtrlPanelParam *param)
{
    if (!wave || !param || !m_settings)
        return nullptr;
    double low = 0, middle = 0, high = 0, highState = 0, lowState = 0;
    AnalysisThresholds(&low, &middle, &high, &highState, &lowState);

    // The word sequence is as long as line 0's waveform; another line's waveform is walked up to
    // that length (a longer one is cut, a shorter one leaves the rest of its bits 0).
    std::vector<uint16_t> words;
    const int line0 = m_settings->lines[0].sSource;
    if (line0 >= 0) {
        std::unique_ptr<WaveBase> w(wave->CreateWave(line0));
        if (w)
            words.assign(size_t(std::max(0, w->GetLength())), 0);
    }
    const int64_t n = int64_t(words.size());

    // Hysteresis state is kept per source channel, because the channel number also picks the bit
    // in the word.
    bool first[kLogicChannels];
    double level[kLogicChannels];
    std::fill(std::begin(first), std::end(first), true);
    std::fill(std::begin(level), std::end(level), 0.0);
    const int bound = std::min<int>(AnalysisLineBound(param), int(EV_SETTINGS::kLines));
    for (int line = 0; line < bound && n > 0; ++line) {
        const int ch = m_settings->lines[line].sSource;
        if (ch < 0)
            continue;
        if (ch >= kLogicChannels) {
            qWarning() << "[EV]" << ClassName() << "line" << line << "source" << ch
                       << "does not fit the change list's 16 channel bits; skipped";
            continue;
        }
        // A source without a scale record cannot be turned into volts; its bit stays 0 throughout.
        if (ch >= wave->scaleRecords.size())
            continue;
        std::unique_ptr<WaveBase> w(wave->CreateWave(ch));
        if (!w)
            continue;
        const WaveScaleRecord &cal = wave->scaleRecords[ch];
        const double a = cal.zeroCode, b = cal.offset, c = cal.voltsPerCode, e = cal.probeFactor;
        const uint16_t bit = uint16_t(1u << ch);
        const int64_t count = std::min<int64_t>(n, w->GetLength());
        for (int64_t s = 0; s < count; ++s) {
            // Same as e * (c * (sample - a) + b). With a = 100, b = 0.5, c = 0.01 and e = 10, a
            // sample of 150 gives 10 * (0.5 + 0.5) = 10 V.
            const double V = e * c * double(w->GetSample(int(s))) - (c * a - b) * e;
            uint16_t &word = words[size_t(s)];
            // The first sample has no history, so the middle threshold decides its side. Starting
            // at 1.0 V with a middle of 0.9 V counts as high, although the high threshold of 1.26
            // V was not reached.
            if (first[ch]) {
                level[ch] = V >= middle ? highState : lowState;
                first[ch] = false;
            }
            // The level holds the voltage of the last switch, which lies beyond one outer
            // threshold, so the next switch has to reach the opposite one. With 0.54 and 1.26 V,
            // the samples 1.8, 1.0, 0.5, 0.9, 1.3 give the bits 1, 1, 0, 0, 1.
            if (level[ch] >= high && V <= low) {
                level[ch] = V;
                word = uint16_t(word & ~bit);
            } else if (level[ch] <= low && V >= high) {
                level[ch] = V;
                word = uint16_t(word | bit);
            } else if (s >= 1) {
                // Between the thresholds the channel repeats its own bit from the sample before;
                // the mask leaves the bits of the other channels in the word alone.
                word = uint16_t((word & ~bit) | (words[size_t(s - 1)] & bit));
            } else if (V >= middle) {
                word = uint16_t(word | bit);
            }
        }
    }

    auto *list = new EdgeList;
    list->reset();
    list->u16SampleBits = 16;
    list->u16SampleBytes = 2;
    // Sample period in whole picoseconds: 1 GS/s gives 1000 and 500 MS/s gives 2000. A rate of
    // zero or less gives 0, which puts each record at time 0.
    const int64_t P = param->i64SampleRate > 0 ? int64_t(1e12 / double(param->i64SampleRate)) : 0;
    auto append = [list](uint64_t t, uint16_t word) {
        uint8_t rec[2];
        // The bytes are written little-endian whatever the host's own order is.
        qToLittleEndian<uint16_t>(word, rec);
        WfmListAppend(*list, t, rec, 2);
    };
    const uint16_t firstWord = n > 0 ? words[0] : 0;
    // The list opens with the word at time 0 and closes with the last word at the end of the
    // waveform, so the final state has a duration. Five samples 1, 1, 0, 0, 1 at 1 GS/s give (0,
    // 1), (2000, 0), (4000, 1), (5000, 1).
    append(0, firstWord);
    uint16_t previous = firstWord;
    for (int64_t s = 1; s < n; ++s)
        if (words[size_t(s)] != previous) {
            previous = words[size_t(s)];
            append(uint64_t(s * P), previous);
        }
    append(uint64_t(n * P), previous);
    // Both lists are asked in every mode, until both are ready.
    for (int32_t mode : {1, 2, 4}) {
        const bool times = list->pTimeStamps->PrepareRead(mode);
        const bool values = list->pSamples->PrepareRead(mode);
        if (times && values)
            break;
    }
    return list;
}

// The list has one entry, which is null when there is no live shown decoder, so callers test it as
// GetReportList does.
QList<dso::LaDecodeHandler *> SerialBusEV::ShownDecoders() const
{
    // A decoder the host took over may be gone by now.
    return {m_pShownAlive.data()};
}

// Makes the current decoder the shown one at a commit. The one shown before is deleted here unless
// the host has taken it or it is already gone.
void SerialBusEV::RotateDecoders()
{
    // A shown decoder the host took over and deleted is nothing to keep or delete; a new decoder
    // may even have been made at its address.
    const bool shownGone = m_pShownDecoder && !m_pShownAlive;
    // A commit without a new analysis finds the shown decoder current still: it stays shown,
    // and stays the host's when the host has taken it.
    if (m_pActiveDecoder == m_pShownDecoder && !shownGone)
        return;
    if (m_pShownDecoder && !shownGone && !m_bDecoderHandedOut)
        delete m_pShownDecoder;
    m_pShownDecoder = m_pActiveDecoder;
    m_pShownAlive = m_pActiveDecoder;
    // The decoder that has just become the shown one has not been given to the host yet, so this
    // object owns it again.
    m_bDecoderHandedOut = false;
}

// Drops the current decoder before a new analysis makes another. The shown one survives, since the
// two pointers are compared before anything is deleted.
void SerialBusEV::ReleasePendingDecoder()
{
    if (m_pShownDecoder && !m_pShownAlive) {
        // The host has deleted the shown decoder it took over; the current one is that same
        // decoder when no analysis came since the commit.
        if (m_pActiveDecoder == m_pShownDecoder)
            m_pActiveDecoder = nullptr;
        m_pShownDecoder = nullptr;
    }
    if (m_pActiveDecoder && m_pActiveDecoder != m_pShownDecoder)
        delete m_pActiveDecoder;
    m_pActiveDecoder = nullptr;
}

// Reads the tracked pointer, so a decoder the host has deleted comes back as null, whereas
// m_pActiveDecoder may still hold its old address.
dso::LaDecodeHandler *SerialBusEV::LiveDecoder() const
{
    return m_pActiveAlive.data();
}

// A work folder "work" and a plugin file "a.dll" give "work/plugin/x64/a.dll".
QString SerialBusEV::DirectPluginPath(const QString &workFolder, const QString &pluginFile)
{
    return WithSeparator(workFolder) + QStringLiteral("plugin/x64/") + pluginFile;
}

// Overwrites m_pActiveDecoder without deleting the decoder it held, so ReleasePendingDecoder has
// to run first, as DecodeWithPlugin does.
void SerialBusEV::SetUpPluginDecoder(EvAnalysisInput *input, CtrlPanelParam *param, const QString &workFolder,
                                     const QString &pluginFile)
{
    // Without a configured bus the zeroed entry is what the name lookup and the handler's
    // configuration get.
    _BUS_DECODE_CFG entry;
    std::memset(&entry, 0, sizeof entry);
    if (param && !param->listBus.isEmpty())
        entry = param->listBus.first();
    const QString folder = WithSeparator(workFolder);
    const QString direct = DirectPluginPath(folder, pluginFile);
    const QString temp = folder + QStringLiteral("Temp/");

    // The catalogue is built just when the plugin is not at its direct path; otherwise the handler
    // gets a null catalogue.
    LaDecodeInfoLoader *loader = nullptr;
    QString file = direct;
    if (!QFileInfo(file).isFile()) {
        loader = new LaDecodeInfoLoader(folder);
        file = loader->GetDLLNameFromDecodeName(BusDecodeName(entry));
    }
    m_strDecoderFile = file;
    auto *handler = new dso::LaDecodeHandler(folder, temp, loader);
    // The handler asks its catalogue again for its quick set-up, so the catalogue goes with it.
    if (loader)
        QObject::connect(handler, &QObject::destroyed, [loader] { delete loader; });
    m_pActiveDecoder = handler;
    m_pActiveAlive = handler;
    ConfigureDecodeHandler(handler, entry, file, dynamic_cast<EdgeList *>(input), param);
}

// A free run moves the decoders on but takes no acquisition number. A counted one raises the
// number before it is evaluated, so the first after ClearResult is number 1.
bool SerialBusEV::CommitAcquisition(WAVE_DATA *wave, CtrlPanelParam *param, bool freeRun)
{
    if (!wave || !param || !m_settings)
        return false;
    m_bLastFreeRun = freeRun;
    if (freeRun) {
        RotateDecoders();
        return true;
    }
    ++m_iAcquisitionIdx;
    return EvaluateAcquisition(wave, param);
}

// Takes the larger of the highest acquisition number among the results and the running index:
// results up to 7 with an index of 3 give 7.
int SerialBusEV::GetTestCount()
{
    int32_t count = 0;
    for (const QList<EV_MEAS_RECORD> &list : m_aResults)
        for (const EV_MEAS_RECORD &r : list)
            count = std::max(count, int32_t(uint32_t(uint64_t(r.acquisition))));
    return std::max(count, m_iAcquisitionIdx);
}

// Counts acquisitions, not records: three failed records in acquisition 2 and one in acquisition 5
// give 2. Records with a negative packet number are left out.
int SerialBusEV::GetTestFailCount()
{
    QSet<qint64> failed;
    for (const QList<EV_MEAS_RECORD> &list : m_aResults)
        for (const EV_MEAS_RECORD &r : list)
            if (r.packet >= 0 && r.pass == 0)
                failed.insert(qint64(r.acquisition));
    return failed.size();
}

// Calling this passes ownership of the shown decoder to the host: the destructor and
// RotateDecoders no longer delete it. The flag holds until another decoder becomes the shown one.
QList<dso::LaDecodeHandler *> SerialBusEV::GetReportDecoders()
{
    m_bDecoderHandedOut = true;
    m_lstReportDecoders.clear();
    m_lstReportDecoders.append(m_pShownDecoder);
    return m_lstReportDecoders;
}

QStringList SerialBusEV::GetReportList()
{
    QStringList names;
    for (dso::LaDecodeHandler *h : ShownDecoders())
        if (h)
            names.append(h->GetDecodeRptName());
    return names;
}

bool SerialBusEV::SaveHtmlReport(const QString &)
{
    return false;
}

void SerialBusEV::ResetSlotAggregates(size_t k)
{
    m_i64Min[k] = kMinReset;
    m_i64Max[k] = kMaxReset;
    m_i64Sum[k] = m_i64Mean[k] = m_i64Count[k] = m_i64StdDev[k] = 0;
    m_aValues[k].clear();
}

// Starts the numbering over as well as emptying the results. A failure to delete the temporary
// files is just logged, as the state in memory has been reset by then.
void SerialBusEV::ClearResult()
{
    for (size_t k = 0; k < size_t(slotCount()); ++k) {
        ResetSlotAggregates(k);
        m_bEnabled[k] = 0;
        m_aResults[k].clear();
        m_aAcqSummary[k].clear();
        for (auto &row : m_iExtremeIdx[k])
            row.fill(-1);
    }
    m_iAcquisitionIdx = 0;
    m_iAcquisitionIdx_Detail = 0;
    m_acqMirror = -1;
    if (!ClearTmpFiles())
        qWarning().noquote() << QStringLiteral("[EV] ClearTmpFiles failed in %1::ClearResult").arg(QLatin1String(ClassName()));
}

// Drops what is computed from the records but keeps the records themselves, the enabled flags and
// the acquisition index, so the figures have to be worked out again afterwards.
void SerialBusEV::ResetDerivedAggregates()
{
    for (size_t k = 0; k < size_t(slotCount()); ++k) {
        m_aAcqSummary[k].clear();
        ResetSlotAggregates(k);
        for (auto &row : m_iExtremeIdx[k])
            row.fill(-1);
    }
    m_iAcquisitionIdx_Detail = 0;
    m_lstOverviewRows.clear();
}

// Keeps the acquisitions up to number n: with five taken and n = 3, the records of 4 and 5 go.
// When there is nothing to cut, the aggregates stay as they are.
void SerialBusEV::TrimToAcqCount(int n)
{
    if (n < 0) {
        qWarning().noquote() << QStringLiteral("[%1::TrimToAcqCount] iVisibleCount < 0, skipping").arg(QLatin1String(ClassName()));
        return;
    }
    if (m_iAcquisitionIdx <= n)
        return;
    // Each list is walked from its end, so a removal does not shift the records still to be looked
    // at.
    for (size_t k = 0; k < size_t(slotCount()); ++k)
        for (QList<EV_MEAS_RECORD> *list : {&m_aResults[k], &m_aDetail[k], &m_aHistory[k]})
            for (int x = list->size() - 1; x >= 0; --x)
                if ((*list)[x].acquisition > n)
                    list->removeAt(x);
    m_iAcquisitionIdx = n;
    ResetDerivedAggregates();
}

// Both limits are inclusive and a disabled one is not checked: with a maximum of 100, 100 passes
// and 100.5 fails.
bool SerialBusEV::PassesLimit(const EV_LIMIT_RECORD &limit, double value)
{
    if (limit.maxEnabled && value > double(limit.maxLimit))
        return false;
    if (limit.minEnabled && value < double(limit.minLimit))
        return false;
    return true;
}

// The limit is stored twice, under its slot for lookup by parameter and in one list that keeps the
// order of adding. An invalid group or parameter is ignored.
void SerialBusEV::AddLimit(const EV_LIMIT_RECORD &limit)
{
    if (!validSlot(limit.group, limit.param))
        return;
    m_aLimits[size_t(slot(limit.group, limit.param))].append(limit);
    m_lstLimits.append(limit);
    MarkEnabled(limit.group, limit.param);
}

// A parameter gets one row however often it is marked, while the key list grows with each call:
// two limits on one parameter give one row and two keys.
void SerialBusEV::MarkEnabled(int group, int param)
{
    if (!validSlot(group, param))
        return;
    const EV_PARAM_KEY key{group, param};
    if (!m_lstParamRows.contains(key))
        m_lstParamRows.append(key);
    m_lstEnabledKeys.append(key);
    m_bEnabled[size_t(slot(group, param))] = 1;
}

// The parameter is marked enabled only when its limit was read. After a false return the two flags
// can still be 1 from the presets, so the caller has to go by the return value.
bool SerialBusEV::LookupGroupLimit(const serial_ev::LimitGroupLayout *layout, int group, int param,
                                   const uint8_t *limitBlock, uint8_t *minEnabled, uint8_t *maxEnabled,
                                   int64_t *minimum, int64_t *maximum)
{
    *minEnabled = 1;
    *maxEnabled = 1;
    if (!layout || !serial_ev::ReadGroupLimit(limitBlock, *layout, param, minEnabled, maxEnabled, minimum, maximum))
        return false;
    MarkEnabled(group, param);
    return true;
}

// Channels 0, 1 and 5 in groups of four give 2, since 0 and 1 share a group. The test of perGroup
// comes before the division and makes a group size of zero give 0.
int SerialBusEV::BusiestGroup(const QList<int32_t> &channels, int perGroup)
{
    std::map<int, int> inGroup;
    int n = 0;
    for (int32_t ch : channels)
        if (ch >= 0 && perGroup > 0)
            n = std::max(n, ++inGroup[ch / perGroup]);
    return n;
}

int64_t SerialBusEV::RateForLines(int lines)
{
    return lines >= 3 ? 250000000 : lines == 2 ? 500000000 : 1000000000;
}

// Returns the record length in samples. Channels that are not in the list are switched off.
int64_t SerialBusEV::SetUpSerialCapture(CtrlPanelParam &p, const QList<int32_t> &on, int64_t rate,
                                        int32_t supplyUv) const
{
    const EV_SETTINGS_GENERAL &general = m_settings->general;
    const int channels = std::min<int>(p.iChannelCount, CtrlPanelParam::kChannels);
    for (int ch = 0; ch < channels; ++ch)
        p.SetChannelOn(ch, on.contains(ch));
    const int64_t tenth = supplyUv / 10;
    const int64_t lower = int32_t(general.iMinDivisions), upper = int32_t(general.iMaxDivisions);
    int64_t voltDiv = 1000000;
    // Looks for a scale at which the supply spans between the lower and upper number of divisions,
    // both sides divided by ten; the last match wins. For 1.8 V, bounds of 3 and 6 and v = 50000,
    // 150000 < 180000 < 300000 holds and 500000 is set.
    for (int64_t v : p.listVoltDiv)
        if (v * lower < tenth && tenth < v * upper)
            voltDiv = 10 * v;
    for (int ch = 0; ch < channels; ++ch) {
        p.SetVoltDivValue(ch, voltDiv);
        p.SetPosition(general.dbVerticalPosition, ch);
        p.i64ChannelWord[ch] &= ~int64_t(0x1000);
    }
    // The period is in picoseconds and divides the capture time, so the rate must be positive and
    // at most 1e12. At 1 GS/s, 1000 clocks of 80000 ps give 80000 samples, and a trigger position
    // of 50 puts the horizontal position at 40000000 ps.
    const int64_t T = int64_t(1e12 / double(rate));
    const int64_t length = int64_t(int32_t(general.iClockCount)) * int64_t(general.i64ClockPeriod) / T;
    p.SetRecordLength(length);
    p.SetSampleRate(rate);
    p.SetHorzPos(int64_t(double(length * T) * (general.iTriggerPosition / 100.0)));
    p.i64TimeDiv = length * T / 10;
    return length;
}

void SerialBusEV::DecodeWithPlugin(EvAnalysisInput *input, CtrlPanelParam *param, const QString &workFolder,
                                   const QString &pluginFile, QList<int64_t> &positions, QList<uint32_t> &codes,
                                   int most)
{
    // A decoder that was never committed is not anybody's any more.
    ReleasePendingDecoder();
    SetUpPluginDecoder(input, param, workFolder, pluginFile);
    // Emptied before the early returns, so a failed decode leaves no pairs from an earlier one.
    positions.clear();
    codes.clear();
    if (!m_pActiveDecoder)
        return;
    uint32_t progress = 0;
    m_pActiveDecoder->StartDecode(&progress, true);
    const uint32_t count = m_pActiveDecoder->GetEVPSize();
    const int64_t *pos = m_pActiveDecoder->GetEVPBoundary();
    const uint32_t *code = m_pActiveDecoder->GetEVPData();
    if (!pos || !code)
        return;
    // A negative limit copies every pair; with 500 pairs and a limit of 100 the first 100 are
    // taken.
    for (uint32_t i = 0; i < count && (most < 0 || i < uint32_t(most)); ++i) {
        positions.append(pos[i]);
        codes.append(code[i]);
    }
}

// Has to run before the limits, levels and parameters of the new settings are added, because it
// empties those lists. Null keeps the settings already held.
void SerialBusEV::BeginSettings(const EV_SETTINGS *settings)
{
    if (settings)
        *m_settings = *settings;
    m_lstEnabledKeys.clear();
    m_lstParamRows.clear();
    m_lstLevels.clear();
    m_lstLimits.clear();
}

void SerialBusEV::AddLevel(int32_t levelMv)
{
    if (!m_lstLevels.contains(levelMv))
        m_lstLevels.append(levelMv);
}

bool SerialBusEV::BlobCarriesBusMode() const
{
    return true;
}

bool SerialBusEV::ParamIndicesFound(int acquisition, int, int) const
{
    return acquisition >= 0;
}
