/*
 * Shows the I3C limits in five groups: frequency, three runs of one shared timing table, and
 * voltage. Loading reads the speed mode, working voltage and bus flags, rewrites the specification
 * texts to suit them, and then shows the rows with the stored limits. The base page handles the
 * rows and finds the bytes of each one through its limit slot. Storing clears the enable and
 * unlimited masks before the shown rows are written.
 */
#include "apps/scopeapp/ev/i3c/EVI3C_EVParam.h"

#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/EvLimitFormat.h"
#include "apps/scopeapp/ev/EvLimitSlots.h"
#include "apps/scopeapp/ev/i3c/EVI3C_Struct.h"

#include "ui_EVI3C_EVParam.h"

using namespace i3cev;

namespace {

// First row and row count of each group, indexed by group number. The middle three split the
// timing table without gaps: rows 0 to 15, 16 to 30 and 31 to 51. The first and last groups have
// tables of their own and start at 0.
constexpr int kLimitFirst[] = {0, 0, 16, 31, 0};
constexpr int kLimitCount[] = {kFreqRows, 16, 15, 21, kVoltRows};

// Three significant digits: 20 * 1.8 / 5.5 = 6.545 becomes "6.55 ns".
QString limitNumber(double x, const char *unit)
{
    return QString::number(x, 'g', 3) + QLatin1String(unit);
}

// Row r of a group in the limit block.
EVLimitSlot limitSlotOf(int group, int r)
{
    switch (group) {
    case EVI3C_EVParam::kGroupFreq:
        return {kFreqLimits + 16 * r, kFreqMinUnlimited, kFreqMaxUnlimited, kFreqEnabled, 1, r};
    case EVI3C_EVParam::kGroupVolt:
        return {kVoltLimits + 16 * r, kVoltMinUnlimited, kVoltMaxUnlimited, kVoltEnabled, 1, r};
    default: {
        const int n = kLimitFirst[group] + r;
        return {kTimeLimits + 16 * n, kTimeMinUnlimited, kTimeMaxUnlimited, kTimeEnabled, 8, n};
    }
    }
}

} // namespace

// The groups are added in the order of kLimitFirst and kLimitCount, which are looked up by group
// number. Changing the order here means changing those tables too.
EVI3C_EVParam::EVI3C_EVParam(VirtualEVStruct *data, QWidget *parent)
    : EvSlotLimitPage(data, parent, {tr("Name"), tr("Description"), tr("Min"), tr("Max")},
                      CopyEVSpecTable(EVSpec_I3C_Freq()), CopyEVSpecTable(EVSpec_I3C_Time()),
                      CopyEVSpecTable(EVSpec_I3C_Volt()), {true, true}),
      ui(new Ui::EVI3C_EVParam)
{
    ui->setupUi(this);
    takeForm(ui->btnOverwrite, ui->btnCancel, ui->lbOverwrite, ui->wdOverwrite, ui->ckCustomEnable);
    const QColor tool(0, 200, 200);
    // The push-pull rows keep their own kinds.
    addSlotGroup(ui->btnFreq, ui->bnSelectAllFreq, ui->bnDeselectAllFreq, ui->horizontalLayout_Freq, tool, 0,
                 kEVKindFrequency);
    addSlotGroup(ui->btnTime_LegacyI2C, ui->bnSelectAllTime_LegacyI2C, ui->bnDeselectAllTime_LegacyI2C,
                 ui->horizontalLayout_Time_LegacyI2C, tool, 2, kEVKindTime);
    addSlotGroup(ui->btnTime_OD, ui->bnSelectAllTime_OD, ui->bnDeselectAllTime_OD, ui->horizontalLayout_Time_OD, tool,
                 2, kEVKindTime);
    addSlotGroup(ui->btnTime_PP, ui->bnSelectAllTime_PP, ui->bnDeselectAllTime_PP, ui->horizontalLayout_Time_PP, tool,
                 2, -1);
    addSlotGroup(ui->btnVolt, ui->bnSelectAllVolt, ui->bnDeselectAllVolt, ui->horizontalLayout_Volt, tool, 1,
                 kEVKindVoltage);
}

EVI3C_EVParam::~EVI3C_EVParam() = default;

int EVI3C_EVParam::firstTimingRow(int group)
{
    return kLimitFirst[group];
}

// Rewrites the texts that depend on the bus setup. Each one is set for either state of the flags,
// so a second call with other settings leaves nothing behind from the first.
void EVI3C_EVParam::updateSpecTables(int mode, int64_t workingVoltage, bool mixedBus, bool fastModePlus)
{
    auto time = [&](int r) { return m_time.row(mode, r); };
    // A mode whose tables lack these rows is left unchanged. Voltage row 1 is the one tested
    // because both rows 0 and 1 are written below.
    if (!time(0) || !m_freq.row(mode, 0) || !m_volt.row(mode, 1))
        return;
    // The working voltage is stored in microvolts: 3300000 gives k = 3.3.
    const double k = workingVoltage / 1000000.0;
    // The fast-mode-plus flag counts only on a mixed bus; without legacy devices the slower
    // figures are used.
    const bool plus = mixedBus && fastModePlus;
    const QString x = QStringLiteral("X");
    auto ns = [](const char *text) { return QLatin1String(text); };

    m_freq.row(mode, 0)->strMin = QStringLiteral("0 MHz");
    m_freq.row(mode, 0)->strMax = plus ? QStringLiteral("1 MHz") : QStringLiteral("0.4 MHz");

    for (int r : {0, 1, 4, 13}) time(r)->strMin = plus ? ns("260 ns") : ns("600 ns");
    time(2)->strMin = plus ? ns("500 ns") : ns("1300 ns");
    time(3)->strMin = plus ? ns("500 ns") : ns("1320 ns");
    time(5)->strMin = plus ? ns("260 ns") : ns("606.55 ns");
    time(6)->strMin = plus ? ns("50 ns") : ns("100 ns");
    time(7)->strMin = x;
    for (int r : {8, 10, 11}) time(r)->strMin = plus ? x : QStringLiteral("20 ns");
    // These minimums scale with the voltage: at 3.3 V, 20 * 3.3 / 5.5 = 12 ns.
    for (int r : {9, 12}) time(r)->strMin = limitNumber(20 * k / 5.5, " ns");
    time(14)->strMin = plus ? ns("0.5 us") : ns("1.3 us");
    time(15)->strMin = QStringLiteral("0 ns");
    for (int r = 0; r <= 7; ++r) time(r)->strMax = x;
    for (int r = 8; r <= 12; ++r) time(r)->strMax = plus ? ns("120 ns") : ns("300 ns");
    for (int r : {13, 14}) time(r)->strMax = x;
    time(15)->strMax = QStringLiteral("50 ns");

    auto flag = [](EV_PARAM_SPEC *row, bool on) {
        row->bEnable = on;
        row->bVisible = on;
    };
    flag(m_freq.row(mode, 0), mixedBus);
    // Rows that exclude each other: the first set applies to a mixed bus and the second to a bus
    // without legacy devices, so one set is hidden whenever the other is shown.
    for (int r : {19, 20, 33, 34}) flag(time(r), mixedBus);
    for (int r : {21, 22, 35, 36}) flag(time(r), !mixedBus);

    // At 3.3 V the low level runs from -0.33 to 0.99 V and the high level from 2.31 to 3.63 V.
    m_volt.row(mode, 0)->strMin = limitNumber(-0.1 * k, " V");
    m_volt.row(mode, 0)->strMax = limitNumber(0.3 * k, " V");
    m_volt.row(mode, 1)->strMin = limitNumber(0.7 * k, " V");
    m_volt.row(mode, 1)->strMax = limitNumber(1.1 * k, " V");
}

QList<EV_PARAM_SPEC> EVI3C_EVParam::groupRows(int group, int mode) const
{
    switch (group) {
    case kGroupFreq: return m_freq.block(mode);
    case kGroupVolt: return m_volt.block(mode);
    default: return m_time.block(mode).mid(kLimitFirst[group], kLimitCount[group]);
    }
}

void EVI3C_EVParam::adaptRows()
{
    updateSpecTables(m_speedMode, m_workingVoltage, m_mixedBus, m_fastModePlus);
}

QList<EV_PARAM_SPEC> EVI3C_EVParam::shownRows(int group) const
{
    return groupRows(group, m_speedMode);
}

EVLimitSlot EVI3C_EVParam::limitSlot(int group, int row) const
{
    return limitSlotOf(group, row);
}

void EVI3C_EVParam::LoadFromStruct(VirtualEVStruct *data)
{
    m_data = data;
    auto *bus = static_cast<EVI3C_Struct *>(data);
    const uint8_t *b = bus->pBus.get();
    const uint8_t *l = bus->pLimits.get();
    // An unknown speed mode falls back to 0, because the value picks a block of the tables.
    m_speedMode = b[kSpeedMode] < 6 ? b[kSpeedMode] : 0;
    m_workingVoltage = get<int64_t>(b, kWorkingVoltage);
    m_mixedBus = l[kBusFlags] & 1;
    m_fastModePlus = l[kBusFlags] & 2;
    // Must follow the four assignments above, which it reads, and come before the rows are shown.
    adaptRows();

    setGroupPresent(kGroupLegacy, m_mixedBus, ui->line);
    showLimits(bus->fSettingsDefault, bus->fGeneralChanged, l, l[kBusFlags] & 4);
}

// Writes the limits back into the block, leaving the speed mode and working voltage alone.
void EVI3C_EVParam::StoreToStruct(VirtualEVStruct *data)
{
    uint8_t *l = static_cast<EVI3C_Struct *>(data)->pLimits.get();
    // The masks start from zero so that a bit from an earlier store cannot survive for a row that
    // is no longer shown.
    for (int offset : {kFreqMinUnlimited, kFreqMaxUnlimited, kFreqEnabled, kVoltMinUnlimited, kVoltMaxUnlimited,
                       kVoltEnabled})
        l[offset] = 0;
    for (int offset : {kTimeMinUnlimited, kTimeMaxUnlimited, kTimeEnabled})
        put<uint64_t>(l, offset, 0);
    storeShownRows(l);
    // Replaces bit 2 alone, the custom-limits choice. Bits 0 and 1 hold the mixed-bus and
    // fast-mode-plus flags that loading reads, so they must pass through unchanged.
    l[kBusFlags] = uint8_t((l[kBusFlags] & ~4) | (ui->ckCustomEnable->isChecked() ? 4 : 0));
}
