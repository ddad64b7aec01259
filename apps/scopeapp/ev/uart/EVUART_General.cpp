/*
 * Builds the channel, voltage, sample-rate and baud-rate controls and copies them to and from the
 * UART data block. Volts on screen become microvolts in the bus record, which is where the
 * Validation page reads its working levels and baud rate. Slots connected by object name keep the
 * high level above the low one and update the probe hint while the user edits. Storing also fills
 * the source line with a midpoint threshold and passes on the bit period. Loading has a side
 * effect on the data: it clears the auto-detect flag.
 */
#include "apps/scopeapp/ev/uart/EVUART_General.h"

#include "apps/scopeapp/ev/uart/EVUART_Struct.h"
#include "common/format/ScopeNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

namespace Ui {

// The page's controls under their object names; the texts go through the page's translation
// context, the list entries are fixed.
class EVUART_General
{
    // The form's texts are the page's: lupdate files them under its name too.
    Q_DECLARE_TR_FUNCTIONS(EVUART_General)

public:
    QComboBox *cbData, *cbProbe_Data, *cbSampleRate, *cbBaudRate;
    QLabel *lbDataPic;
    QDoubleSpinBox *spWorkVoltage_High, *spWorkVoltage_Low;
    QCheckBox *ckAuto;

    void setupUi(QWidget *page)
    {
        auto *top = EVFormTop(page, "EVUART_General", 730, 340, tr("Form"));
        top->setObjectName(QStringLiteral("verticalLayout"));
        auto *group = new QGroupBox(tr("Channel Settings"), page);
        group->setObjectName(QStringLiteral("groupBox_2"));
        top->addWidget(group);
        auto *rows = new QVBoxLayout(group);
        rows->setObjectName(QStringLiteral("verticalLayout_3"));
        const auto label = [group](const char *name, const QString &text) {
            auto *l = new QLabel(text, group);
            l->setObjectName(QLatin1String(name));
            return l;
        };

        auto *line = new QHBoxLayout;
        line->setObjectName(QStringLiteral("horizontalLayout"));
        line->addWidget(label("lbData", tr("Data:")));
        cbData = new QComboBox(group);
        cbData->setObjectName(QStringLiteral("cbData"));
        cbData->setMinimumWidth(140);
        cbData->setIconSize(QSize(16, 16));
        line->addWidget(cbData);
        line->addWidget(label("label_2", tr("Probe Settings:")));
        cbProbe_Data = new QComboBox(group);
        cbProbe_Data->setObjectName(QStringLiteral("cbProbe_Data"));
        cbProbe_Data->setMinimumWidth(80);
        line->addWidget(cbProbe_Data);
        lbDataPic = label("lbDataPic", QString());
        line->addWidget(lbDataPic);
        line->addStretch();
        rows->addLayout(line);

        auto *volts = new QHBoxLayout;
        volts->setObjectName(QStringLiteral("horizontalLayout_3"));
        const auto spin = [group](const char *name, double value) {
            auto *s = new QDoubleSpinBox(group);
            s->setObjectName(QLatin1String(name));
            s->setMinimumWidth(80);
            // The range has to be set before the value: a new QDoubleSpinBox starts at 0 to 99.99
            // and would turn -5 into 0. The default of two decimals stays, and microvolts() counts
            // on it.
            s->setRange(-24, 24);
            s->setSingleStep(0.1);
            s->setSuffix(QStringLiteral(" V"));
            s->setValue(value);
            return s;
        };
        volts->addWidget(label("lbVoltage", tr("Voltage High(V<sub>High</sub>):")));
        spWorkVoltage_High = spin("spWorkVoltage_High", 5);
        volts->addWidget(spWorkVoltage_High);
        volts->addWidget(label("lbVoltage__Low", tr("Voltage Low(V<sub>Low</sub>):")));
        spWorkVoltage_Low = spin("spWorkVoltage_Low", -5);
        volts->addWidget(spWorkVoltage_Low);
        volts->addStretch();
        rows->addLayout(volts);

        auto *rate = new QHBoxLayout;
        rate->setObjectName(QStringLiteral("horizontalLayout_4"));
        rate->addWidget(label("lbSampleRate", tr("Sample Rate: ")));
        cbSampleRate = new QComboBox(group);
        cbSampleRate->setObjectName(QStringLiteral("cbSampleRate"));
        cbSampleRate->setMinimumWidth(200);
        rate->addWidget(cbSampleRate);
        ckAuto = new QCheckBox(tr("Auto Detect"), group);
        ckAuto->setObjectName(QStringLiteral("ckAuto"));
        rate->addWidget(ckAuto);
        rate->addStretch();
        rows->addLayout(rate);

        auto *baudGroup = new QGroupBox(tr("Baud Rate"), page);
        baudGroup->setObjectName(QStringLiteral("groupBox_3"));
        auto *baudColumn = new QVBoxLayout(baudGroup);
        baudColumn->setObjectName(QStringLiteral("verticalLayout_4"));
        auto *baudRow = new QHBoxLayout;
        baudRow->setObjectName(QStringLiteral("horizontalLayout_2"));
        cbBaudRate = new QComboBox(baudGroup);
        cbBaudRate->setObjectName(QStringLiteral("cbBaudRate"));
        cbBaudRate->setEditable(true);
        // Lets the user type digits only. The pattern also accepts an empty field, which
        // StoreToStruct turns into a rate of 0.
        cbBaudRate->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), cbBaudRate));
        baudRow->addWidget(cbBaudRate, 1);
        auto *bps = new QLabel(tr("bps"), baudGroup);
        bps->setObjectName(QStringLiteral("label"));
        baudRow->addWidget(bps);
        baudRow->addStretch(5);
        baudColumn->addLayout(baudRow);
        top->addWidget(baudGroup);
        top->addStretch();
    }
};

} // namespace Ui

namespace {
struct SampleRate
{
    const char *text;
    int64_t rate;
};
// The constructor, the load fallback and the defaults all pick position 2, which is 250 MHz, so
// inserting or moving entries changes the default.
const SampleRate kSampleRates[] = {{"1GHz", 1000000000}, {"500MHz", 500000000}, {"250MHz", 250000000},
                                   {"125MHz", 125000000}, {"50MHz", 50000000},   {"25MHz", 25000000},
                                   {"10MHz", 10000000},   {"5MHz", 5000000}};
// Position 6, chosen in the constructor, is 9600.
const char *const kBaudTexts[] = {"110",   "300",   "600",    "1200",   "2400",   "4800",   "9600",
                                  "19200", "38400", "57600", "115200", "230400", "460800", "921600"};

// A spin box value as microvolts: its two decimals to the nearest, so 4.99 V is 4,990,000 µV
// and not one microvolt less.
int64_t microvolts(double volts)
{
    // Rounding happens in hundredths of a volt, so the result is a multiple of 10,000 µV. Negative
    // levels work alike: -5 V becomes -500 and then -5,000,000.
    return int64_t(std::llround(volts * 100)) * 10000;
}
} // namespace

EVUART_General::EVUART_General(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent)
    : VirtualGeneralSettings_EV(data, channelCount, reserved, parent), ui(new Ui::EVUART_General)
{
    ui->setupUi(this);
    // The box stays hidden, so it changes through code alone: loading unchecks it and SetDefaults
    // checks it.
    ui->ckAuto->hide();
    for (const SampleRate &r : kSampleRates)
        ui->cbSampleRate->addItem(QLatin1String(r.text), QVariant::fromValue<qlonglong>(r.rate));
    fillChannelItems(ui->cbData);
    addProbeKinds({ui->cbProbe_Data});
    for (const char *b : kBaudTexts)
        ui->cbBaudRate->addItem(QLatin1String(b));
    // Comes after the names are set and the lists are filled, so filling them does not trigger
    // this page's slots, while the selections below do.
    QMetaObject::connectSlotsByName(this);
    ui->cbBaudRate->setCurrentIndex(6);
    // The filled list already stands at its first entry, and selecting 0 again would send no
    // signal. Going through -1 forces a change, so the probe hint is shown from the start.
    ui->cbProbe_Data->setCurrentIndex(-1);
    ui->cbProbe_Data->setCurrentIndex(0);
    ui->cbData->setCurrentIndex(0);
    ui->cbSampleRate->setCurrentIndex(2);
}

EVUART_General::~EVUART_General() = default;

void EVUART_General::on_cbProbe_Data_currentIndexChanged(int index)
{
    showProbeHint(ui->lbDataPic, index);
}

void EVUART_General::on_cbData_currentIndexChanged(int index)
{
    // Sends 1 for the entry at position channelCount() and 0 for the others: with four channels,
    // position 4 gives 1 and positions 0 to 3 give 0.
    emit sig_Valid(index == channelCount() ? 1 : 0);
}

void EVUART_General::on_spWorkVoltage_High_valueChanged(double value)
{
    // The edited box gives way, not the other one: with low at 3.00, entering 2.50 for high gives
    // 3.01. setValue calls this slot again, and the second call ends at once because the levels
    // are then in order.
    if (ui->spWorkVoltage_Low->value() >= value)
        ui->spWorkVoltage_High->setValue(ui->spWorkVoltage_Low->value() + 0.01);
}

void EVUART_General::on_spWorkVoltage_Low_valueChanged(double value)
{
    // Mirror of the high-level slot: with high at 5.00, a low of 5.00 becomes 4.99. The step of
    // 0.01 is the smallest the boxes can show.
    if (value >= ui->spWorkVoltage_High->value())
        ui->spWorkVoltage_Low->setValue(ui->spWorkVoltage_High->value() - 0.01);
}

void EVUART_General::on_ckAuto_toggled(bool checked)
{
    ui->cbBaudRate->setEnabled(!checked);
}

void EVUART_General::StoreToStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVUART_Struct *>(data);
    EV_UART_BUS &b = *s->pBus;
    // Read before the new level is written below; afterwards there would be nothing left to
    // compare with.
    const int64_t previousHigh = b.i64RefVoltHigh;
    s->fGeneralChanged = 0;
    b.iFlags = uint8_t(b.iFlags & ~uartev::kAutoDetect);
    bool ok = false;
    const qlonglong baud = ui->cbBaudRate->currentText().toLongLong(&ok, 10);
    // Text that is empty or too large for 64 bits fails to convert and is stored as 0.
    b.i64BaudRate = ok ? baud : 0;
    const int64_t high = microvolts(ui->spWorkVoltage_High->value());
    const int64_t low = microvolts(ui->spWorkVoltage_Low->value());
    b.i64RefVoltHigh = b.i64VoltHigh = high;
    b.i64VoltLow = low;
    if (high != previousHigh)
        s->fGeneralChanged = 1;
    const int64_t rate = ui->cbSampleRate->currentData().toLongLong();
    b.i64SampleRate = rate;
    const QComboBox *list = ui->cbData, *probe = ui->cbProbe_Data;
    // The last argument is the midpoint of the two levels in microvolts: 5 V and 0 V give
    // 2,500,000, while 5 V and -5 V give 0. The list and probe pointers are passed as arrays of
    // one element, matching the count of 1.
    takeLines(&s->stLine, &list, &probe, 1, (high + low) / 2);
    // The baud rate as a 32-bit count; a rate of 0 has no bit period and gives 0.
    const int32_t baud32 = int32_t(b.i64BaudRate);
    // 1e12 divided by the rate is the length of a bit in picoseconds, with the fraction dropped:
    // 9600 baud gives 104,166,666. Testing for a positive rate first avoids dividing by zero.
    s->setGeneralValues({uint64_t(rate), 1, 4, 5000000, 0, -40}, baud32 > 0 ? uint64_t(1e12 / double(baud32)) : 0,
                        &s->stLine, 1);
}

void EVUART_General::LoadFromStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVUART_Struct *>(data);
    EV_UART_BUS &b = *s->pBus;
    // Changes the data block, not just the page: the auto-detect flag is off after every load.
    b.iFlags = uint8_t(b.iFlags & ~uartev::kAutoDetect);
    ui->ckAuto->setChecked(false);
    // Sets the text, not a list position, so a rate that is not among the presets, such as 250000,
    // is shown as it is.
    ui->cbBaudRate->setEditText(QString::number(b.i64BaudRate));
    ui->cbBaudRate->setEnabled(true);
    ui->spWorkVoltage_High->setValue(double(b.i64VoltHigh) / 1000000.0);
    ui->spWorkVoltage_Low->setValue(double(b.i64VoltLow) / 1000000.0);
    // A stored rate that matches no entry falls back to position 2, 250 MHz, and the next store
    // then writes that rate.
    int rate = 2;
    for (int i = 0; i < ui->cbSampleRate->count(); ++i)
        if (ui->cbSampleRate->itemData(i).toLongLong() == b.i64SampleRate) {
            rate = i;
            break;
        }
    ui->cbSampleRate->setCurrentIndex(rate);
    const EV_SETTINGS_LINE &l = s->stLine;
    showSource(ui->cbData, l.sSource);
    // Called directly because a list whose position does not change sends no signal, and sig_Valid
    // has to go out on each load. The probe hint below is refreshed directly for the same reason.
    on_cbData_currentIndexChanged(ui->cbData->currentIndex());
    ui->cbProbe_Data->setCurrentIndex(l.ucProbeKind);
    showProbeHint(ui->lbDataPic, l.ucProbeKind);
}

void EVUART_General::SetDefaults()
{
    ui->cbData->setCurrentIndex(0);
    ui->cbProbe_Data->setCurrentIndex(0);
    ui->spWorkVoltage_High->setValue(5);
    ui->spWorkVoltage_Low->setValue(-5);
    ui->cbBaudRate->setEditText(QStringLiteral("9600"));
    // Set explicitly because toggled fires only on a change: if the box is already checked, the
    // next line would not disable the list.
    ui->cbBaudRate->setEnabled(false);
    ui->ckAuto->setChecked(true);
    ui->cbSampleRate->setCurrentIndex(2);
}
