/*
 * Supplies the SPI-specific parts of a limit page: the default limit texts and the places in the
 * SPI limit block where each row is stored. readBusParameters copies type, voltage and clock from
 * the bus settings into members, adaptSpecTables turns them into limit texts in the page's own
 * tables, and specRows hands out the rows of the current type. The read has to come first, because
 * the other two pick their block by iMode. limitSlot then maps a table and row to its limits and
 * flag bits.
 */
#include "apps/scopeapp/ev/spi/EVSPI_EVParam.h"

#include "apps/scopeapp/ev/spi/EVSPI_Struct.h"
#include "common/format/ScopeFormat.h"

using dso::FormatFreqValue;
using dso::FormatTimeValue;

namespace {

// Table ids, in the same order as the groups of spiGroups. specRows, limitSlot and storedKind
// choose by them, and any value other than the first two is handled as voltage.
enum Table { kTableFreq, kTableTime, kTableVolt };

// The limit texts read "us" only: the display formatter's micro sign would make the adapted
// default an invalid edit at clocks of a few kilohertz.
QString timeText(double ps)
{
    // Two code points look like a micro sign, U+00B5 and the Greek letter U+03BC; both are
    // replaced, so the result does not depend on which one the formatter uses.
    return FormatTimeValue(ps, 0, true).replace(QChar(0x00B5), QLatin1Char('u')).replace(QChar(0x03BC), QLatin1Char('u'));
}

// Three significant digits, without trailing zeros: 0.99 gives "0.99 V" and 3.6 gives "3.6 V".
QString volts(double v)
{
    return QString::number(v, 'g', 3) + QStringLiteral(" V");
}

// Built once, on the first call, and returned by reference. QT_TRANSLATE_NOOP only marks the
// titles for extraction; the strings stored here are untranslated.
const QVector<EvLimitPage::GroupForm> &spiGroups()
{
    static const QVector<EvLimitPage::GroupForm> groups = {
        {"verticalLayout_Freq", "horizontalLayout_2", "btnFreq", QT_TRANSLATE_NOOP("EVSPI_EVParam", "Frequency"),
         "bnSelectAllFreq", "bnDeselectAllFreq", "horizontalLayout_Freq", "line_2", false},
        {"verticalLayout_Time", "horizontalLayout_4", "btnTime", QT_TRANSLATE_NOOP("EVSPI_EVParam", "Time"),
         "bnSelectAllTime", "bnDeselectAllTime", "horizontalLayout_Time", "line", true},
        {"verticalLayout_Volt", "horizontalLayout_5", "btnVolt", QT_TRANSLATE_NOOP("EVSPI_EVParam", "Voltage"),
         "bnSelectAllVolt", "bnDeselectAllVolt", "horizontalLayout_Volt", nullptr, false},
    };
    return groups;
}

} // namespace

EVSPI_EVParam::EVSPI_EVParam(VirtualEVStruct *data, QWidget *parent)
    : EvLimitPage(data, parent, "EVSPI_EVParam", spiGroups(), QColor(0, 200, 200)),
      // The page's own copy: adapting the defaults never writes the standard's tables.
      m_freq(CopyEVSpecTable(EVSpec_SPI_Freq())), m_time(CopyEVSpecTable(EVSpec_SPI_Time())),
      m_volt(CopyEVSpecTable(EVSpec_SPI_Volt()))
{
    addTable(kTableFreq, 0);
    addTable(kTableTime, 2);
    addTable(kTableVolt, 1);
}

void EVSPI_EVParam::readBusParameters(VirtualEVStruct *data)
{
    const EV_SPI_BUS &bus = *static_cast<EVSPI_Struct *>(data)->pBus;
    // A type without a block (a file may carry one) shows the 4-wire rows.
    iMode = bus.iSpiType < 4 ? bus.iSpiType : 0;
    i64Voltage = bus.i64WorkingVoltage;
    // A negative clock becomes 0, which adaptSpecTables treats as no clock; converted directly to
    // unsigned it would become a huge frequency.
    i64ClockFreq = uint64_t(bus.i64ClockSpeed > 0 ? bus.i64ClockSpeed : 0);
}

void EVSPI_EVParam::adaptSpecTables(uint64_t clock, int64_t voltage)
{
    // row() may return null, so each row is checked before it is written. The maximum is 5 % above
    // the clock, cut to whole hertz: 100000 Hz gives 105000 Hz.
    if (EV_PARAM_SPEC *f = m_freq.row(iMode, 0)) {
        f->strMin = FormatFreqValue(0, 0, 0);
        if (clock > 0)
            f->strMax = FormatFreqValue(double(uint64_t(double(clock) * 1.05)), 2, 0);
    }
    if (clock > 0) {
        // Both in picoseconds: at 100 kHz half is 5000000 (5 us) and period is 10000000 (10 us).
        const double half = 5e11 / double(clock);
        const double period = 1e12 / double(clock);
        // The numbers are row positions within the block of the current type, so they have to
        // follow the order of the timing table. Only the minimum is rewritten; the maximum and the
        // rows not listed keep their texts.
        for (int p : {0, 6, 7, 9})
            if (EV_PARAM_SPEC *row = m_time.row(iMode, p))
                row->strMin = timeText(half);
        for (int p : {1, 10})
            if (EV_PARAM_SPEC *row = m_time.row(iMode, p))
                row->strMin = timeText(period);
    }
    // From µV to volts. These rows do not depend on the clock and are rewritten even when it is 0.
    // At 3.3 V, low runs from -0.3 V to 0.99 V and high from 2.31 V to 3.6 V.
    const double u = double(voltage) / 1e6;
    if (EV_PARAM_SPEC *low = m_volt.row(iMode, 0)) {
        low->strMin = QStringLiteral("-0.3 V");
        low->strMax = volts(0.3 * u);
    }
    if (EV_PARAM_SPEC *high = m_volt.row(iMode, 1)) {
        high->strMin = volts(0.7 * u);
        high->strMax = volts(u + 0.3);
    }
}

QList<EV_PARAM_SPEC> EVSPI_EVParam::specRows(int table) const
{
    switch (table) {
    case kTableFreq: return frequencyRows();
    case kTableTime: return timingRows();
    default: return voltageRows();
    }
}

// Fills out with pointers straight into the limit block of data, so writing through them changes
// the struct, and they are valid only as long as that block is. A row's bit number in the three
// masks equals its slot. For a slot outside the table it returns false, with only out.bit set.
bool EVSPI_EVParam::limitSlot(VirtualEVStruct *data, int table, int slot, EvLimitSlot &out) const
{
    EV_SPI_LIMITS &l = *static_cast<EVSPI_Struct *>(data)->pLimits;
    out.bit = slot;
    switch (table) {
    case kTableFreq:
        if (slot != 0)
            return false;
        out.minimum = &l.i64FreqLimit[slot][0];
        out.maximum = &l.i64FreqLimit[slot][1];
        out.noMinimum = &l.iFreqNoMin;
        out.noMaximum = &l.iFreqNoMax;
        out.enable = &l.iFreqEnable;
        out.maskBytes = 1;
        return true;
    case kTableTime:
        if (slot < 0 || slot >= 14)
            return false;
        out.minimum = &l.i64TimeLimit[slot][0];
        out.maximum = &l.i64TimeLimit[slot][1];
        // Fourteen rows need more than one byte, so the time masks are two bytes wide; the pointer
        // addresses the first byte and maskBytes gives the width.
        out.noMinimum = reinterpret_cast<uint8_t *>(&l.iTimeNoMin);
        out.noMaximum = reinterpret_cast<uint8_t *>(&l.iTimeNoMax);
        out.enable = reinterpret_cast<uint8_t *>(&l.iTimeEnable);
        out.maskBytes = 2;
        return true;
    default:
        if (slot < 0 || slot >= 2)
            return false;
        out.minimum = &l.i64VoltLimit[slot][0];
        out.maximum = &l.i64VoltLimit[slot][1];
        out.noMinimum = &l.iVoltNoMin;
        out.noMaximum = &l.iVoltNoMax;
        out.enable = &l.iVoltEnable;
        out.maskBytes = 1;
        return true;
    }
}

int EVSPI_EVParam::storedKind(int table, const EV_PARAM_SPEC &row) const
{
    // The duty-cycle row is shown in percent.
    return table == kTableFreq ? 0 : table == kTableTime ? row.iValueKind : 1;
}

bool EVSPI_EVParam::customSpec(VirtualEVStruct *data) const
{
    return static_cast<EVSPI_Struct *>(data)->pLimits->ucCustomSpec & 1;
}

// Bit 0 alone carries the choice, as customSpec reads it; the other bits survive. 0x06 becomes
// 0x07 when set and 0x06 again when cleared.
void EVSPI_EVParam::setCustomSpec(VirtualEVStruct *data, bool custom)
{
    uint8_t &flags = static_cast<EVSPI_Struct *>(data)->pLimits->ucCustomSpec;
    flags = uint8_t((flags & ~1) | (custom ? 1 : 0));
}
