/*
 * Shows the I2C limits as frequency, timing and voltage tables and packs them into the byte block
 * EVI2C_Struct holds in limits. LoadFromStruct takes speed mode, supply, capacitance and analysis
 * target from busParams, and updateSpecTables adapts the page's own rows to them. StoreToStruct
 * writes the shown rows back and then fills the slots of the rows left out. Row numbers are fixed
 * positions that the tables, groupSlot and updateSpecTables share.
 */
#include "apps/scopeapp/ev/i2c/EVI2C_EVParam.h"

#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/EvLimitFormat.h"
#include "apps/scopeapp/ev/EvLimitSlots.h"
#include "apps/scopeapp/ev/i2c/EVI2C_Struct.h"

#include "ui_EVI2C_EVParam.h"

using namespace i2cev;

namespace {

enum LimitGroup { kLimitGroupFreq, kLimitGroupTime, kLimitGroupVolt };

QString limitNumber(double x, const char *unit)
{
    return QString::number(x, 'g', 3) + QLatin1String(unit);
}

// Each row owns 16 bytes, the minimum in the first eight and the maximum after it, plus one bit in
// each flag set. The fifth value is the size of a set in bytes, the last the row's bit. Timing
// rows from 16 and voltage rows from 8 lie in blocks of their own and count from 0 again: timing
// row 17 is kTargetTime + 16 with bit 1.
EVLimitSlot groupSlot(int group, int r)
{
    switch (group) {
    case kLimitGroupFreq: return {kFreq, kFreqNoMin, kFreqNoMax, kFreqEnabled, 1, 0};
    case kLimitGroupTime:
        if (r < 16)
            return {kTime + 16 * r, kTimeNoMin, kTimeNoMax, kTimeEnabled, 2, r};
        return {kTargetTime + 16 * (r - 16), kTargetTimeNoMin, kTargetTimeNoMax, kTargetTimeEnabled, 1, r - 16};
    default:
        if (r < 8)
            return {kVolt + 16 * r, kVoltNoMin, kVoltNoMax, kVoltEnabled, 1, r};
        return {kVolt2 + 16 * (r - 8), kVolt2NoMin, kVolt2NoMax, kVolt2Enabled, 8, r - 8};
    }
}

} // namespace

EVI2C_EVParam::EVI2C_EVParam(VirtualEVStruct *data, QWidget *parent)
    : EvSlotLimitPage(data, parent, {tr("Name"), tr("Description"), tr("Min"), tr("Max")},
                      CopyEVSpecTable(EVSpec_I2C_Freq()), CopyEVSpecTable(EVSpec_I2C_Time()),
                      CopyEVSpecTable(EVSpec_I2C_Volt()), {false, false}),
      ui(new Ui::EVI2C_EVParam)
{
    ui->setupUi(this);
    takeForm(ui->btnOverwrite, ui->btnCancel, ui->lbOverwrite, ui->wdOverwrite, ui->ckCustomEnable);
    const QColor tool(0, 230, 230);
    addSlotGroup(ui->btnFreq, ui->bnSelectAllFreq, ui->bnDeselectAllFreq, ui->horizontalLayout_Freq, tool, 0,
                 kEVKindFrequency);
    addSlotGroup(ui->btnTime, ui->bnSelectAllTime, ui->bnDeselectAllTime, ui->horizontalLayout_Time, tool, 2,
                 kEVKindTime);
    addSlotGroup(ui->btnVolt, ui->bnSelectAllVolt, ui->bnDeselectAllVolt, ui->horizontalLayout_Volt, tool, 1,
                 kEVKindVoltage);
}

EVI2C_EVParam::~EVI2C_EVParam() = default;

// Rewrites one mode's rows in place, computing from the arguments and not from the earlier texts,
// so it can be repeated for another supply. It also reads m_analysisTarget, which has to be set
// first.
void EVI2C_EVParam::updateSpecTables(int mode, int64_t workingVoltage, bool clockStretch, double capacitance)
{
    // The supply in volts, where zero or less counts as 3.3 V. At 3.3 V rows 0 and 2 end at 0.99
    // V, and rows 1 and 3 run from 2.31 V to 3.8 V.
    const double k = (workingVoltage <= 0 ? 3300000 : workingVoltage) / 1000000.0;
    auto time = [&](int r) { return m_time.row(mode, r); };
    auto volt = [&](int r) { return m_volt.row(mode, r); };
    auto setTexts = [](EV_PARAM_SPEC *row, const QString &minimum, const QString &maximum) {
        if (row) {
            row->strMin = minimum;
            row->strMax = maximum;
        }
    };
    const QString x = QStringLiteral("X");
    // Row 0 stands for the mode's whole block; the code below uses rows such as time(14) without a
    // null check of their own.
    if (!time(0) || !volt(0))
        return;

    time(14)->bEnable = clockStretch;
    for (int r : {0, 2}) setTexts(volt(r), limitNumber(-0.5, " V"), limitNumber(0.3 * k, " V"));
    for (int r : {1, 3}) setTexts(volt(r), limitNumber(0.7 * k, " V"), limitNumber(k + 0.5, " V"));
    for (int r : {4, 6}) setTexts(volt(r), limitNumber(0.95 * k, " V"), limitNumber(1.1 * (k + 0.5), " V"));
    for (int r : {5, 7}) setTexts(volt(r), limitNumber(-0.55, " V"), limitNumber(0, " V"));
    for (int r : {8, 10}) setTexts(volt(r), limitNumber(0.1 * k, " V"), x);
    for (int r : {9, 11}) setTexts(volt(r), limitNumber(0.2 * k, " V"), x);

    if (mode == 1 || mode == 2)
        for (int r : {8, 10, 21})
            time(r)->strMin = limitNumber(20 * k / 5.5, " ns");

    // High-speed mode has one pair of limits for up to 100 pF and one for up to 400 pF: row 5 asks
    // for 160 ns or 320 ns. Row 14 is not listed and keeps its texts.
    if (mode == 3 && capacitance <= 400) {
        const bool small = capacitance <= 100;
        if (EV_PARAM_SPEC *f = m_freq.row(mode, 0))
            setTexts(f, QStringLiteral("0 MHz"), small ? QStringLiteral("3.4 MHz") : QStringLiteral("1.7 MHz"));
        struct Cell { int row; const char *min100, *max100, *min400, *max400; };
        static const Cell kCells[] = {
            {0, "160 ns", "X", "160 ns", "X"},   {1, "160 ns", "X", "160 ns", "X"},
            {2, "0 ns", "X", "0 ns", "150 ns"},  {3, "10 ns", "X", "10 ns", "X"},
            {4, "160 ns", "70 ns", "160 ns", "70 ns"}, {5, "160 ns", "X", "320 ns", "X"},
            {6, "60 ns", "X", "120 ns", "X"},    {7, "10 ns", "40 ns", "20 ns", "80 ns"},
            {8, "10 ns", "40 ns", "20 ns", "80 ns"}, {9, "10 ns", "80 ns", "20 ns", "160 ns"},
            {10, "10 ns", "80 ns", "20 ns", "160 ns"}, {11, "X", "X", "X", "X"},
            {12, "X", "X", "X", "X"},            {13, "X", "X", "X", "X"},
            {15, "10 ns", "80 ns", "20 ns", "160 ns"}, {16, "0 ns", "X", "0 ns", "150 ns"},
            {17, "10 ns", "X", "10 ns", "X"},    {18, "X", "X", "X", "X"},
            {19, "X", "X", "X", "X"},            {20, "10 ns", "80 ns", "20 ns", "160 ns"},
            {21, "10 ns", "80 ns", "20 ns", "160 ns"},
        };
        for (const Cell &c : kCells)
            setTexts(time(c.row), QLatin1String(small ? c.min100 : c.min400),
                     QLatin1String(small ? c.max100 : c.max400));
    }

    // Above 2 V the upper limit of rows 12 and 14 is a fixed 0.4 V; otherwise it is a fifth of the
    // supply, 0.36 V at 1.8 V, and modes 0 and 4 get none.
    if (k > 2) {
        for (int r : {12, 14}) setTexts(volt(r), QStringLiteral("0 V"), QStringLiteral("0.4 V"));
        for (int r : {13, 15}) setTexts(volt(r), mode == 4 ? limitNumber(k - 0.4, " V") : x, x);
    } else {
        const bool low = mode == 1 || mode == 2 || mode == 3 || mode == 5;
        for (int r : {12, 14}) setTexts(volt(r), low ? QStringLiteral("0 V") : x, low ? limitNumber(0.2 * k, " V") : x);
        for (int r : {13, 15}) setTexts(volt(r), x, x);
    }

    const int target = m_analysisTarget;
    const bool targets = target == 2 || target == 3;
    auto flag = [](EV_PARAM_SPEC *row, bool on) {
        row->bEnable = on;
        row->bVisible = on;
    };
    // Target 1 drops voltage rows 0 to 3. Targets 2 and 3 bring in timing rows 16 to 21 and drop
    // voltage rows 12 to 15, of which 13 and 15 otherwise appear in mode 4 alone.
    for (int r = 0; r < 4; ++r) flag(volt(r), target != 1);
    for (int r : {12, 14}) flag(volt(r), !targets);
    for (int r : {13, 15}) flag(volt(r), mode == 4 && !targets);
    for (int r = 16; r < 22; ++r) flag(time(r), targets);
}

QList<EV_PARAM_SPEC> EVI2C_EVParam::timingRows(int mode) const
{
    // The names go into a copy, so the table keeps its "(Target)" mark for the next call. For
    // target 3 and address 0x3f, toUpper gives "(0X3F)" and the replace restores the small x. A
    // target other than 2 or 3 leaves the name empty, which removes the mark.
    QList<EV_PARAM_SPEC> rows = m_time.block(mode);
    QString name;
    if (m_analysisTarget == 2)
        name = QStringLiteral("(Targets)");
    else if (m_analysisTarget == 3)
        name = QStringLiteral("(0x%1)").arg(m_targetAddress, 2, 16, QLatin1Char('0')).toUpper().replace(
            QLatin1String("0X"), QLatin1String("0x"));
    for (int r = 16; r < rows.size() && r < 22; ++r) {
        rows[r].strSymbol.replace(QLatin1String("(Target)"), name);
        rows[r].strDescription.replace(QLatin1String("(Target)"), name);
    }
    return rows;
}

void EVI2C_EVParam::adaptRows()
{
    updateSpecTables(m_speedMode, m_workingVoltage, m_clockStretch, m_capacitance);
}

QList<EV_PARAM_SPEC> EVI2C_EVParam::shownRows(int group) const
{
    switch (group) {
    case kLimitGroupFreq: return frequencyRows(m_speedMode);
    case kLimitGroupTime: return timingRows(m_speedMode);
    default: return voltageRows(m_speedMode);
    }
}

EVLimitSlot EVI2C_EVParam::limitSlot(int group, int row) const
{
    return groupSlot(group, row);
}

void EVI2C_EVParam::LoadFromStruct(VirtualEVStruct *data)
{
    m_data = data;
    auto *bus = static_cast<EVI2C_Struct *>(data);
    const uint8_t *b = bus->busParams.get();
    const uint8_t *l = bus->limits.get();
    m_speedMode = b[kSpeedMode] < 6 ? b[kSpeedMode] : 0;
    m_analysisTarget = b[kAnalysisTarget];
    m_targetAddress = b[kTargetAddress];
    m_workingVoltage = get<int64_t>(b, kWorkingVoltage);
    // Only 100 pF is the small bus; any other choice takes the 400 pF column.
    m_capacitance = b[kCbValue] == 0 ? 100.0 : 400.0;
    m_targetsChanged = bus->targetChanged;
    m_clockStretch = true;
    adaptRows();

    // A changed target is passed on like settings still at their defaults, because it changes
    // which rows are shown. EVI2C_General::StoreToStruct sets these change flags, so that page has
    // to store first.
    showLimits(bus->fSettingsDefault || m_targetsChanged, bus->fGeneralChanged, l, l[kCustomLimits] != 0);
}

void EVI2C_EVParam::StoreToStruct(VirtualEVStruct *data)
{
    uint8_t *l = static_cast<EVI2C_Struct *>(data)->limits.get();
    l[kCustomLimits] = ui->ckCustomEnable->isChecked() ? 1 : 0;
    // Cleared before storeShownRows, so that no bit of an earlier store survives for a row no
    // longer shown. The widths cleared here, 1, 2 and 8 bytes, must equal the set sizes in
    // groupSlot.
    for (int offset : {kFreqNoMin, kFreqNoMax, kFreqEnabled, kTargetTimeNoMin, kTargetTimeNoMax, kTargetTimeEnabled,
                       kVoltNoMin, kVoltNoMax, kVoltEnabled})
        l[offset] = 0;
    for (int offset : {kTimeNoMin, kTimeNoMax, kTimeEnabled})
        put<uint16_t>(l, offset, 0);
    for (int offset : {kVolt2NoMin, kVolt2NoMax, kVolt2Enabled})
        put<uint64_t>(l, offset, 0);

    storeShownRows(l);
    // A row the tables do not show is stored without limits.
    const int counts[] = {1, 22, 16};
    for (int g = 0; g < 3; ++g) {
        const QList<uint16_t> source = groupTable(g)->sourceRows();
        for (int r = 0; r < counts[g]; ++r) {
            if (source.contains(uint16_t(r)))
                continue;
            // The enabled bit is not touched here and stays as the clearing above left it.
            const EVLimitSlot s = groupSlot(g, r);
            put<int64_t>(l, s.pair, 0);
            put<int64_t>(l, s.pair + 8, 0);
            EVSetSlotBit(l, s.noMin, s.setBytes, s.bit);
            EVSetSlotBit(l, s.noMax, s.setBytes, s.bit);
        }
    }
}
