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

#include <cmath>

using namespace spmiev;

namespace Ui {

class EVSPMI_General
{
public:
    QComboBox *cbSCL, *cbSDA, *cbProbe_SCL, *cbProbe_SDA, *cbVersion, *cbAddressFilterType;
    QLabel *lbSCLPic, *lbSDAPic, *lbAddressFilter;
    QDoubleSpinBox *spWorkVoltage;
    QRadioButton *raHS, *raLS;
    QGroupBox *groupBoxAddressFilter;
    QCheckBox *ckTestSCLK, *ckTestSDATA, *ckAddressFilter;
    QSpinBox *spAddressFilter;

    void setupUi(QWidget *page)
    {
        page->setObjectName(QStringLiteral("EVSPMI_General"));
        page->resize(730, 323);
        page->setFont(QFont(QStringLiteral("Arial")));
        page->setWindowTitle(tr("Form"));
        auto *top = new QVBoxLayout(page);
        top->setObjectName(QStringLiteral("verticalLayout"));
        auto *channels = new QGroupBox(tr("Channel Settings"), page);
        channels->setObjectName(QStringLiteral("groupBox_2"));
        auto *inner = new QVBoxLayout(channels);
        auto *grid = new QGridLayout;
        grid->setObjectName(QStringLiteral("gridLayout_2"));
        const QMargins m = grid->contentsMargins();
        grid->setContentsMargins(m.left(), m.top(), m.right(), 0);
        const auto label = [](QWidget *parent, const char *name, const QString &text) {
            auto *l = new QLabel(text, parent);
            l->setObjectName(QLatin1String(name));
            return l;
        };
        const auto combo = [](QWidget *parent, const char *name, int width) {
            auto *c = new QComboBox(parent);
            c->setObjectName(QLatin1String(name));
            c->setMinimumWidth(width);
            c->setIconSize(QSize(16, 16));
            return c;
        };
        QLabel *scl = label(channels, "lbSCL", tr("SCLK:"));
        scl->setMinimumWidth(40);
        grid->addWidget(scl, 0, 0);
        cbSCL = combo(channels, "cbSCL", 140);
        grid->addWidget(cbSCL, 0, 1);
        grid->addWidget(label(channels, "label_2", tr("Probe Settings:")), 0, 2);
        cbProbe_SCL = combo(channels, "cbProbe_SCL", 80);
        grid->addWidget(cbProbe_SCL, 0, 3);
        lbSCLPic = label(channels, "lbSCLPic", QString());
        grid->addWidget(lbSCLPic, 0, 4);
        grid->addWidget(label(channels, "lbSDA", tr("SDATA:")), 1, 0);
        cbSDA = combo(channels, "cbSDA", 140);
        grid->addWidget(cbSDA, 1, 1);
        grid->addWidget(label(channels, "label_3", tr("Probe Settings:")), 1, 2);
        cbProbe_SDA = combo(channels, "cbProbe_SDA", 80);
        grid->addWidget(cbProbe_SDA, 1, 3);
        lbSDAPic = label(channels, "lbSDAPic", QString());
        grid->addWidget(lbSDAPic, 1, 4);
        grid->setColumnStretch(5, 1);
        inner->addLayout(grid);
        top->addWidget(channels);

        auto *volt = new QHBoxLayout;
        volt->setContentsMargins(9, 0, 0, 0);
        volt->addWidget(label(page, "lbVoltage", tr("Working Voltage(V<sub>DD</sub>):")));
        spWorkVoltage = new QDoubleSpinBox(page);
        spWorkVoltage->setObjectName(QStringLiteral("spWorkVoltage"));
        spWorkVoltage->setRange(0.5, 24);
        spWorkVoltage->setSingleStep(0.1);
        spWorkVoltage->setValue(1.8);
        spWorkVoltage->setSuffix(QStringLiteral(" V"));
        spWorkVoltage->setMinimumWidth(80);
        volt->addWidget(spWorkVoltage);
        volt->addStretch();
        top->addLayout(volt);

        auto *device = new QGroupBox(tr("Device"), page);
        device->setObjectName(QStringLiteral("groupBox_4"));
        auto *column = new QVBoxLayout(device);
        raHS = new QRadioButton(tr("High Speed (HS) Device"), device);
        raHS->setObjectName(QStringLiteral("raHS"));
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
        spAddressFilter->setRange(0, 65535);
        scope->addWidget(spAddressFilter);
        scope->addStretch();
        top->addWidget(groupBoxAddressFilter);
        top->addStretch();
    }

    static QString tr(const char *text) { return QCoreApplication::translate("EVSPMI_General", text); }
};

} // namespace Ui

EVSPMI_General::EVSPMI_General(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent)
    : VirtualGeneralSettings_EV(data, channelCount, reserved, parent), ui(new Ui::EVSPMI_General)
{
    ui->setupUi(this);
    ui->cbSDA->setCurrentIndex(-1);
    QMetaObject::connectSlotsByName(this);
    fillChannelItems(ui->cbSCL);
    fillChannelItems(ui->cbSDA);
    for (QComboBox *probe : {ui->cbProbe_SCL, ui->cbProbe_SDA}) {
        probe->addItem(QStringLiteral("x10"));
        probe->addItem(QStringLiteral("Direct-in"));
    }
    ui->cbProbe_SCL->setCurrentIndex(0);
    ui->cbProbe_SDA->setCurrentIndex(0);
    ui->cbSCL->setCurrentIndex(0);
    ui->cbSDA->setCurrentIndex(channelCount > 1 ? 1 : 0);
    ui->cbVersion->addItem(QStringLiteral("v1.0"));
    ui->cbVersion->addItem(QStringLiteral("v2.0"));
    ui->cbAddressFilterType->addItem(Ui::EVSPMI_General::tr("Target Slave Address (SA)"));
    ui->cbAddressFilterType->setVisible(false);
    ui->lbAddressFilter->setVisible(false);
    ui->spAddressFilter->setMaximum(15);
    ui->groupBoxAddressFilter->setToolTip(
        Ui::EVSPMI_General::tr("The address filter uses the command target SA, not the arbitration SA."));
    ui->spAddressFilter->setToolTip(Ui::EVSPMI_General::tr(
        "Only transactions for this target Slave Address are shown in Detail and HTML reports. Clear the check "
        "box to show all addresses."));
}

EVSPMI_General::~EVSPMI_General() = default;

void EVSPMI_General::on_DefaultClicked()
{
    SetDefaults();
}

void EVSPMI_General::on_cbProbe_SCL_currentIndexChanged(int iIndex) { showProbeHint(ui->lbSCLPic, iIndex); }
void EVSPMI_General::on_cbProbe_SDA_currentIndexChanged(int iIndex) { showProbeHint(ui->lbSDAPic, iIndex); }

void EVSPMI_General::on_cbSCL_currentIndexChanged(int)
{
    // Both lines on one channel cannot be measured apart.
    const int scl = ui->cbSCL->currentIndex(), sda = ui->cbSDA->currentIndex();
    int errors = (scl == channelCount() ? 1 : 0) + (sda == channelCount() ? 1 : 0);
    if (scl == sda && scl != channelCount())
        ++errors;
    emit sig_Valid(errors);
}

void EVSPMI_General::on_cbSDA_currentIndexChanged(int index)
{
    on_cbSCL_currentIndexChanged(index);
}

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
    ui->spWorkVoltage->setValue(double(d.workingVoltage) / 1000000.0);
    QComboBox *lists[2] = {ui->cbSCL, ui->cbSDA};
    QComboBox *probes[2] = {ui->cbProbe_SCL, ui->cbProbe_SDA};
    for (int i = 0; i < 2; ++i) {
        const EV_SETTINGS_LINE &line = s->stLines[i];
        if (setChannelItems(line.sSource, lists[i]))
            lists[i]->setCurrentIndex(line.sSource);
        else
            lists[i]->setCurrentIndex(lists[i]->count() - 1);
        probes[i]->setCurrentIndex(line.ucProbeKind);
    }
    (s->pLimits->ucFlags & kLowSpeedDevice ? ui->raLS : ui->raHS)->setChecked(true);
    ui->cbVersion->setCurrentIndex(d.version);
    // The filter fields of a record without the tag are not this layout's.
    const bool tagged = d.decodeTag == kDecodeTag;
    ui->ckAddressFilter->setChecked(tagged && d.addressFilterEnabled != 0);
    ui->cbAddressFilterType->setCurrentIndex(0);
    ui->spAddressFilter->setValue(tagged ? d.addressFilterValue & 0xF : 0);
    ui->spAddressFilter->setEnabled(ui->ckAddressFilter->isChecked());
    const int mask = tagged && d.testSignalMask != 0 ? d.testSignalMask : 3;
    ui->ckTestSCLK->setChecked(mask & 1);
    ui->ckTestSDATA->setChecked(mask & 2);
    on_cbSCL_currentIndexChanged(0);
}

void EVSPMI_General::StoreToStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVSPMI_Struct *>(data);
    EV_SPMI_LIMITS &l = *s->pLimits;
    EV_SPMI_DECODE &d = *s->pDecode;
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

    // Hundredths rounded first: 2.01 V is 2,010,000 µV, not one microvolt less.
    d.workingVoltage = int64_t(std::llround(ui->spWorkVoltage->value() * 100)) * 10000;
    d.addressFilterEnabled = ui->ckAddressFilter->isChecked() ? 1 : 0;
    d.addressFilterType = 0;
    d.testSignalMask = 0;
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
    if (!(l.ucFlags & kCustomLimits)) {
        const int64_t v = d.workingVoltage;
        l.voltLimit[0][0] = 0;
        l.voltLimit[0][1] = v * 2 / 10;
        l.voltLimit[1][0] = v * 8 / 10;
        l.voltLimit[1][1] = v;
    }
    const bool lowSpeed = !ui->raHS->isChecked() && ui->raLS->isChecked();
    l.ucFlags = uint8_t((l.ucFlags & ~kLowSpeedDevice) | (lowSpeed ? kLowSpeedDevice : 0));
    d.version = uint8_t(ui->cbVersion->currentIndex());
    QComboBox *lists[2] = {ui->cbSCL, ui->cbSDA};
    QComboBox *probes[2] = {ui->cbProbe_SCL, ui->cbProbe_SDA};
    bool linesSame = true;
    for (int i = 0; i < 2; ++i) {
        EV_SETTINGS_LINE &line = s->stLines[i];
        line.ucReserved = 0;
        line.sSource = int16_t(lists[i]->currentIndex());
        line.i64Threshold = d.workingVoltage / 2;
        line.ucHysteresis = 50;
        line.ucProbeKind = uint8_t(probes[i]->currentIndex());
        line.ucProbeAtten = line.ucProbeKind == 0 ? 10 : 0;
        linesSame = linesSame && line.sSource == oldSource[i] && line.ucProbeKind == oldProbe[i];
    }
    const bool filter = d.addressFilterEnabled != 0;
    const bool same = d.workingVoltage == oldVoltage && filter == oldFilter &&
                      (!filter || (d.addressFilterType == oldType && d.addressFilterValue == oldValue)) &&
                      (l.ucFlags & kLowSpeedDevice) == oldLowSpeed && d.version == oldVersion && linesSame &&
                      d.testSignalMask == oldMask;
    s->fGeneralChanged = s->fSettingsDefault || same ? 0 : 1;
    s->general.i64SampleRate = 500000000;
    s->general.iMinDivisions = 3;
    s->general.iMaxDivisions = 7;
    s->general.i64ReservedB = 1000000;
    s->general.dbVerticalPosition = -3.5;
    s->general.iTriggerPosition = 40;
    s->general.i64ClockPeriod = int64_t(1e12 / (lowSpeed ? 15000000.0 : 26000000.0));
    s->listSourceChannels.clear();
    s->listSourceChannels << s->stLines[0].sSource << s->stLines[1].sSource;
}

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
