/*
 * Supplies the PDM Validation page with its default limits and ties its tables to the PDM limit
 * block. The bus parameters are read from the decode block first, the page's own spec rows are
 * then recomputed from voltage, clock and mode, and the default texts are filled from those rows
 * last. Storing goes through the base page and then neutralises the timing rows the current mode
 * leaves out.
 */
#include "apps/scopeapp/ev/pdm/EVPDM_EVParam.h"

#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/pdm/EVPDM_Struct.h"
#include "common/format/ScopeFormat.h"

namespace {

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
    // The micro sign and the Greek mu look alike but are different code points, so both are
    // replaced.
    return dso::FormatTimeValue(ps, 3, true).replace(QChar(0x00B5), QLatin1Char('u')).replace(QChar(0x03BC),
                                                                                                QLatin1Char('u'));
}

// The group titles as this page's translation context shows them.
[[maybe_unused]] const char *const kGroupTitles[] = {QT_TRANSLATE_NOOP("EVPDM_EVParam", "Frequency"),
                                                     QT_TRANSLATE_NOOP("EVPDM_EVParam", "Time"),
                                                     QT_TRANSLATE_NOOP("EVPDM_EVParam", "Voltage")};

} // namespace

// The page works on copies of the three spec tables, because adaptSpecTables rewrites their limit
// texts and the source tables must not change with one page's settings.
EVPDM_EVParam::EVPDM_EVParam(VirtualEVStruct *data, QWidget *parent)
    : EvThreeGroupLimitPage(data, parent, "EVPDM_EVParam", CopyEVSpecTable(EVSpec_PDM_Freq()),
                            CopyEVSpecTable(EVSpec_PDM_Time()), CopyEVSpecTable(EVSpec_PDM_Volt()))
{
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
    // The record holds microvolts. At 3300000 the low rows get -0.5 V to 0.99 V and the high rows
    // 2.31 V to 3.8 V.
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
    // The voltage rows are already rewritten here, so they follow the working voltage even without
    // a clock.
    if (clock <= 0)
        return;
    // Whole picoseconds, cut like the period the General page passes on. 3072000 Hz gives 325520
    // ps, hence limits of 130208 ps and 195312 ps before formatting.
    const double period = double(int64_t(1e12 / double(clock)));
    for (int r : {0, 1})
        if (EV_PARAM_SPEC *row = m_time.row(set(), r)) {
            row->strMin = timeText(0.4 * period);
            row->strMax = timeText(0.6 * period);
        }
}

bool EVPDM_EVParam::limitSlot(VirtualEVStruct *data, int table, int slot, EvLimitSlot &out) const
{
    return groupSlot(*static_cast<EVPDM_Struct *>(data)->pLimits, table, slot, out);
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
    // The base page stores first; the loop below then overwrites the rows that are not shown.
    EvLimitPage::StoreToStruct(data);
    // A timing row the mode does not show is stored untested without limits.
    EV_PDM_LIMITS &l = *static_cast<EVPDM_Struct *>(data)->pLimits;
    const QList<uint16_t> shown = limitTable(kTableTime)->sourceRows();
    for (int r = 0; r < 8; ++r) {
        if (shown.contains(uint16_t(r)))
            continue;
        l.timeLimit[r][0] = l.timeLimit[r][1] = 0;
        // One bit per row, with the shift done before the OR: row 5 sets 0x20 and leaves the other
        // rows' bits alone.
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
    // The rows must be adapted before the tables are filled from them, or the old limits would be
    // shown.
    adaptSpecTables();
    fillDefaultTables();
}
