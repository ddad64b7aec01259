#include "apps/scopeapp/ev/rffe/EVRFFE_General.h"

#include "apps/scopeapp/ev/rffe/EVRFFE_Struct.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace Ui {

class EVRFFE_General
{
public:
    QComboBox *cbSCL, *cbSDA, *cbProbe_SCL, *cbProbe_SDA;
    QLabel *lbSCLPic, *lbSDAPic;
    QDoubleSpinBox *spWorkVoltage;
    QRadioButton *raSFR, *raSFRSub, *raEFR, *raEFRSub, *raBOM, *raSlave, *raRead, *raSRead;

    void setupUi(QWidget *page)
    {
        page->setObjectName(QStringLiteral("EVRFFE_General"));
        page->resize(730, 496);
        page->setFont(QFont(QStringLiteral("Arial")));
        page->setWindowTitle(tr("Form"));
        auto *top = new QVBoxLayout(page);
        top->setObjectName(QStringLiteral("verticalLayout"));
        auto *channels = new QGroupBox(tr("Channel Settings"), page);
        channels->setObjectName(QStringLiteral("groupBox_2"));
        auto *inner = new QVBoxLayout(channels);
        inner->setObjectName(QStringLiteral("verticalLayout_3"));
        auto *grid = new QGridLayout;
        grid->setObjectName(QStringLiteral("gridLayout"));
        const QMargins m = grid->contentsMargins();
        grid->setContentsMargins(m.left(), m.top(), m.right(), 0);
        const auto label = [channels](const char *name, const QString &text) {
            auto *l = new QLabel(text, channels);
            l->setObjectName(QLatin1String(name));
            return l;
        };
        const auto combo = [channels](const char *name, int width) {
            auto *c = new QComboBox(channels);
            c->setObjectName(QLatin1String(name));
            c->setMinimumWidth(width);
            c->setIconSize(QSize(16, 16));
            return c;
        };
        QLabel *scl = label("lbSCL", tr("SCLK:"));
        scl->setMinimumWidth(40);
        grid->addWidget(scl, 0, 0);
        cbSCL = combo("cbSCL", 140);
        grid->addWidget(cbSCL, 0, 1);
        grid->addWidget(label("label_2", tr("Probe Settings:")), 0, 2);
        cbProbe_SCL = combo("cbProbe_SCL", 80);
        grid->addWidget(cbProbe_SCL, 0, 3);
        lbSCLPic = label("lbSCLPic", QString());
        grid->addWidget(lbSCLPic, 0, 4);
        grid->addWidget(label("lbSDA", tr("SDATA:")), 1, 0);
        cbSDA = combo("cbSDA", 140);
        grid->addWidget(cbSDA, 1, 1);
        grid->addWidget(label("label_3", tr("Probe Settings:")), 1, 2);
        cbProbe_SDA = combo("cbProbe_SDA", 80);
        grid->addWidget(cbProbe_SDA, 1, 3);
        lbSDAPic = label("lbSDAPic", QString());
        grid->addWidget(lbSDAPic, 1, 4);
        grid->setColumnStretch(5, 1);
        inner->addLayout(grid);
        top->addWidget(channels);

        auto *volt = new QHBoxLayout;
        volt->setObjectName(QStringLiteral("horizontalLayout_3"));
        volt->setContentsMargins(9, 0, 0, 0);
        auto *lbVoltage = new QLabel(tr("Working Voltage(V<sub>DD</sub>):"), page);
        lbVoltage->setObjectName(QStringLiteral("lbVoltage"));
        volt->addWidget(lbVoltage);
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

        const auto group = [page, top](const char *name, const char *layout, const QString &title,
                                       std::initializer_list<std::pair<QRadioButton **, std::pair<const char *, QString>>>
                                           buttons) {
            auto *box = new QGroupBox(title, page);
            box->setObjectName(QLatin1String(name));
            auto *column = new QVBoxLayout(box);
            column->setObjectName(QLatin1String(layout));
            for (const auto &b : buttons) {
                *b.first = new QRadioButton(b.second.second, box);
                (*b.first)->setObjectName(QLatin1String(b.second.first));
                column->addWidget(*b.first);
            }
            top->addWidget(box);
        };
        group("groupBox_3", "verticalLayout_4", tr("Frequency Range"),
              {{&raSFR, {"raSFR", tr("Standard Frequency Range (32 kHz - 26 MHz)")}},
               {&raSFRSub, {"raSFRSub", tr("Standard Frequency Range - 1/2 Sub-Rate  (32 kHz - 13 MHz)")}},
               {&raEFR, {"raEFR", tr("Extended Frequency Range (26 MHz - 52 MHz)")}},
               {&raEFRSub, {"raEFRSub", tr("Extended Frequency Range - 1/2 Sub-Rate (26 MHz - 39 MHz)")}}});
        group("groupBox_4", "verticalLayout_5", tr("Test Point"),
              {{&raBOM, {"raBOM", tr("BOM (Bus Owner Master)")}}, {&raSlave, {"raSlave", tr("Slave or non-BOM")}}});
        group("groupBox", "verticalLayout_2", tr("Read Operation"),
              {{&raRead, {"raRead", tr("Read")}}, {&raSRead, {"raSRead", tr("sRead - Synchronous Read")}}});
        raRead->setChecked(true);
        top->addStretch();
    }

private:
    static QString tr(const char *text) { return QCoreApplication::translate("EVRFFE_General", text); }
};

} // namespace Ui

EVRFFE_General::EVRFFE_General(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent)
    : VirtualGeneralSettings_EV(data, channelCount, reserved, parent), ui(new Ui::EVRFFE_General)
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
}

EVRFFE_General::~EVRFFE_General() = default;

void EVRFFE_General::on_DefaultClicked()
{
    SetDefaults();
}

void EVRFFE_General::on_cbProbe_SCL_currentIndexChanged(int iIndex) { showProbeHint(ui->lbSCLPic, iIndex); }
void EVRFFE_General::on_cbProbe_SDA_currentIndexChanged(int iIndex) { showProbeHint(ui->lbSDAPic, iIndex); }

void EVRFFE_General::on_cbSCL_currentIndexChanged(int)
{
    int invalid = 0;
    for (QComboBox *c : {ui->cbSCL, ui->cbSDA})
        invalid += c->currentIndex() == channelCount() ? 1 : 0;
    emit sig_Valid(invalid);
}

void EVRFFE_General::on_cbSDA_currentIndexChanged(int index)
{
    on_cbSCL_currentIndexChanged(index);
}

void EVRFFE_General::LoadFromStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVRFFE_Struct *>(data);
    const EV_RFFE_LIMITS &l = *s->pLimits;
    switch (l.frequencyRange) {
    case 1: ui->raSFRSub->setChecked(true); break;
    case 2: ui->raEFR->setChecked(true); break;
    case 3: ui->raEFRSub->setChecked(true); break;
    default: ui->raSFR->setChecked(true); break;
    }
    (s->pDecode->ucFlags & rffeev::kSyncRead ? ui->raSRead : ui->raRead)->setChecked(true);
    (l.ucFlags & rffeev::kTestPointBom ? ui->raBOM : ui->raSlave)->setChecked(true);
    ui->spWorkVoltage->setValue(double(s->pDecode->workingVoltage) / 1000000.0);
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
    on_cbSCL_currentIndexChanged(0);
}

void EVRFFE_General::StoreToStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVRFFE_Struct *>(data);
    EV_RFFE_LIMITS &l = *s->pLimits;
    EV_RFFE_DECODE &d = *s->pDecode;
    const int64_t oldVoltage = d.workingVoltage;
    const uint8_t oldRange = l.frequencyRange, oldSync = d.ucFlags & rffeev::kSyncRead,
                  oldBom = l.ucFlags & rffeev::kTestPointBom;
    d.workingVoltage = int64_t(std::llround(ui->spWorkVoltage->value() * 100)) * 10000;
    l.frequencyRange = ui->raSFR->isChecked() ? 0 : ui->raSFRSub->isChecked() ? 1 : ui->raEFR->isChecked() ? 2 : 3;
    const bool sync = !ui->raRead->isChecked() && ui->raSRead->isChecked();
    d.ucFlags = uint8_t((d.ucFlags & ~rffeev::kSyncRead) | (sync ? rffeev::kSyncRead : 0));
    const bool bom = !(!ui->raBOM->isChecked() && ui->raSlave->isChecked());
    l.ucFlags = uint8_t((l.ucFlags & ~rffeev::kTestPointBom) | (bom ? rffeev::kTestPointBom : 0));
    QComboBox *lists[2] = {ui->cbSCL, ui->cbSDA};
    QComboBox *probes[2] = {ui->cbProbe_SCL, ui->cbProbe_SDA};
    for (int i = 0; i < 2; ++i) {
        EV_SETTINGS_LINE &line = s->stLines[i];
        line.ucReserved = 0;
        line.sSource = int16_t(lists[i]->currentIndex());
        line.i64Threshold = d.workingVoltage / 2;
        line.ucHysteresis = 50;
        line.ucProbeKind = uint8_t(probes[i]->currentIndex() < 0 ? 0 : probes[i]->currentIndex());
        line.ucProbeAtten = line.ucProbeKind == 0 ? 10 : 0;
    }
    const bool same = d.workingVoltage == oldVoltage && l.frequencyRange == oldRange &&
                      (d.ucFlags & rffeev::kSyncRead) == oldSync && (l.ucFlags & rffeev::kTestPointBom) == oldBom;
    s->fGeneralChanged = s->fSettingsDefault || same ? 0 : 1;
    s->general.i64ClockPeriod = 1000000000000ull / 25000000ull;
    s->general.i64SampleRate = 500000000;
    s->general.iMinDivisions = 3;
    s->general.iMaxDivisions = 7;
    s->general.i64ReservedB = 1000000;
    s->general.dbVerticalPosition = -3.5;
    s->general.iTriggerPosition = -40;
    s->listSourceChannels.clear();
    s->listSourceChannels << s->stLines[0].sSource << s->stLines[1].sSource;
}

void EVRFFE_General::SetDefaults()
{
    ui->cbSCL->setCurrentIndex(0);
    ui->cbSDA->setCurrentIndex(1);
    ui->cbProbe_SCL->setCurrentIndex(0);
    ui->cbProbe_SDA->setCurrentIndex(0);
    ui->spWorkVoltage->setValue(1.8);
    ui->raSFR->setChecked(true);
    ui->raBOM->setChecked(true);
    ui->raRead->setChecked(true);
}
