#include "apps/scopeapp/ev/pdm/EVPDM_EVParam.h"

#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/pdm/EVPDM_Struct.h"
#include "common/format/ScopeFormat.h"

namespace {

enum Table { kTableFreq, kTableTime, kTableVolt };

QString volts(double v)
{
    if (v == 0)
        v = 0; // no "-0"
    return QString::number(v, 'g', 3) + QStringLiteral(" V");
}

// The limit texts read "us" only: the display formatter's micro sign would make the text an
// invalid edit.
QString timeText(double ps)
{
    return dso::FormatTimeValue(ps, 3, true).replace(QChar(0x00B5), QLatin1Char('u')).replace(QChar(0x03BC),
                                                                                                QLatin1Char('u'));
}

const QVector<EvLimitPage::GroupForm> &pdmGroups()
{
    static const QVector<EvLimitPage::GroupForm> groups = {
        {"verticalLayout_Freq", "horizontalLayout_2", "btnFreq", QT_TRANSLATE_NOOP("EVPDM_EVParam", "Frequency"),
         "bnSelectAllFreq", "bnDeselectAllFreq", "horizontalLayout_Freq", "line_2", false},
        {"verticalLayout_Time", "horizontalLayout_4", "btnTime", QT_TRANSLATE_NOOP("EVPDM_EVParam", "Time"),
         "bnSelectAllTime", "bnDeselectAllTime", "horizontalLayout_Time", "line", true},
        {"verticalLayout_Volt", "horizontalLayout_5", "btnVolt", QT_TRANSLATE_NOOP("EVPDM_EVParam", "Voltage"),
         "bnSelectAllVolt", "bnDeselectAllVolt", "horizontalLayout_Volt", nullptr, false},
    };
    return groups;
}

} // namespace

EVPDM_EVParam::EVPDM_EVParam(VirtualEVStruct *data, QWidget *parent)
    : EvLimitPage(data, parent, "EVPDM_EVParam", pdmGroups(), QColor(0, 200, 200)),
      // The page's own copy: the clock rule never writes the standard's tables.
      m_freq(CopyEVSpecTable(EVSpec_PDM_Freq())), m_time(CopyEVSpecTable(EVSpec_PDM_Time())),
      m_volt(CopyEVSpecTable(EVSpec_PDM_Volt()))
{
    addTable(kTableFreq, 0);
    addTable(kTableTime, 2);
    addTable(kTableVolt, 1);
}

void EVPDM_EVParam::readBusParameters(VirtualEVStruct *data)
{
    const EV_PDM_DECODE &d = *static_cast<EVPDM_Struct *>(data)->pDecode;
    workingVoltage = d.workingVoltage;
    busClock = d.clockFrequency;
    timeSet = d.mode;
}

void EVPDM_EVParam::adaptSpecTables(int64_t voltage, int64_t clock)
{
    const double vdd = voltage > 0 ? double(voltage) / 1e6 : 3.3;
    for (int r : {0, 2})
        if (EV_PARAM_SPEC *row = m_volt.row(0, r)) {
            row->strMin = volts(-0.5);
            row->strMax = volts(0.3 * vdd);
        }
    for (int r : {1, 3})
        if (EV_PARAM_SPEC *row = m_volt.row(0, r)) {
            row->strMin = volts(0.7 * vdd);
            row->strMax = volts(vdd + 0.5);
        }
    if (clock <= 0)
        return;
    const double period = double(int64_t(1e12 / double(clock)));
    for (int r : {0, 1})
        if (EV_PARAM_SPEC *row = m_time.row(set(), r)) {
            row->strMin = timeText(0.4 * period);
            row->strMax = timeText(0.6 * period);
        }
}

QList<EV_PARAM_SPEC> EVPDM_EVParam::specRows(int table) const
{
    switch (table) {
    case kTableFreq: return m_freq.block(0);
    case kTableTime: return timingRows();
    default: return voltageRows();
    }
}

bool EVPDM_EVParam::limitSlot(VirtualEVStruct *data, int table, int slot, EvLimitSlot &out) const
{
    EV_PDM_LIMITS &l = *static_cast<EVPDM_Struct *>(data)->pLimits;
    out.bit = slot;
    switch (table) {
    case kTableFreq:
        if (slot != 0)
            return false;
        out.minimum = &l.freqLimit[0], out.maximum = &l.freqLimit[1];
        out.noMinimum = &l.freqMinUnlimited, out.noMaximum = &l.freqMaxUnlimited, out.enable = &l.freqEnabled;
        out.maskBytes = 1;
        return true;
    case kTableTime:
        if (slot < 0 || slot >= 8)
            return false;
        out.minimum = &l.timeLimit[slot][0], out.maximum = &l.timeLimit[slot][1];
        out.noMinimum = reinterpret_cast<uint8_t *>(&l.timeMinUnlimited);
        out.noMaximum = reinterpret_cast<uint8_t *>(&l.timeMaxUnlimited);
        out.enable = reinterpret_cast<uint8_t *>(&l.timeEnabled);
        out.maskBytes = 2;
        return true;
    default:
        if (slot < 0 || slot >= 4)
            return false;
        out.minimum = &l.voltLimit[slot][0], out.maximum = &l.voltLimit[slot][1];
        out.noMinimum = &l.voltMinUnlimited, out.noMaximum = &l.voltMaxUnlimited, out.enable = &l.voltEnabled;
        out.maskBytes = 1;
        return true;
    }
}

int EVPDM_EVParam::storedKind(int table, const EV_PARAM_SPEC &) const
{
    return table == kTableFreq ? 0 : table == kTableTime ? 2 : 1;
}

bool EVPDM_EVParam::customSpec(VirtualEVStruct *data) const
{
    return static_cast<EVPDM_Struct *>(data)->pLimits->customLimits != 0;
}

void EVPDM_EVParam::setCustomSpec(VirtualEVStruct *data, bool custom)
{
    static_cast<EVPDM_Struct *>(data)->pLimits->customLimits = custom ? 1 : 0;
}

void EVPDM_EVParam::StoreToStruct(VirtualEVStruct *data)
{
    EvLimitPage::StoreToStruct(data);
    // A timing row the mode does not show is stored untested without limits.
    EV_PDM_LIMITS &l = *static_cast<EVPDM_Struct *>(data)->pLimits;
    const QList<uint16_t> shown = limitTable(kTableTime)->sourceRows();
    for (int r = 0; r < 8; ++r) {
        if (shown.contains(uint16_t(r)))
            continue;
        l.timeLimit[r][0] = l.timeLimit[r][1] = 0;
        l.timeMinUnlimited = uint16_t(l.timeMinUnlimited | 1u << r);
        l.timeMaxUnlimited = uint16_t(l.timeMaxUnlimited | 1u << r);
    }
}

void EVPDM_EVParam::SetDefaults()
{
    // The prompt stays as it is.
    adaptSpecTables();
    applyDefaultTexts();
}

void EVPDM_EVParam::on_btnOverwrite_clicked()
{
    // The modified flag stays: the General page owns it.
    showOverwritePrompt(false);
    adaptSpecTables();
    fillDefaultTables();
}
