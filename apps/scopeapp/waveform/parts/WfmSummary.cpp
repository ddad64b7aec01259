// The settings summaries of a waveform report: each turns one part of the window's state into
// one section of a ReportInfo (pairs of item title and value, or a table of headings and cells).
#include "apps/scopeapp/waveform/parts/WfmSummary.h"
#include "apps/scopeapp/waveform/parts/WfmReportTabs.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/files/ReportInfo.h"
#include "apps/scopeapp/reports/JxRptTableView.h"
#include "apps/scopeapp/reports/MeasHeaderProxy.h"
#include "common/format/ScopeFormat.h"
#include "core/decode/LaDecodeReport.h"
#include "common/format/ScopeNames.h"
#include "common/scope/TrigParamStandard.h"
#include "libs/scopecalc/LaDecodeHandler.h"
#include "libs/scopehw/scopehw.h"

#include <QAbstractTableModel>
#include <QCoreApplication>

#include <cmath>
#include <cstring>

namespace {

// Turns the window's settings and result tables into report sections. Each summarize method takes
// its own copy of the control parameters or finds a table model, builds a list of titles and a
// list of values, and appends both to the caller's ReportInfo. Codes become words through the
// tables below, where an entry's position is its code. Titles and values are matched by position
// alone, so a branch that adds one must add the other. Math, FFT, measurements and decode can
// append a placeholder instead of a section, and the methods answer true in that case too.
QString tw(const char *text) { return QCoreApplication::translate("WfmSubWnd", text); }

// A word of a table by index; an index outside the table gives an empty text.
QString word(const char *const *table, int count, int index, bool translated = true)
{
    if (index < 0 || index >= count)
        return QString();
    // The untranslated path reads the entry as Latin-1, so a word used through plain() must stay
    // within that character set.
    return translated ? tw(table[index]) : QString::fromLatin1(table[index]);
}

// The order of the words is the meaning of iTrigMode: 0 is Auto, 1 Normal, 2 Single.
// summarizeTrigger also takes entry 2 directly, so a new mode has to go at the end.
const char *const kTrigMode[] = {QT_TRANSLATE_NOOP("WfmSubWnd", "Auto"), QT_TRANSLATE_NOOP("WfmSubWnd", "Normal"),
                                 QT_TRANSLATE_NOOP("WfmSubWnd", "Single")};
const char *const kCoupling[] = {QT_TRANSLATE_NOOP("WfmSubWnd", "DC"), QT_TRANSLATE_NOOP("WfmSubWnd", "HF Reject"),
                                 QT_TRANSLATE_NOOP("WfmSubWnd", "LF Reject"),
                                 QT_TRANSLATE_NOOP("WfmSubWnd", "Noise Reject")};
// Shared by the edge trigger's iSlope and the transition trigger's iCondition[0]; a change of
// order here alters both reports.
const char *const kSlope[] = {QT_TRANSLATE_NOOP("WfmSubWnd", "Rising"), QT_TRANSLATE_NOOP("WfmSubWnd", "Falling"),
                              QT_TRANSLATE_NOOP("WfmSubWnd", "Either")};
const char *const kVideoOn[] = {QT_TRANSLATE_NOOP("WfmSubWnd", "Scan Line"), QT_TRANSLATE_NOOP("WfmSubWnd", "Field"),
                                QT_TRANSLATE_NOOP("WfmSubWnd", "Odd Field"),
                                QT_TRANSLATE_NOOP("WfmSubWnd", "Even Field")};
// Used for the iCondition of both the width and the runt trigger.
const char *const kPolarity[] = {QT_TRANSLATE_NOOP("WfmSubWnd", "Positive"), QT_TRANSLATE_NOOP("WfmSubWnd", "Negative"),
                                 QT_TRANSLATE_NOOP("WfmSubWnd", "Either")};
const char *const kLevelState[] = {QT_TRANSLATE_NOOP("WfmSubWnd", "High"), QT_TRANSLATE_NOOP("WfmSubWnd", "Low"),
                                   QT_TRANSLATE_NOOP("WfmSubWnd", "Either")};
// The %1 has no space after it because the inserted text brings its own: an empty text gives "B
// rise after A rise", and "3 times " gives "B rise 3 times after A rise". A translation has to
// keep the %1 and this spacing.
const char *const kBAfterA[] = {QT_TRANSLATE_NOOP("WfmSubWnd", "B rise %1after A rise"),
                                QT_TRANSLATE_NOOP("WfmSubWnd", "B fall %1after A rise"),
                                QT_TRANSLATE_NOOP("WfmSubWnd", "B rise %1after A fall"),
                                QT_TRANSLATE_NOOP("WfmSubWnd", "B fall %1after A fall")};
const char *const kViolation[] = {QT_TRANSLATE_NOOP("WfmSubWnd", "Violation on clock rising edge"),
                                  QT_TRANSLATE_NOOP("WfmSubWnd", "Violation on clock falling edge"),
                                  QT_TRANSLATE_NOOP("WfmSubWnd", "Violation on clock changing edge")};
// Callers limit how far into this table a code may reach through lastComparison, so a code inside
// the table can still print no sign.
const char *const kComparison[] = {"<", ">", "=", "!="};
const char *const kTimeUnit[] = {QT_TRANSLATE_NOOP("WfmSubWnd", "ns"), QT_TRANSLATE_NOOP("WfmSubWnd", "us"),
                                 QT_TRANSLATE_NOOP("WfmSubWnd", "ms"), QT_TRANSLATE_NOOP("WfmSubWnd", "s")};
// The bits "1" and "0" carry no translation mark but still pass through w(); a text without a
// translation comes back unchanged.
const char *const kPatternBit[] = {"1", "0", QT_TRANSLATE_NOOP("WfmSubWnd", "Don't care"),
                                   QT_TRANSLATE_NOOP("WfmSubWnd", "Rising"), QT_TRANSLATE_NOOP("WfmSubWnd", "Falling"),
                                   QT_TRANSLATE_NOOP("WfmSubWnd", "Changing")};
// Indexed by iCondition[0] of the pattern trigger, but only while iCondition[1] is not 1;
// otherwise the same number is looked up in kPatternLogic.
const char *const kPatternCondition[] = {
    QT_TRANSLATE_NOOP("WfmSubWnd", "Entered"),   QT_TRANSLATE_NOOP("WfmSubWnd", "Exited"),
    QT_TRANSLATE_NOOP("WfmSubWnd", "Present >"), QT_TRANSLATE_NOOP("WfmSubWnd", "Present <"),
    QT_TRANSLATE_NOOP("WfmSubWnd", "Range"),     QT_TRANSLATE_NOOP("WfmSubWnd", "OR")};
const char *const kPatternLogic[] = {QT_TRANSLATE_NOOP("WfmSubWnd", "And"), QT_TRANSLATE_NOOP("WfmSubWnd", "Nand")};
const char *const kTriggerPoint[] = {"Pattern exits", "Timeout"};
const char *const kWindow[] = {QT_TRANSLATE_NOOP("WfmSubWnd", "Exit Window"),
                               QT_TRANSLATE_NOOP("WfmSubWnd", "Enter Window")};
// These words are not marked for translation and are read through plain(), so a report shows them
// in English whatever the language.
const char *const kMathOperation[] = {"Add",         "Subtract", "Multiple", "Divide", "XY",      "Absolute",
                                      "Square Root", "LogA",     "LnA",      "Exponential", "Integral"};

// N is deduced from the array itself, so the bounds check follows a table when words are added or
// removed. It needs a real array: a plain pointer to the words would not compile.
template <size_t N> QString w(const char *const (&table)[N], int index) { return word(table, int(N), index); }
template <size_t N> QString plain(const char *const (&table)[N], int index) { return word(table, int(N), index, false); }

QString chText(int channel, bool spaced)
{
    // Channels are counted from 0 in the settings and from 1 in the report: channel 0 gives "CH 1"
    // when spaced and "CH1" when not.
    return (spaced ? QStringLiteral("CH %1") : QStringLiteral("CH%1")).arg(channel + 1);
}
QString levelText(double microvolts) { return dso::FormatVoltage(microvolts, 1000, true); }
// Six significant digits without trailing zeros: 12.5 stays "12.5", while 1234567 becomes
// "1.23457e+06".
QString timeValue(double value) { return QString::number(value, 'g', 6); }
QString timeWithComparison(int comparison, const TrigTime &time, int lastComparison)
{
    // A code below 0 or above lastComparison leaves the sign empty but keeps the time. With
    // lastComparison 2, code 1, time 12.5 and unit 1 give "> 12.5 us"; code 3 gives the same time
    // with no sign.
    const QString cmp = comparison >= 0 && comparison <= lastComparison ? plain(kComparison, comparison) : QString();
    return QStringLiteral("%1 %2 %3").arg(cmp, timeValue(time.dbTime), w(kTimeUnit, time.iUnit));
}
QString timeWithUnit(const TrigTime &time)
{
    return QStringLiteral("%1 %2").arg(timeValue(time.dbTime), w(kTimeUnit, time.iUnit));
}

// Source and level pairs of every row, or the first row's source and then every level.
void perSource(const TrigParam &p, QStringList &values, bool firstSourceOnly)
{
    // The number of values depends on the channel count, so the caller's titles must fit it. Two
    // channels give four values as pairs (CH 1, level, CH 2, level) but three with firstSourceOnly
    // (CH 1, level, level).
    const int n = p.GetChannelCount();
    if (firstSourceOnly) {
        values << chText(p.GetSource(0), true);
        for (int k = 0; k < n; ++k)
            values << levelText(double(p.GetLevel(k)));
        return;
    }
    for (int k = 0; k < n; ++k)
        values << chText(p.GetSource(k), true) << levelText(double(p.GetLevel(k)));
}

} // namespace

WfmSummary::WfmSummary(WfmSubWnd &window) : WfmPart(window) {}

bool WfmSummary::summarizeHorizontal(ReportInfo &info) const
{
    // Asks for the kScopeMode settings by name, as acquire, trigger and channels do; math, FFT and
    // decode call ctrlParam() with its default argument. The local copy keeps the whole section on
    // one state of the settings.
    const CtrlPanelParam s = m_wnd.ctrlParam(WfmSubWnd::kScopeMode);
    const QStringList titles{QStringLiteral("Sample Rate"), QStringLiteral("Time Division"),
                             QStringLiteral("Horizontal Position"), QStringLiteral("Record Length")};
    const QStringList values{dso::FormatSampleRate(double(s.i64SampleRate), 0, 4, -1, 1.0),
                             dso::FormatTimeValue(double(s.i64TimeDiv), 0, false),
                             dso::FormatTimeValue(double(s.i64HorzPos), 3, false),
                             dso::FormatRecordLength(double(s.i64RecordLength), 0, 4, -1)};
    info.appendSection(QStringLiteral("Horizontal Settings"), titles, values, 4, ReportInfo::kHorizontal);
    return true;
}

bool WfmSummary::summarizeAcquire(ReportInfo &info) const
{
    const CtrlPanelParam s = m_wnd.ctrlParam(WfmSubWnd::kScopeMode);
    QStringList titles{QStringLiteral("Mode")}, values;
    // Average and high resolution add a second pair, so the titles grow inside the same case as
    // the values. The ADC resolution is appended after the switch for every mode.
    switch (s.iAcqMode) {
    case 256: values << WfmSubWnd::tr("Sample"); break;
    case 512:
        values << WfmSubWnd::tr("Average");
        titles << WfmSubWnd::tr("Samples");
        values << QStringLiteral("%1").arg(s.iAvgCount);
        break;
    case 768: values << WfmSubWnd::tr("Envelope"); break;
    case 1024: values << WfmSubWnd::tr("Peak Detect"); break;
    case 1280:
        values << WfmSubWnd::tr("High Resolution");
        titles << WfmSubWnd::tr("Enhanced Bits");
        // The plural starts at two: 1 gives "1 Bit" and 12 gives "12 Bits".
        values << QStringLiteral("%1 Bit").arg(s.iHiResBits) + (s.iHiResBits >= 2 ? QStringLiteral("s") : QString());
        break;
    // An unknown mode still needs a value, even an empty one. Without it the ADC resolution would
    // move up beside the "Mode" title.
    default: values << QString(); break;
    }
    titles << QStringLiteral("ADC Resolution");
    values << QStringLiteral("%1").arg(s.iAdcBits);
    info.appendSection(QStringLiteral("Acquire Settings"), titles, values, 4, ReportInfo::kAcquire);
    return true;
}

bool WfmSummary::summarizeTrigger(ReportInfo &info) const
{
    const CtrlPanelParam s = m_wnd.ctrlParam(WfmSubWnd::kScopeMode);
    // The mask keeps bit 0x1000, which marks a protocol trigger, and drops 0x2000, which only
    // picks the suffix. For 0x3001 the type is 0x1001 and the name ends in " (LA)"; for 0x1001 the
    // type is the same and the name ends in " (DSO)".
    const int type = s.iTrigType & 0x1FFF;
    const bool protocol = s.iTrigType & 0x1000;
    QStringList titles{QStringLiteral("Trigger Type"), QStringLiteral("Mode"), QStringLiteral("Hold Off"),
                       QStringLiteral("Coupling")};
    QString typeName = dso::TriggerTypeName(type);
    if (protocol)
        typeName += (s.iTrigType & 0x2000) ? QStringLiteral(" (LA)") : QStringLiteral(" (DSO)");
    // These four values answer the four titles above in order. Any run state other than -1 reports
    // "Single" without looking at iTrigMode, and a hold-off below 60000 reads "Off", while 60000
    // itself is formatted as a time.
    QStringList values{typeName,
                       s.iRunState != -1 ? tw(kTrigMode[2]) : w(kTrigMode, s.iTrigMode),
                       s.i64TrigHoldoff < 60000 ? WfmSubWnd::tr("Off") : dso::FormatTimeValue(double(s.i64TrigHoldoff), 3, true),
                       w(kCoupling, s.iTrigCoupling)};
    // A protocol trigger has no parameter record here, so its section ends with the four common
    // pairs.
    const TrigParam *p = protocol ? nullptr : s.GetTrigParam();
    // The record must be of the type just named, or levels and times of another trigger would
    // appear under this name. In each case below, titles and values are added only inside a
    // successful cast, so a failed one leaves the common pairs matched.
    if (p && p->GetTypeId() == type) {
        switch (type) {
        case 0:
            if (auto *e = TrigParamCast<TrigParam_Edge>(p)) {
                titles << QStringLiteral("Source") << QStringLiteral("Trigger Level") << QStringLiteral("Slope");
                perSource(*e, values, false);
                values << w(kSlope, e->iSlope);
            }
            break;
        case 1:
            if (auto *v = TrigParamCast<TrigParam_Video>(p)) {
                titles << QStringLiteral("Source") << QStringLiteral("Trigger On") << QStringLiteral("Scan Line");
                // The video trigger lists its sources without levels, so it does not go through
                // perSource, and it writes the channel without a space.
                for (int k = 0; k < v->GetChannelCount(); ++k)
                    values << chText(v->GetSource(k), false);
                values << w(kVideoOn, v->iTrigOn) << QStringLiteral("%1").arg(v->iLine);
            }
            break;
        case 2:
            if (auto *t = TrigParamCast<TrigParam_Width>(p)) {
                titles << QStringLiteral("Source") << QStringLiteral("Trigger Level") << QStringLiteral("Type")
                       << QStringLiteral("Width Time");
                perSource(*t, values, false);
                values << w(kPolarity, t->iCondition) << timeWithComparison(t->iMode, t->tTime[0], 2);
            }
            break;
        case 3:
            if (auto *t = TrigParamCast<TrigParam_Runt>(p)) {
                titles << QStringLiteral("Source") << QStringLiteral("Trigger Level 1") << QStringLiteral("Trigger Level 2")
                       << QStringLiteral("Type") << QStringLiteral("Width Time");
                perSource(*t, values, true);
                // A time of exactly 0.0 means the runt has no width condition and prints "Off".
                // The parentheses are needed because << binds tighter than the conditional
                // operator.
                values << w(kPolarity, t->iCondition)
                       << (t->tTime[0].dbTime != 0.0 ? timeWithComparison(t->iMode, t->tTime[0], 2) : QStringLiteral("Off"));
            }
            break;
        case 4:
            if (auto *t = TrigParamCast<TrigParam_Pattern>(p)) {
                // The pattern always reports four channels with two pairs each, whatever their
                // state, so eight pairs come before the condition.
                for (int k = 0; k < 4; ++k) {
                    titles << QStringLiteral("CH%1 Pattern").arg(k + 1) << QStringLiteral("CH%1 Threshold").arg(k + 1);
                    values << QStringLiteral("%1").arg(w(kPatternBit, t->iInputState[k])) << levelText(double(t->GetLevel(k)));
                }
                const int condition = t->iCondition[0];
                // This has to be tested first, since it changes what condition means: with
                // iCondition[1] equal to 1, condition 1 reads "Nand", otherwise "Exited".
                if (t->iCondition[1] == 1) {
                    titles << QStringLiteral("Pattern Condition");
                    values << w(kPatternLogic, condition);
                } else if (condition == 0 || condition == 1 || condition == 5) {
                    titles << QStringLiteral("Pattern Condition");
                    values << w(kPatternCondition, condition);
                } else if (condition == 2 || condition == 3) {
                    titles << QStringLiteral("Pattern Condition");
                    // The table's word already ends in its sign, so condition 2 with time 40 and
                    // unit 0 reads "Present > 40 ns".
                    values << QStringLiteral("%1 %2 %3").arg(w(kPatternCondition, condition), timeValue(t->tTime[0].dbTime),
                                                             w(kTimeUnit, t->tTime[0].iUnit));
                    // Only "Present >" has a trigger point, taken from iCondition[2]; "Present <"
                    // ends with its time.
                    if (condition == 2) {
                        titles << QStringLiteral("Trigger Point");
                        values << plain(kTriggerPoint, t->iCondition[2]);
                    }
                } else if (condition == 4) {
                    // A range is shown by its two times as separate pairs, without a "Pattern
                    // Condition" pair. A condition outside 0 to 5 adds nothing after the channels.
                    titles << QStringLiteral("Pattern Range 1") << QStringLiteral("Pattern Range 2");
                    values << timeWithUnit(t->tTime[0]) << timeWithUnit(t->tTime[1]);
                }
            }
            break;
        case 6:
            if (auto *t = TrigParamCast<TrigParam_Timeout>(p)) {
                titles << QStringLiteral("Source") << QStringLiteral("Trigger Level 1") << QStringLiteral("Trigger Level 2")
                       << QStringLiteral("Type") << QStringLiteral("Width Time");
                perSource(*t, values, false);
                values << w(kLevelState, t->iCondition) << timeWithComparison(t->iMode, t->tTime[0], 2);
            }
            break;
        case 7:
            if (auto *t = TrigParamCast<TrigParam_Transition>(p)) {
                titles << QStringLiteral("Source") << QStringLiteral("Trigger Level 1") << QStringLiteral("Trigger Level 2")
                       << QStringLiteral("Type") << QStringLiteral("Width Time");
                perSource(*t, values, true);
                // The last argument 1 allows only "<" and ">" here, where the width and runt
                // triggers also accept "=". Slope and comparison come from two elements of
                // iCondition, not from iCondition and iMode.
                values << w(kSlope, t->iCondition[0]) << timeWithComparison(t->iCondition[1], t->tTime[0], 1);
            }
            break;
        case 8:
            if (auto *t = TrigParamCast<TrigParam_SetupHold>(p)) {
                titles << QStringLiteral("Source A") << QStringLiteral("Trigger Level A") << QStringLiteral("Source B")
                       << QStringLiteral("Trigger Level B") << QStringLiteral("Setup Type") << QStringLiteral("Setup Time")
                       << QStringLiteral("Hold Type") << QStringLiteral("Hold Time");
                // With two channels perSource fills the four A and B titles in order. Index 0 of
                // iCondition and tTime then belongs to setup and index 1 to hold, interleaved as
                // type and time.
                perSource(*t, values, false);
                values << w(kViolation, t->iCondition[0]) << timeWithUnit(t->tTime[0]) << w(kViolation, t->iCondition[1])
                       << timeWithUnit(t->tTime[1]);
            }
            break;
        case 9:
            if (auto *t = TrigParamCast<TrigParam_B_Trig>(p)) {
                titles << QStringLiteral("Source A") << QStringLiteral("Trigger Level A") << QStringLiteral("Source B")
                       << QStringLiteral("Trigger Level B") << QStringLiteral("Type") << QStringLiteral("B After A");
                perSource(*t, values, false);
                // The empty argument removes the %1 from the phrase; the delay goes into its own
                // "B After A" value.
                values << w(kBAfterA, t->iCondition[0]).arg(QString()) << timeWithUnit(t->tTime[0]);
            }
            break;
        case 10:
            if (auto *t = TrigParamCast<TrigParam_B_Event>(p)) {
                titles << QStringLiteral("Source A") << QStringLiteral("Trigger Level A") << QStringLiteral("Source B")
                       << QStringLiteral("Trigger Level B") << QStringLiteral("Type");
                perSource(*t, values, false);
                const int count = t->iCondition[1];
                // The count goes into the middle of the phrase, with a trailing space to part it
                // from "after": 1 gives "1 time " and 4 gives "4 times ".
                const QString event =
                    QStringLiteral("%1 time").arg(count) + (count > 1 ? QStringLiteral("s") : QString()) + QLatin1Char(' ');
                values << w(kBAfterA, t->iCondition[0]).arg(event);
            }
            break;
        case 11:
            if (auto *t = TrigParamCast<TrigParam_Window>(p)) {
                titles << QStringLiteral("Source") << QStringLiteral("Trigger Level 1") << QStringLiteral("Trigger Level 2")
                       << QStringLiteral("Type");
                perSource(*t, values, true);
                values << w(kWindow, t->iCondition[0]);
            }
            break;
        default: break;
        }
    }
    info.appendSection(QStringLiteral("Trigger Settings"), titles, values, 4, ReportInfo::kTrigger);
    return true;
}

bool WfmSummary::summarizeChannels(ReportInfo &info) const
{
    const CtrlPanelParam s = m_wnd.ctrlParam(WfmSubWnd::kScopeMode);
    const QStringList titles{QStringLiteral("Channel"), QStringLiteral("Volt/Div"), QStringLiteral("Probe"),
                             QStringLiteral("Coupling"), QStringLiteral("BW Limit"), QStringLiteral("Offset")};
    // Four channels per instrument; a window without instruments reports the channels it has.
    int count = m_wnd.iChCount;
    if (m_wnd.pHwCtrl)
        count = 4 * ScopeHwPort(m_wnd.pHwCtrl).GetDeviceCount();
    // The count indexes the per-channel arrays of the settings, so it is held between 0 and
    // kChannels however many instruments are reported.
    count = qBound(0, count, int(CtrlPanelParam::kChannels));
    QStringList values;
    for (int c = 0; c < count; ++c) {
        const int64_t word = s.i64ChannelWord[c];
        // Bit 0x100 leaves the channel out of the table. The others keep their own numbers, so
        // with the second channel left out the rows read CH 1, CH 3 and so on.
        if (word & 0x100)
            continue;
        // The name may fill its whole buffer without a terminating zero, so its length is bounded
        // by kNameSize. An empty name falls back to the channel number.
        const QString label = QString::fromUtf8(s.szChannelName[c], int(strnlen(s.szChannelName[c], CtrlPanelParam::kNameSize)));
        values << (label.isEmpty() ? chText(c, true) : label);
        values << levelText(double(s.i64VoltDiv[c]));
        // Only probe type 1 is a current probe; any other code reads as voltage. A factor of 10
        // gives "Voltage (x10)".
        values << QStringLiteral("%1 (x%2)")
                      .arg(s.iProbeType[c] == 1 ? QStringLiteral("Current") : QStringLiteral("Voltage"),
                           QString::number(s.dbProbeFactor[c], 'g', 6));
        values << ((word & 0x10) ? WfmSubWnd::tr("AC") : WfmSubWnd::tr("DC"));
        // Bit 0x1 is tested first, so it decides when both limit bits are set; with neither the
        // channel has full bandwidth.
        values << ((word & 0x1) ? WfmSubWnd::tr("100 MHz") : (word & 0x2) ? WfmSubWnd::tr("20 MHz") : WfmSubWnd::tr("Full BW"));
        // The record keeps the offset in divisions; the report shows it in volts.
        values << levelText(s.dbPosition[c] * double(s.i64VoltDiv[c]));
    }
    // Six values make one row, matching the six headings. The section is appended even if no
    // channel was listed, unlike math and FFT, which then pass 0 columns.
    info.appendSection(QStringLiteral("Channel Settings"), titles, values, 6, ReportInfo::kChannels);
    return true;
}

bool WfmSummary::summarizeMath(ReportInfo &info) const
{
    const CtrlPanelParam s = m_wnd.ctrlParam();
    if (s.listMathItem.isEmpty()) {
        info.appendPlaceholder();
        return true;
    }
    const QStringList titles{QStringLiteral("Source 1"), QStringLiteral("Source 2"), QStringLiteral("Type"),
                             QStringLiteral("Volt/Div"), QStringLiteral("Offset")};
    QStringList values;
    for (const MathItem &m : s.listMathItem) {
        if (!m.bOn)
            continue;
        // A row is five values in heading order. The position is in divisions and is scaled as for
        // the channels: 1.5 at 200000 per division gives 300000 to levelText.
        values << chText(m.iSource1, true) << chText(m.iSource2, true) << plain(kMathOperation, m.iOperation)
               << levelText(double(m.i64VoltDiv)) << levelText(m.dbPosition * double(m.i64VoltDiv));
    }
    // The list can hold items that are all switched off. That case appends the titles with 0
    // columns and kind 0, whereas an empty list gives a placeholder above.
    const bool any = !values.isEmpty();
    info.appendSection(QStringLiteral("Math Settings"), titles, values, any ? 5 : 0, any ? ReportInfo::kMath : 0);
    return true;
}

bool WfmSummary::summarizeFFT(ReportInfo &info) const
{
    const CtrlPanelParam s = m_wnd.ctrlParam();
    if (s.listFftItem.isEmpty()) {
        info.appendPlaceholder();
        return true;
    }
    const QStringList titles{QStringLiteral("Source"), QStringLiteral("Start Frequency"), QStringLiteral("End Frequency")};
    QStringList values;
    for (const CtrlPanelSubItem &f : s.listFftItem) {
        if (!f.bOn)
            continue;
        // The stored frequencies are divided by 1000 before formatting, so 2500000 is passed on as
        // 2500.0. The division is in floating point and keeps the fraction.
        values << chText(f.iSource, true) << dso::FormatFreqValue(double(f.i64StartFreq) / 1000.0, 3, 0)
               << dso::FormatFreqValue(double(f.i64EndFreq) / 1000.0, 3, 0);
    }
    const bool any = !values.isEmpty();
    info.appendSection(QStringLiteral("FFT Settings"), titles, values, any ? 3 : 0, any ? ReportInfo::kFFT : 0);
    return true;
}

bool WfmSummary::summarizeMeasurements(ReportInfo &info) const
{
    // A flat table only: a tree model's cells would not line up under the headings.
    const QAbstractItemModel *table =
        m_wnd.m_reports->pMeasRptView ? MeasHeaderProxy::tableOf(m_wnd.m_reports->pMeasRptView->model()) : nullptr;
    // One look at the first cell decides for the whole model. The row count comes first because in
    // an empty model index(0, 0) is invalid, and an invalid index stands for the root.
    if (table && table->rowCount() > 0 && table->hasChildren(table->index(0, 0)))
        table = nullptr;
    if (!table) {
        info.appendPlaceholder();
        return true;
    }
    QStringList titles, values;
    const int columns = table->columnCount();
    for (int c = 0; c < columns; ++c)
        titles << table->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // Cells are written row by row, so cell (r, c) lands at r * columns + c: with 5 columns, row 2
    // column 3 is value 13. Swapping the loops would scatter the cells under the wrong headings.
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < columns; ++c)
            values << table->data(table->index(r, c), Qt::DisplayRole).toString();
    info.appendSection(QStringLiteral("Measurement"), titles, values, columns, ReportInfo::kMeasurement);
    return true;
}

bool WfmSummary::summarizeDecode(ReportInfo &info) const
{
    const CtrlPanelParam s = m_wnd.ctrlParam();
    QStringList names;
    // The configured buses decide which handlers are reported. A name may fill its array without a
    // terminating zero, so the array size bounds its length.
    for (const _BUS_DECODE_CFG &bus : s.listBus)
        names << QString::fromLatin1(bus.szDecodeName, int(strnlen(bus.szDecodeName, sizeof bus.szDecodeName)));
    bool matched = false;
    const QList<dso::LaDecodeHandler *> handlers = m_wnd.decodeHandlers();
    for (dso::LaDecodeHandler *h : handlers) {
        if (!h)
            continue;
        const QString name = h->GetDecodeRptName();
        // The report name must equal a configured name exactly, case included, or the handler is
        // skipped.
        if (!names.contains(name, Qt::CaseSensitive))
            continue;
        // Set before the table is looked at, so the placeholder stands for "no handler matched",
        // not for "no table": a matched handler without a table adds nothing.
        matched = true;
        const QAbstractItemModel *model = static_cast<const QAbstractItemModel *>(h->GetDecodeTable());
        if (!model)
            continue;
        QStringList titles, values;
        const int columns = model->columnCount();
        for (int c = 0; c < columns; ++c)
            titles << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const int rows = model->rowCount();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // A cell of nothing but spaces counts as blank and prints dashes; other text is
                // kept as it is, with its outer spaces.
                const QString text = model->data(model->index(r, c), Qt::DisplayRole).toString();
                values << (text.trimmed().isEmpty() ? QStringLiteral("---") : text);
            }
        // A table without rows gets one row of dashes, so its section shows the headings with a
        // line below them.
        if (rows == 0)
            for (int c = 0; c < columns; ++c)
                values << QStringLiteral("---");
        // Each matched handler with a table gets a section of its own, told apart by the name in
        // its title.
        info.appendSection(QStringLiteral("Decode (%1)").arg(name), titles, values, columns, ReportInfo::kDecode);
    }
    if (!matched)
        info.appendPlaceholder();
    return true;
}
