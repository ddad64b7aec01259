/*
 * Fills four limit tables for tolerance, measured baud, timing and voltage, and maps their rows to
 * fields of the UART limit block. The working row lists start as copies of the specification
 * tables; refill resets them and adaptSpecTables then rewrites the texts that depend on the bus
 * voltages and baud rate. The overrides hand these rows, and pointers to the limit fields, to the
 * base page by table number. While the custom flag is off, the measured-baud limits are derived:
 * as text from the baud rate, and at store time from the tolerance.
 */
#include "apps/scopeapp/ev/uart/EVUART_EVParam.h"

#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/uart/EVUART_Struct.h"
#include "common/format/ScopeFormat.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidgetItem>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The tables in the order they are fitted: tolerance and measured baud share the first group.
enum Table { kTableTol, kTableBaud, kTableTime, kTableVolt };

// Three significant digits, not three decimals: 3.63 gives "3.63 V" and 12.345 gives "12.3 V".
QString volts(double v)
{
    if (v == 0)
        v = 0; // no "-0"
    return QString::number(v, 'g', 3) + QStringLiteral(" V");
}

// The measured baud rate is a bit rate: its frequency units read as bit-rate units.
QString bitRateUnits(QString text)
{
    // Both spellings of kilo end as "Kbps". The plain unit is matched with its leading space, so
    // only an unprefixed "Hz" is left for it. The results contain no "Hz", so converting a text
    // twice does no harm.
    text.replace(QLatin1String("GHz"), QLatin1String("Gbps"));
    text.replace(QLatin1String("MHz"), QLatin1String("Mbps"));
    text.replace(QLatin1String("KHz"), QLatin1String("Kbps"));
    text.replace(QLatin1String("kHz"), QLatin1String("Kbps"));
    text.replace(QLatin1String(" Hz"), QLatin1String(" bps"));
    return text;
}

// Works on its own copy of the list, so the caller's rows keep their frequency units.
QList<EV_PARAM_SPEC> withBitRateUnits(QList<EV_PARAM_SPEC> rows)
{
    for (EV_PARAM_SPEC &row : rows) {
        row.strMin = bitRateUnits(row.strMin);
        row.strMax = bitRateUnits(row.strMax);
    }
    return rows;
}

// The position in this list is the group number that the constructor passes to addTable and
// groupLayout. QT_TRANSLATE_NOOP only marks a title for translation; the entry itself keeps the
// source text.
const QVector<EvLimitPage::GroupForm> &uartGroups()
{
    static const QVector<EvLimitPage::GroupForm> groups = {
        {"verticalLayout_Percent", "horizontalLayout_2", "btnPercent", QT_TRANSLATE_NOOP("EVUART_EVParam", "Baud Rate"),
         "bnSelectAllFreq", "bnDeselectAllFreq", "horizontalLayout_Percent", "line_2", true},
        {"verticalLayout_Time", "horizontalLayout_4", "btnTime", QT_TRANSLATE_NOOP("EVUART_EVParam", "Time"),
         "bnSelectAllTime", "bnDeselectAllTime", "horizontalLayout_Time", "line", true},
        {"verticalLayout_Volt", "horizontalLayout_5", "btnVolt", QT_TRANSLATE_NOOP("EVUART_EVParam", "Voltage"),
         "bnSelectAllVolt", "bnDeselectAllVolt", "horizontalLayout_Volt", nullptr, false},
    };
    return groups;
}

} // namespace

EVUART_EVParam::EVUART_EVParam(VirtualEVStruct *data, QWidget *parent)
    : EvLimitPage(data, parent, "EVUART_EVParam", uartGroups(), QColor(0, 200, 200))
{
    // The tables are numbered in the order they are added, which has to match the Table enum:
    // tolerance, baud, time, voltage. The second arguments 4, 0, 2, 1 are the same numbers that
    // storedKind returns for them.
    addTable(0, 4);
    // The measured-baud table sits below the tolerance table inside the "Baud Rate" group.
    auto *below = new QHBoxLayout;
    below->setContentsMargins(15, 0, 0, 0);
    below->setSpacing(0);
    groupLayout(0)->addLayout(below);
    groupLayout(0)->setSpacing(0);
    addTable(0, 0, below);
    limitTable(kTableBaud)->horizontalHeader()->hide();
    addTable(1, 2);
    addTable(2, 1);
    refill();
}

// Replaces the lists with fresh copies of the specification rows, dropping every adapted text. It
// therefore has to run before adaptSpecTables, not after it.
void EVUART_EVParam::refill()
{
    lstTimeRows = EVSpec_UART_Time().block(0);
    lstVoltRows = EVSpec_UART_Volt().block(0);
    lstTolRows = EVSpec_UART_Tolerance().block(0);
    lstBaudRows = EVSpec_UART_Freq().block(0);
}

void EVUART_EVParam::adaptSpecTables(int64_t high, int64_t low, int64_t baud)
{
    // Ten percent to each side of the working level. For 5 V this gives 4.5 V to 5.5 V. For -5 V
    // the first bound is -4.5 and the second -5.5, so min and max are needed to put them in order.
    const auto band = [](EV_PARAM_SPEC &row, double u) {
        const double a = u - 0.1 * u, b = u + 0.1 * u;
        row.strMin = volts(std::min(a, b));
        row.strMax = volts(std::max(a, b));
    };
    // Row 0 takes the low level and row 1 the high level, converted from microvolts; further
    // voltage rows keep their specification texts.
    if (lstVoltRows.size() >= 2) {
        band(lstVoltRows[0], double(low) / 1e6);
        band(lstVoltRows[1], double(high) / 1e6);
    }
    if (!lstTolRows.isEmpty()) {
        lstTolRows[0].strMin = QStringLiteral("-0.5 %");
        lstTolRows[0].strMax = QStringLiteral("0.5 %");
    }
    if (!lstBaudRows.isEmpty()) {
        // The same half percent as the tolerance row above: 9600 gives 9552 and 9648. The texts
        // carry frequency units here, and specRows converts them on the way out.
        lstBaudRows[0].strMin = dso::FormatFreqValue(double(baud) * 0.995, 3, 1);
        lstBaudRows[0].strMax = dso::FormatFreqValue(double(baud) * 1.005, 3, 1);
    }
}

// Only remembers the bus values. The row texts follow when adaptSpecTables() runs with them.
void EVUART_EVParam::readBusParameters(VirtualEVStruct *data)
{
    const EV_UART_BUS &b = *static_cast<EVUART_Struct *>(data)->pBus;
    i64VoltHigh = b.i64VoltHigh;
    i64VoltLow = b.i64VoltLow;
    i64BaudRate = b.i64BaudRate;
}

// Starts from the specification rows each time, so texts from earlier voltages or rates do not
// linger.
void EVUART_EVParam::adaptSpecTables()
{
    refill();
    adaptSpecTables(i64VoltHigh, i64VoltLow, i64BaudRate);
}

QList<EV_PARAM_SPEC> EVUART_EVParam::specRows(int table) const
{
    switch (table) {
    case kTableTol: return lstTolRows;
    case kTableBaud: return withBitRateUnits(lstBaudRows);
    case kTableTime: return lstTimeRows;
    default: return lstVoltRows;
    }
}

// Points out at the limit pair and flag bytes for one row. The pointers lead into the data block
// itself, so writing through them changes the stored limits and they last only as long as that
// block. On false they are left as they were, though bit and maskBytes are already set.
bool EVUART_EVParam::limitSlot(VirtualEVStruct *data, int table, int slot, EvLimitSlot &out) const
{
    EV_UART_LIMITS &l = *static_cast<EVUART_Struct *>(data)->pLimits;
    // Each table has one byte per flag kind with one bit per row: voltage slot 2 uses bit 2. The
    // five timing rows are the most a table has here, so one byte is enough.
    out.bit = slot;
    out.maskBytes = 1;
    switch (table) {
    case kTableTol:
        if (slot != 0)
            return false;
        out.minimum = &l.i64TolLimit[0], out.maximum = &l.i64TolLimit[1];
        out.noMinimum = &l.iTolNoMin, out.noMaximum = &l.iTolNoMax, out.enable = &l.iTolEnable;
        return true;
    case kTableBaud:
        if (slot != 0)
            return false;
        out.minimum = &l.i64BaudLimit[0], out.maximum = &l.i64BaudLimit[1];
        out.noMinimum = &l.iBaudNoMin, out.noMaximum = &l.iBaudNoMax, out.enable = &l.iBaudEnable;
        return true;
    case kTableTime:
        if (slot < 0 || slot >= 5)
            return false;
        out.minimum = &l.i64TimeLimit[slot][0], out.maximum = &l.i64TimeLimit[slot][1];
        out.noMinimum = &l.iTimeNoMin, out.noMaximum = &l.iTimeNoMax, out.enable = &l.iTimeEnable;
        return true;
    default:
        if (slot < 0 || slot >= 4)
            return false;
        out.minimum = &l.i64VoltLimit[slot][0], out.maximum = &l.i64VoltLimit[slot][1];
        out.noMinimum = &l.iVoltNoMin, out.noMaximum = &l.iVoltNoMax, out.enable = &l.iVoltEnable;
        return true;
    }
}

int EVUART_EVParam::storedKind(int table, const EV_PARAM_SPEC &) const
{
    // Indexed by the Table enum and unchecked, so table has to be 0 to 3. The row itself plays no
    // part in the choice.
    const int kinds[] = {4, 0, 2, 1};
    return kinds[table];
}

bool EVUART_EVParam::customSpec(VirtualEVStruct *data) const
{
    return static_cast<EVUART_Struct *>(data)->pLimits->ucCustomSpec != 0;
}

void EVUART_EVParam::setCustomSpec(VirtualEVStruct *data, bool custom)
{
    static_cast<EVUART_Struct *>(data)->pLimits->ucCustomSpec = custom ? 1 : 0;
}

bool EVUART_EVParam::showsStoredLimits(VirtualEVStruct *data, int table) const
{
    // While the user's limits do not apply, the measured-baud row shows the adapted limits.
    return table != kTableBaud || customSpec(data);
}

QList<EV_PARAM_SPEC> EVUART_EVParam::storedRows(VirtualEVStruct *data, int table) const
{
    QList<EV_PARAM_SPEC> rows = EvLimitPage::storedRows(data, table);
    if (table != kTableBaud)
        return rows;
    // Without custom limits, the adapted texts replace the stored ones, up to the shorter of the
    // two lists. Unit conversion comes last so that it covers both cases.
    if (!customSpec(data))
        for (int i = 0; i < rows.size() && i < lstBaudRows.size(); ++i) {
            rows[i].strMin = lstBaudRows[i].strMin;
            rows[i].strMax = lstBaudRows[i].strMax;
        }
    return withBitRateUnits(rows);
}

void EVUART_EVParam::tablesFilled()
{
    // The measured-baud row continues the tolerance table's numbering.
    EVTable *tol = limitTable(kTableTol), *baud = limitTable(kTableBaud);
    // With one tolerance row, the first baud row is numbered 2. The count is read from the
    // tolerance table, so that table has to be filled first.
    for (int i = 0; i < baud->rowCount(); ++i) {
        auto *item = new QTableWidgetItem(QString::number(tol->rowCount() + i + 1));
        item->setFont(baud->verticalHeader()->font());
        baud->setVerticalHeaderItem(i, item);
    }
}

void EVUART_EVParam::tablesFitted()
{
    for (int t = 0; t < tableCount(); ++t) {
        EVTable *table = limitTable(t);
        if (table->columnCount() < 4)
            continue;
        table->setColumnWidth(0, 120);
        table->setColumnWidth(2, 100);
        table->setColumnWidth(3, 100);
    }
}

// The base store runs first; the derived baud limits below then overwrite whatever it left in
// those fields.
void EVUART_EVParam::StoreToStruct(VirtualEVStruct *data)
{
    EvLimitPage::StoreToStruct(data);
    auto *s = static_cast<EVUART_Struct *>(data);
    EV_UART_LIMITS &l = *s->pLimits;
    // Copies exactly four characters, without a terminating zero.
    std::memcpy(l.szTag, "UART", 4);
    if (l.ucCustomSpec == 0) {
        // The measured baud rate follows the tolerance around the given rate.
        // In whole numbers: (1 + 5/1000) x 9600 in doubles is 9647.99..., not 9648.
        const auto follow = [baud = s->pBus->i64BaudRate](int64_t tolerance) {
            // The tolerance counts in thousandths: -5 at 9600 baud gives 995 x 9600 / 1000 = 9552.
            // The product is formed in 128 bits because it can exceed 64, and the result is
            // clamped to the int64_t range. Division drops the fraction, so 5 at 110 baud gives
            // 110, not 110.55.
            const __int128 v = (__int128(1000) + tolerance) * baud / 1000;
            return v > INT64_MAX ? INT64_MAX : v < INT64_MIN ? INT64_MIN : int64_t(v);
        };
        l.i64BaudLimit[0] = follow(l.i64TolLimit[0]);
        l.i64BaudLimit[1] = follow(l.i64TolLimit[1]);
        // Clears bit 0, the table's single row, in both no-limit bytes so that the two derived
        // limits apply.
        l.iBaudNoMin = uint8_t(l.iBaudNoMin & ~1u);
        l.iBaudNoMax = uint8_t(l.iBaudNoMax & ~1u);
    }
}

void EVUART_EVParam::SetDefaults()
{
    // The prompt, the check boxes and the custom box stay; the measured-baud defaults are
    // those of the standard rate.
    refill();
    // Passes 9600 directly and leaves i64BaudRate as it is, so the next adaptSpecTables() goes
    // back to the rate of the bus.
    adaptSpecTables(i64VoltHigh, i64VoltLow, 9600);
    // Indexed by table number below, so the order has to stay that of the Table enum.
    const QList<EV_PARAM_SPEC> lists[] = {lstTolRows, lstBaudRows, lstTimeRows, lstVoltRows};
    for (int t = 0; t < tableCount(); ++t) {
        EVTable *table = limitTable(t);
        const QList<uint16_t> source = table->sourceRows();
        // A table row need not have the same number as its specification row; source[r] gives the
        // latter, and each text is looked up through it.
        for (int r = 0; r < source.size(); ++r) {
            table->setMinimumText(r, lists[t].at(source[r]).strMin);
            table->setMaximumText(r, lists[t].at(source[r]).strMax);
        }
    }
}

void EVUART_EVParam::on_btnOverwrite_clicked()
{
    // The measured-baud table keeps its rows, and the modified flag stays: the General page
    // owns it.
    showOverwritePrompt(false);
    // Has to come before the loop, since specRows hands out the lists that this call rebuilds from
    // the last bus values read.
    adaptSpecTables();
    for (int t : {kTableTol, kTableVolt, kTableTime})
        setTableRows(t, specRows(t), nullptr);
    tablesChanged();
}
