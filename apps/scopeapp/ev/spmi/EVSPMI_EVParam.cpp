#include "apps/scopeapp/ev/spmi/EVSPMI_EVParam.h"

#include "apps/scopeapp/ev/spmi/EVSPMI_Struct.h"

namespace {

enum Table { kTableFreq, kTableTime, kTableVolt };

QString spmiVolts(double v)
{
    if (v == 0)
        v = 0; // no "-0"
    return QString::number(v, 'g', 3) + QStringLiteral(" V");
}

const QVector<EvLimitPage::GroupForm> &spmiGroups()
{
    static const QVector<EvLimitPage::GroupForm> groups = {
        {"verticalLayout_Freq", "horizontalLayout_2", "btnFreq", QT_TRANSLATE_NOOP("EVSPMI_EVParam", "Frequency"),
         "bnSelectAllFreq", "bnDeselectAllFreq", "horizontalLayout_Freq", "line_2", false},
        {"verticalLayout_Time", "horizontalLayout_4", "btnTime", QT_TRANSLATE_NOOP("EVSPMI_EVParam", "Time"),
         "bnSelectAllTime", "bnDeselectAllTime", "horizontalLayout_Time", "line", true},
        {"verticalLayout_Volt", "horizontalLayout_5", "btnVolt", QT_TRANSLATE_NOOP("EVSPMI_EVParam", "Voltage"),
         "bnSelectAllVolt", "bnDeselectAllVolt", "horizontalLayout_Volt", nullptr, false},
    };
    return groups;
}

} // namespace

EVSPMI_EVParam::EVSPMI_EVParam(VirtualEVStruct *data, QWidget *parent)
    : EvLimitPage(data, parent, "EVSPMI_EVParam", spmiGroups(), QColor(0, 200, 200)),
      // The page's own copy: the voltage rule never writes the standard's tables.
      m_freq(CopyEVSpecTable(EVSpec_SPMI_Freq())), m_time(CopyEVSpecTable(EVSpec_SPMI_Time())),
      m_volt(CopyEVSpecTable(EVSpec_SPMI_Volt()))
{
    addTable(kTableFreq, 0);
    addTable(kTableTime, 2);
    addTable(kTableVolt, 1);
}

void EVSPMI_EVParam::readBusParameters(VirtualEVStruct *data)
{
    auto *s = static_cast<EVSPMI_Struct *>(data);
    workingVoltage = s->pDecode->workingVoltage;
    lowSpeedDevice = (s->pLimits->ucFlags & spmiev::kLowSpeedDevice) ? 1 : 0;
}

void EVSPMI_EVParam::adaptSpecTables(int64_t voltage)
{
    const double v = double(voltage) / 1e6;
    if (EV_PARAM_SPEC *low = m_volt.row(lowSpeedDevice, 0)) {
        low->strMin = QStringLiteral("0 V");
        low->strMax = spmiVolts(0.2 * v);
    }
    if (EV_PARAM_SPEC *high = m_volt.row(lowSpeedDevice, 1)) {
        high->strMin = spmiVolts(0.8 * v);
        high->strMax = spmiVolts(v);
    }
}

QList<EV_PARAM_SPEC> EVSPMI_EVParam::specRows(int table) const
{
    switch (table) {
    case kTableFreq: return frequencyRows();
    case kTableTime: return timingRows();
    default: return voltageRows();
    }
}

bool EVSPMI_EVParam::limitSlot(VirtualEVStruct *data, int table, int slot, EvLimitSlot &out) const
{
    EV_SPMI_LIMITS &l = *static_cast<EVSPMI_Struct *>(data)->pLimits;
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
        if (slot < 0 || slot >= 7)
            return false;
        out.minimum = &l.timeLimit[slot][0], out.maximum = &l.timeLimit[slot][1];
        out.noMinimum = reinterpret_cast<uint8_t *>(&l.timeMinUnlimited);
        out.noMaximum = reinterpret_cast<uint8_t *>(&l.timeMaxUnlimited);
        out.enable = reinterpret_cast<uint8_t *>(&l.timeEnabled);
        out.maskBytes = 4;
        return true;
    default:
        if (slot < 0 || slot >= 2)
            return false;
        out.minimum = &l.voltLimit[slot][0], out.maximum = &l.voltLimit[slot][1];
        out.noMinimum = &l.voltMinUnlimited, out.noMaximum = &l.voltMaxUnlimited, out.enable = &l.voltEnabled;
        out.maskBytes = 1;
        return true;
    }
}

int EVSPMI_EVParam::storedKind(int table, const EV_PARAM_SPEC &) const
{
    return table == kTableFreq ? 0 : table == kTableTime ? 2 : 1;
}

bool EVSPMI_EVParam::customSpec(VirtualEVStruct *data) const
{
    return static_cast<EVSPMI_Struct *>(data)->pLimits->ucFlags & spmiev::kCustomLimits;
}

void EVSPMI_EVParam::setCustomSpec(VirtualEVStruct *data, bool custom)
{
    uint8_t &flags = static_cast<EVSPMI_Struct *>(data)->pLimits->ucFlags;
    flags = uint8_t((flags & ~spmiev::kCustomLimits) | (custom ? spmiev::kCustomLimits : 0));
}
