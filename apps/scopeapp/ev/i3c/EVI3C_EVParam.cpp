#include "apps/scopeapp/ev/i3c/EVI3C_EVParam.h"

#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/EvLimitFormat.h"
#include "apps/scopeapp/ev/i3c/EVI3C_Struct.h"

#include "ui_EVI3C_EVParam.h"

using namespace i3cev;

namespace {

constexpr int kLimitTableKinds[] = {0, 2, 2, 2, 1};
constexpr int kLimitFirst[] = {0, 0, 16, 31, 0};
constexpr int kLimitCount[] = {kFreqRows, 16, 15, 21, kVoltRows};

QString limitNumber(double x, const char *unit)
{
    return QString::number(x, 'g', 3) + QLatin1String(unit);
}

struct limitLimitSlot
{
    int pair;
    int noMin, noMax, enabled;
    int setBytes;
    int bit;
};

// Row r of a group in the limit block.
limitLimitSlot limitSlotOf(int group, int r)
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

uint64_t limitBitSet(const uint8_t *block, int offset, int bytes)
{
    uint64_t v = 0;
    std::memcpy(&v, block + offset, size_t(bytes));
    return v;
}

bool limitTestBit(const uint8_t *block, int offset, int bytes, int bit)
{
    return limitBitSet(block, offset, bytes) >> bit & 1;
}

void limitSetBit(uint8_t *block, int offset, int bytes, int bit)
{
    const uint64_t v = limitBitSet(block, offset, bytes) | uint64_t(1) << bit;
    std::memcpy(block + offset, &v, size_t(bytes));
}

} // namespace

EVI3C_EVParam::EVI3C_EVParam(VirtualEVStruct *data, QWidget *parent)
    : VirtualEVSettings_EV(data, parent), ui(new Ui::EVI3C_EVParam),
      m_labels({tr("Name"), tr("Description"), tr("Min"), tr("Max")}),
      // The page's own copy: adapting the defaults never writes the standard's tables.
      m_freq(CopyEVSpecTable(EVSpec_I3C_Freq())), m_time(CopyEVSpecTable(EVSpec_I3C_Time())),
      m_volt(CopyEVSpecTable(EVSpec_I3C_Volt()))
{
    ui->setupUi(this);
    const QColor tool(0, 200, 200);
    addLimitGroup(ui->btnFreq, ui->bnSelectAllFreq, ui->bnDeselectAllFreq, ui->horizontalLayout_Freq, tool);
    addLimitGroup(ui->btnTime_LegacyI2C, ui->bnSelectAllTime_LegacyI2C, ui->bnDeselectAllTime_LegacyI2C,
                  ui->horizontalLayout_Time_LegacyI2C, tool);
    addLimitGroup(ui->btnTime_OD, ui->bnSelectAllTime_OD, ui->bnDeselectAllTime_OD, ui->horizontalLayout_Time_OD,
                  tool);
    addLimitGroup(ui->btnTime_PP, ui->bnSelectAllTime_PP, ui->bnDeselectAllTime_PP, ui->horizontalLayout_Time_PP,
                  tool);
    addLimitGroup(ui->btnVolt, ui->bnSelectAllVolt, ui->bnDeselectAllVolt, ui->horizontalLayout_Volt, tool);
}

EVI3C_EVParam::~EVI3C_EVParam() = default;

int EVI3C_EVParam::firstTimingRow(int group)
{
    return kLimitFirst[group];
}

void EVI3C_EVParam::on_DefaultClicked()
{
    SetDefaults();
}

bool EVI3C_EVParam::overwriteBarShown() const
{
    return !ui->wdOverwrite->isHidden();
}

void EVI3C_EVParam::showOverwriteBar(bool shown)
{
    for (QWidget *w : {static_cast<QWidget *>(ui->btnOverwrite), static_cast<QWidget *>(ui->btnCancel),
                       static_cast<QWidget *>(ui->lbOverwrite), ui->wdOverwrite})
        w->setVisible(shown);
}

void EVI3C_EVParam::updateSpecTables(int mode, int64_t workingVoltage, bool mixedBus, bool fastModePlus)
{
    auto time = [&](int r) { return m_time.row(mode, r); };
    if (!time(0) || !m_freq.row(mode, 0) || !m_volt.row(mode, 1))
        return;
    const double k = workingVoltage / 1000000.0;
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
    for (int r : {19, 20, 33, 34}) flag(time(r), mixedBus);
    for (int r : {21, 22, 35, 36}) flag(time(r), !mixedBus);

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

void EVI3C_EVParam::update()
{
    updateSpecTables(m_speedMode, m_workingVoltage, m_mixedBus, m_fastModePlus);
}

void EVI3C_EVParam::setDefaultLists()
{
    for (int g = 0; g < 5; ++g)
        groupTable(g)->setItems(m_labels, groupRows(g, m_speedMode), kLimitTableKinds[g]);
    fitGroupTables();
}

void EVI3C_EVParam::LoadFromStruct(VirtualEVStruct *data)
{
    m_data = data;
    auto *bus = static_cast<EVI3C_Struct *>(data);
    const uint8_t *b = bus->pBus.get();
    const uint8_t *l = bus->pLimits.get();
    m_speedMode = b[kSpeedMode] < 6 ? b[kSpeedMode] : 0;
    m_workingVoltage = get<int64_t>(b, kWorkingVoltage);
    m_mixedBus = l[kBusFlags] & 1;
    m_fastModePlus = l[kBusFlags] & 2;
    update();

    setGroupPresent(kGroupLegacy, m_mixedBus, ui->line);
    if (bus->fSettingsDefault) {
        showOverwriteBar(false);
        setDefaultLists();
    } else {
        showOverwriteBar(bus->fGeneralChanged);
        for (int g = 0; g < 5; ++g) {
            QList<EV_PARAM_SPEC> rows = groupRows(g, m_speedMode);
            for (int r = 0; r < rows.size(); ++r) {
                const limitLimitSlot s = limitSlotOf(g, r);
                EV_PARAM_SPEC &row = rows[r];
                if (g == kGroupFreq)
                    row.iValueKind = kEVKindFrequency;
                else if (g == kGroupVolt)
                    row.iValueKind = kEVKindVoltage;
                else if (g != kGroupPushPull)
                    row.iValueKind = kEVKindTime;
                row.bEnable = limitTestBit(l, s.enabled, s.setBytes, s.bit);
                row.strMin = limitTestBit(l, s.noMin, s.setBytes, s.bit)
                                 ? QStringLiteral("X")
                                 : FormatEVLimit(get<int64_t>(l, s.pair), row.iValueKind, 3);
                row.strMax = limitTestBit(l, s.noMax, s.setBytes, s.bit)
                                 ? QStringLiteral("X")
                                 : FormatEVLimit(get<int64_t>(l, s.pair + 8), row.iValueKind, 3);
            }
            EVTable *table = groupTable(g);
            table->setItems(m_labels, rows, kLimitTableKinds[g]);
            // A limit shown rounded ("607 ns" for 606.55 ns) keeps its stored value until edited.
            const QList<uint16_t> source = table->sourceRows();
            for (int t = 0; t < source.size(); ++t) {
                const limitLimitSlot s = limitSlotOf(g, source[t]);
                table->setStoredLimits(t, get<int64_t>(l, s.pair), limitTestBit(l, s.noMin, s.setBytes, s.bit),
                                       get<int64_t>(l, s.pair + 8), limitTestBit(l, s.noMax, s.setBytes, s.bit));
            }
        }
        fitGroupTables();
    }
    ui->ckCustomEnable->setChecked(l[kBusFlags] & 4);
    on_ckCustomEnable_clicked(l[kBusFlags] & 4);
}

void EVI3C_EVParam::StoreToStruct(VirtualEVStruct *data)
{
    uint8_t *l = static_cast<EVI3C_Struct *>(data)->pLimits.get();
    for (int offset : {kFreqMinUnlimited, kFreqMaxUnlimited, kFreqEnabled, kVoltMinUnlimited, kVoltMaxUnlimited,
                       kVoltEnabled})
        l[offset] = 0;
    for (int offset : {kTimeMinUnlimited, kTimeMaxUnlimited, kTimeEnabled})
        put<uint64_t>(l, offset, 0);
    for (int g = 0; g < 5; ++g) {
        EVTable *table = groupTable(g);
        const QList<uint16_t> source = table->sourceRows();
        for (int t = 0; t < source.size(); ++t) {
            const limitLimitSlot s = limitSlotOf(g, source[t]);
            bool noMin = false, noMax = false;
            put<int64_t>(l, s.pair, table->minimum(t, &noMin));
            put<int64_t>(l, s.pair + 8, table->maximum(t, &noMax));
            if (noMin)
                limitSetBit(l, s.noMin, s.setBytes, s.bit);
            if (noMax)
                limitSetBit(l, s.noMax, s.setBytes, s.bit);
            if (table->isItemEnabled(t))
                limitSetBit(l, s.enabled, s.setBytes, s.bit);
        }
    }
    l[kBusFlags] = uint8_t((l[kBusFlags] & ~4) | (ui->ckCustomEnable->isChecked() ? 4 : 0));
}

void EVI3C_EVParam::SetDefaults()
{
    showOverwriteBar(false);
    update();
    for (int g = 0; g < 5; ++g) {
        const QList<EV_PARAM_SPEC> rows = groupRows(g, m_speedMode);
        EVTable *table = groupTable(g);
        const QList<uint16_t> source = table->sourceRows();
        for (int t = 0; t < source.size(); ++t) {
            table->setMinimumText(t, rows.at(source[t]).strMin);
            table->setMaximumText(t, rows.at(source[t]).strMax);
        }
    }
}

void EVI3C_EVParam::on_btnOverwrite_clicked()
{
    showOverwriteBar(false);
    if (m_data)
        m_data->fGeneralChanged = 0;
    update();
    setDefaultLists();
}

void EVI3C_EVParam::on_btnCancel_clicked()
{
    showOverwriteBar(false);
    if (m_data)
        m_data->fGeneralChanged = 0;
}

void EVI3C_EVParam::on_ckCustomEnable_clicked(bool checked)
{
    setGroupTablesEnabled(checked);
}

void EVI3C_EVParam::on_btnFreq_clicked() { toggleGroup(kGroupFreq); }
void EVI3C_EVParam::on_btnTime_LegacyI2C_clicked() { toggleGroup(kGroupLegacy); }
void EVI3C_EVParam::on_btnTime_OD_clicked() { toggleGroup(kGroupOpenDrain); }
void EVI3C_EVParam::on_btnTime_PP_clicked() { toggleGroup(kGroupPushPull); }
void EVI3C_EVParam::on_btnVolt_clicked() { toggleGroup(kGroupVolt); }
void EVI3C_EVParam::on_bnSelectAllFreq_clicked() { selectGroup(kGroupFreq, true); }
void EVI3C_EVParam::on_bnDeselectAllFreq_clicked() { selectGroup(kGroupFreq, false); }
void EVI3C_EVParam::on_bnSelectAllTime_LegacyI2C_clicked() { selectGroup(kGroupLegacy, true); }
void EVI3C_EVParam::on_bnDeselectAllTime_LegacyI2C_clicked() { selectGroup(kGroupLegacy, false); }
void EVI3C_EVParam::on_bnSelectAllTime_OD_clicked() { selectGroup(kGroupOpenDrain, true); }
void EVI3C_EVParam::on_bnDeselectAllTime_OD_clicked() { selectGroup(kGroupOpenDrain, false); }
void EVI3C_EVParam::on_bnSelectAllTime_PP_clicked() { selectGroup(kGroupPushPull, true); }
void EVI3C_EVParam::on_bnDeselectAllTime_PP_clicked() { selectGroup(kGroupPushPull, false); }
void EVI3C_EVParam::on_bnSelectAllVolt_clicked() { selectGroup(kGroupVolt, true); }
void EVI3C_EVParam::on_bnDeselectAllVolt_clicked() { selectGroup(kGroupVolt, false); }

void EVI3C_EVParam::resizeEvent(QResizeEvent *event)
{
    VirtualEVSettings_EV::resizeEvent(event);
    fitGroupTables();
}
