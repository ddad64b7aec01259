/*
 * Supplies the SMBus part of a three-group limit page: the default limits, the place of each limit
 * in the limit block, and the clean-up after a store. readBusParameters copies voltage, speed mode
 * and version from the decode block into the page's fields; adaptSpecTables then rewrites the
 * working tables from them. limitSlot gives the base page pointers into the limit block. The
 * fields must therefore be current before the tables are adapted, and the tables adapted before
 * defaults are filled in.
 */
#include "apps/scopeapp/ev/smbus/EVSMBUS_EVParam.h"

#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/smbus/EVSMBUS_Struct.h"

#include <QToolButton>

using namespace smbusev;

namespace {

// Slots per group in the limit block, more than the page lists. Each slot has one bit in its
// group's masks, so 16 timing slots fill a uint16_t and the voltage slots fit in a uint8_t.
constexpr int kTimeRows = 16;
constexpr int kVoltRows = 4;

// The groups stand in the order in which the constructor passes the spec tables: frequency, time,
// voltage. QT_TRANSLATE_NOOP only marks the headings for lupdate; the strings held here are still
// untranslated.
const QVector<EvLimitPage::GroupForm> &smbusGroups()
{
    static const QVector<EvLimitPage::GroupForm> groups = {
        {"verticalLayout_Freq", "TableButton_1", "btnFreq", QT_TRANSLATE_NOOP("EVSMBUS_EVParam", "Frequency"),
         "bnSelectAllFreq", "bnDeselectAllFreq", "horizontalLayout_Freq", "line_2", false},
        {"verticalLayout_Time", "TableButton_2", "btnTime", QT_TRANSLATE_NOOP("EVSMBUS_EVParam", "Time"),
         "bnSelectAllTime", "bnDeselectAllTime", "horizontalLayout_Time", "line", true},
        {"verticalLayout_Volt", "horizontalLayout_2", "btnVolt", QT_TRANSLATE_NOOP("EVSMBUS_EVParam", "Voltage"),
         "bnSelectAllVolt", "bnDeselectAllVolt", "horizontalLayout_Volt", nullptr, false},
    };
    return groups;
}

} // namespace

EVSMBUS_EVParam::EVSMBUS_EVParam(VirtualEVStruct *data, QWidget *parent)
    : EvThreeGroupLimitPage(data, parent, "EVSMBUS_EVParam", CopyEVSpecTable(EVSpec_SMBUS_Freq()),
                            CopyEVSpecTable(EVSpec_SMBUS_Time()), CopyEVSpecTable(EVSpec_SMBUS_Volt()), smbusGroups())
{
    const QString style = QStringLiteral(
        "QPushButton { color: White; font-family: 'Arial'; font-size: 20px; margin: 0px;Text-align:left; }");
    for (const char *name : {"bnSelectAllFreq", "bnDeselectAllFreq", "bnSelectAllTime", "bnDeselectAllTime",
                             "bnDeselectAllVolt"})
        if (auto *tool = findChild<QToolButton *>(QLatin1String(name)))
            tool->setStyleSheet(style + tool->styleSheet());
    for (const char *name : {"bnSelectAllTime", "bnDeselectAllTime"})
        if (auto *tool = findChild<QToolButton *>(QLatin1String(name)))
            tool->setMinimumHeight(35);
}

void EVSMBUS_EVParam::readBusParameters(VirtualEVStruct *data)
{
    const EV_SMBUS_DECODE &d = *static_cast<EVSMBUS_Struct *>(data)->pDecode;
    workingVoltage = int64_t(d.workingVoltage);
    // A stored High Speed mode shows the Fast Mode Plus rows; a mode without rows Standard's.
    speedMode = uint8_t(d.speedMode == kHighSpeed ? kFastPlus : d.speedMode > kCustomized ? kStandard : d.speedMode);
    specVersion = uint8_t(VersionOf(d));
}

// Every call for a block writes the same cells whatever the version and voltage, so a repeated
// call leaves no limit from earlier settings. Speeds 0 to 2 are their own block and anything
// higher uses block 4, which must agree with block().
void EVSMBUS_EVParam::adaptSpecTables(int64_t voltage, int speed, int version)
{
    const int b = speed <= 2 ? speed : 4;
    // Microvolts become volts, with 3.3 V standing in for zero or a negative value. At 3.3 V the
    // general rules below give a low maximum of 0.99 V in row 0 and 2.31 V to 3.8 V in row 1.
    const double vdd = double(voltage >= 1 ? voltage : 3300000) / 1e6;
    // A null QString leaves that limit as it is, so one side of a row can be changed alone. A row
    // the table does not have is skipped.
    const auto set = [](EVSpecWorkingTable &t, int block, int row, const QString &mn, const QString &mx) {
        if (EV_PARAM_SPEC *r = t.row(block, row)) {
            if (!mn.isNull())
                r->strMin = mn;
            if (!mx.isNull())
                r->strMax = mx;
        }
    };
    set(m_volt, b, 0, QStringLiteral("-0.5 V"), VoltText(0.3 * vdd));
    set(m_volt, b, 1, VoltText(0.7 * vdd), VoltText(vdd + 0.5));
    set(m_volt, b, 2, VoltText(0.9 * vdd), VoltText(1.1 * vdd));
    set(m_volt, b, 3, VoltText(-0.1 * vdd), VoltText(0.1 * vdd));
    // Runs after the general voltage rules because it replaces rows 0 and 1 for the three fixed
    // modes. Version 0 at 3.3 V ends with row 1 at 2.1 V to 3.3 V; Customized Speed keeps the
    // proportional limits.
    if (b <= 2) {
        const QString x = QStringLiteral("X");
        set(m_freq, b, 0, QStringLiteral("10 kHz"), QString());
        set(m_time, b, 6, QString(), QStringLiteral("50 us"));
        for (int r : {7, 8, 9, 10})
            set(m_time, b, r, x, QString());
        set(m_volt, b, 0, x, QStringLiteral("0.8 V"));
        set(m_time, b, 2, version == 0 ? QStringLiteral("300 ns") : QStringLiteral("0 ns"), QString());
        set(m_volt, b, 1, version == 0 ? QStringLiteral("2.1 V") : QStringLiteral("1.35 V"), VoltText(vdd));
    }
    // Rows the test does not measure are neither listed nor ticked.
    for (int r = 12; r < kTimeRows; ++r)
        if (EV_PARAM_SPEC *row = m_time.row(b, r))
            row->bEnable = 0, row->bVisible = 0;
    // Rows 2 and 3 received limits above but are switched off here, which leaves rows 0 and 1 to
    // the page.
    for (int r = 2; r < kVoltRows; ++r)
        if (EV_PARAM_SPEC *row = m_volt.row(b, r))
            row->bEnable = 0, row->bVisible = 0;
}

// The pointers lead straight into the limit block of data, so they hold only as long as that block
// does. On false only out.bit has been set and the rest of out must not be used.
bool EVSMBUS_EVParam::limitSlot(VirtualEVStruct *data, int table, int slot, EvLimitSlot &out) const
{
    EV_SMBUS_LIMITS &l = *static_cast<EVSMBUS_Struct *>(data)->pLimits;
    out.bit = slot;
    switch (table) {
    case kTableFreq:
        if (slot != 0)
            return false;
        out.minimum = &l.freqMin, out.maximum = &l.freqMax;
        out.noMinimum = &l.freqMinUnlimited, out.noMaximum = &l.freqMaxUnlimited, out.enable = &l.freqEnabled;
        out.maskBytes = 1;
        return true;
    case kTableTime:
        if (slot < 0 || slot >= kTimeRows)
            return false;
        out.minimum = &l.timeLimit[slot][0], out.maximum = &l.timeLimit[slot][1];
        // The time masks are 16 bits wide but are handed over as byte pointers, so maskBytes has
        // to say 2: slot 9 lies beyond the first byte.
        out.noMinimum = reinterpret_cast<uint8_t *>(&l.timeMinUnlimited);
        out.noMaximum = reinterpret_cast<uint8_t *>(&l.timeMaxUnlimited);
        out.enable = reinterpret_cast<uint8_t *>(&l.timeEnabled);
        out.maskBytes = 2;
        return true;
    // Any table number other than frequency and time is taken as voltage.
    default:
        if (slot < 0 || slot >= kVoltRows)
            return false;
        out.minimum = &l.voltLimit[slot][0], out.maximum = &l.voltLimit[slot][1];
        out.noMinimum = &l.voltMinUnlimited, out.noMaximum = &l.voltMaxUnlimited, out.enable = &l.voltEnabled;
        out.maskBytes = 1;
        return true;
    }
}

bool EVSMBUS_EVParam::customSpec(VirtualEVStruct *data) const
{
    return static_cast<EVSMBUS_Struct *>(data)->pLimits->customLimits != 0;
}

void EVSMBUS_EVParam::setCustomSpec(VirtualEVStruct *data, bool custom)
{
    static_cast<EVSMBUS_Struct *>(data)->pLimits->customLimits = custom ? 1 : 0;
}

void EVSMBUS_EVParam::StoreToStruct(VirtualEVStruct *data)
{
    // The base page stores first, so the clean-up and the masks below have the last word on these
    // fields.
    EvThreeGroupLimitPage::StoreToStruct(data);
    // A parameter the tables do not list is stored untested without limits.
    EV_SMBUS_LIMITS &l = *static_cast<EVSMBUS_Struct *>(data)->pLimits;
    if (!limitTable(kTableFreq)->sourceRows().contains(0)) {
        l.freqMin = l.freqMax = 0;
        l.freqEnabled = 0;
        l.freqMinUnlimited |= 1;
        l.freqMaxUnlimited |= 1;
    }
    const QList<uint16_t> times = limitTable(kTableTime)->sourceRows();
    for (int r = 0; r < kTimeRows; ++r) {
        if (times.contains(uint16_t(r)))
            continue;
        // Slot 13, for example, gets two zero limits, bit 0x2000 set in both unlimited masks and
        // the same bit cleared in timeEnabled.
        l.timeLimit[r][0] = l.timeLimit[r][1] = 0;
        l.timeMinUnlimited = uint16_t(l.timeMinUnlimited | 1u << r);
        l.timeMaxUnlimited = uint16_t(l.timeMaxUnlimited | 1u << r);
        l.timeEnabled = uint16_t(l.timeEnabled & ~(1u << r));
    }
    const QList<uint16_t> volts = limitTable(kTableVolt)->sourceRows();
    for (int r = 0; r < kVoltRows; ++r) {
        if (volts.contains(uint16_t(r)))
            continue;
        l.voltLimit[r][0] = l.voltLimit[r][1] = 0;
        l.voltMinUnlimited = uint8_t(l.voltMinUnlimited | 1u << r);
        l.voltMaxUnlimited = uint8_t(l.voltMaxUnlimited | 1u << r);
        l.voltEnabled = uint8_t(l.voltEnabled & ~(1u << r));
    }
    // A last filter: even a listed row that is ticked loses its enable bit if it is not in the
    // tested set.
    l.timeEnabled &= kTimeTested;
    l.voltEnabled &= kVoltTested;
}

void EVSMBUS_EVParam::SetDefaults()
{
    // The prompt, the check boxes and the custom box stay as they are.
    adaptSpecTables();
    applyDefaultTexts();
}

void EVSMBUS_EVParam::on_btnOverwrite_clicked()
{
    // The modified flag stays: the General page owns it.
    showOverwritePrompt(false);
    // Works from the fields readBusParameters filled last, so the limits follow the settings as
    // last read from the block, not edits still waiting on the General page.
    adaptSpecTables();
    fillDefaultTables();
}
