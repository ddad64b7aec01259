/*
 * Builds the General page and carries its values between the widgets and the SPMI struct. The Ui
 * class lays out the form, the constructor fills the lists and narrows the filter box,
 * LoadFromStruct shows a struct, and StoreToStruct writes the widgets back, derives the default
 * voltage limits again and notes whether a setting changed. SetDefaults works on the widgets
 * alone, so its values reach the struct with the next store. The filter fields count just when the
 * Decode block carries kDecodeTag; without it they are taken as filter off and both signals
 * tested.
 */
#include "apps/scopeapp/ev/spmi/EVSPMI_General.h"

#include "apps/scopeapp/ev/spmi/EVSPMI_Struct.h"

#include <QCheckBox>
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

using namespace spmiev;

namespace Ui {

class EVSPMI_General : public EVTwoLineForm
{
    // The form's texts are the page's: lupdate files them under its name too.
    Q_DECLARE_TR_FUNCTIONS(EVSPMI_General)

public:
    QComboBox *cbVersion, *cbAddressFilterType;
    QLabel *lbAddressFilter;
    QRadioButton *raHS, *raLS;
    QGroupBox *groupBoxAddressFilter;
    QCheckBox *ckTestSCLK, *ckTestSDATA, *ckAddressFilter;
    QSpinBox *spAddressFilter;

    // Starts from the shared two-line form and appends the device, version and scope parts below
    // it. The object names follow Qt's on_name_signal pattern, so a widget that is renamed here
    // needs its slot renamed too.
    void setupUi(QWidget *page)
    {
        const Parts form = buildTwoLines(page, "EVSPMI_General", 730, 323,
                                         {tr("Form"), tr("Channel Settings"), tr("SCLK:"), tr("SDATA:"),
                                          tr("Probe Settings:"), tr("Working Voltage(V<sub>DD</sub>):")},
                                         "gridLayout_2", 1.8);
        form.channels.name[0]->setMinimumWidth(40);
        QVBoxLayout *top = form.top;
        const auto label = EVNamedLabel;
        const auto combo = EVNamedCombo;

        auto *device = new QGroupBox(tr("Device"), page);
        device->setObjectName(QStringLiteral("groupBox_4"));
        auto *column = new QVBoxLayout(device);
        raHS = new QRadioButton(tr("High Speed (HS) Device"), device);
        raHS->setObjectName(QStringLiteral("raHS"));
        // Both buttons share one parent, so Qt keeps them exclusive: checking one clears the
        // other.
        raHS->setChecked(true);
        raLS = new QRadioButton(tr("Low Speed (LS) Device"), device);
        raLS->setObjectName(QStringLiteral("raLS"));
        column->addWidget(raHS);
        column->addWidget(raLS);
        top->addWidget(device);

        auto *version = new QHBoxLayout;
        version->setContentsMargins(9, 0, 0, 0);
        version->addWidget(label(page, "lbVersion", tr("Version:")));
        cbVersion = combo(page, "cbVersion", 140);
        version->addWidget(cbVersion);
        version->addStretch();
        top->addLayout(version);

        groupBoxAddressFilter = new QGroupBox(tr("Analysis Scope"), page);
        groupBoxAddressFilter->setObjectName(QStringLiteral("groupBoxAddressFilter"));
        auto *scope = new QHBoxLayout(groupBoxAddressFilter);
        scope->addWidget(label(groupBoxAddressFilter, "lbTestSignals", tr("Test Signals:")));
        const auto check = [this](const char *name, const QString &text, bool checked) {
            auto *c = new QCheckBox(text, groupBoxAddressFilter);
            c->setObjectName(QLatin1String(name));
            c->setChecked(checked);
            return c;
        };
        ckTestSCLK = check("ckTestSCLK", tr("SCLK"), true);
        ckTestSDATA = check("ckTestSDATA", tr("SDATA"), true);
        ckAddressFilter = check("ckAddressFilter", tr("Show only Slave Address:"), false);
        scope->addWidget(ckTestSCLK);
        scope->addWidget(ckTestSDATA);
        scope->addWidget(ckAddressFilter);
        cbAddressFilterType = combo(groupBoxAddressFilter, "cbAddressFilterType", 130);
        cbAddressFilterType->setVisible(false);
        scope->addWidget(cbAddressFilterType);
        lbAddressFilter = label(groupBoxAddressFilter, "lbAddressFilter", tr("SA value:"));
        lbAddressFilter->setVisible(false);
        scope->addWidget(lbAddressFilter);
        spAddressFilter = new QSpinBox(groupBoxAddressFilter);
        spAddressFilter->setObjectName(QStringLiteral("spAddressFilter"));
        spAddressFilter->setEnabled(false);
        spAddressFilter->setMinimumWidth(100);
        spAddressFilter->setPrefix(QStringLiteral("0x"));
        spAddressFilter->setDisplayIntegerBase(16);
        // This wide range is just the start; the page's constructor lowers the maximum to 15.
        spAddressFilter->setRange(0, 65535);
        scope->addWidget(spAddressFilter);
        scope->addStretch();
        top->addWidget(groupBoxAddressFilter);
        top->addStretch();
        // The form leaves the second line's list without an entry.
        cbSDA->setCurrentIndex(-1);
    }
};

} // namespace Ui

// The widgets must exist before the lines are bound and started. The version entries must keep
// their order, because the list index is what the struct stores: 0 for v1.0 and 1 for v2.0.
EVSPMI_General::EVSPMI_General(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent)
    : EVTwoLineGeneral(data, channelCount, reserved, parent), ui(new Ui::EVSPMI_General)
{
    ui->setupUi(this);
    bindLines(*ui);
    startTwoLines(ui->cbSCL, ui->cbSDA, ui->cbProbe_SCL, ui->cbProbe_SDA);
    ui->cbVersion->addItem(QStringLiteral("v1.0"));
    ui->cbVersion->addItem(QStringLiteral("v2.0"));
    ui->cbAddressFilterType->addItem(Ui::EVSPMI_General::tr("Target Slave Address (SA)"));
    // The list has a single entry, so there is nothing to choose and it stays hidden with its
    // label.
    ui->cbAddressFilterType->setVisible(false);
    ui->lbAddressFilter->setVisible(false);
    // A slave address has four bits, which makes 0xF the highest value.
    ui->spAddressFilter->setMaximum(15);
    ui->groupBoxAddressFilter->setToolTip(
        Ui::EVSPMI_General::tr("The address filter uses the command target SA, not the arbitration SA."));
    ui->spAddressFilter->setToolTip(Ui::EVSPMI_General::tr(
        "Only transactions for this target Slave Address are shown in Detail and HTML reports. Clear the check "
        "box to show all addresses."));
}

EVSPMI_General::~EVSPMI_General() = default;

int EVSPMI_General::lineErrors() const
{
    // Both lines on one channel cannot be measured apart.
    const int scl = ui->cbSCL->currentIndex();
    // The entry after the last channel may be picked for both lines. With four channels, both
    // lists at index 2 add an error, while both at index 4 do not.
    const bool shared = scl == ui->cbSDA->currentIndex() && scl != channelCount();
    return EVTwoLineGeneral::lineErrors() + (shared ? 1 : 0);
}

// Index 0 asks for a four-bit address, another index for a 16-bit register value. Narrowing the
// range makes the spin box pull a larger value down to 15.
void EVSPMI_General::on_cbAddressFilterType_currentIndexChanged(int index)
{
    if (index == 0) {
        ui->spAddressFilter->setRange(0, 15);
        ui->lbAddressFilter->setText(Ui::EVSPMI_General::tr("SA value:"));
    } else {
        ui->spAddressFilter->setRange(0, 65535);
        ui->lbAddressFilter->setText(Ui::EVSPMI_General::tr("Register value:"));
    }
}

void EVSPMI_General::on_ckAddressFilter_toggled(bool checked)
{
    ui->spAddressFilter->setEnabled(checked);
}

void EVSPMI_General::LoadFromStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVSPMI_Struct *>(data);
    const EV_SPMI_DECODE &d = *s->pDecode;
    // The struct holds microvolts and the box shows volts: 1800000 appears as 1.8.
    ui->spWorkVoltage->setValue(double(d.workingVoltage) / 1000000.0);
    QComboBox *lists[2] = {ui->cbSCL, ui->cbSDA};
    QComboBox *probes[2] = {ui->cbProbe_SCL, ui->cbProbe_SDA};
    showLines(s->stLines, lists, probes, 2);
    (s->pLimits->ucFlags & kLowSpeedDevice ? ui->raLS : ui->raHS)->setChecked(true);
    ui->cbVersion->setCurrentIndex(d.version);
    // The filter fields of a record without the tag are not this layout's.
    const bool tagged = d.decodeTag == kDecodeTag;
    ui->ckAddressFilter->setChecked(tagged && d.addressFilterEnabled != 0);
    ui->cbAddressFilterType->setCurrentIndex(0);
    // Just the low four bits are shown, so a stored 0x1A3 appears as 0x3.
    ui->spAddressFilter->setValue(tagged ? d.addressFilterValue & 0xF : 0);
    // Qt sends toggled just when the check state really changes, so the spin box is also set here
    // directly.
    ui->spAddressFilter->setEnabled(ui->ckAddressFilter->isChecked());
    // Bit 0 stands for SCLK and bit 1 for SDATA. An empty mask is read as 3, so the page does not
    // come up with both boxes clear.
    const int mask = tagged && d.testSignalMask != 0 ? d.testSignalMask : 3;
    ui->ckTestSCLK->setChecked(mask & 1);
    ui->ckTestSDATA->setChecked(mask & 2);
    on_cbSCL_currentIndexChanged(0);
}

// Works in three steps: keep the old values, write the widgets into the struct, then compare the
// two for fGeneralChanged. A new setting needs a place in all three, or a change to it goes
// unnoticed.
void EVSPMI_General::StoreToStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVSPMI_Struct *>(data);
    EV_SPMI_LIMITS &l = *s->pLimits;
    EV_SPMI_DECODE &d = *s->pDecode;
    // The tag and the old values must be read before the writes below, which replace them and set
    // the tag.
    const bool tagged = d.decodeTag == kDecodeTag;
    const int64_t oldVoltage = d.workingVoltage;
    const uint8_t oldLowSpeed = l.ucFlags & kLowSpeedDevice, oldVersion = d.version;
    const bool oldFilter = tagged && d.addressFilterEnabled != 0;
    const uint16_t oldValue = tagged ? d.addressFilterValue : 0;
    const uint8_t oldType = tagged ? d.addressFilterType : 0, oldMask = tagged ? d.testSignalMask : 3;
    int16_t oldSource[2];
    uint8_t oldProbe[2];
    for (int i = 0; i < 2; ++i) {
        oldSource[i] = s->stLines[i].sSource;
        oldProbe[i] = s->stLines[i].ucProbeKind;
    }

    d.workingVoltage = EVMillionths(ui->spWorkVoltage->value());
    d.addressFilterEnabled = ui->ckAddressFilter->isChecked() ? 1 : 0;
    d.addressFilterType = 0;
    d.testSignalMask = 0;
    // Marks the filter fields as this layout's; without the tag the next load would ignore them.
    d.decodeTag = kDecodeTag;
    d.addressFilterValue = uint16_t(ui->spAddressFilter->value() & 0xF);
    if (ui->ckTestSCLK->isChecked())
        d.testSignalMask |= 1;
    if (ui->ckTestSDATA->isChecked())
        d.testSignalMask |= 2;
    if (d.testSignalMask == 0) {
        // A test of no signal is no test: both are tested.
        d.testSignalMask = 3;
        ui->ckTestSCLK->setChecked(true);
        ui->ckTestSDATA->setChecked(true);
    }
    // Default limits follow the voltage, custom ones are left alone. For 1800000 the low level
    // runs from 0 to 360000 and the high level from 1440000 to 1800000. Multiplying before
    // dividing keeps the integer arithmetic from losing digits early.
    if (!(l.ucFlags & kCustomLimits)) {
        const int64_t v = d.workingVoltage;
        l.voltLimit[0][0] = 0;
        l.voltLimit[0][1] = v * 2 / 10;
        l.voltLimit[1][0] = v * 8 / 10;
        l.voltLimit[1][1] = v;
    }
    const bool lowSpeed = !ui->raHS->isChecked() && ui->raLS->isChecked();
    // Replaces the device bit alone, so the custom flag tested above survives.
    l.ucFlags = uint8_t((l.ucFlags & ~kLowSpeedDevice) | (lowSpeed ? kLowSpeedDevice : 0));
    d.version = uint8_t(ui->cbVersion->currentIndex());
    const QComboBox *lists[2] = {ui->cbSCL, ui->cbSDA};
    const QComboBox *probes[2] = {ui->cbProbe_SCL, ui->cbProbe_SDA};
    // Half the working voltage goes along with the lines, 900000 for 1.8 V, so the new voltage has
    // to be stored before this call.
    takeLines(s->stLines, lists, probes, 2, d.workingVoltage / 2, NoProbe::AsIndex);
    bool linesSame = true;
    for (int i = 0; i < 2; ++i)
        linesSame = linesSame && s->stLines[i].sSource == oldSource[i] && s->stLines[i].ucProbeKind == oldProbe[i];
    const bool filter = d.addressFilterEnabled != 0;
    // The filter's type and value count just while the filter is on. Going from 3 to 5 with the
    // filter off is no change; with it on, it is.
    const bool same = d.workingVoltage == oldVoltage && filter == oldFilter &&
                      (!filter || (d.addressFilterType == oldType && d.addressFilterValue == oldValue)) &&
                      (l.ucFlags & kLowSpeedDevice) == oldLowSpeed && d.version == oldVersion && linesSame &&
                      d.testSignalMask == oldMask;
    // The condition groups as (default or same) ? 0 : 1, so settings still marked as default do
    // not report a change.
    s->fGeneralChanged = s->fSettingsDefault || same ? 0 : 1;
    // The last figure is the clock period in picoseconds, cut to a whole number: 15 MHz gives
    // 66666 for Low Speed and 26 MHz gives 38461 for High Speed.
    s->setGeneralValues({500000000, 3, 7, 1000000, -3.5, 40}, uint64_t(1e12 / (lowSpeed ? 15000000.0 : 26000000.0)),
                        s->stLines, 2);
}

// The two lines get different channels, since one shared channel would count as an error in
// lineErrors. Version index 1 is v2.0, the same default as in the struct.
void EVSPMI_General::SetDefaults()
{
    ui->cbSCL->setCurrentIndex(0);
    ui->cbSDA->setCurrentIndex(1);
    ui->cbProbe_SCL->setCurrentIndex(0);
    ui->cbProbe_SDA->setCurrentIndex(0);
    ui->raHS->setChecked(true);
    ui->spWorkVoltage->setValue(1.8);
    ui->cbVersion->setCurrentIndex(1);
    ui->ckAddressFilter->setChecked(false);
    ui->cbAddressFilterType->setCurrentIndex(0);
    ui->spAddressFilter->setValue(0);
    ui->spAddressFilter->setEnabled(false);
    ui->ckTestSCLK->setChecked(true);
    ui->ckTestSDATA->setChecked(true);
}
