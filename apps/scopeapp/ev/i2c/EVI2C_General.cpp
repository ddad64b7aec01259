/*
 * Edits the I2C bus's speed, supply, channels, analysis target, frame filter and high-speed start
 * byte, and moves them between the widgets and EVI2C_Struct. Small slots keep dependent widgets
 * enabled or visible to match the current choice. StoreToStruct also derives the general block and
 * the trigger address's read/write bit, and raises the change flags that the Validation page reads
 * when it loads, so this page has to store before that one loads.
 */
#include "apps/scopeapp/ev/i2c/EVI2C_General.h"

#include "apps/scopeapp/ev/i2c/EVI2C_Struct.h"

#include "ui_EVI2C_General.h"

#include <QRegularExpressionValidator>

using namespace i2cev;

namespace {

// What one speed button stores, both rates in hertz. The rows stand in the order of the buttons
// array in StoreToStruct, which uses one index for both.
struct generalSpeedRow
{
    uint8_t mode;
    uint64_t sampleRate;
    uint64_t busSpeed; // 0: the customised speed
};
constexpr generalSpeedRow kGeneralSpeeds[] = {{0, 50000000, 100000},    {1, 100000000, 400000},   {2, 250000000, 1000000},
                                {3, 1000000000, 3400000}, {4, 1000000000, 5000000}, {5, 250000000, 0}};

} // namespace

EVI2C_General::EVI2C_General(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent)
    : VirtualGeneralSettings_EV(data, channelCount, reserved, parent), ui(new Ui::EVI2C_General)
{
    ui->setupUi(this);
    ui->cbSDA->setCurrentIndex(-1);
    ui->edHSCustom->setMaxLength(8);
    ui->edHSCustom->setInputMask(QStringLiteral("XXXXXXXX"));
    ui->edHSCustom->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[01X]+")), ui->edHSCustom));
    ui->edHSCustom->setText(QStringLiteral("00001XXX"));
    {
        // Filling a box changes its current index. The blockers keep that from reaching
        // reportValidity while the other box is still empty, and end with this scope.
        const QSignalBlocker a(ui->cbSCL), b(ui->cbSDA);
        fillChannelItems(ui->cbSCL);
        fillChannelItems(ui->cbSDA);
    }
    ui->cbSCL->setCurrentIndex(0);
    ui->cbSDA->setCurrentIndex(1);
    // The slots run only on a change, so the starting state of the dependent widgets is set here
    // by the same rules.
    ui->spAddr->setVisible(ui->cbAnalysisMode->currentIndex() == 3);
    ui->gbHSResv->setEnabled(ui->raHSMode->isChecked());
    ui->edHSCustom->setEnabled(ui->raHSMode->isChecked() && ui->cbStartSelectMode->currentIndex() == 1);
}

EVI2C_General::~EVI2C_General() = default;

// The modes with a fixed speed use neither the custom speed nor the capacitance nor the high-speed
// start byte.
void EVI2C_General::plainSpeed()
{
    ui->spCustomSpeed->setEnabled(false);
    ui->cbCB->setEnabled(false);
    ui->gbHSResv->setEnabled(false);
}

void EVI2C_General::on_raCustom_clicked()
{
    ui->spCustomSpeed->setEnabled(true);
    ui->cbCB->setEnabled(false);
    ui->gbHSResv->setEnabled(false);
}

void EVI2C_General::on_raHSMode_clicked()
{
    ui->spCustomSpeed->setEnabled(false);
    ui->cbCB->setEnabled(true);
    ui->gbHSResv->setEnabled(true);
    startSelectRule(ui->cbStartSelectMode->currentIndex());
}

void EVI2C_General::on_raStandardMode_clicked() { plainSpeed(); }
void EVI2C_General::on_raFastMode_clicked() { plainSpeed(); }
void EVI2C_General::on_raFastModePlus_clicked() { plainSpeed(); }
void EVI2C_General::on_raUltraFastMode_clicked() { plainSpeed(); }

void EVI2C_General::on_cbProbe_SCL_currentIndexChanged(int index)
{
    showProbeHint(ui->lbSCLPic, index);
}

void EVI2C_General::on_cbProbe_SDA_currentIndexChanged(int index)
{
    showProbeHint(ui->lbSDAPic, index);
}

void EVI2C_General::on_cbCB_currentIndexChanged(int) {}

void EVI2C_General::reportValidity()
{
    // The signal carries the number of channel boxes with an invalid choice, 0 to 2, so 0 means
    // that both are usable.
    emit sig_Valid(int(isInvalidChoice(ui->cbSCL)) + int(isInvalidChoice(ui->cbSDA)));
}

void EVI2C_General::on_cbSCL_currentIndexChanged(int)
{
    reportValidity();
}

void EVI2C_General::on_cbSDA_currentIndexChanged(int)
{
    reportValidity();
}

void EVI2C_General::on_cbAnalysisMode_currentIndexChanged(int index)
{
    ui->spAddr->setVisible(index == 3);
}

void EVI2C_General::on_cbStartSelectMode_currentIndexChanged(int index)
{
    startSelectRule(index);
}

// Reads the radio button itself, so raHSMode has to be checked before the call. The pattern can be
// edited only for index 1.
void EVI2C_General::startSelectRule(int index)
{
    if (ui->raHSMode->isChecked()) {
        ui->gbHSResv->setEnabled(true);
        ui->edHSCustom->setEnabled(index == 1);
    } else {
        ui->gbHSResv->setEnabled(false);
    }
}

// Reads the text with its last character at bit 0 and up to eight characters: "00001XXX" gives
// value 8 and mask 248, "01X" gives value 2 and mask 6. Any character but 0 and 1 leaves its bit
// clear in both, and an empty text gives 0 for both.
void EVI2C_General::parsePattern(const QString &text, uint8_t &value, uint8_t &mask)
{
    value = 0;
    mask = 0;
    int bit = qMin(text.size() - 1, 7);
    for (int i = 0; i < text.size() && i < 8; ++i, --bit) {
        const QChar c = text.at(i);
        if (bit < 0)
            break;
        if (c == QLatin1Char('0') || c == QLatin1Char('1')) {
            value |= uint8_t((c == QLatin1Char('1')) << bit);
            mask |= uint8_t(1u << bit);
        }
    }
}

// The reverse of parsePattern, always eight characters long: where the mask bit is 0 it writes X,
// whatever the value bit holds.
QString EVI2C_General::patternText(uint8_t value, uint8_t mask)
{
    QString text;
    for (int bit = 7; bit >= 0; --bit)
        text += (mask >> bit & 1) ? QLatin1Char((value >> bit & 1) ? '1' : '0') : QLatin1Char('X');
    return text;
}

void EVI2C_General::StoreToStruct(VirtualEVStruct *data)
{
    auto *bus = static_cast<EVI2C_Struct *>(data);
    uint8_t *b = bus->busParams.get();
    // The old speed and voltage have to be read before the block is overwritten, as
    // fGeneralChanged comes from comparing them with the new ones.
    const uint64_t oldSpeed = get<uint64_t>(b, kBusSpeed);
    const uint64_t oldVoltage = get<uint64_t>(b, kWorkingVoltage);
    bus->fGeneralChanged = 0;
    bus->targetChanged = 0;

    const QRadioButton *buttons[] = {ui->raStandardMode, ui->raFastMode,      ui->raFastModePlus,
                                     ui->raHSMode,       ui->raUltraFastMode, ui->raCustom};
    for (int i = 0; i < 6; ++i) {
        if (!buttons[i]->isChecked())
            continue;
        b[kSpeedMode] = kGeneralSpeeds[i].mode;
        put<uint64_t>(b, kSampleRate, kGeneralSpeeds[i].sampleRate);
        // A table speed of 0 takes the spin box, which counts in kHz: 250 is stored as 250000.
        put<uint64_t>(b, kBusSpeed, kGeneralSpeeds[i].busSpeed ? kGeneralSpeeds[i].busSpeed
                                                        : uint64_t(ui->spCustomSpeed->value()) * 1000);
        break;
    }
    const uint64_t speed = get<uint64_t>(b, kBusSpeed);
    if (speed != oldSpeed)
        bus->fGeneralChanged = 1;
    b[kCbValue] = uint8_t(ui->cbCB->currentIndex());
    const uint64_t voltage = uint64_t(ui->spWorkVoltage->value() * 1000000.0);
    put<uint64_t>(b, kWorkingVoltage, voltage);
    if (voltage != oldVoltage)
        bus->fGeneralChanged = 1;

    const QComboBox *sources[] = {ui->cbSCL, ui->cbSDA};
    const QComboBox *probes[] = {ui->cbProbe_SCL, ui->cbProbe_SDA};
    // Half the supply goes along with the lines, 1650000 uV for a supply of 3.3 V.
    takeLines(bus->lines, sources, probes, 2, int64_t(voltage / 2), NoProbe::AsIndex);
    const uint32_t rate = uint32_t(speed);
    // The clock period is in picoseconds: 400000 Hz gives 2500000, or 2.5 us. A speed of 0 gives 0
    // instead of a division by zero. The fixed values follow the member order of GeneralValues.
    bus->setGeneralValues({500000000, 3, 7, 1000000, -3.5, -40}, rate ? 1000000000000ULL / rate : 0, bus->lines, 2);

    // Compared before the next line overwrites the stored target.
    if (ui->cbAnalysisMode->currentIndex() != b[kAnalysisTarget])
        bus->targetChanged = 1;
    b[kAnalysisTarget] = uint8_t(ui->cbAnalysisMode->currentIndex());
    b[kTargetAddress] = uint8_t(ui->spAddr->value());
    b[kFrameFilter] = uint8_t(ui->cbFrameFilter->currentIndex());

    // The read/write bit of the trigger address follows the frame filter.
    if (b[kAddressMode] <= 2) {
        uint8_t *t = bus->triggerParams.get();
        // Bit 0 is cleared in both bytes first, so filter 0 leaves it as don't-care. Filter 1 then
        // asks for a 0, a write, and filter 2 for a 1, a read.
        t[kAddressValue] &= uint8_t(~1u);
        t[kAddressMask] &= uint8_t(~1u);
        if (b[kFrameFilter] == 1) {
            t[kAddressMask] |= 1;
        } else if (b[kFrameFilter] == 2) {
            t[kAddressMask] |= 1;
            t[kAddressValue] |= 1;
        }
    }

    b[kHsStartSelect] = uint8_t(ui->cbStartSelectMode->currentIndex());
    if (b[kHsStartSelect] == 1) {
        parsePattern(ui->edHSCustom->text(), b[kHsStartValue], b[kHsStartMask]);
    } else {
        // The same bits as the pattern "00001XXX", so any choice but 1 stores the default start
        // byte and ignores the edited text.
        b[kHsStartValue] = 8;
        b[kHsStartMask] = 248;
    }
}

void EVI2C_General::LoadFromStruct(VirtualEVStruct *data)
{
    auto *bus = static_cast<EVI2C_Struct *>(data);
    const uint8_t *b = bus->busParams.get();
    // Checking a button from code does not emit clicked, so each case applies the enable rules of
    // its slot itself. An unknown mode leaves the buttons as they are.
    switch (b[kSpeedMode]) {
    case 0: ui->raStandardMode->setChecked(true); plainSpeed(); break;
    case 1: ui->raFastMode->setChecked(true); plainSpeed(); break;
    case 2: ui->raFastModePlus->setChecked(true); plainSpeed(); break;
    case 4: ui->raUltraFastMode->setChecked(true); plainSpeed(); break;
    case 3:
        ui->raHSMode->setChecked(true);
        ui->spCustomSpeed->setEnabled(false);
        ui->cbCB->setEnabled(true);
        ui->gbHSResv->setEnabled(true);
        // The start selection still has its earlier index here; when the setCurrentIndex further
        // down changes it, its slot applies the rule again.
        startSelectRule(ui->cbStartSelectMode->currentIndex());
        break;
    case 5:
        ui->raCustom->setChecked(true);
        ui->spCustomSpeed->setEnabled(true);
        ui->spCustomSpeed->setValue(int(get<uint64_t>(b, kBusSpeed) / 1000));
        ui->cbCB->setEnabled(false);
        ui->gbHSResv->setEnabled(false);
        break;
    default: break;
    }
    ui->cbCB->setCurrentIndex(b[kCbValue]);
    ui->spWorkVoltage->setValue(double(get<uint64_t>(b, kWorkingVoltage)) / 1000000.0);

    QComboBox *sources[] = {ui->cbSCL, ui->cbSDA};
    QComboBox *probes[] = {ui->cbProbe_SCL, ui->cbProbe_SDA};
    QLabel *hints[] = {ui->lbSCLPic, ui->lbSDAPic};
    showLines(bus->lines, sources, probes, 2, hints);
    reportValidity();

    ui->cbAnalysisMode->setCurrentIndex(b[kAnalysisTarget]);
    ui->spAddr->setValue(b[kTargetAddress]);
    ui->cbFrameFilter->setCurrentIndex(b[kFrameFilter]);
    ui->cbStartSelectMode->setCurrentIndex(b[kHsStartSelect]);
    ui->edHSCustom->setText(patternText(b[kHsStartValue], b[kHsStartMask]));
}

// Changes the widgets only; the struct takes the values at the next StoreToStruct. Here too the
// enable rules are applied by hand, since setChecked does not run the clicked slots.
void EVI2C_General::SetDefaults()
{
    ui->raStandardMode->setChecked(true);
    ui->spCustomSpeed->setValue(100);
    ui->spCustomSpeed->setEnabled(false);
    ui->cbCB->setEnabled(false);
    ui->gbHSResv->setEnabled(false);
    ui->cbSCL->setCurrentIndex(0);
    ui->cbSDA->setCurrentIndex(1);
    ui->cbProbe_SCL->setCurrentIndex(0);
    ui->cbProbe_SDA->setCurrentIndex(0);
    ui->spWorkVoltage->setValue(3.3);
    ui->cbAnalysisMode->setCurrentIndex(0);
    ui->spAddr->setValue(8);
    ui->cbFrameFilter->setCurrentIndex(0);
    ui->cbStartSelectMode->setCurrentIndex(0);
    ui->edHSCustom->setText(QStringLiteral("00001XXX"));
}
