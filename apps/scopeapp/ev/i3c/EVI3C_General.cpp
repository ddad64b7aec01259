/*
 * Carries the bus settings between the page's widgets and the I3C bus block. LoadFromStruct turns
 * the stored mode, voltage, lines and flag bits into widget states; StoreToStruct does the reverse
 * and also derives the bus clock, the line threshold and the clock period. The slots themselves
 * write nothing to the struct: they switch what can be edited, refresh the probe hints and report
 * invalid channels.
 */
#include "apps/scopeapp/ev/i3c/EVI3C_General.h"

#include "apps/scopeapp/ev/i3c/EVI3C_Struct.h"

#include "ui_EVI3C_General.h"

#include <cmath>

using namespace i3cev;

EVI3C_General::EVI3C_General(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent)
    : VirtualGeneralSettings_EV(data, channelCount, reserved, parent), ui(new Ui::EVI3C_General)
{
    // setupUi also connects the on_ slots by name, so they can already run during the rest of this
    // constructor.
    ui->setupUi(this);
    ui->lbFrameFilter->hide();
    ui->cbFrameFilter->hide();
    {
        // Filling a box changes its index, which would send sig_Valid before both channels have
        // their starting choice.
        const QSignalBlocker a(ui->cbSCL), b(ui->cbSDA);
        fillChannelItems(ui->cbSCL);
        fillChannelItems(ui->cbSDA);
        ui->cbSCL->setCurrentIndex(0);
        ui->cbSDA->setCurrentIndex(1);
    }
    // The first probe entry replaces the labels' placeholder texts with its hint.
    for (QComboBox *probe : {ui->cbProbe_SCL, ui->cbProbe_SDA}) {
        probe->addItem(QStringLiteral("x10"));
        probe->addItem(QStringLiteral("Direct-in"));
    }
    ui->cbProbe_SCL->setCurrentIndex(0);
    ui->cbProbe_SDA->setCurrentIndex(0);
    ui->cbFrameFilter->setCurrentIndex(0);
    ui->gbI2CMode->setEnabled(ui->raMixedBus->isChecked());
    ui->spCustomSpeed->setEnabled(ui->raCustom->isChecked());
}

EVI3C_General::~EVI3C_General() = default;

void EVI3C_General::on_cbProbe_SCL_currentIndexChanged(int index)
{
    showProbeHint(ui->lbSCLPic, index);
}

void EVI3C_General::on_cbProbe_SDA_currentIndexChanged(int index)
{
    showProbeHint(ui->lbSDAPic, index);
}

void EVI3C_General::validateChannels()
{
    // Sends the sum of both checks, so correcting one channel does not hide a problem in the
    // other.
    emit sig_Valid(int(isInvalidChoice(ui->cbSCL)) + int(isInvalidChoice(ui->cbSDA)));
}

void EVI3C_General::on_cbSCL_currentIndexChanged(int)
{
    validateChannels();
}

void EVI3C_General::on_cbSDA_currentIndexChanged(int)
{
    validateChannels();
}

// Besides locking the custom speed, this releases groupBox, which the HDR-TSP choice disables.
void EVI3C_General::fixedSpeed()
{
    ui->spCustomSpeed->setEnabled(false);
    ui->groupBox->setEnabled(true);
}

void EVI3C_General::on_raSDR_clicked() { fixedSpeed(); }
void EVI3C_General::on_raHDRDDR_clicked() { fixedSpeed(); }
void EVI3C_General::on_raHDRTSL_clicked() { fixedSpeed(); }
void EVI3C_General::on_raHDRBT_clicked() { fixedSpeed(); }

void EVI3C_General::on_raHDRTSP_clicked()
{
    // The ternary pure-bus mode has no legacy devices.
    ui->spCustomSpeed->setEnabled(false);
    ui->raPureBus->setChecked(true);
    ui->groupBox->setEnabled(false);
}

void EVI3C_General::on_raCustom_clicked()
{
    ui->spCustomSpeed->setEnabled(true);
    ui->groupBox->setEnabled(true);
}

void EVI3C_General::on_raPureBus_toggled(bool)
{
    ui->gbI2CMode->setEnabled(false);
}

void EVI3C_General::on_raMixedBus_toggled(bool)
{
    ui->gbI2CMode->setEnabled(true);
}

void EVI3C_General::SetDefaults()
{
    ui->cbSCL->setCurrentIndex(0);
    ui->cbSDA->setCurrentIndex(1);
    ui->cbProbe_SCL->setCurrentIndex(0);
    ui->cbProbe_SDA->setCurrentIndex(0);
    ui->spWorkVoltage->setValue(1.8);
    // setChecked emits toggled but not clicked, so the speed slots do not run and the enabled
    // states have to be set here by hand.
    ui->raSDR->setChecked(true);
    ui->groupBox->setEnabled(true);
    ui->spCustomSpeed->setValue(400);
    ui->spCustomSpeed->setEnabled(false);
    ui->raPureBus->setChecked(true);
    ui->raFastMode->setChecked(true);
    ui->gbI2CMode->setEnabled(false);
}

void EVI3C_General::LoadFromStruct(VirtualEVStruct *data)
{
    auto *bus = static_cast<EVI3C_Struct *>(data);
    const uint8_t *b = bus->pBus.get();
    const uint8_t flags = bus->pLimits[kBusFlags];
    switch (b[kSpeedMode]) {
    case 0: ui->raSDR->setChecked(true); ui->spCustomSpeed->setEnabled(false); break;
    case 1: ui->raHDRDDR->setChecked(true); ui->spCustomSpeed->setEnabled(false); break;
    case 2: ui->raHDRTSL->setChecked(true); ui->spCustomSpeed->setEnabled(false); break;
    case 4: ui->raHDRBT->setChecked(true); ui->spCustomSpeed->setEnabled(false); break;
    case 3: ui->raHDRTSP->setChecked(true); ui->spCustomSpeed->setEnabled(false); break;
    case 5:
        ui->raCustom->setChecked(true);
        ui->spCustomSpeed->setEnabled(true);
        // The block holds hertz and the box kilohertz: 400000 is shown as 400.
        ui->spCustomSpeed->setValue(int(get<int64_t>(b, kBusClock) / 1000));
        break;
    default: break;
    }
    ui->groupBox->setEnabled(b[kSpeedMode] != 3);
    ui->spWorkVoltage->setValue(double(get<int64_t>(b, kWorkingVoltage)) / 1000000.0);

    QComboBox *sources[] = {ui->cbSCL, ui->cbSDA};
    QComboBox *probes[] = {ui->cbProbe_SCL, ui->cbProbe_SDA};
    QLabel *hints[] = {ui->lbSCLPic, ui->lbSDAPic};
    showLines(bus->lines, sources, probes, 2, hints);
    validateChannels();
    if (flags & 1)
        ui->raMixedBus->setChecked(true);
    else
        ui->raPureBus->setChecked(true);
    // Must follow the radio buttons above, because their toggled slots switch this box without
    // looking at the speed mode.
    ui->gbI2CMode->setEnabled((flags & 1) && b[kSpeedMode] != 3);
    if (flags & 2)
        ui->raFastModePlus->setChecked(true);
    else
        ui->raFastMode->setChecked(true);
    ui->cbFrameFilter->setCurrentIndex(b[kFrameFilter]);
}

void EVI3C_General::StoreToStruct(VirtualEVStruct *data)
{
    auto *bus = static_cast<EVI3C_Struct *>(data);
    uint8_t *b = bus->pBus.get();
    uint8_t &flags = bus->pLimits[kBusFlags];
    // The old values are taken before anything is overwritten; the change test further down needs
    // them.
    const uint8_t oldMode = b[kSpeedMode];
    const uint8_t oldFlags = flags & 0x03;
    const int64_t oldVoltage = get<int64_t>(b, kWorkingVoltage);

    static const int64_t kClocks[] = {12500000, 25000000, 27500000, 39500000, 25000000};
    // The position in this array is the stored mode number and also the index into kClocks, so
    // both must keep the same order. HDR-TSP is 3 and HDR-BT is 4; the last entry, 5, takes its
    // clock from the spin box.
    const QRadioButton *modes[] = {ui->raSDR, ui->raHDRDDR, ui->raHDRTSL, ui->raHDRTSP, ui->raHDRBT, ui->raCustom};
    for (int m = 0; m < 6; ++m) {
        if (!modes[m]->isChecked())
            continue;
        b[kSpeedMode] = uint8_t(m);
        put<int64_t>(b, kBusClock, m < 5 ? kClocks[m] : int64_t(ui->spCustomSpeed->value()) * 1000);
        break;
    }
    // Rounds to hundredths of a volt before scaling to microvolts. For 1.15 the product can fall
    // just below 115; a plain cast would give 1140000, while rounding gives 1150000. It also keeps
    // the comparison with the old voltage exact.
    const int64_t voltage = int64_t(std::lround(ui->spWorkVoltage->value() * 100)) * 10000;
    put<int64_t>(b, kWorkingVoltage, voltage);

    const QComboBox *sources[] = {ui->cbSCL, ui->cbSDA};
    const QComboBox *probes[] = {ui->cbProbe_SCL, ui->cbProbe_SDA};
    takeLines(bus->lines, sources, probes, 2, voltage / 2, NoProbe::AsIndex);
    if (ui->raPureBus->isChecked())
        flags &= uint8_t(~1u);
    else if (ui->raMixedBus->isChecked())
        flags |= 1;
    if (ui->raFastMode->isChecked())
        flags &= uint8_t(~2u);
    else if (ui->raFastModePlus->isChecked())
        flags |= 2;

    // Compares the inputs that the default limits follow: voltage, both bus flags and mode. A new
    // customised clock or channel alone does not count as a change.
    const bool same = voltage == oldVoltage && (flags & 0x03) == oldFlags && b[kSpeedMode] == oldMode;
    bus->fGeneralChanged = (bus->fSettingsDefault || same) ? 0 : 1;
    b[kFrameFilter] = uint8_t(ui->cbFrameFilter->currentIndex());

    const int64_t clock = get<int64_t>(b, kBusClock);
    // The period is in picoseconds, so 12500000 Hz gives 80000. A clock of zero yields a period of
    // 0 instead of a division by zero.
    bus->setGeneralValues({500000000, 3, 7, 1000000, -3.5, -30}, clock > 0 ? uint64_t(1000000000000LL / clock) : 0,
                          bus->lines, 2);
}
