/*
 * Fills the base page's three limit tables from copies of the SPMI spec tables and connects that
 * page to the SPMI struct. Through the overrides, readBusParameters takes the working voltage and
 * device type, adaptSpecTables turns the voltage into row texts, and the slot and flag methods
 * reach the limit block. The bus values must be read before the texts are rewritten, or the texts
 * show the previous voltage.
 */
#include "apps/scopeapp/ev/spmi/EVSPMI_EVParam.h"

#include "apps/scopeapp/ev/spmi/EVSPMI_Struct.h"

namespace {

QString spmiVolts(double v)
{
    if (v == 0)
        v = 0; // no "-0"
    return QString::number(v, 'g', 3) + QStringLiteral(" V");
}

// The group titles as this page's translation context shows them.
[[maybe_unused]] const char *const kGroupTitles[] = {QT_TRANSLATE_NOOP("EVSPMI_EVParam", "Frequency"),
                                                     QT_TRANSLATE_NOOP("EVSPMI_EVParam", "Time"),
                                                     QT_TRANSLATE_NOOP("EVSPMI_EVParam", "Voltage")};

} // namespace

EVSPMI_EVParam::EVSPMI_EVParam(VirtualEVStruct *data, QWidget *parent)
    : EvThreeGroupLimitPage(data, parent, "EVSPMI_EVParam", CopyEVSpecTable(EVSpec_SPMI_Freq()),
                            CopyEVSpecTable(EVSpec_SPMI_Time()), CopyEVSpecTable(EVSpec_SPMI_Volt()))
{
}

void EVSPMI_EVParam::readBusParameters(VirtualEVStruct *data)
{
    auto *s = static_cast<EVSPMI_Struct *>(data);
    workingVoltage = s->pDecode->workingVoltage;
    lowSpeedDevice = (s->pLimits->ucFlags & spmiev::kLowSpeedDevice) ? 1 : 0;
}

// The limits are 20% and 80% of the voltage: 1800000 gives a low level up to 0.36 V and a high
// level from 1.44 V to 1.8 V. A null row is skipped.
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

bool EVSPMI_EVParam::limitSlot(VirtualEVStruct *data, int table, int slot, EvLimitSlot &out) const
{
    return groupSlot(*static_cast<EVSPMI_Struct *>(data)->pLimits, table, slot, out);
}

bool EVSPMI_EVParam::customSpec(VirtualEVStruct *data) const
{
    return static_cast<EVSPMI_Struct *>(data)->pLimits->ucFlags & spmiev::kCustomLimits;
}

void EVSPMI_EVParam::setCustomSpec(VirtualEVStruct *data, bool custom)
{
    // The same byte also carries the device type, so just the custom bit is replaced.
    uint8_t &flags = static_cast<EVSPMI_Struct *>(data)->pLimits->ucFlags;
    flags = uint8_t((flags & ~spmiev::kCustomLimits) | (custom ? spmiev::kCustomLimits : 0));
}
