// Capture commands of a logic-analyser window. The interpreter has checked that the active window
// is one, so the target is always a logic-analyser window here.
#include "apps/mixscope/shell/mainwindow/LaRemoteCommands.h"

#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/remote/RemoteArguments.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/shell/mainwindow/RemoteCommandRegistry.h"
#include "core/format/UnitFormat.h"
#include "common/text/ValueParse.h"

#include <QRegularExpression>

#include <cmath>

namespace {

using namespace RemoteCommands;

constexpr int kPowerSequenceSchema = 2;
constexpr int kNotSupported = 2, kBadValue = 13, kCaptureRunning = 1011, kNoCapture = 1012,
              kNegativeRate = 1028;

LaSubWindow *laOf(VirtualSubWindow *target)
{
    return qobject_cast<LaSubWindow *>(target);
}

int startCapture(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &)
{
    LaSubWindow *la = laOf(target);
    if (!la)
        return kNoWindow;
    if (la->IsCaptureRunning())
        return kCaptureRunning;
    emit la->ToolBar()->sig_bnStartCapture_clicked();
    return kDone;
}

int stopCapture(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &)
{
    LaSubWindow *la = laOf(target);
    if (!la)
        return kNoWindow;
    if (!la->IsCaptureRunning())
        return kNoCapture;
    // A client that stops a stream to disk fetches the file itself: it is not opened here.
    la->setRemoteStopFlag(true);
    emit la->ToolBar()->sig_bnStopCapture_clicked(false);
    return kDone;
}

int sampleRate(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &reply)
{
    LaSubWindow *la = laOf(target);
    if (!la)
        return kNoWindow;
    reply = FormatFrequency(double(la->Capture()->GetSampleRate(false)), 1);
    return kText;
}

int setSampleRate(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    LaSubWindow *la = laOf(target);
    if (!la)
        return kNoWindow;
    // A text that does not begin with a number would read as 0 Hz: refused as unreadable.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*[+-]?(\\d|\\.\\d)"));
    if (args.isEmpty() || !leadingNumber.match(args.at(0)).hasMatch())
        return kBadValue;
    const double hz = ParseValueWithPrefix(args.at(0));
    if (hz < 0)
        return kNegativeRate;
    // Beyond what a 64-bit count of hertz holds (or not a number at all) nothing sensible can be set.
    if (!std::isfinite(hz) || hz >= 9.2e18)
        return kBadValue;
    la->Capture()->setSampleRate(qlonglong(hz));
    la->Capture()->onMemoryChanged(nullptr);
    return kDone;
}

int channelWidth(VKRMainWindow &, VirtualSubWindow *, const QStringList &, QString &)
{
    return kNotSupported;
}

int sampleRateList(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &reply)
{
    LaSubWindow *la = laOf(target);
    if (!la)
        return kNoWindow;
    QStringList rates;
    for (qint64 rate : la->ToolBar()->GetSampleRates(true))
        rates << QString::number(rate);
    reply = rates.join(QLatin1Char(','));
    return kText;
}

// Argument 0 as a whole decimal number, or false.
bool readNumber(const QStringList &args, int &n)
{
    bool ok = false;
    n = args.isEmpty() ? 0 : args.at(0).toInt(&ok);
    return ok;
}

// Hands argument 0, a whole number, to an engine setter.
template <class Apply>
int applyNumber(VirtualSubWindow *target, const QStringList &args, Apply apply)
{
    LaSubWindow *la = laOf(target);
    int n = 0;
    if (!readNumber(args, n))
        return kBadValue;
    if (!la)
        return kNoWindow;
    apply(*la->Capture(), n);
    return kDone;
}

int setChannelWidth(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    LaSubWindow *la = laOf(target);
    int n = 0;
    if (!readNumber(args, n))
        return kBadValue;
    if (!la)
        return kNoWindow;
    // The engine's mask takes the n lowest channels: a width the analyser cannot record (or a
    // shift past the mask) is refused before it reaches the engine.
    const int channels = qMin(32, la->GetPortCount(0) * la->GetChannelsPerPort(0));
    if (n < 1 || n > channels)
        return kBadValue;
    la->Capture()->setLaChannelCount(n);
    la->Capture()->onMemoryChanged(nullptr);
    return kDone;
}

int channelWidthList(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &reply)
{
    LaSubWindow *la = laOf(target);
    if (!la)
        return kNoWindow;
    ZUV_LaCapture &engine = *la->Capture();
    if (engine.IsTransitionalStorage()) {
        reply = QStringLiteral("16");
        return kText;
    }
    int maximum = 16, minimum = 16;
    la->ParamDeviceSampleRate(engine.ClockMode(), engine.GetSampleRate(false), &maximum, &minimum, 0);
    // Doubling from nothing never passes the maximum.
    if (minimum < 1)
        return kNotSupported;
    QStringList widths;
    for (qint64 w = minimum; w <= maximum; w *= 2)
        widths << QString::number(w);
    reply = widths.join(QLatin1Char(','));
    return kText;
}

int triggered(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &reply)
{
    LaSubWindow *la = laOf(target);
    if (!la)
        return kNoWindow;
    bool found = false;
    if (la->IsCaptureRunning()) {
        // The phases that only follow a trigger.
        switch (la->ProgressStatus()) {
        case 1: case 2: case 4: case 5: case 6: case 9: found = true; break;
        default: break;
        }
    } else {
        found = la->Waveform()->IsTriggerValid();
    }
    reply = found ? QStringLiteral("1") : QStringLiteral("0");
    return kText;
}

int progress(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &reply)
{
    LaSubWindow *la = laOf(target);
    if (!la)
        return kNoWindow;
    const int status = la->ProgressStatus();
    if (status == 0)
        reply = QStringLiteral("0");
    else if (la->IsCaptureRunning() && status >= 7 && status <= 9)
        reply = FormatPercent(la->TriggerProgress());
    else
        reply = FormatPercent(0.0);
    return kText;
}

int status(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &reply)
{
    LaSubWindow *la = laOf(target);
    if (!la)
        return kNoWindow;
    reply = LaProgressStatusText(la->ProgressStatus());
    return kText;
}

// The trigger types a client names, as the capture engine numbers them.
const char *const kTriggerTypeNames[] = {
    "Free Run", "Manual", "Single Level", "Multi Level", "Parallel Clause", "Width", "Timeout", "External",
    "CAN", "I2C", "I2S", "LIN", "MDIO", "ProfiBus", "SPI", "UART", "USB 1.1", "SDIO/MMC", "NAND Flash",
    "SD 4.0", "SDIO/MMC Data", "Serial Flash", "eSPI", "LPC", "SVID", "USB PD", "SVI2", "SMBus", "PMBus",
    "HIDoverI2C", "MIPI SPMI", "DALI2", "MIPI I3C", "Modbus", "DP_AuxCh", "MIPI RFFE", "DUZ3", "UFS", "MiniLED",
    "MCTP", "MCTP over SMBus/I2C", "MCTP over I2C", "LTPI",
};
const int kTriggerTypeValues[] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
    22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 49, 50, 50, 52,
};
static_assert(sizeof(kTriggerTypeNames) / sizeof(kTriggerTypeNames[0]) ==
                  sizeof(kTriggerTypeValues) / sizeof(kTriggerTypeValues[0]),
              "one trigger type per name");

int triggerType(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    LaSubWindow *la = laOf(target);
    if (args.isEmpty())
        return kBadValue;
    const int type = RemoteArgs::LookupKeyword(args.at(0), kTriggerTypeValues, kTriggerTypeNames,
                                               int(sizeof(kTriggerTypeValues) / sizeof(kTriggerTypeValues[0])));
    if (type < 0)
        return kBadValue;
    if (!la)
        return kNoWindow;
    // Called directly, not through the tool bar's menu signal: the engine then builds the type's
    // dialog without showing it and takes its settings as accepted, so the command never waits
    // for a person.
    la->Capture()->on_TriggerSetting(type);
    return kDone;
}

// Accepts a number and changes nothing: the slot-B operation of the engine is empty.
int selectSlotB(VKRMainWindow &, VirtualSubWindow *, const QStringList &args, QString &)
{
    int n = 0;
    return readNumber(args, n) ? kDone : kBadValue;
}

int setTransitionalStorage(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    return applyNumber(target, args, [](ZUV_LaCapture &engine, int n) { engine.setTransitionalStorage(n != 0); });
}

} // namespace

QString LaProgressStatusText(int status)
{
    switch (status) {
    case 0: return QStringLiteral("Capturing");
    case 1: return QStringLiteral("Data Transferring");
    case 2: return QStringLiteral("Data Processing");
    case 3: return QStringLiteral("Wait For DSO Capture");
    case 4: return QStringLiteral("Capture Finished");
    case 5: return QStringLiteral("Analyzing");
    case 6: return QStringLiteral("Analysis Finished");
    case 7: return QStringLiteral("Pre-Trigger");
    case 8: return QStringLiteral("Wait For Trigger");
    case 9: return QStringLiteral("Post-Trigger");
    case 10: return QStringLiteral("Wait For DSO Initial");
    case 11: return QStringLiteral("Saving Report");
    case 12: return QStringLiteral("Report Save Finished");
    case 13: return QStringLiteral("File Load Finish");
    case 15: return QStringLiteral("Searching Report");
    case 16: return QStringLiteral("Search Finished");
    case 17: case 18: case 19: case 20: return QStringLiteral("SWFilter Processing");
    case 21: case 22: return QStringLiteral("SWFilter Finished");
    case 23: return QStringLiteral("File Saving");
    case 24: return QStringLiteral("File Save Finished");
    default: return QStringLiteral("Unknown Status (%1)").arg(status);
    }
}

void RegisterLaRemoteCommands()
{
    // The report area numbers its reports as the report-bound commands do.
    setReportKindQuery([](VirtualSubWindow *window) {
        const LaSubWindow *la = laOf(window);
        return la ? la->ReportKind() : kReportNone;
    });
    registerHandler(0x2001, startCapture);
    registerHandler(0x2002, stopCapture);
    registerHandler(0x2003, triggered);
    registerHandler(0x2004, progress);
    registerHandler(0x2005, status);
    registerHandler(0x2006, sampleRateList);
    registerHandler(0x2007, sampleRate);
    registerHandler(0x2008, setSampleRate);
    registerHandler(0x2009, channelWidthList);
    registerHandler(0x200A, channelWidth);
    registerHandler(0x200B, setChannelWidth);
    registerHandler(0x200C, selectSlotB);
    registerHandler(0x200D, setTransitionalStorage);
    registerHandler(0x200E, triggerType);
    RegisterLaReportRemoteCommands();
    RegisterLaExportRemoteCommands();
    RegisterLaWaveformRemoteCommands();
    RegisterPaRemoteCommands();
    // The power-sequence settings go to the active logic-analyser window's timing check.
    registerJsonImport(kPowerSequenceSchema, [](VKRMainWindow &, VirtualSubWindow *target, const QByteArray &document) {
        if (!target)
            return kNoWindow;
        LaSubWindow *la = laOf(target);
        if (!la)
            return kNotLogicAnalyser;
        return la->applyTimingSettingsJson(document);
    });
}

const QList<uint32_t> &LaRemoteCommandTypes()
{
    static const QList<uint32_t> types{
        0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x200B, 0x200C,
        0x200D, 0x200E, 0x2101, 0x2102, 0x2103, 0x2104, 0x2105, 0x2106, 0x2107, 0x2121, 0x2122, 0x2123,
        0x2124, 0x2125, 0x2126, 0x2127, 0x2141, 0x2142, 0x2143, 0x2144, 0x2145, 0x2146, 0x2161, 0x2162,
        0x2163, 0x2164, 0x2165, 0x2166, 0x2167, 0x2168, 0x2169, 0x216A, 0x216B, 0x2201, 0x2202, 0x2203,
        0x2204, 0x2205, 0x2206, 0x2207, 0x2208, 0x2401, 0x2402, 0x2501, 0x2502, 0x2503, 0x2504, 0x2601,
        0x2602, 0x2650, 0x2651, 0x2652, 0x2653, 0x3001, 0x3002, 0x3101, 0x3102, 0x3103, 0x3104,
    };
    return types;
}
