/*
 * Runs the MIPI SPMI EV test from end to end on a synthetic clock and data trace and reports the
 * outcome as text. The Append functions grow both traces in step, from samples to cycles, frames
 * and whole commands, and the finished traces are packed into an acquisition record.
 * RunSpmiSelfTest then takes settings, panel and record through PrepareAnalysis, Analyse and
 * CommitAcquisition in this order, each step running only if the one before it succeeded. The
 * results gather in one status record, which is formatted and copied to the caller even when a
 * step failed.
 */
#include "libs/scopeapi/selftest/spmi/SpmiSelfTest.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeRecords.h"
#include "common/scope/ev/EvSettings.h"
#include "common/scope/ev/EvSettingsDefaults.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopeapi/ev/VirtualEV.h"
#include "libs/scopeapi/selftest/spmi/SpmiSelfTestReports.h"
#include "libs/scopeapi/selftest/spmi/SpmiSelfTestBoundaries.h"
#include "libs/scopeapi/selftest/SelfTestText.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QStandardItemModel>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

namespace {

// One bus bit: SCLK low, high for 10 samples, low for 1; SDATA at the bit's level throughout.
void AppendSpmiCycle(SpmiTrace &sclk, SpmiTrace &sdata, int bit, int lowSamples = 9)
{
    // A normal cycle takes 9 + 10 + 1 = 20 samples, which is 40 ns or 25 MHz at 500 MS/s and so
    // inside the 26 MHz limit of the settings. The last low sample holds SDATA beyond the falling
    // edge, so data changes only while SCLK is low.
    AppendSpmiSamples(sclk, sdata, false, bit != 0, lowSamples);
    AppendSpmiSamples(sclk, sdata, true, bit != 0, 10);
    AppendSpmiSamples(sclk, sdata, false, bit != 0, 1);
}

// Sends the bits in the given order and closes the frame with their parity bit, so n bits take n +
// 1 cycles.
void AppendSpmiFrame(SpmiTrace &sclk, SpmiTrace &sdata, const std::vector<int> &bits)
{
    for (int b : bits)
        AppendSpmiCycle(sclk, sdata, b);
    AppendSpmiCycle(sclk, sdata, SpmiParityBit(bits));
}

// The SPMI command of the self test: extended register write long, two data bytes.
constexpr int kSpmiSelfTestCommand = 0x31;
// Sent after the high byte, so the two commands of the trace address registers 0xA140 and 0xB240.
constexpr int kSpmiSelfTestAddressLow = 0x40;

// %1 ... %n filled in one pass, so that a filled-in text holding "%" followed by digits (a
// folder name, a model cell) is never taken for a later place-holder.
QString FillSpmiPlaceholders(const QString &format, const QStringList &args)
{
    // Works through the format only and never scans inserted text again. A place-holder number
    // without an argument, such as %0, is copied as it stands.
    QString out;
    out.reserve(format.size() + 256);
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('%') && i + 1 < format.size() && format.at(i + 1).isDigit()) {
            int n = format.at(i + 1).digitValue();
            int used = 1;
            // A second digit is taken only if the number still has an argument. With 15 arguments
            // %12 is the twelfth, while %16 is read as %1 followed by a plain 6.
            if (i + 2 < format.size() && format.at(i + 2).isDigit() && n * 10 + format.at(i + 2).digitValue() <= args.size()) {
                n = n * 10 + format.at(i + 2).digitValue();
                used = 2;
            }
            if (n >= 1 && n <= args.size()) {
                out += args.at(n - 1);
                // Skips the digits; the loop's own increment steps over the percent sign.
                i += used;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString SpmiFlag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

void AppendSpmiSamples(SpmiTrace &sclk, SpmiTrace &sdata, bool sclkHigh, bool sdataHigh, int count)
{
    // A negative count would turn into a huge size in the casts below. Both traces get the same
    // count, which keeps them equally long as BuildSpmiSelfTestWave demands.
    if (count <= 0)
        return;
    sclk.insert(sclk.end(), size_t(count), int16_t(sclkHigh ? kSpmiLevelHighMv : 0));
    sdata.insert(sdata.end(), size_t(count), int16_t(sdataHigh ? kSpmiLevelHighMv : 0));
}

// Gives the most significant bit first: 7 in four bits is 0, 1, 1, 1. Positions from 32 upwards
// are filled with 0, since shifting a 32-bit value that far is undefined.
std::vector<int> SpmiValueBits(int value, int width)
{
    std::vector<int> bits;
    for (int i = width - 1; i >= 0; --i)
        bits.push_back(i < 32 ? int((uint32_t(value) >> i) & 1u) : 0);
    return bits;
}

// Odd parity: the result is 1 when the number of ones is even, so that the frame with its parity
// bit holds an odd number. 0x12 has two ones and gets a 1. The sum may wrap at 256, because only
// its lowest bit matters.
int SpmiParityBit(const std::vector<int> &bits)
{
    uint8_t sum = 0;
    for (int b : bits)
        sum = uint8_t(sum + uint8_t(b));
    return int(uint8_t(~sum) & 1u);
}

void AppendSpmiByteFrame(SpmiTrace &sclk, SpmiTrace &sdata, int value)
{
    AppendSpmiFrame(sclk, sdata, SpmiValueBits(value, 8));
}

// Appends one complete command: 30 samples of start condition, a 13-cycle command frame, four byte
// frames of 9 cycles and 3 closing cycles, together 30 + 52 * 20 = 1070 samples.
void AppendSpmiCommand(SpmiTrace &sclk, SpmiTrace &sdata, int slaveAddress, int addressHigh, int data1, int data2)
{
    // Sequence start condition: SDATA pulses high while SCLK stays low.
    AppendSpmiSamples(sclk, sdata, false, true, 10);
    AppendSpmiSamples(sclk, sdata, false, false, 20);
    // The slave address and the command code share one frame of twelve bits, with a single parity
    // bit over both.
    std::vector<int> command = SpmiValueBits(slaveAddress, 4);
    const std::vector<int> code = SpmiValueBits(kSpmiSelfTestCommand, 8);
    command.insert(command.end(), code.begin(), code.end());
    AppendSpmiFrame(sclk, sdata, command);
    AppendSpmiByteFrame(sclk, sdata, addressHigh);
    AppendSpmiByteFrame(sclk, sdata, kSpmiSelfTestAddressLow);
    AppendSpmiByteFrame(sclk, sdata, data1);
    AppendSpmiByteFrame(sclk, sdata, data2);
    // These closing cycles go out one by one, because a frame would add a parity bit.
    for (int b : {0, 1, 0})
        AppendSpmiCycle(sclk, sdata, b);
}

// Appends to the traces, so they must be empty for the acquisition to start with the idle time.
// Everything after the idle time takes 4039 samples: 259 for the loose cycles, 940 idle, 1070, 200
// idle, 1070 and 500 idle.
void BuildSpmiTraces(SpmiTrace &sclk, SpmiTrace &sdata, int preIdle)
{
    AppendSpmiSamples(sclk, sdata, false, false, std::max(preIdle, kSpmiMinPreIdle));
    // Five bits without a start condition; the first cycle is one sample short.
    const int loose[] = {1, 0, 0, 1, 0};
    for (int i = 0; i < 5; ++i)
        AppendSpmiCycle(sclk, sdata, loose[i], i == 0 ? 8 : 9);
    for (int i = 0; i < 8; ++i)
        AppendSpmiCycle(sclk, sdata, 0);
    AppendSpmiSamples(sclk, sdata, false, false, 940);
    AppendSpmiCommand(sclk, sdata, 7, 0xA1, 0x12, 0x34);
    AppendSpmiSamples(sclk, sdata, false, false, 200);
    AppendSpmiCommand(sclk, sdata, 3, 0xB2, 0x56, 0x78);
    AppendSpmiSamples(sclk, sdata, false, false, 500);
}

// Clears only the fields named below: bytes 19 to 23 and 148 to 151 keep their values, and byte
// 187 loses just its two lowest bits. Returns the pointer it was given, null included.
uint8_t *ResetSpmiLimitBlock(uint8_t *block)
{
    if (!block)
        return block;
    std::memset(block, 0, 19);        // frequency limits and bits
    std::memset(block + 24, 0, 124);  // time limits (24..135) and bits (136..147)
    std::memset(block + 152, 0, 35);  // voltage limits (152..183) and bits (184..186)
    block[187] = uint8_t(block[187] & ~0x03u);
    return block;
}

// The defaults must come first, because they would overwrite what follows. The lines and blocks
// are then zeroed, so that no default is left in a byte that is not set here.
void BuildSpmiSelfTestSettings(EV_SETTINGS *s)
{
    InitEVSettingsDefaults(s);
    std::memset(static_cast<void *>(s->lines), 0, sizeof s->lines);
    std::memset(s->limitBlock, 0, sizeof s->limitBlock);
    std::memset(s->busBlockA, 0, sizeof s->busBlockA);
    std::memset(s->busBlockB, 0, sizeof s->busBlockB);
    s->iBusType = 7;
    s->iLineCount = 2;
    s->general.i64SampleRate = 500000000;
    s->general.i64ClockPeriod = 100000;
    s->general.iClockCount = 1000;
    for (int line = 0; line < 2; ++line) {
        s->lines[line].sSource = int16_t(line);
        s->lines[line].ucProbeKind = 0;
        s->lines[line].ucProbeAtten = 1;
        // Half of the 1.2 V bus level, in microvolts.
        s->lines[line].i64Threshold = 600000;
    }

    uint8_t *limits = ResetSpmiLimitBlock(s->limitBlock);
    qToLittleEndian<uint64_t>(32000, limits + 0);      // f_SCLK 32 kHz ...
    qToLittleEndian<uint64_t>(26000000, limits + 8);   // ... to 26 MHz
    limits[18] = 1;
    qToLittleEndian<uint32_t>(0x7F, limits + 136);     // the seven times: no limits, enabled
    qToLittleEndian<uint32_t>(0x7F, limits + 140);
    qToLittleEndian<uint32_t>(0x7F, limits + 144);
    limits[184] = 3;                                   // the two voltages likewise
    limits[185] = 3;
    limits[186] = 3;

    uint8_t *bus = s->busBlockA;
    qToLittleEndian<uint64_t>(1200000, bus + 0);       // 1.2 V bus
    const uint8_t options[] = {0x01, 0x01, 0x07, 0x00, 0x31, 0x46, 0x41, 0x53, 0x00, 0x03};
    std::memcpy(bus + 8, options, sizeof options);
}

// Fills the decoder entry by byte offset in little-endian order. The last write ends at byte 1276,
// so the structure must be at least that large. The entry goes behind those already in the list.
void BuildSpmiSelfTestPanel(CtrlPanelParam *p)
{
    p->iChannelCount = 2;
    p->iGroupCount = 1;
    p->i64SampleRate = 500000000;
    _BUS_DECODE_CFG cfg{};
    uint8_t *raw = reinterpret_cast<uint8_t *>(&cfg);
    std::memset(raw, 0, sizeof cfg);
    // Nine characters and the terminator; the same name is written a second time at offset 1232.
    std::memcpy(raw, "MIPI SPMI", 10);
    qToLittleEndian<uint32_t>(0x20001, raw + 64);
    qToLittleEndian<uint32_t>(0x100, raw + 80);
    qToLittleEndian<uint32_t>(0x365491a0, raw + 84);
    qToLittleEndian<uint32_t>(30898, raw + 88);
    qToLittleEndian<int32_t>(0, raw + 208);
    qToLittleEndian<int32_t>(1, raw + 212);
    std::memcpy(raw + 1232, "MIPI SPMI", 10);
    qToLittleEndian<uint16_t>(255, raw + 1264);
    qToLittleEndian<int32_t>(600, raw + 1268);
    qToLittleEndian<int32_t>(600, raw + 1272);
    p->listBus.append(cfg);
}

// Turns the two traces into an acquisition record. Null, empty or unequally long input, or a
// failed buffer, returns false and leaves the record as it was.
bool BuildSpmiSelfTestWave(const SpmiTrace &sclk, const SpmiTrace &sdata, WAVE_DATA *wave)
{
    if (!wave || sclk.empty() || sclk.size() != sdata.size())
        return false;
    const int64_t n = int64_t(sclk.size());
    // Two channels of two bytes per sample.
    WaveBuffer buffer = MakeWaveBuffer(4 * n);
    if (!buffer)
        return false;
    uint8_t *bytes = buffer->data();
    for (int64_t i = 0; i < n; ++i) {
        // The channels lie one after the other, not interleaved: with n = 1000, SCLK fills bytes 0
        // to 1999 and SDATA starts at byte 2000.
        qToLittleEndian<int16_t>(sclk[size_t(i)], bytes + 2 * i);
        qToLittleEndian<int16_t>(sdata[size_t(i)], bytes + 2 * (n + i));
    }
    *wave = WAVE_DATA();
    wave->channelsPerDevice = 2;
    wave->buffers = {buffer};
    wave->bufferSizes = {4 * n};
    WaveScaleRecord scale;
    scale.zeroCode = 0.0;
    scale.offset = 0.0;
    scale.voltsPerCode = 0.001;  // a sample is a millivolt
    scale.reserved = 0.0;
    scale.probeFactor = 1.0;
    wave->scaleRecords = {scale, scale};
    wave->analogCodes = {2, 2};  // two bytes per sample
    wave->analogSampleRate = 500000000;
    wave->dataPresent = true;
    return true;
}

// Reads the idle length in samples. An unset variable, or text that is not a decimal int, gives
// the minimum; other values are clamped to the permitted range, which also bounds the size of the
// traces.
int SpmiPreIdleFromEnvironment()
{
    const QByteArray raw = qgetenv("SPMI_ANALOG_PREIDLE_SAMPLES");
    bool ok = false;
    const int value = QString::fromLatin1(raw).toInt(&ok, 10);
    if (!ok)
        return kSpmiMinPreIdle;
    return std::min(std::max(value, kSpmiMinPreIdle), kSpmiMaxPreIdle);
}

// A null model gives just the header line with 0 rows and 0 columns, so the report keeps its shape
// when no model was made.
QString DumpModelText(const QAbstractItemModel *model, const QString &name)
{
    const int rows = model ? model->rowCount() : 0;
    const int cols = model ? model->columnCount() : 0;
    QStringList lines;
    lines << QStringLiteral("%1 rows=%2 cols=%3").arg(name).arg(rows).arg(cols);
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < cols; ++c)
            cells << model->data(model->index(r, c), Qt::DisplayRole).toString();
        lines << cells.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n'));
}

QString FormatSpmiSelfTestStatus(const SpmiSelfTestStatus &s)
{
    static const QString format = QStringLiteral(
        "analog_samples=%1 duration_us=%2 config_ok=%3 digital_ok=%4 decode_ok=%5 ev_ok=%6 html_ok=%7 "
        "filter_detail_ok=%8\ndecode_fields=%9 first_boundary=%10 last_boundary=%11\n%12 html_path=%13\n%14\n%15");
    // The order is the numbering of the place-holders, so a new argument in the middle shifts all
    // later numbers. At 500 samples per microsecond, 5000 samples print as 10.000.
    const QStringList args = {QString::number(s.samples),
                              QString::number(double(s.samples) / 500.0, 'f', 3),
                              SpmiFlag(s.configOk),
                              SpmiFlag(s.digitalOk),
                              SpmiFlag(s.decodeOk),
                              SpmiFlag(s.evOk),
                              SpmiFlag(s.htmlOk),
                              SpmiFlag(s.filterDetailOk),
                              QString::number(s.decodeFields),
                              QString::number(s.firstBoundary),
                              QString::number(s.lastBoundary),
                              s.reportStatus,
                              s.reportPath,
                              s.overviewDump,
                              s.detailDump};
    return FillSpmiPlaceholders(format, args);
}

// Returns true only if the test, its reports and the detail check all succeeded. On a bad
// argument, or if no test can be created, it returns false without writing to out.
bool RunSpmiSelfTest(const char *folder, char *out, int size)
{
    if (!folder || !out || size < 2)
        return false;
    QString work = QDir::fromNativeSeparators(QString::fromLocal8Bit(folder));
    // The trailing slash marks the text as a folder for the code that receives it.
    if (!work.endsWith(QLatin1Char('/')))
        work += QLatin1Char('/');
    std::unique_ptr<VirtualEV> test(VirtualEV::Create(QStringLiteral("MIPI SPMI"), work));
    if (!test)
        return false;

    SpmiSelfTestStatus status;
    auto settings = std::make_unique<EV_SETTINGS>();
    BuildSpmiSelfTestSettings(settings.get());
    status.configOk = test->SetSettings(settings.get());

    CtrlPanelParam param;
    BuildSpmiSelfTestPanel(&param);

    SpmiTrace sclk, sdata;
    BuildSpmiTraces(sclk, sdata, SpmiPreIdleFromEnvironment());
    status.samples = int64_t(sclk.size());
    WAVE_DATA wave;
    const bool haveWave = BuildSpmiSelfTestWave(sclk, sdata, &wave);

    std::unique_ptr<EvAnalysisInput> input;
    // Rejected settings or a missing record leave the input null, and that keeps all later steps
    // from running.
    if (status.configOk && haveWave)
        input.reset(test->PrepareAnalysis(&wave, &param));
    status.digitalOk = input != nullptr;
    if (input) {
        int progress = 0;
        // Never set, so the analysis is not asked to stop early.
        const std::atomic<bool> stop{false};
        status.decodeOk = test->Analyse(input.get(), &param, QString(work), &progress, &stop);
    }
    if (status.decodeOk)
        status.evOk = test->CommitAcquisition(&wave, &param, false);

    std::unique_ptr<QStandardItemModel> overview, detail;
    if (status.evOk) {
        overview.reset(test->GetOverviewModel());
        detail.reset(test->GetDetailModel(0));
        // The detail must hold exactly one row, whose third cell shows the command code of the
        // simulated commands, 0x31, as 31h. The null and size checks come first because the cell
        // is read only after them.
        status.filterDetailOk = detail && detail->rowCount() == 1 && detail->columnCount() > 2 &&
                                detail->data(detail->index(0, 2), Qt::DisplayRole).toString() == QLatin1String("31h");
        status.htmlOk = WriteSpmiSelfTestReports(overview.get(), work, &status.reportPath, &status.reportStatus);
    }
    // Configuration, digital and decode results need no mention here: evOk can be true only after
    // they succeeded.
    const bool result = status.evOk && status.htmlOk && status.filterDetailOk;

    QList<int64_t> boundaries;
    // Informative only: the boundaries go into the text and do not change the result, which is
    // already fixed.
    if (ReadSpmiDecodedBoundaries(test.get(), &boundaries) && !boundaries.isEmpty()) {
        status.decodeFields = boundaries.size();
        status.firstBoundary = boundaries.first();
        status.lastBoundary = boundaries.last();
    }
    status.overviewDump = DumpModelText(overview.get(), QStringLiteral("overview"));
    status.detailDump = DumpModelText(detail.get(), QStringLiteral("detail"));
    // Written for failed runs too, so the caller can see from the flags which step broke the
    // chain.
    CopySelfTestText(FormatSpmiSelfTestStatus(status), out, size);

    // Models, then the analysis input (its destructor frees the two objects it owns), then the
    // samples and the test.
    overview.reset();
    detail.reset();
    input.reset();
    wave = WAVE_DATA();
    test.reset();
    return result;
}
