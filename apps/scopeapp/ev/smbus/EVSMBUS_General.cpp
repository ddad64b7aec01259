/*
 * Builds the page for channels, probes, working voltage, SMBus version and speed mode, and
 * exchanges it with the decode block and the two line entries of an EVSMBUS_Struct. The version
 * limits the speed modes: applySpecificationRule enforces this in the widgets and StoreToStruct
 * once more in the data. StoreToStruct also clears fGeneralChanged before setting it anew, while
 * the Decode page only ever raises it. A Decode page stored into the same struct must therefore
 * come after this one, or its mark is lost.
 */
#include "apps/scopeapp/ev/smbus/EVSMBUS_General.h"

#include "apps/scopeapp/ev/smbus/EVSMBUS_Struct.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace smbusev;

namespace Ui {

// Adds the version and speed mode widgets to the common two-line form. The pointers are unset
// until setupUi has run, and the widgets belong to the page through their Qt parents, not to this
// class.
class EVSMBUS_General : public EVTwoLineForm
{
    // The form's texts are the page's: lupdate files them under its name too.
    Q_DECLARE_TR_FUNCTIONS(EVSMBUS_General)

public:
    QComboBox *cbSpecVersion, *cbCB;
    QLabel *lbCb;
    QRadioButton *raStandardMode, *raFastMode, *raFastModePlus, *raHSMode, *raCustom;
    QSpinBox *spCustomSpeed;

    void setupUi(QWidget *page)
    {
        const Parts form = buildTwoLines(page, "EVSMBUS_General", 730, 340,
                                         {tr("Form"), tr("Channel Settings"), tr("SMBUS CLK:"), tr("SMBUS DAT:"),
                                          tr("Probe Settings:"), tr("Working Voltage(V<sub>DD</sub>):")},
                                         "gridLayout", 3.3);
        form.voltage.row->setObjectName(QStringLiteral("horizontalLayout_3"));
        QVBoxLayout *top = form.top;
        const auto label = EVNamedLabel;
        const auto combo = EVNamedCombo;

        auto *version = new QHBoxLayout;
        version->setObjectName(QStringLiteral("horizontalLayout_specVersion"));
        version->setContentsMargins(9, 0, 0, 0);
        version->addWidget(label(page, "lbSpecVersion", tr("SMBus Specification:")));
        cbSpecVersion = combo(page, "cbSpecVersion", 190);
        cbSpecVersion->setToolTip(tr("Selects the electrical timing and voltage thresholds used for validation."));
        version->addWidget(cbSpecVersion);
        version->addStretch();
        top->addLayout(version);

        auto *speed = new QGroupBox(tr("Speed Mode"), page);
        speed->setObjectName(QStringLiteral("groupBox_3"));
        auto *column = new QVBoxLayout(speed);
        column->setObjectName(QStringLiteral("verticalLayout_4"));
        // All five buttons take the group box as parent. That makes them exclusive across the
        // nested rows, since Qt goes by the parent widget and not by the layout.
        const auto radio = [speed](const char *name, const QString &text) {
            auto *r = new QRadioButton(text, speed);
            r->setObjectName(QLatin1String(name));
            return r;
        };
        raStandardMode = radio("raStandardMode", tr("Standard Mode ( Max: 100Kbit/s )"));
        raFastMode = radio("raFastMode", tr("Fast Mode ( Max: 400Kbit/s)"));
        // Only the state at construction: LoadFromStruct and SetDefaults both choose again.
        raFastMode->setChecked(true);
        raFastModePlus = radio("raFastModePlus", tr("Fast Mode + ( Max: 1Mbit/s )"));
        column->addWidget(raStandardMode);
        column->addWidget(raFastMode);
        column->addWidget(raFastModePlus);
        auto *hs = new QHBoxLayout;
        hs->setObjectName(QStringLiteral("horizontalLayout_5"));
        hs->setContentsMargins(0, 0, 0, 0);
        raHSMode = radio("raHSMode", tr("High Speed Mode ( Max: 3.4Mbit/s )"));
        hs->addWidget(raHSMode);
        lbCb = label(speed, "lbCb", tr("Cb Value="));
        hs->addWidget(lbCb);
        cbCB = combo(speed, "cbCB", 100);
        hs->addWidget(cbCB);
        hs->addStretch();
        column->addLayout(hs);
        auto *custom = new QHBoxLayout;
        custom->setObjectName(QStringLiteral("horizontalLayout_4"));
        raCustom = radio("raCustom", tr("Customized Speed"));
        custom->addWidget(raCustom);
        spCustomSpeed = new QSpinBox(speed);
        spCustomSpeed->setObjectName(QStringLiteral("spCustomSpeed"));
        // The minimum of 100 also keeps the stored custom clock away from zero, which
        // StoreToStruct divides by.
        spCustomSpeed->setRange(100, 5000);
        spCustomSpeed->setSuffix(QStringLiteral(" Kbit/s"));
        custom->addWidget(spCustomSpeed);
        custom->addStretch();
        column->addLayout(custom);
        top->addWidget(speed);
        top->addStretch();

        // The fixed lists belong to the form: filling them runs no slot.
        VirtualGeneralSettings_EV::addProbeKinds({cbProbe_SCL, cbProbe_SDA});
        cbProbe_SCL->setCurrentIndex(0);
        cbProbe_SDA->setCurrentIndex(0);
        // The index is the version number that is stored and that applySpecificationRule tests, so
        // SMBus 2.0 has to stay first and new entries belong at the end.
        for (const char *word : {"SMBus 2.0", "SMBus 3.0", "SMBus 3.1 / 3.2", "SMBus 3.3 / 3.3.1"})
            cbSpecVersion->addItem(QLatin1String(word));
        cbSpecVersion->setCurrentIndex(3);
        cbCB->addItem(QStringLiteral("100pf (Max.)"));
        cbCB->addItem(QStringLiteral("400pf"));
        cbCB->setCurrentIndex(0);
    }
};

} // namespace Ui

EVSMBUS_General::EVSMBUS_General(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent)
    : EVTwoLineGeneral(data, channelCount, reserved, parent), ui(new Ui::EVSMBUS_General)
{
    // Creates the widgets that every later line of this constructor uses, so it has to run first.
    ui->setupUi(this);
    bindLines(*ui);
    // High Speed is hidden but not removed: StoreToStruct still counts its button as mode 3, which
    // keeps Customized Speed at 4.
    ui->raHSMode->hide();
    ui->lbCb->hide();
    ui->cbCB->hide();
    fillChannelItems(ui->cbSCL);
    fillChannelItems(ui->cbSDA);
    ui->cbSCL->setCurrentIndex(0);
    // An instrument of one channel leaves SDA without a channel.
    ui->cbSDA->setCurrentIndex(1);
}

EVSMBUS_General::~EVSMBUS_General() = default;

// Runs for a click only. setChecked sends no clicked signal, so LoadFromStruct, SetDefaults and
// applySpecificationRule set the enabled state of the speed box themselves.
void EVSMBUS_General::on_raStandardMode_clicked()
{
    ui->spCustomSpeed->setEnabled(false);
    ui->cbCB->setEnabled(false);
}

void EVSMBUS_General::on_raFastMode_clicked() { on_raStandardMode_clicked(); }
void EVSMBUS_General::on_raFastModePlus_clicked() { on_raStandardMode_clicked(); }

void EVSMBUS_General::on_raCustom_clicked()
{
    ui->spCustomSpeed->setEnabled(true);
    ui->cbCB->setEnabled(false);
}

void EVSMBUS_General::on_raHSMode_clicked()
{
    ui->spCustomSpeed->setEnabled(false);
    ui->cbCB->setEnabled(true);
}

// A new choice has no immediate effect; StoreToStruct reads the index.
void EVSMBUS_General::on_cbCB_currentIndexChanged(int) {}

void EVSMBUS_General::on_cbSpecVersion_currentIndexChanged(int index)
{
    applySpecificationRule(index);
}

// Version 0 permits only Standard and Customized Speed, so a faster choice moves to Standard.
// Returning to a later version enables the buttons again but does not bring the earlier choice
// back.
void EVSMBUS_General::applySpecificationRule(int version)
{
    ui->raFastMode->setEnabled(version != 0);
    ui->raFastModePlus->setEnabled(version != 0);
    if (version == 0 && (ui->raFastMode->isChecked() || ui->raFastModePlus->isChecked() || ui->raHSMode->isChecked())) {
        ui->raStandardMode->setChecked(true);
        ui->spCustomSpeed->setEnabled(false);
    }
}

void EVSMBUS_General::LoadFromStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVSMBUS_Struct *>(data);
    const EV_SMBUS_DECODE &d = *s->pDecode;
    const int version = VersionOf(d);
    // The rule may run from the selector's own signal as well; running it twice is harmless.
    ui->cbSpecVersion->setCurrentIndex(version);
    applySpecificationRule(version);
    switch (d.speedMode) {
    case kStandard: ui->raStandardMode->setChecked(true); break;
    case kFast: ui->raFastMode->setChecked(true); break;
    // A stored High Speed mode appears as Fast Mode +, and the next store writes it as that.
    case kFastPlus:
    case kHighSpeed: ui->raFastModePlus->setChecked(true); break;
    case kCustomized:
        ui->raCustom->setChecked(true);
        // Hertz become whole Kbit/s, so 400500 shows as 400. The cap is applied in 64 bits before
        // the cast to int, so a huge stored clock cannot wrap; the spin box itself lifts values
        // below 100 to 100.
        ui->spCustomSpeed->setValue(int(qMin<uint64_t>(d.clockFrequency / 1000, 5000)));
        break;
    default: ui->raStandardMode->setChecked(true); break;
    }
    ui->spCustomSpeed->setEnabled(d.speedMode == kCustomized);
    ui->cbCB->setEnabled(false);
    ui->cbCB->setCurrentIndex(d.busCapacitance < 2 ? d.busCapacitance : 0);
    // The block holds microvolts: 3300000 shows as 3.3.
    ui->spWorkVoltage->setValue(double(d.workingVoltage) / 1000000.0);
    QComboBox *lists[2] = {ui->cbSCL, ui->cbSDA};
    QComboBox *probes[2] = {ui->cbProbe_SCL, ui->cbProbe_SDA};
    QLabel *pictures[2] = {ui->lbSCLPic, ui->lbSDAPic};
    for (int i = 0; i < 2; ++i) {
        const EV_SETTINGS_LINE &line = s->stLines[i];
        showSource(lists[i], line.sSource);
        // Only probe kinds 0 and 1 have an entry; any other stored value shows the first.
        const int probe = line.ucProbeKind <= 1 ? line.ucProbeKind : 0;
        probes[i]->setCurrentIndex(probe);
        showProbeHint(pictures[i], probe);
    }
    // QComboBox sends no currentIndexChanged when the index stays the same, so this call makes the
    // slot run on each load, after both lines are set.
    on_cbSCL_currentIndexChanged(0);
}

void EVSMBUS_General::StoreToStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVSMBUS_Struct *>(data);
    EV_SMBUS_DECODE &d = *s->pDecode;
    // A full copy, not a reference: d is overwritten step by step and each comparison needs the
    // old value.
    const EV_SMBUS_DECODE previous = d;
    s->fGeneralChanged = 0;

    d.specVersion = uint8_t(qMax(0, ui->cbSpecVersion->currentIndex()));
    d.specMarker = kSpecMarker;
    // A block without the marker counts as changed even if its version number is the same.
    if (d.specVersion != previous.specVersion || previous.specMarker != kSpecMarker)
        s->fGeneralChanged = 1;

    // The position in this array is the stored speed mode. If no button is checked, the loop
    // leaves mode, sample rate and clock as they were.
    const QRadioButton *modes[] = {ui->raStandardMode, ui->raFastMode, ui->raFastModePlus, ui->raHSMode,
                                   ui->raCustom};
    for (int m = 0; m < 5; ++m) {
        if (!modes[m]->isChecked())
            continue;
        d.speedMode = uint8_t(m);
        d.sampleRate = SampleRateOf(m);
        // The spin box counts in Kbit/s and the block in hertz: 400 is stored as 400000.
        d.clockFrequency = m == kCustomized ? uint64_t(ui->spCustomSpeed->value()) * 1000 : ClockOf(m);
        break;
    }
    // A faster mode can still be checked under version 0, because LoadFromStruct checks the stored
    // mode after the rule has run. Mode, sample rate and clock are replaced together so that they
    // stay consistent.
    if (d.specVersion == 0 && d.speedMode != kStandard && d.speedMode != kCustomized) {
        d.speedMode = kStandard;
        d.sampleRate = SampleRateOf(kStandard);
        d.clockFrequency = ClockOf(kStandard);
    }
    // Compares the final clock, after the fallback above. A different mode with the same clock is
    // not a change here, and neither is a new bus capacitance below.
    if (d.clockFrequency != previous.clockFrequency)
        s->fGeneralChanged = 1;
    d.busCapacitance = uint8_t(qMax(0, ui->cbCB->currentIndex()));
    d.workingVoltage = uint64_t(EVMillionths(ui->spWorkVoltage->value()));
    if (d.workingVoltage != previous.workingVoltage)
        s->fGeneralChanged = 1;

    const QComboBox *lists[2] = {ui->cbSCL, ui->cbSDA};
    const QComboBox *probes[2] = {ui->cbProbe_SCL, ui->cbProbe_SDA};
    // Passes half of the new working voltage along with both lines, 1650000 microvolts at 3.3 V,
    // so the voltage must be stored before this.
    takeLines(s->stLines, lists, probes, 2, int64_t(d.workingVoltage / 2));
    // The quotient is the clock period in picoseconds: 100000 Hz gives 10000000, which is 10 us.
    // The clock must not be zero and must fit an int32_t; the custom maximum of 5000000 does. The
    // lines have to be taken first, as they are passed on here.
    s->setGeneralValues({500000000, 3, 7, 1000000, -3.5, -40}, uint64_t(1e12 / double(int32_t(d.clockFrequency))),
                        s->stLines, 2);
}

void EVSMBUS_General::SetDefaults()
{
    ui->cbSpecVersion->setCurrentIndex(3);
    // Called directly because the selector sends no signal if it already stands at 3. It enables
    // the fast modes again after version 0.
    applySpecificationRule(3);
    ui->raStandardMode->setChecked(true);
    ui->spCustomSpeed->setEnabled(false);
    ui->spCustomSpeed->setValue(100);
    ui->cbSCL->setCurrentIndex(0);
    ui->cbSDA->setCurrentIndex(1);
    ui->cbProbe_SCL->setCurrentIndex(0);
    ui->cbProbe_SDA->setCurrentIndex(0);
    ui->spWorkVoltage->setValue(3.3);
    // The capacitance list is only disabled; its selected entry stays and is still stored.
    ui->cbCB->setEnabled(false);
}
