#include "apps/mixscope/logicanalyser/capture/dialogs/ZuvConfigDlg.h"

#include "apps/mixscope/records/capture/CaptureArithmetic.h"
#include "apps/mixscope/records/capture/ChannelLimitTable.h"
#include "apps/mixscope/records/capture/ZuvSlotLayout.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/ConfigDlgParts.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/ConfigDlgSide.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/ConfigFormHelpers.h"
#include "common/pictures/Pictures.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/ZUV_AutoThresDlg.h"
#include "apps/mixscope/widgets/FlagGuard.h"
#include "core/format/TimeFormat.h"
#include "core/format/UnitFormat.h"
#include "core/seams/ModalDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace P = ConfigDlgParts;
using namespace ConfigForm;

bool ZuvConfigDlg::fUpdateChInfo = true;

// The widgets of the dialog, named as the form names them.
struct ZuvConfigForm : ConfigForm::SideControls
{
    QVBoxLayout *verticalLayout_3 = nullptr;
    QLabel *label_6, *label_4, *label_12, *label_9, *label_10, *label_2;
    QComboBox *cbQuickLACh, *cbQuickThres, *cbQuickDSCh;
    QPushButton *bnCh[16], *bnCh_2[16];
    QProgressBar *pbLAChSel;
    QSlider *slLAChSel, *slThresGrp1, *slThresGrp2;
    QToolButton *bnAutoThres, *bnAutoThresAdv, *bnHystInfo, *bnSenseInfo;
    QLabel *lbThresGrp1, *lbThresGrp2, *lbHysteresisIcon, *lbHysteresis, *lbSyncDisableWarn, *lbSRDisableWarn,
        *lbADCSenseIcon, *lbADCSense, *lbSenseA, *lbSenseB;
    QDoubleSpinBox *spThresGrp1, *spThresGrp2;
    QCheckBox *ckHysteresisA, *ckHysteresisB;
    QWidget *wdSensitivity, *widget_2, *widget_3;
    QRadioButton *raSenseOff_A, *raSenseOn_A, *raSenseOff_B, *raSenseOn_B;
};

namespace {

constexpr char kContext[] = "ZuvConfigDlg";

QPushButton *channelButton(QWidget *parent, const QString &name, int k)
{
    auto *b = new QPushButton(QStringLiteral("CH-%1").arg(k, 2, 10, QLatin1Char('0')), parent);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setAutoDefault(false);
    b->setMaximumWidth(60);
    return b;
}

// Bit k set when button k is checked.
uint32_t maskOf(const QList<QPushButton *> &buttons)
{
    uint32_t mask = 0;
    for (int k = 0; k < buttons.size(); ++k)
        if (buttons[k]->isChecked())
            mask |= 1u << k;
    return mask;
}

void checkByMask(const QList<QPushButton *> &buttons, uint32_t mask)
{
    for (int k = 0; k < buttons.size(); ++k)
        buttons[k]->setChecked(((mask >> k) & 1u) != 0);
}

} // namespace

// ---- Construction ----------------------------------------------------------------------------

ZuvConfigDlg::ZuvConfigDlg(const LaCaptureConfig &config, int trigType, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<ZuvConfigForm>())
{
    InitPictures();
    BuildForm();
    SetInfoToolTips();
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::MSWindowsFixedSizeDialogHint);

    m_config = config;
    fAnalogTrig = trigType == 41;
    iTrigType = trigType;
    iClkMode = m_config.i32ClockMode;
    NormalizeOnOpen();

    reentryGuard = false;
    fSyncState = false;
    iMemoryMBEdit = m_config.iMemoryMB;
    fThresDiffer = false;
    if (m_config.iLaChCnt > 16) {
        for (uint32_t d = 0; d < m_config.iDevCnt && d < 8 && !fThresDiffer; ++d)
            fThresDiffer = m_config.i64Threshold_uv[2 * d] != m_config.i64Threshold_uv[0] ||
                           m_config.i64Threshold_uv[2 * d + 1] != m_config.i64Threshold_uv[1];
    }
    BuildControls();
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(m_ui->raStoreDevRam),
                               static_cast<QAbstractButton *>(m_ui->raStreamPCRam),
                               static_cast<QAbstractButton *>(m_ui->raStreamPCHDD),
                               static_cast<QAbstractButton *>(m_ui->ckTrMode)})
        connect(b, &QAbstractButton::clicked, this, &ZuvConfigDlg::on_WorkModeChanged);
    LoadControlsFromConfig();
    on_ClkModeChanged(nullptr);
    for (QPushButton *b : LaChannelButtons + DsChannelButtons)
        connect(b, &QAbstractButton::clicked, this, &ZuvConfigDlg::on_ChSelBtnClicked);
    adjustSize();
    UpdateMemoryInfo();
    FillDiskFreeSpace();
    connect(m_ui->cbExtClkUnit, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ZuvConfigDlg::on_ExtClkUnitChanged);
    connect(clockModeMenu, &QMenu::triggered, this, &ZuvConfigDlg::on_ClkModeChanged);

    bool update = fUpdateChInfo;
    if (P::ReadUpdateChSelection(update))
        m_ui->ckUpdateChInfo->setChecked(update);
}

ZuvConfigDlg::~ZuvConfigDlg() = default;

void ZuvConfigDlg::BuildForm()
{
    ZuvConfigForm &f = *m_ui;
    setObjectName(QStringLiteral("ZuvConfigDlg"));
    resize(1166, 804);
    QFont arial = font();
    arial.setFamily(QStringLiteral("Arial"));
    setFont(arial);

    f.verticalLayout_3 = namedLayout(new QVBoxLayout(this), "verticalLayout_3");
    f.verticalLayout_3->setSizeConstraint(QLayout::SetMinAndMaxSize);
    auto *horizontalLayout_3 = namedLayout(new QHBoxLayout, "horizontalLayout_3");
    horizontalLayout_3->setSizeConstraint(QLayout::SetFixedSize);
    auto *verticalLayout_4 = namedLayout(new QVBoxLayout, "verticalLayout_4");
    auto *verticalLayout_2 = namedLayout(new QVBoxLayout, "verticalLayout_2");
    verticalLayout_2->setSpacing(5);
    horizontalLayout_3->addLayout(verticalLayout_4, 1);
    horizontalLayout_3->addWidget(line(this, "line_7", true));
    horizontalLayout_3->addLayout(verticalLayout_2, 1);
    f.verticalLayout_3->addLayout(horizontalLayout_3);
    f.verticalLayout_3->addWidget(line(this, "line_3"));

    // Digital channels.
    f.label_6 = picture(this, "label_6", ":/icon/res/WZK_LARpt.png");
    f.label_4 = title(this, "label_4");
    auto *horizontalLayout_2 = headerRow("horizontalLayout_2", f.label_6, f.label_4, line(this, "line_2"));
    f.cbQuickLACh = named(new QComboBox(this), "cbQuickLACh");
    horizontalLayout_2->addWidget(f.cbQuickLACh);
    verticalLayout_4->addLayout(horizontalLayout_2);
    auto *gridLayout = namedLayout(new QGridLayout, "gridLayout");
    gridLayout->setContentsMargins(40, -1, -1, -1);
    gridLayout->setHorizontalSpacing(3);
    gridLayout->setVerticalSpacing(4);
    for (int k = 0; k < 16; ++k) {
        f.bnCh[k] = channelButton(this, QStringLiteral("bnCh%1").arg(k, 2, 10, QLatin1Char('0')), k);
        gridLayout->addWidget(f.bnCh[k], k / 8, k % 8);
        LaChannelButtons.append(f.bnCh[k]);
    }
    f.pbLAChSel = named(new QProgressBar(this), "pbLAChSel");
    f.pbLAChSel->setFormat(QString());
    f.pbLAChSel->setValue(24);
    gridLayout->addWidget(f.pbLAChSel, 2, 0, 1, 8);
    f.slLAChSel = named(new QSlider(Qt::Horizontal, this), "slLAChSel");
    gridLayout->addWidget(f.slLAChSel, 3, 0, 1, 8);
    verticalLayout_4->addLayout(gridLayout);

    // Threshold and hysteresis.
    f.label_12 = picture(this, "label_12", ":/icon/res/WZK_Threshold.png");
    f.label_9 = title(this, "label_9");
    auto *horizontalLayout_9 = headerRow("horizontalLayout_9", f.label_12, f.label_9, line(this, "line_6"));
    horizontalLayout_9->setContentsMargins(40, -1, -1, -1);
    f.bnAutoThres = named(new QToolButton(this), "bnAutoThres");
    f.bnAutoThres->setIcon(QIcon(QStringLiteral(":/icon/res/AutoThre.png")));
    f.bnAutoThres->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    f.bnAutoThresAdv = named(new QToolButton(this), "bnAutoThresAdv");
    f.bnAutoThresAdv->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BN_ADV.png")));
    f.cbQuickThres = named(new QComboBox(this), "cbQuickThres");
    horizontalLayout_9->addWidget(f.bnAutoThres);
    horizontalLayout_9->addWidget(f.bnAutoThresAdv);
    horizontalLayout_9->addWidget(f.cbQuickThres);
    verticalLayout_4->addLayout(horizontalLayout_9);
    auto *gridLayout_5 = namedLayout(new QGridLayout, "gridLayout_5");
    gridLayout_5->setContentsMargins(80, -1, -1, -1);
    gridLayout_5->setVerticalSpacing(4);
    f.lbThresGrp1 = named(new QLabel(this), "lbThresGrp1");
    f.slThresGrp1 = named(new QSlider(Qt::Horizontal, this), "slThresGrp1");
    f.slThresGrp1->setSingleStep(0);
    f.spThresGrp1 = named(new QDoubleSpinBox(this), "spThresGrp1");
    f.lbThresGrp2 = named(new QLabel(this), "lbThresGrp2");
    f.slThresGrp2 = named(new QSlider(Qt::Horizontal, this), "slThresGrp2");
    f.spThresGrp2 = named(new QDoubleSpinBox(this), "spThresGrp2");
    for (QDoubleSpinBox *sp : {f.spThresGrp1, f.spThresGrp2}) {
        sp->setButtonSymbols(QAbstractSpinBox::NoButtons);
        sp->setSingleStep(0.01);
        sp->setLocale(QLocale::c()); // typed numbers are read as the C library reads them
    }
    gridLayout_5->addWidget(f.lbThresGrp1, 0, 0);
    gridLayout_5->addWidget(f.slThresGrp1, 0, 1);
    gridLayout_5->addWidget(f.spThresGrp1, 0, 2);
    gridLayout_5->addWidget(f.lbThresGrp2, 1, 0);
    gridLayout_5->addWidget(f.slThresGrp2, 1, 1);
    gridLayout_5->addWidget(f.spThresGrp2, 1, 2);
    verticalLayout_4->addLayout(gridLayout_5);
    auto *horizontalLayout_13 = namedLayout(new QHBoxLayout, "horizontalLayout_13");
    horizontalLayout_13->setContentsMargins(80, -1, -1, -1);
    auto *hystIconColumn = new QVBoxLayout;
    f.lbHysteresisIcon = named(new QLabel(this), "lbHysteresisIcon");
    f.lbHysteresisIcon->setMaximumSize(32, 32);
    f.lbHysteresisIcon->setScaledContents(true);
    f.lbHysteresisIcon->setPixmap(QPixmap(QStringLiteral(":/icon/res/ZUV_Hyst.png")));
    hystIconColumn->addWidget(f.lbHysteresisIcon);
    hystIconColumn->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout_13->addLayout(hystIconColumn);
    auto *gridLayout_3 = namedLayout(new QGridLayout, "gridLayout_3");
    gridLayout_3->setContentsMargins(-1, 2, -1, 2);
    f.lbHysteresis = named(new QLabel(this), "lbHysteresis");
    f.bnHystInfo = infoButton(this, "bnHystInfo");
    auto *hystTitle = new QHBoxLayout;
    hystTitle->addWidget(f.lbHysteresis);
    hystTitle->addWidget(f.bnHystInfo);
    hystTitle->addStretch(1);
    gridLayout_3->addLayout(hystTitle, 0, 0);
    f.ckHysteresisA = named(new QCheckBox(QStringLiteral("CH 00 - 07"), this), "ckHysteresisA");
    f.ckHysteresisB = named(new QCheckBox(QStringLiteral("CH 08 - 15"), this), "ckHysteresisB");
    gridLayout_3->addWidget(f.ckHysteresisA, 1, 0);
    gridLayout_3->addWidget(f.ckHysteresisB, 2, 0);
    horizontalLayout_13->addLayout(gridLayout_3, 1);
    verticalLayout_4->addLayout(horizontalLayout_13);
    verticalLayout_4->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Analog channels and input sensitivity.
    f.label_10 = picture(this, "label_10", ":/icon/res/ZUV_DS_SIG.png");
    f.label_2 = title(this, "label_2");
    auto *horizontalLayout = headerRow("horizontalLayout", f.label_10, f.label_2, line(this, "line"));
    verticalLayout_4->addLayout(horizontalLayout);
    auto *analogTools = new QHBoxLayout;
    analogTools->setContentsMargins(40, -1, -1, -1);
    f.lbSyncDisableWarn = named(new QLabel(this), "lbSyncDisableWarn");
    f.lbSRDisableWarn = named(new QLabel(this), "lbSRDisableWarn");
    P::SetWarningColours(f.lbSyncDisableWarn, false);
    P::SetWarningColours(f.lbSRDisableWarn, false);
    f.cbQuickDSCh = named(new QComboBox(this), "cbQuickDSCh");
    analogTools->addWidget(f.lbSyncDisableWarn);
    analogTools->addWidget(f.lbSRDisableWarn);
    analogTools->addStretch(1);
    analogTools->addWidget(f.cbQuickDSCh);
    verticalLayout_4->addLayout(analogTools);
    auto *gridLayout_2 = namedLayout(new QGridLayout, "gridLayout_2");
    gridLayout_2->setContentsMargins(40, -1, -1, -1);
    gridLayout_2->setHorizontalSpacing(3);
    gridLayout_2->setVerticalSpacing(4);
    for (int k = 0; k < 16; ++k) {
        f.bnCh_2[k] = channelButton(this, QStringLiteral("bnCh%1_2").arg(k, 2, 10, QLatin1Char('0')), k);
        gridLayout_2->addWidget(f.bnCh_2[k], k / 8, k % 8);
        DsChannelButtons.append(f.bnCh_2[k]);
    }
    verticalLayout_4->addLayout(gridLayout_2);
    f.wdSensitivity = named(new QWidget(this), "wdSensitivity");
    f.wdSensitivity->setToolTip(QTextDocument().toHtml());
    auto *senseLayout = new QHBoxLayout(f.wdSensitivity);
    senseLayout->setContentsMargins(80, 5, -1, 1);
    auto *senseIconColumn = new QVBoxLayout;
    f.lbADCSenseIcon = named(new QLabel(f.wdSensitivity), "lbADCSenseIcon");
    f.lbADCSenseIcon->setMaximumSize(32, 32);
    f.lbADCSenseIcon->setScaledContents(true);
    f.lbADCSenseIcon->setPixmap(QPixmap(QStringLiteral(":/icon/res/ZUV_Sense.png")));
    senseIconColumn->addWidget(f.lbADCSenseIcon);
    senseIconColumn->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    senseLayout->addLayout(senseIconColumn);
    auto *gridLayout_7 = namedLayout(new QGridLayout, "gridLayout_7");
    gridLayout_7->setContentsMargins(-1, 2, -1, 2);
    f.lbADCSense = named(new QLabel(f.wdSensitivity), "lbADCSense");
    f.bnSenseInfo = infoButton(f.wdSensitivity, "bnSenseInfo");
    auto *senseTitle = new QHBoxLayout;
    senseTitle->addWidget(f.lbADCSense);
    senseTitle->addWidget(f.bnSenseInfo);
    senseTitle->addStretch(1);
    gridLayout_7->addLayout(senseTitle, 0, 0, 1, 2);
    const auto senseRow = [&](int row, QLabel *&label, const char *labelName, QWidget *&holder,
                              const char *holderName, QRadioButton *&off, const char *offName, QRadioButton *&on,
                              const char *onName, const char *groupText) {
        label = named(new QLabel(QLatin1String(groupText), f.wdSensitivity), labelName);
        holder = named(new QWidget(f.wdSensitivity), holderName);
        auto *l = new QHBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(5);
        off = named(new QRadioButton(QStringLiteral("10 mV/Div"), holder), offName);
        on = named(new QRadioButton(QStringLiteral("5 mV/Div"), holder), onName);
        l->addWidget(off);
        l->addWidget(on);
        gridLayout_7->addWidget(label, row, 0);
        gridLayout_7->addWidget(holder, row, 1);
    };
    senseRow(1, f.lbSenseA, "lbSenseA", f.widget_2, "widget_2", f.raSenseOff_A, "raSenseOff_A", f.raSenseOn_A,
             "raSenseOn_A", "CH 00 - 07");
    senseRow(2, f.lbSenseB, "lbSenseB", f.widget_3, "widget_3", f.raSenseOff_B, "raSenseOff_B", f.raSenseOn_B,
             "raSenseOn_B", "CH 08 - 15");
    senseLayout->addLayout(gridLayout_7, 1);
    verticalLayout_4->addWidget(f.wdSensitivity);

    BuildSideControls(f, this, verticalLayout_2, f.verticalLayout_3, false);

    for (QWidget *w : findChildren<QWidget *>()) {
        QFont wf = w->font();
        wf.setFamily(QStringLiteral("Arial"));
        w->setFont(wf);
    }
    m_thres = std::make_unique<P::ThresholdGroup>(reentryGuard, f.slThresGrp1, f.spThresGrp1, f.slThresGrp2,
                                                  f.spThresGrp2, f.cbQuickThres);
    RetranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void ZuvConfigDlg::RetranslateUi()
{
    ZuvConfigForm &f = *m_ui;
    setWindowTitle(tr("Capture Parameter Settings"));
    f.label_4->setText(tr("Digital Channel"));
    f.label_9->setText(tr("Threshold"));
    f.bnAutoThres->setText(tr("Auto"));
    f.lbThresGrp1->setText(tr("CH 00 - 07"));
    f.lbThresGrp2->setText(tr("CH 08 - 15"));
    f.lbHysteresis->setText(tr("Enable Extra Hysteresis"));
    f.label_2->setText(tr("Analog Channel"));
    f.lbSyncDisableWarn->setText(tr("Disabled in Sync. Mode"));
    f.lbSRDisableWarn->setText(tr("Disabled when Sampling Rate > 200MHz"));
    f.lbADCSense->setText(tr("Input Sensitivity"));
    RetranslateSideControls(f, kContext);
}

void ZuvConfigDlg::SetInfoToolTips()
{
    ZuvConfigForm &f = *m_ui;
    f.bnSenseInfo->setToolTip(P::SensitivityToolTip(kContext));
    f.bnHystInfo->setToolTip(tr("Enable extra hysteresis on threshold to eliminate glitches on signal transitions, "
                                "will also reduce the threshold sensitivity"));
    SetStreamInfoToolTips(f, kContext);
}

void ZuvConfigDlg::NormalizeOnOpen()
{
    if (m_config.i64SampleRate == 0)
        m_config.i64SampleRate = 200000000;
    if (m_config.i64DsoSampleRate == 0)
        m_config.i64DsoSampleRate = 200000000;
    if (static_cast<uint64_t>(m_config.i64SampleRate) >= 250000000u)
        m_config.iDsoSel = 0;
    const auto lowest = [](uint32_t count) { return count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1; };
    m_config.iLASel &= lowest(std::min<uint32_t>(m_config.iLaChCnt, 16));
    m_config.iDsoSel &= lowest(static_cast<uint32_t>(std::clamp(m_config.iDsoChCnt, 0, 16)));
}

void ZuvConfigDlg::BuildControls()
{
    if (reentryGuard)
        return;
    FlagGuard hold(reentryGuard);
    ZuvConfigForm &f = *m_ui;
    const LaCaptureConfig &c = m_config;

    if (c.iDevCnt > 1) {
        for (int i = 0; i < 16; ++i) {
            const QPixmap face = P::TwoLineChannelFace(f.bnCh[0]->font(), i);
            for (QPushButton *b : {LaChannelButtons[i], DsChannelButtons[i]}) {
                b->setIcon(QIcon(face));
                b->setIconSize(face.size());
                b->setFixedSize(face.size());
                b->setText(QString());
            }
        }
    }
    for (int k = 0; k < 16; ++k) {
        LaChannelButtons[k]->setEnabled(static_cast<uint32_t>(k) < c.iLaChCnt);
        DsChannelButtons[k]->setEnabled(k < c.iDsoChCnt);
        LaChannelButtons[k]->setChecked(false);
        DsChannelButtons[k]->setChecked(false);
    }

    f.cbQuickLACh->clear();
    f.cbQuickLACh->addItem(tr("Quick Setup"), 0);
    f.cbQuickLACh->addItem(tr("Disable All"), 0);
    f.cbQuickLACh->addItem(tr("Digitial") + QStringLiteral(" x 4"), 0x000F);
    f.cbQuickLACh->addItem(tr("Digitial") + QStringLiteral(" x 8"), 0x00FF);
    if (c.iLaChCnt > 8) {
        f.cbQuickLACh->addItem(tr("Digitial") + QStringLiteral(" x 12"), 0x0FFF);
        f.cbQuickLACh->addItem(tr("Digitial") + QStringLiteral(" x 16"), 0xFFFF);
    }
    f.cbQuickDSCh->clear();
    f.cbQuickDSCh->addItem(tr("Quick Setup"), 0);
    f.cbQuickDSCh->addItem(tr("Disable All"), 0);
    f.cbQuickDSCh->addItem(tr("Analog") + QStringLiteral(" x 1"), 0x0001);
    f.cbQuickDSCh->addItem(tr("Analog") + QStringLiteral(" x 2"), 0x0003);
    f.cbQuickDSCh->addItem(tr("Analog") + QStringLiteral(" x 4"), 0x000F);
    f.cbQuickDSCh->addItem(tr("Analog") + QStringLiteral(" x 8"), 0x00FF);
    if (c.iDsoChCnt > 8)
        f.cbQuickDSCh->addItem(tr("Analog") + QStringLiteral(" x 16"), 0xFFFF);

    f.pbLAChSel->setFormat(QStringLiteral("%v-") + tr("Channel"));
    if (c.i64DevMemory != 0)
        f.raStoreDevRam->setChecked(true);
    else
        f.raStreamPCRam->setChecked(true);
    m_thres->SetUp(c.iThresMax_uv, c.iThresMin_uv, c.iThresStep_uv, c.iLaChCnt, f.lbThresGrp2, kContext);

    clockModeMenu = FillSideLists(f, kContext);

    if (c.iDevCnt > 1)
        HideClockMode(f, this);
}

void ZuvConfigDlg::LoadControlsFromConfig()
{
    reentryGuard = true;
    ZuvConfigForm &f = *m_ui;
    LaCaptureConfig &c = m_config;

    UpdateChannelCountRange(false);
    fHighRateState = c.i64SampleRate >= 250000000 && c.i32ClockMode < 3;
    if (c.iLASel == 0 && c.iDsoSel == 0)
        c.iLASel = 1;
    checkByMask(LaChannelButtons, c.iLASel);
    checkByMask(DsChannelButtons, c.iDsoSel);
    if (fHighRateState)
        uSavedDsoSel = c.iDsoSel;
    FillSampleRateLists(true);

    const int64_t r = c.i32ClockMode > 2 ? 200000000 : c.i64SampleRate;
    const uint64_t cap = std::max<uint64_t>(c.i64MaxSampleRate, LaRateCap(c.iLASel, c.iDsoSel));
    const int la = selectByValue(f.cbLA_SR, static_cast<qint64>(std::min<uint64_t>(static_cast<uint64_t>(r), cap)));
    f.cbLA_SR->setCurrentIndex(la >= 0 ? la : 0);
    const int ds = selectByValue(
        f.cbDS_SR, static_cast<qint64>(NearestAnalogRate(static_cast<uint64_t>(c.i64DsoSampleRate), c.iDsoSel)));
    f.cbDS_SR->setCurrentIndex(ds >= 0 ? ds : 0);

    LoadStorageMode(f, c);

    f.ckTrMode->setChecked(c.transitional());
    int trigPos = f.cbTrigPos->count() - 1;
    for (int i = 0; i < f.cbTrigPos->count(); ++i)
        if (f.cbTrigPos->itemData(i).toInt() >= c.iTrigPos) {
            trigPos = i;
            break;
        }
    f.cbTrigPos->setCurrentIndex(trigPos);
    f.lbLoggerDir->setText(c.strLoggerDir);

    m_thres->ShowLevel(0, c.i64Threshold_uv[0]);
    m_thres->ShowLevel(1, c.i64Threshold_uv[1]);

    f.ckHysteresisA->setChecked(c.ui32ZuvWorkMode & kZuvHysteresisGroup1);
    f.ckHysteresisB->setChecked(c.ui32ZuvWorkMode & kZuvHysteresisGroup2);
    f.raSenseOn_A->setChecked(c.ui32ZuvWorkMode & kZuvSenseGroup1);
    f.raSenseOff_A->setChecked(!(c.ui32ZuvWorkMode & kZuvSenseGroup1));
    f.raSenseOn_B->setChecked(c.ui32ZuvWorkMode & kZuvSenseGroup2);
    f.raSenseOff_B->setChecked(!(c.ui32ZuvWorkMode & kZuvSenseGroup2));

    for (QAction *a : clockModeMenu->actions())
        a->setChecked(a->data().toInt() == c.i32ClockMode);
    f.cbExtClkUnit->setCurrentIndex(c.iExtClkUnit);
    f.spExtClk->setValue(c.dbExtClk);
    f.ckUpdateChInfo->setChecked(fUpdateChInfo);

    reentryGuard = false;
    UpdateControlStates();
    UpdateChannelAvailability();
    P::ApplyExtClkUnit(f.spExtClk, f.cbExtClkUnit->currentIndex());
}

void ZuvConfigDlg::FillDiskFreeSpace()
{
    P::FillDiskFreeSpace(m_ui->gbHDDInfo, m_ui->vboxDiskInfo, P::DiskVolumes());
}

// ---- Helpers ---------------------------------------------------------------------------------

uint32_t ZuvConfigDlg::LogicButtonMask() const
{
    return maskOf(LaChannelButtons);
}

uint32_t ZuvConfigDlg::AnalogButtonMask() const
{
    return maskOf(DsChannelButtons);
}

bool ZuvConfigDlg::Streaming() const
{
    return m_ui->raStreamPCRam->isChecked() || m_ui->raStreamPCHDD->isChecked();
}

qint64 ZuvConfigDlg::CurrentValue(const QComboBox *box, qint64 none)
{
    return box->currentIndex() < 0 ? none : box->currentData().toLongLong();
}

const QList<int32_t> &ZuvConfigDlg::ActiveChannelCounts(bool transitional, bool streaming) const
{
    return transitional || streaming ? transChCounts : normalChCounts;
}

// ---- Rules -----------------------------------------------------------------------------------

void ZuvConfigDlg::FillSampleRateLists(bool forced)
{
    if (!forced && reentryGuard)
        return;
    FlagGuard hold(reentryGuard);
    ZuvConfigForm &f = *m_ui;

    const int32_t p = static_cast<int32_t>(CurrentValue(f.cbDS_SR, 2000000000));
    f.cbDS_SR->clear();
    const uint32_t a = AnalogButtonMask();
    for (uint64_t rate : AnalogRateList(a))
        f.cbDS_SR->addItem(FormatFrequencyAuto(static_cast<double>(rate)), static_cast<qint64>(rate));
    const int ds = selectByValue(f.cbDS_SR, static_cast<qint64>(NearestAnalogRate(static_cast<uint64_t>(p), a)));
    if (ds >= 0)
        f.cbDS_SR->setCurrentIndex(ds);

    const qint64 q = CurrentValue(f.cbLA_SR, 2000000000);
    f.cbLA_SR->clear();
    const bool streaming = Streaming();
    for (uint64_t rate : kLaSampleRateTable) {
        if (streaming && a == 0 && rate < 10000000)
            continue;
        if (rate > m_config.i64MaxSampleRate)
            continue;
        f.cbLA_SR->addItem(FormatFrequencyAuto(static_cast<double>(rate)), static_cast<qint64>(rate));
    }
    const int la = selectByValue(f.cbLA_SR, std::min<qint64>(static_cast<qint64>(m_config.i64MaxSampleRate), q));
    if (la >= 0)
        f.cbLA_SR->setCurrentIndex(la);
}

void ZuvConfigDlg::UpdateChannelCountRange(bool fromControls)
{
    ZuvConfigForm &f = *m_ui;
    int64_t rate;
    bool transitional, streaming;
    int32_t c;
    if (fromControls) {
        rate = CurrentValue(f.cbLA_SR, 0);
        transitional = f.ckTrMode->isChecked();
        streaming = Streaming();
        c = f.pbLAChSel->value();
    } else {
        rate = m_config.i64SampleRate;
        transitional = m_config.transitional();
        streaming = m_config.iLaWorkMode != LA_WORK_DEVICE_RAM;
        c = CountBits(m_config.iLASel & 0xFFFFu);
    }
    const int32_t n = static_cast<int32_t>(std::min<uint32_t>(m_config.iLaChCnt, 16));
    normalChCounts.clear();
    transChCounts.clear();
    if (rate == 0)
        return;
    const bool wide = wideLimitAllowed(m_config.fExtChannel, iTrigType, rate);
    const int32_t l0 = std::min(n, limitOf(rate, 0, 0)), l1 = std::min(n, limitOf(rate, 1, 0));
    const int32_t l2 = std::min(n, limitOf(rate, 2, 0)), l3 = std::min(n, limitOf(rate, 3, 0));
    normalChCounts << l0;
    if (l2 != l0 && wide && l2 != 0)
        normalChCounts << l2;
    transChCounts << l1;
    if (l3 != l1 && wide && l2 != 0)
        transChCounts << l3;

    const QList<int32_t> &active = ActiveChannelCounts(transitional, streaming);
    int i = active.size() - 1;
    for (int k = 0; k < active.size(); ++k)
        if (active[k] >= c) {
            i = k;
            break;
        }
    f.slLAChSel->setRange(0, active.size() - 1);
    f.slLAChSel->setValue(i);
    f.pbLAChSel->setRange(0, active.last());
    f.pbLAChSel->setValue(active[i]);
    f.pbLAChSel->setEnabled(active.size() > 1);
}

void ZuvConfigDlg::on_slLAChSel_valueChanged(int position)
{
    if (!NoAnalogSelected() || reentryGuard)
        return;
    {
        FlagGuard hold(reentryGuard);
        const QList<int32_t> &active = ActiveChannelCounts(m_ui->ckTrMode->isChecked(), Streaming());
        int32_t value;
        if (active.isEmpty())
            value = static_cast<int32_t>(m_config.iLaChCnt);
        else if (position < 0 || position >= active.size())
            value = active.last();
        else
            value = active[position];
        m_ui->pbLAChSel->setValue(value);
    }
    UpdateChannelAvailability();
    UpdateControlStates();
    UpdateMemoryInfo();
}

void ZuvConfigDlg::UpdateChannelAvailability()
{
    ZuvConfigForm &f = *m_ui;
    if (f.cbLA_SR->count() == 0)
        return;
    const bool async = iClkMode < 3;
    f.wdExtClkSR->setVisible(!async);
    f.wdIntClkSR->setVisible(async);
    const bool high = CurrentValue(f.cbLA_SR, 0) >= 250000000;
    const bool entering = (!fHighRateState && high && async) || (!fSyncState && !async && !high);
    const bool leaving = (fHighRateState && !high && async) || (fSyncState && async && !high);
    if (entering)
        uSavedDsoSel = 0;
    for (int k = 0; k < DsChannelButtons.size(); ++k) {
        QPushButton *b = DsChannelButtons[k];
        b->setEnabled(!high && async && k < m_config.iDsoChCnt);
        if (entering && b->isChecked())
            uSavedDsoSel |= 1u << k;
        if (high || !async)
            b->setChecked(false);
        else if (leaving && ((uSavedDsoSel >> k) & 1u))
            b->setChecked(true);
    }
    for (int k = 0; k < LaChannelButtons.size(); ++k)
        LaChannelButtons[k]->setEnabled(static_cast<uint32_t>(k) < m_config.iLaChCnt);
    fHighRateState = high;
    fSyncState = !async;
    f.cbQuickDSCh->setVisible(!high && async);
    f.lbSyncDisableWarn->setVisible(!async && !high);
    f.lbSRDisableWarn->setVisible(high && async);
    f.cbQuickLACh->setEnabled(!high && async && AnalogButtonMask() != 0);
    UpdateChannelCountRange(true);
}

void ZuvConfigDlg::UpdateControlStates()
{
    ZuvConfigForm &f = *m_ui;
    const qint64 rate = CurrentValue(f.cbLA_SR, 0);
    const bool ext = iClkMode >= 3 && m_config.iDevCnt <= 1;
    uint32_t la, ds;
    if (NoAnalogSelected()) {
        ds = 0;
        const int n = f.pbLAChSel->value();
        la = n >= 32 ? 0xFFFFFFFFu : (1u << std::max(n, 0)) - 1;
    } else {
        la = LogicButtonMask();
        ds = (rate >= 250000000 || ext) ? 0 : AnalogButtonMask();
    }
    const bool pickOneByOne = ds != 0;
    f.slLAChSel->setVisible(!pickOneByOne);
    f.pbLAChSel->setVisible(!pickOneByOne);
    f.cbQuickLACh->setEnabled(pickOneByOne);
    for (QPushButton *b : LaChannelButtons)
        b->setVisible(pickOneByOne);

    if (ds != 0) {
        f.ckTrMode->setText(tr("Transitional Storage Disabled When Selected Analog Channel"));
        f.ckTrMode->setEnabled(false);
        f.ckTrMode->setChecked(false);
    } else {
        f.ckTrMode->setText(tr("Enable Transitional Storage (Long Time Recording)"));
        if (Streaming() && m_config.i64DevMemory != 0) {
            f.ckTrMode->setEnabled(false);
            f.ckTrMode->setChecked(true);
        } else {
            f.ckTrMode->setEnabled(true);
        }
    }

    f.raStoreDevRam->setEnabled(m_config.i64DevMemory != 0);
    if (m_config.iDevCnt > 1) {
        f.raStoreDevRam->setChecked(true);
        for (QWidget *w : {static_cast<QWidget *>(f.raStreamPCRam), static_cast<QWidget *>(f.raStreamPCHDD),
                           static_cast<QWidget *>(f.bnStreamHDDInfo), static_cast<QWidget *>(f.bnStreamRAMInfo)})
            w->hide();
    }
    if (m_config.i64DevMemory == 0)
        f.raStreamPCRam->setChecked(true);

    f.cbDS_SR->setEnabled(ds != 0);
    f.lbADCSenseIcon->setEnabled(ds != 0);
    f.lbADCSense->setEnabled(ds != 0);
    f.lbAnalogTrigWarning->setVisible(fAnalogTrig && ds == 0 && !f.raStreamPCHDD->isChecked());

    f.cbLA_SR->setEnabled(la != 0);
    f.lbHysteresisIcon->setEnabled(la != 0);
    f.lbHysteresis->setEnabled(la != 0);
    f.ckHysteresisA->setEnabled((la & 0x00FFu) != 0);
    f.ckHysteresisB->setEnabled((la & 0xFF00u) != 0 && m_config.iLaChCnt > 8);

    const bool senseA = (ds & 0x00FFu) != 0, senseB = (ds & 0xFF00u) != 0 && m_config.iDsoChCnt >= 9;
    for (QWidget *w : {static_cast<QWidget *>(f.lbSenseA), static_cast<QWidget *>(f.raSenseOn_A),
                       static_cast<QWidget *>(f.raSenseOff_A)})
        w->setEnabled(senseA);
    for (QWidget *w : {static_cast<QWidget *>(f.lbSenseB), static_cast<QWidget *>(f.raSenseOn_B),
                       static_cast<QWidget *>(f.raSenseOff_B)})
        w->setEnabled(senseB);

    for (QCheckBox *ck : {f.ckHysteresisA, f.ckHysteresisB})
        ck->setIcon(QIcon(ck->isChecked() ? QStringLiteral(":/icon/res/ZUV_Hyst.png")
                                          : QStringLiteral(":/icon/res/ZUV_NoHyst.png")));
    f.bnOPMode->setIcon(QIcon(ext ? QStringLiteral(":/icon/res/WZK_CLK_EXT.png")
                                  : QStringLiteral(":/icon/res/WZK_CLK_INT.png")));
    f.wdExtClk->setVisible(ext);
}

void ZuvConfigDlg::UpdateMemoryInfo()
{
    ZuvConfigForm &f = *m_ui;
    const LaCaptureConfig r = ConfigFromControls();
    uint64_t b = iMemoryMBEdit;

    b = ShowMemoryBar(f, r, b, reentryGuard);

    bool tooFast = false;
    if (r.iDsoSel != 0) {
        if (r.i64SampleRate == 0 || r.i64DsoSampleRate == 0)
            return;
        const ZuvSlotLayout layout = BuildZuvSlotLayout(r.iLASel, r.iDsoSel, r.i64SampleRate, r.i64DsoSampleRate);
        const double base = r.iLASel != 0 ? static_cast<double>(CommonRateFactor(r.i64SampleRate, r.i64DsoSampleRate))
                                          : static_cast<double>(r.i64DsoSampleRate);
        const int o = (CountBits(r.iLASel & 0xFFFFu) + 3) / 4 * 4;
        int64_t t = 0;
        for (int32_t slot : layout.slotList)
            t += slot <= 0 ? o : 12;
        const double m = CalcMemRatio(r.iLASel, r.iDsoSel, r.i64SampleRate, r.i64DsoSampleRate, r.iLaWorkMode,
                                      r.transitional());
        const double x = static_cast<double>(t) * base / 8.0;
        const double seconds = static_cast<double>(b) / m * 1048576.0 / x;
        f.lbRecTime->setText(recordableTimeText(seconds));
        tooFast = x * m > 100000000.0;
    } else if (r.transitional() || r.i32ClockMode > 2) {
        f.lbRecTime->setText(QStringLiteral("---"));
    } else {
        int w = 16;
        if (CurrentValue(f.cbLA_SR, 0) > 250000000)
            w = CountBits(r.iLASel & 0xFFFFu);
        if (w > 0 && r.i64SampleRate > 0) {
            const double seconds = static_cast<double>(b) * 1048576.0 * 8.0 / w / static_cast<double>(r.i64SampleRate);
            f.lbRecTime->setText(recordableTimeText(seconds));
        }
    }

    f.wdRAM->setVisible(r.iLaWorkMode != LA_WORK_PC_DISK);
    f.wdHDD->setVisible(r.iLaWorkMode == LA_WORK_PC_DISK);
    f.lbStreamSpeedWarning->setVisible(tooFast && r.iLaWorkMode != LA_WORK_DEVICE_RAM);
    adjustSize();
}

LaCaptureConfig ZuvConfigDlg::ConfigFromControls()
{
    ZuvConfigForm &f = *m_ui;
    LaCaptureConfig r;
    r.iDevCnt = m_config.iDevCnt;
    r.iPCMemoryMB = m_config.iPCMemoryMB;
    r.i64DevMemory = m_config.i64DevMemory;
    if (NoAnalogSelected()) {
        const int n = f.pbLAChSel->value();
        r.iLASel = n >= 32 ? 0xFFFFFFFFu : (1u << std::max(n, 0)) - 1;
        r.iDsoSel = 0;
    } else {
        r.iLASel = LogicButtonMask();
        r.iDsoSel = AnalogButtonMask();
    }
    const uint64_t cap = std::max<uint64_t>(m_config.i64MaxSampleRate, LaRateCap(r.iLASel, r.iDsoSel));
    r.i64SampleRate = static_cast<int64_t>(std::min<uint64_t>(static_cast<uint64_t>(CurrentValue(f.cbLA_SR, 0)), cap));
    r.i64DsoSampleRate =
        static_cast<int64_t>(NearestAnalogRate(static_cast<uint64_t>(CurrentValue(f.cbDS_SR, 0)), r.iDsoSel));
    r.ui32CaptureFlags = f.ckTrMode->isChecked() ? kCaptureFlagTransitional : 0;
    r.iTrigPos = f.cbTrigPos->currentIndex() < 0 ? 50 : f.cbTrigPos->currentData().toInt();
    r.strLoggerDir = f.lbLoggerDir->text();
    const int32_t a = m_thres->SliderMicrovolts(0), b = m_thres->SliderMicrovolts(1);
    for (uint32_t d = 0; d < r.iDevCnt && d < 8; ++d) {
        r.i64Threshold_uv[2 * d] = a;
        r.i64Threshold_uv[2 * d + 1] = b;
    }
    r.iLaWorkMode = f.raStoreDevRam->isChecked() ? LA_WORK_DEVICE_RAM
                    : f.raStreamPCRam->isChecked() ? LA_WORK_PC_RAM
                                                   : LA_WORK_PC_DISK;
    r.dbMemRatio = CalcMemRatio(r.iLASel, r.iDsoSel, r.i64SampleRate, r.i64DsoSampleRate, r.iLaWorkMode,
                                f.ckTrMode->isChecked());
    r.ui32ZuvWorkMode = (f.ckHysteresisA->isChecked() ? kZuvHysteresisGroup1 : 0) |
                        (f.ckHysteresisB->isChecked() ? kZuvHysteresisGroup2 : 0) |
                        (f.raSenseOn_A->isChecked() ? kZuvSenseGroup1 : 0) |
                        (f.raSenseOn_B->isChecked() ? kZuvSenseGroup2 : 0);
    r.i32ClockMode = iClkMode;
    r.dbExtClk = f.spExtClk->value();
    r.iExtClkUnit = f.cbExtClkUnit->currentIndex();
    if (iClkMode >= 3)
        r.i64SampleRate = 300000000;
    fUpdateChInfo = f.ckUpdateChInfo->isChecked();
    return r;
}

// ---- Slots -----------------------------------------------------------------------------------

void ZuvConfigDlg::on_bnOK_clicked()
{
    if (fThresDiffer && !ConfirmThresholdOverwrite(this, kContext))
        return;
    m_config = ConfigFromControls();
    TakeMemoryDepth(m_config, iMemoryMBEdit);
    P::WriteUpdateChSelection(m_ui->ckUpdateChInfo->isChecked());
    accept();
}

void ZuvConfigDlg::on_bnCancel_clicked()
{
    reject();
}

void ZuvConfigDlg::on_ChSelBtnClicked()
{
    if (LogicButtonMask() == 0 && AnalogButtonMask() == 0)
        m_ui->bnCh[0]->setChecked(true);
    FillSampleRateLists(false);
    UpdateChannelAvailability();
    UpdateControlStates();
    UpdateMemoryInfo();
}

void ZuvConfigDlg::on_slThresGrp1_valueChanged(int position)
{
    m_thres->SliderMoved(0, position);
}

void ZuvConfigDlg::on_slThresGrp2_valueChanged(int position)
{
    m_thres->SliderMoved(1, position);
}

void ZuvConfigDlg::on_spThresGrp1_valueChanged(double volts)
{
    m_thres->SpinChanged(0, volts);
}

void ZuvConfigDlg::on_spThresGrp2_valueChanged(double volts)
{
    m_thres->SpinChanged(1, volts);
}

void ZuvConfigDlg::on_cbQuickThres_currentIndexChanged(int index)
{
    m_thres->QuickChosen(index);
}

void ZuvConfigDlg::on_cbQuickLACh_currentIndexChanged(int index)
{
    if (reentryGuard || index <= 0)
        return;
    {
        FlagGuard hold(reentryGuard);
        uint32_t v = m_ui->cbQuickLACh->itemData(index).toUInt();
        if (NoAnalogSelected() && v == 0)
            v = 1;
        checkByMask(LaChannelButtons, v);
        m_ui->cbQuickLACh->setCurrentIndex(0);
        UpdateControlStates();
        UpdateMemoryInfo();
    }
}

void ZuvConfigDlg::on_cbQuickDSCh_currentIndexChanged(int index)
{
    if (reentryGuard || index <= 0)
        return;
    FlagGuard hold(reentryGuard);
    uint32_t v = m_ui->cbQuickDSCh->itemData(index).toUInt();
    if (LogicButtonMask() == 0 && v == 0)
        v = 1;
    checkByMask(DsChannelButtons, v);
    m_ui->cbQuickDSCh->setCurrentIndex(0);
    FillSampleRateLists(true);
    UpdateControlStates();
    UpdateMemoryInfo();
}

void ZuvConfigDlg::on_slMemory_valueChanged(int position)
{
    if (reentryGuard)
        return;
    FlagGuard hold(reentryGuard);
    iMemoryMBEdit = MemoryAtSlider(*m_ui, m_config, position);
    UpdateMemoryInfo();
}

void ZuvConfigDlg::on_cbLA_SR_currentIndexChanged(int)
{
    if (reentryGuard)
        return;
    FlagGuard hold(reentryGuard);
    UpdateChannelAvailability();
    UpdateControlStates();
    UpdateMemoryInfo();
}

void ZuvConfigDlg::on_cbDS_SR_currentIndexChanged(int)
{
    if (reentryGuard)
        return;
    FlagGuard hold(reentryGuard);
    UpdateControlStates();
    UpdateMemoryInfo();
}

void ZuvConfigDlg::on_WorkModeChanged()
{
    if (reentryGuard)
        return;
    FlagGuard hold(reentryGuard);
    UpdateControlStates();
    UpdateMemoryInfo();
    UpdateChannelAvailability();
    FillSampleRateLists(true);
}

void ZuvConfigDlg::on_ClkModeChanged(QAction *action)
{
    ShowClockMode(*m_ui, clockModeMenu, action, iClkMode);
    UpdateChannelAvailability();
    UpdateMemoryInfo();
    UpdateControlStates();
}

void ZuvConfigDlg::on_ExtClkUnitChanged(int)
{
    P::ApplyExtClkUnit(m_ui->spExtClk, m_ui->cbExtClkUnit->currentIndex());
}

void ZuvConfigDlg::on_bnAutoThres_clicked()
{
    RunAutoThreshold(false);
}

void ZuvConfigDlg::on_bnAutoThresAdv_clicked()
{
    RunAutoThreshold(true);
}

void ZuvConfigDlg::RunAutoThreshold(bool advanced)
{
    const uint32_t laCount = std::min<uint32_t>(m_config.iLaChCnt, 16);
    ZUV_AutoThresDlg detect(static_cast<int32_t>(m_config.iDevSlot), static_cast<int32_t>(laCount), LogicButtonMask(),
                            this);
    const auto anyActive = [&] {
        for (uint32_t i = 0; i < laCount; ++i)
            if (detect.IsChannelActive(static_cast<int>(i)))
                return true;
        return false;
    };
    bool usable = false;
    QVector<bool> active(static_cast<int>(laCount), false);
    if (!advanced) {
        detect.DetectNow();
        int32_t mv = 0;
        bool found = false;
        for (uint32_t g = 0; g < laCount / 8; ++g)
            found = detect.GetGroupThreshold(static_cast<int>(g), mv) || found;
        usable = anyActive() && found;
        for (uint32_t i = 0; i < laCount; ++i)
            active[static_cast<int>(i)] = detect.IsChannelActive(static_cast<int>(i));
    }
    if (!usable) {
        detect.StartDetection();
        if (modalDialogs().execDialog(detect) == QDialog::Accepted) {
            for (uint32_t i = 0; i < laCount; ++i)
                active[static_cast<int>(i)] = active[static_cast<int>(i)] || detect.IsChannelActive(static_cast<int>(i));
        }
    }
    if (!active.contains(true) || reentryGuard)
        return;
    FlagGuard hold(reentryGuard);
    for (uint32_t g = 0; g < laCount / 8 && g < 2; ++g) {
        int32_t mv = 0;
        if (detect.GetGroupThreshold(static_cast<int>(g), mv))
            m_thres->ShowLevel(static_cast<int>(g), static_cast<int64_t>(mv) * 1000);
    }
    for (uint32_t k = 0; k < laCount; ++k)
        LaChannelButtons[static_cast<int>(k)]->setChecked(detect.IsChannelChecked(static_cast<int>(k)));
    m_ui->cbQuickThres->setCurrentIndex(0);
}

void ZuvConfigDlg::on_ckHysteresisA_clicked()
{
    UpdateControlStates();
}

void ZuvConfigDlg::on_ckHysteresisB_clicked()
{
    UpdateControlStates();
}

void ZuvConfigDlg::on_bnBrowseLoggerDir_clicked()
{
    P::BrowseLoggerFolder(this, m_ui->lbLoggerDir, kContext);
}

void ZuvConfigDlg::on_bnSenseInfo_clicked()
{
    P::ShowInfoToolTip(m_ui->bnSenseInfo);
}

void ZuvConfigDlg::on_bnHystInfo_clicked()
{
    P::ShowInfoToolTip(m_ui->bnHystInfo);
}

void ZuvConfigDlg::on_bnStreamRAMInfo_clicked()
{
    P::ShowInfoToolTip(m_ui->bnStreamRAMInfo);
}

void ZuvConfigDlg::on_bnStreamHDDInfo_clicked()
{
    P::ShowInfoToolTip(m_ui->bnStreamHDDInfo);
}

void ZuvConfigDlg::keyPressEvent(QKeyEvent *event)
{
    P::HandleDialogKey(*this, event);
}
