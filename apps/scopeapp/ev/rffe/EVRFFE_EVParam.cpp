/*
 * Serves the limit rows of the selected frequency range from tables the page owns, and maps each
 * row shown to its place in the limit block. The bus parameters have to be read before the tables
 * are adapted, because the adaptation works from the values kept in the page's fields. Rows are
 * then handed out from the adapted block. The two time tables are slices of one 32-row set, so
 * their rows and their limit slots must be split at the same position.
 */
#include "apps/scopeapp/ev/rffe/EVRFFE_EVParam.h"

#include "apps/scopeapp/ev/rffe/EVRFFE_Struct.h"

namespace {

enum Table { kTableFreq, kTableTimeFS, kTableTimeHSDR, kTableVolt };
// Timing positions 0-17 are the full-speed rows and 18-31 the HSDR rows, in the spec table and in
// i64TimeLimit alike.
constexpr int kHsdrFirst = 18;

QString volts(double v)
{
    if (v == 0)
        v = 0; // no "-0"
    // Three significant digits: at 1.8 V the low maximum 0.2 * 1.8 reads "0.36 V" and the high
    // minimum 0.8 * 1.8 reads "1.44 V".
    return QString::number(v, 'g', 3) + QStringLiteral(" V");
}

const QVector<EvLimitPage::GroupForm> &rffeGroups()
{
    static const QVector<EvLimitPage::GroupForm> groups = {
        {"verticalLayout_Freq", "horizontalLayout_2", "btnFreq", QT_TRANSLATE_NOOP("EVRFFE_EVParam", "Frequency"),
         "bnSelectAllFreq", "bnDeselectAllFreq", "horizontalLayout_Freq", "line_2", false},
        {"verticalLayout_Time_FS", "horizontalLayout_4", "btnTime_FS",
         QT_TRANSLATE_NOOP("EVRFFE_EVParam", "Time (Full-Speed Operations)"), "bnSelectAllTime_FS",
         "bnDeselectAllTime_FS", "horizontalLayout_Time_FS", "line", true},
        {"verticalLayout_Time_HSDR", "horizontalLayout_6", "btnTime_HSDR",
         QT_TRANSLATE_NOOP("EVRFFE_EVParam", "Time (Half-Speed Data Response Operations)"), "bnSelectAllTime_HSDR",
         "bnDeselectAllTime_HSDR", "horizontalLayout_Time_HSDR", "line_3", false},
        {"verticalLayout_Volt", "horizontalLayout_7", "btnVolt", QT_TRANSLATE_NOOP("EVRFFE_EVParam", "Voltage"),
         "bnSelectAllVolt", "bnDeselectAllVolt", "horizontalLayout_Volt", nullptr, false},
    };
    return groups;
}

} // namespace

EVRFFE_EVParam::EVRFFE_EVParam(VirtualEVStruct *data, QWidget *parent)
    : EvLimitPage(data, parent, "EVRFFE_EVParam", rffeGroups(), QColor(0, 230, 230)),
      // The page's own copy: adapting the defaults never writes the standard's tables.
      m_freq(CopyEVSpecTable(EVSpec_RFFE_Freq())), m_time(CopyEVSpecTable(EVSpec_RFFE_Time())),
      m_volt(CopyEVSpecTable(EVSpec_RFFE_Volt()))
{
    // The second numbers are the same kinds that storedKind returns for these tables, so the two
    // places have to change together.
    addTable(kTableFreq, 0);
    addTable(kTableTimeFS, 2);
    addTable(kTableTimeHSDR, 2);
    addTable(kTableVolt, 1);
}

void EVRFFE_EVParam::readBusParameters(VirtualEVStruct *data)
{
    auto *s = static_cast<EVRFFE_Struct *>(data);
    iMode = s->pLimits->frequencyRange;
    fBOM = s->pLimits->ucFlags & rffeev::kTestPointBom;
    fSyncRead = s->pDecode->ucFlags & rffeev::kSyncRead;
    i64Voltage = s->pDecode->workingVoltage;
}

void EVRFFE_EVParam::adaptSpecTables(int64_t voltage, bool bom, bool syncRead)
{
    const int m = block();
    const double u = double(voltage) / 1e6;
    if (EV_PARAM_SPEC *low = m_volt.row(m, 0)) {
        low->strMin = QStringLiteral("0 V");
        low->strMax = volts(0.2 * u);
    }
    if (EV_PARAM_SPEC *high = m_volt.row(m, 1)) {
        high->strMin = volts(0.8 * u);
        high->strMax = volts(u);
    }
    for (int p = 0; p < 32; ++p)
        if (EV_PARAM_SPEC *row = m_time.row(m, p)) {
            // The range passed is the block index, not iMode, so an iMode above 3 is judged by the
            // rules of the range 0 rows it shows. With BOM and Read in range 2, for example, rows
            // 12 and 13 are switched off.
            const bool applies = rffeev::TimeRowApplies(p, bom, syncRead, m);
            row->bEnable = applies;
            row->bVisible = applies;
        }
}

QList<EV_PARAM_SPEC> EVRFFE_EVParam::specRows(int table) const
{
    switch (table) {
    case kTableFreq: return m_freq.block(block());
    case kTableTimeFS: return timingRows().mid(0, kHsdrFirst);
    case kTableTimeHSDR: return timingRows().mid(kHsdrFirst);
    default: return voltageRows();
    }
}

int EVRFFE_EVParam::slotOf(int table, int position) const
{
    // A position counts from the top of its own table, while the limit block counts through both
    // time tables: position 3 of the HSDR table is slot 21.
    return table == kTableTimeHSDR ? kHsdrFirst + position : position;
}

bool EVRFFE_EVParam::limitSlot(VirtualEVStruct *data, int table, int slot, EvLimitSlot &out) const
{
    EV_RFFE_LIMITS &l = *static_cast<EVRFFE_Struct *>(data)->pLimits;
    switch (table) {
    case kTableFreq: return EVLimitSlotOf(rffeev::FreqRows(l), slot, out);
    case kTableTimeFS:
    case kTableTimeHSDR: return EVLimitSlotOf(rffeev::TimeRows(l), slot, out);
    default: return EVLimitSlotOf(rffeev::VoltRows(l), slot, out);
    }
}

int EVRFFE_EVParam::storedKind(int table, const EV_PARAM_SPEC &) const
{
    return table == kTableFreq ? 0 : table == kTableVolt ? 1 : 2;
}

bool EVRFFE_EVParam::customSpec(VirtualEVStruct *data) const
{
    return static_cast<EVRFFE_Struct *>(data)->pLimits->ucFlags & rffeev::kCustomLimits;
}

void EVRFFE_EVParam::setCustomSpec(VirtualEVStruct *data, bool custom)
{
    uint8_t &flags = static_cast<EVRFFE_Struct *>(data)->pLimits->ucFlags;
    // Only the custom bit is replaced, since the same byte holds the test point: 0x01 becomes 0x03
    // when custom is set and returns to 0x01 when it is cleared.
    flags = uint8_t((flags & ~rffeev::kCustomLimits) | (custom ? rffeev::kCustomLimits : 0));
}
