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

#include <cmath>

using namespace smbusev;

namespace Ui {

class EVSMBUS_General
{
public:
    QComboBox *cbSCL, *cbSDA, *cbProbe_SCL, *cbProbe_SDA, *cbSpecVersion, *cbCB;
    QLabel *lbSCLPic, *lbSDAPic, *lbCb;
    QDoubleSpinBox *spWorkVoltage;
    QRadioButton *raStandardMode, *raFastMode, *raFastModePlus, *raHSMode, *raCustom;
    QSpinBox *spCustomSpeed;

    void setupUi(QWidget *page)
    {
        page->setObjectName(QStringLiteral("EVSMBUS_General"));
        page->resize(730, 340);
        page->setFont(QFont(QStringLiteral("Arial")));
        page->setWindowTitle(tr("Form"));
        auto *top = new QVBoxLayout(page);
        top->setObjectName(QStringLiteral("verticalLayout"));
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

        auto *channels = new QGroupBox(tr("Channel Settings"), page);
        channels->setObjectName(QStringLiteral("groupBox_2"));
        auto *inner = new QVBoxLayout(channels);
        auto *grid = new QGridLayout;
        grid->setObjectName(QStringLiteral("gridLayout"));
        const QMargins m = grid->contentsMargins();
        grid->setContentsMargins(m.left(), m.top(), m.right(), 0);
        grid->addWidget(label(channels, "lbSCL", tr("SMBUS CLK:")), 0, 0);
        cbSCL = combo(channels, "cbSCL", 140);
        grid->addWidget(cbSCL, 0, 1);
        grid->addWidget(label(channels, "label_2", tr("Probe Settings:")), 0, 2);
        cbProbe_SCL = combo(channels, "cbProbe_SCL", 80);
        grid->addWidget(cbProbe_SCL, 0, 3);
        lbSCLPic = label(channels, "lbSCLPic", QString());
        grid->addWidget(lbSCLPic, 0, 4);
        grid->addWidget(label(channels, "lbSDA", tr("SMBUS DAT:")), 1, 0);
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
        volt->setObjectName(QStringLiteral("horizontalLayout_3"));
        volt->setContentsMargins(9, 0, 0, 0);
        volt->addWidget(label(page, "lbVoltage", tr("Working Voltage(V<sub>DD</sub>):")));
        spWorkVoltage = new QDoubleSpinBox(page);
        spWorkVoltage->setObjectName(QStringLiteral("spWorkVoltage"));
        spWorkVoltage->setRange(0.5, 24);
        spWorkVoltage->setSingleStep(0.1);
        spWorkVoltage->setValue(3.3);
        spWorkVoltage->setSuffix(QStringLiteral(" V"));
        spWorkVoltage->setMinimumWidth(80);
        volt->addWidget(spWorkVoltage);
        volt->addStretch();
        top->addLayout(volt);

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
        const auto radio = [speed](const char *name, const QString &text) {
            auto *r = new QRadioButton(text, speed);
            r->setObjectName(QLatin1String(name));
            return r;
        };
        raStandardMode = radio("raStandardMode", tr("Standard Mode ( Max: 100Kbit/s )"));
        raFastMode = radio("raFastMode", tr("Fast Mode ( Max: 400Kbit/s)"));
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
        spCustomSpeed->setRange(100, 5000);
        spCustomSpeed->setSuffix(QStringLiteral(" Kbit/s"));
        custom->addWidget(spCustomSpeed);
        custom->addStretch();
        column->addLayout(custom);
        top->addWidget(speed);
        top->addStretch();

        // The fixed lists belong to the form: filling them runs no slot.
        for (QComboBox *probe : {cbProbe_SCL, cbProbe_SDA}) {
            probe->addItem(QStringLiteral("x10"));
            probe->addItem(QStringLiteral("Direct-in"));
            probe->setCurrentIndex(0);
        }
        for (const char *word : {"SMBus 2.0", "SMBus 3.0", "SMBus 3.1 / 3.2", "SMBus 3.3 / 3.3.1"})
            cbSpecVersion->addItem(QLatin1String(word));
        cbSpecVersion->setCurrentIndex(3);
        cbCB->addItem(QStringLiteral("100pf (Max.)"));
        cbCB->addItem(QStringLiteral("400pf"));
        cbCB->setCurrentIndex(0);
    }

    static QString tr(const char *text) { return QCoreApplication::translate("EVSMBUS_General", text); }
};

} // namespace Ui

EVSMBUS_General::EVSMBUS_General(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent)
    : VirtualGeneralSettings_EV(data, channelCount, reserved, parent), ui(new Ui::EVSMBUS_General)
{
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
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

void EVSMBUS_General::on_DefaultClicked()
{
    SetDefaults();
}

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

void EVSMBUS_General::on_cbProbe_SCL_currentIndexChanged(int index) { showProbeHint(ui->lbSCLPic, index); }
void EVSMBUS_General::on_cbProbe_SDA_currentIndexChanged(int index) { showProbeHint(ui->lbSDAPic, index); }
void EVSMBUS_General::on_cbCB_currentIndexChanged(int) {}

void EVSMBUS_General::on_cbSCL_currentIndexChanged(int)
{
    // The entry at N is the one the instrument lacks.
    const int n = channelCount();
    emit sig_Valid((ui->cbSCL->currentIndex() == n ? 1 : 0) + (ui->cbSDA->currentIndex() == n ? 1 : 0));
}

void EVSMBUS_General::on_cbSDA_currentIndexChanged(int index)
{
    on_cbSCL_currentIndexChanged(index);
}

void EVSMBUS_General::on_cbSpecVersion_currentIndexChanged(int index)
{
    applySpecificationRule(index);
}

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
    case kFastPlus:
    case kHighSpeed: ui->raFastModePlus->setChecked(true); break;
    case kCustomized:
        ui->raCustom->setChecked(true);
        ui->spCustomSpeed->setValue(int(qMin<uint64_t>(d.clockFrequency / 1000, 5000)));
        break;
    default: ui->raStandardMode->setChecked(true); break;
    }
    ui->spCustomSpeed->setEnabled(d.speedMode == kCustomized);
    ui->cbCB->setEnabled(false);
    ui->cbCB->setCurrentIndex(d.busCapacitance < 2 ? d.busCapacitance : 0);
    ui->spWorkVoltage->setValue(double(d.workingVoltage) / 1000000.0);
    QComboBox *lists[2] = {ui->cbSCL, ui->cbSDA};
    QComboBox *probes[2] = {ui->cbProbe_SCL, ui->cbProbe_SDA};
    QLabel *pictures[2] = {ui->lbSCLPic, ui->lbSDAPic};
    for (int i = 0; i < 2; ++i) {
        const EV_SETTINGS_LINE &line = s->stLines[i];
        if (setChannelItems(line.sSource, lists[i]))
            lists[i]->setCurrentIndex(line.sSource);
        else
            lists[i]->setCurrentIndex(lists[i]->count() - 1);
        const int probe = line.ucProbeKind <= 1 ? line.ucProbeKind : 0;
        probes[i]->setCurrentIndex(probe);
        showProbeHint(pictures[i], probe);
    }
    on_cbSCL_currentIndexChanged(0);
}

void EVSMBUS_General::StoreToStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVSMBUS_Struct *>(data);
    EV_SMBUS_DECODE &d = *s->pDecode;
    const EV_SMBUS_DECODE previous = d;
    s->fGeneralChanged = 0;

    d.specVersion = uint8_t(qMax(0, ui->cbSpecVersion->currentIndex()));
    d.specMarker = kSpecMarker;
    if (d.specVersion != previous.specVersion || previous.specMarker != kSpecMarker)
        s->fGeneralChanged = 1;

    const QRadioButton *modes[] = {ui->raStandardMode, ui->raFastMode, ui->raFastModePlus, ui->raHSMode,
                                   ui->raCustom};
    for (int m = 0; m < 5; ++m) {
        if (!modes[m]->isChecked())
            continue;
        d.speedMode = uint8_t(m);
        d.sampleRate = SampleRateOf(m);
        d.clockFrequency = m == kCustomized ? uint64_t(ui->spCustomSpeed->value()) * 1000 : ClockOf(m);
        break;
    }
    if (d.specVersion == 0 && d.speedMode != kStandard && d.speedMode != kCustomized) {
        d.speedMode = kStandard;
        d.sampleRate = SampleRateOf(kStandard);
        d.clockFrequency = ClockOf(kStandard);
    }
    if (d.clockFrequency != previous.clockFrequency)
        s->fGeneralChanged = 1;
    d.busCapacitance = uint8_t(qMax(0, ui->cbCB->currentIndex()));
    // Hundredths rounded first: 4.1 V is 4,100,000 µV, not one microvolt less.
    d.workingVoltage = uint64_t(std::llround(ui->spWorkVoltage->value() * 100)) * 10000;
    if (d.workingVoltage != previous.workingVoltage)
        s->fGeneralChanged = 1;

    QComboBox *lists[2] = {ui->cbSCL, ui->cbSDA};
    QComboBox *probes[2] = {ui->cbProbe_SCL, ui->cbProbe_SDA};
    for (int i = 0; i < 2; ++i) {
        EV_SETTINGS_LINE &line = s->stLines[i];
        line.ucReserved = 0;
        line.sSource = int16_t(lists[i]->currentIndex());
        line.ucProbeKind = uint8_t(qMax(0, probes[i]->currentIndex()));
        line.ucProbeAtten = line.ucProbeKind == 0 ? 10 : 0;
        line.i64Threshold = int64_t(d.workingVoltage / 2);
        line.ucHysteresis = 50;
    }
    s->general.i64SampleRate = 500000000;
    s->general.iMinDivisions = 3;
    s->general.iMaxDivisions = 7;
    s->general.i64ReservedB = 1000000;
    s->general.dbVerticalPosition = -3.5;
    s->general.iTriggerPosition = -40;
    s->general.i64ClockPeriod = uint64_t(1e12 / double(int32_t(d.clockFrequency)));
    s->listSourceChannels.clear();
    s->listSourceChannels << s->stLines[0].sSource << s->stLines[1].sSource;
}

void EVSMBUS_General::SetDefaults()
{
    ui->cbSpecVersion->setCurrentIndex(3);
    applySpecificationRule(3);
    ui->raStandardMode->setChecked(true);
    ui->spCustomSpeed->setEnabled(false);
    ui->spCustomSpeed->setValue(100);
    ui->cbSCL->setCurrentIndex(0);
    ui->cbSDA->setCurrentIndex(1);
    ui->cbProbe_SCL->setCurrentIndex(0);
    ui->cbProbe_SDA->setCurrentIndex(0);
    ui->spWorkVoltage->setValue(3.3);
    ui->cbCB->setEnabled(false);
}
