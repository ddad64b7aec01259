/*
 * Builds the capture settings dialog and keeps its controls consistent with one another while the
 * user works. Values travel from m_config into the widgets through NormalizeOnOpen, BuildControls
 * and LoadControlsFromConfig, and come back as a fresh record through ConfigFromControls. Each
 * user action runs a slot that refreshes rate lists, channel availability, control states and
 * memory figures, with the rates ahead of the rules that read them. The shared flag reentryGuard
 * stops signals raised by the code's own widget changes from starting those slots again. The set
 * of checked analog buttons decides whether digital channels are chosen one by one or as a count.
 */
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
struct ZuvConfigForm : ConfigForm::DialogControls
{
    // Raw pointers, filled in while the form is built. The widgets belong to their Qt parents, so
    // destroying this struct deletes none of them.
    QLabel *label_12, *label_2;
    QComboBox *cbQuickLACh;
    QPushButton *bnCh[16], *bnCh_2[16];
    QToolButton *bnAutoThres, *bnAutoThresAdv, *bnHystInfo, *bnSenseInfo;
    QLabel *lbHysteresisIcon, *lbHysteresis, *lbSRDisableWarn, *lbADCSenseIcon, *lbADCSense, *lbSenseA, *lbSenseB;
    QCheckBox *ckHysteresisA, *ckHysteresisB;
    QWidget *wdSensitivity, *widget_2, *widget_3;
    QRadioButton *raSenseOff_A, *raSenseOn_A, *raSenseOff_B, *raSenseOn_B;
};

namespace {

constexpr char kContext[] = "ZuvConfigDlg";

// autoDefault is switched off because a push button in a QDialog has it on by default, and Enter
// could then toggle a channel. The number is padded to two digits, so k = 3 reads CH-03.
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
    // Buttons 0 and 3 checked give 0x9. The shift needs fewer than 32 buttons in the list; both
    // lists here hold 16. Disabled or hidden buttons still count if they are checked.
    uint32_t mask = 0;
    for (int k = 0; k < buttons.size(); ++k)
        if (buttons[k]->isChecked())
            mask |= 1u << k;
    return mask;
}

// Sets the whole row, so buttons whose bit is clear become unchecked. setChecked() does not emit
// clicked(), so on_ChSelBtnClicked does not run and callers must refresh the dependent controls
// themselves.
void checkByMask(const QList<QPushButton *> &buttons, uint32_t mask)
{
    for (int k = 0; k < buttons.size(); ++k)
        buttons[k]->setChecked(((mask >> k) & 1u) != 0);
}

} // namespace

// ---- Construction ----------------------------------------------------------------------------

ZuvConfigDlg::ZuvConfigDlg(const LaCaptureConfig &config, int trigType, QWidget *parent)
    : CaptureConfigDlgBase(kContext, fUpdateChInfo, CalcMemRatio, 250000000, parent),
      m_ui(std::make_unique<ZuvConfigForm>())
{
    // The two button lists are filled by BuildForm, so the connections have to come after Open.
    // Connecting to clicked() rather than toggled() lets the rules below check and uncheck buttons
    // without calling the slot again.
    Open(*m_ui, config, trigType);
    for (QPushButton *b : LaChannelButtons + DsChannelButtons)
        connect(b, &QAbstractButton::clicked, this, &ZuvConfigDlg::on_ChSelBtnClicked);
}

// Defined here, where ZuvConfigForm is a complete type, because the unique_ptr in the class must
// be able to delete it. The header has just a forward declaration.
ZuvConfigDlg::~ZuvConfigDlg() = default;

// Meant to run once per dialog: it appends to LaChannelButtons and DsChannelButtons, and the rest
// of the class relies on index k in either list being channel k and on each list having 16
// entries.
void ZuvConfigDlg::BuildForm()
{
    ZuvConfigForm &f = *m_ui;
    setObjectName(QStringLiteral("ZuvConfigDlg"));
    resize(1166, 804);
    QFont arial = font();
    arial.setFamily(QStringLiteral("Arial"));
    setFont(arial);
    QVBoxLayout *verticalLayout_4, *verticalLayout_2;
    BuildFrame(verticalLayout_4, verticalLayout_2, 0);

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
        // Eight buttons to a row: channel 10 lands in row 1, column 2.
        gridLayout->addWidget(f.bnCh[k], k / 8, k % 8);
        LaChannelButtons.append(f.bnCh[k]);
    }
    f.pbLAChSel = named(new QProgressBar(this), "pbLAChSel");
    f.pbLAChSel->setFormat(QString());
    f.pbLAChSel->setValue(24);
    // The bar and the slider sit below the buttons in the same grid. UpdateControlStates shows
    // either this pair or the buttons. The bar's value is the digital channel count itself and is
    // read back from there, while the slider holds a position in a list of allowed counts.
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
    verticalLayout_4->addLayout(BuildThresholdRows(0));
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
        // The suffix _2 keeps the object names of the analog buttons distinct from the digital
        // ones, which otherwise follow the same pattern.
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
    // Each pair of radio buttons gets a holder widget of its own, because Qt makes radio buttons
    // with the same parent exclude one another. Under one parent all four would form a single
    // group and the two channel groups could not be set separately. The pointers are taken by
    // reference so that the form's fields are filled in.
    const auto senseRow = [&](int row, QLabel *&label, const char *labelName, QWidget *&holder,
                              const char *holderName, QRadioButton *&off, const char *offName, QRadioButton *&on,
                              const char *onName, const char *groupText) {
        label = named(new QLabel(QLatin1String(groupText), f.wdSensitivity), labelName);
        holder = named(new QWidget(f.wdSensitivity), holderName);
        auto *l = new QHBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(5);
        // The "off" button is the 10 mV/Div range and "on" the 5 mV/Div range; the work mode bit
        // for a group is set for 5 mV/Div.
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
    FinishForm(false);
    // Needs bnSenseInfo and bnHystInfo, both created above.
    SetInfoToolTips();
}

void ZuvConfigDlg::RetranslateUi()
{
    ZuvConfigForm &f = *m_ui;
    RetranslateShared();
    f.bnAutoThres->setText(tr("Auto"));
    f.lbHysteresis->setText(tr("Enable Extra Hysteresis"));
    f.label_2->setText(tr("Analog Channel"));
    f.lbSRDisableWarn->setText(tr("Disabled when Sampling Rate > 200MHz"));
    f.lbADCSense->setText(tr("Input Sensitivity"));
}

void ZuvConfigDlg::SetInfoToolTips()
{
    ZuvConfigForm &f = *m_ui;
    f.bnSenseInfo->setToolTip(P::SensitivityToolTip(kContext));
    f.bnHystInfo->setToolTip(tr("Enable extra hysteresis on threshold to eliminate glitches on signal transitions, "
                                "will also reduce the threshold sensitivity"));
}

// Corrects m_config in place, so that the code which loads the controls starts from non-zero rates
// and from masks that name existing channels.
void ZuvConfigDlg::NormalizeOnOpen()
{
    if (m_config.i64SampleRate == 0)
        m_config.i64SampleRate = 200000000;
    if (m_config.i64DsoSampleRate == 0)
        m_config.i64DsoSampleRate = 200000000;
    // From 250 MHz up the analog channels are unavailable, the same limit as in
    // UpdateChannelAvailability. The unsigned cast also puts a negative rate on the high side.
    if (static_cast<uint64_t>(m_config.i64SampleRate) >= 250000000u)
        m_config.iDsoSel = 0;
    // A mask of the lowest count bits: 12 gives 0xFFF. Shifting a 32-bit value by 32 is undefined,
    // hence the separate case.
    const auto lowest = [](uint32_t count) { return count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1; };
    m_config.iLASel &= lowest(std::min<uint32_t>(m_config.iLaChCnt, 16));
    // iDsoChCnt is signed, so it is clamped from below as well; a negative count gives 0 channels
    // instead of turning into a huge unsigned number.
    m_config.iDsoSel &= lowest(static_cast<uint32_t>(std::clamp(m_config.iDsoChCnt, 0, 16)));
}

void ZuvConfigDlg::BuildControls()
{
    if (reentryGuard)
        return;
    // Clearing and refilling a combo box emits currentIndexChanged. With the flag held, the quick
    // setup slots return at once instead of acting on half-built lists.
    FlagGuard hold(reentryGuard);
    ZuvConfigForm &f = *m_ui;
    const LaCaptureConfig &c = m_config;

    // With more than one device the button text gives way to a drawn two-line face, and the button
    // is fixed to the size of that picture.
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
    // Buttons beyond the device's channel counts are disabled. All of them start unchecked here;
    // the selection itself is put in by LoadControlsFromConfig.
    for (int k = 0; k < 16; ++k) {
        LaChannelButtons[k]->setEnabled(static_cast<uint32_t>(k) < c.iLaChCnt);
        DsChannelButtons[k]->setEnabled(k < c.iDsoChCnt);
        LaChannelButtons[k]->setChecked(false);
        DsChannelButtons[k]->setChecked(false);
    }

    // Each entry carries the channel mask it selects. Entry 0 is a caption: the slots ignore it
    // and return to it after each choice, so the same preset can be picked twice running. "Disable
    // All" also carries 0 but sits at index 1, so it is acted on.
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
    FinishControls();
}

// Order matters here: the channel buttons are set before the rate lists are filled, since the
// analog list depends on the checked analog buttons, and the rates are selected once the lists
// exist.
void ZuvConfigDlg::LoadControlsFromConfig()
{
    // Set directly rather than through a FlagGuard, and no statement in this function clears it
    // again. It is also why FillSampleRateLists has to be called with forced set.
    reentryGuard = true;
    ZuvConfigForm &f = *m_ui;
    LaCaptureConfig &c = m_config;

    UpdateChannelCountRange(false);
    // The starting point from which UpdateChannelAvailability detects a later change into or out
    // of the high-rate state. Clock modes from 3 up do not count as high rate, whatever rate is
    // stored.
    fHighRateState = c.i64SampleRate >= 250000000 && c.i32ClockMode < 3;
    // At least one channel must be selected, so an empty selection becomes digital channel 0.
    if (c.iLASel == 0 && c.iDsoSel == 0)
        c.iLASel = 1;
    checkByMask(LaChannelButtons, c.iLASel);
    checkByMask(DsChannelButtons, c.iDsoSel);
    // Gives uSavedDsoSel a defined value when the dialog starts in the high-rate state, because a
    // later drop in rate checks the buttons from this mask.
    if (fHighRateState)
        uSavedDsoSel = c.iDsoSel;
    FillSampleRateLists(true);

    // For clock modes above 2 the stored rate is not used for the list; 200 MHz is selected in its
    // place.
    const int64_t r = c.i32ClockMode > 2 ? 200000000 : c.i64SampleRate;
    const uint64_t cap = std::max<uint64_t>(c.i64MaxSampleRate, LaRateCap(c.iLASel, c.iDsoSel));
    const int la = selectByValue(f.cbLA_SR, static_cast<qint64>(std::min<uint64_t>(static_cast<uint64_t>(r), cap)));
    // A rate that is not in the list falls back to the first entry, so the box has a selection as
    // long as it has entries.
    f.cbLA_SR->setCurrentIndex(la >= 0 ? la : 0);
    // The stored analog rate is first moved to the nearest one allowed for the selected channels,
    // since the list holds no others.
    const int ds = selectByValue(
        f.cbDS_SR, static_cast<qint64>(NearestAnalogRate(static_cast<uint64_t>(c.i64DsoSampleRate), c.iDsoSel)));
    f.cbDS_SR->setCurrentIndex(ds >= 0 ? ds : 0);

    LoadStorageMode(f, c);

    f.ckTrMode->setChecked(c.transitional());
    f.ckHysteresisA->setChecked(c.ui32ZuvWorkMode & kZuvHysteresisGroup1);
    f.ckHysteresisB->setChecked(c.ui32ZuvWorkMode & kZuvHysteresisGroup2);
    // Both buttons of a pair are set. Qt refuses to uncheck the checked button of an exclusive
    // pair, so clearing "on" alone could leave the old choice standing; checking its partner is
    // what switches it.
    f.raSenseOn_A->setChecked(c.ui32ZuvWorkMode & kZuvSenseGroup1);
    f.raSenseOff_A->setChecked(!(c.ui32ZuvWorkMode & kZuvSenseGroup1));
    f.raSenseOn_B->setChecked(c.ui32ZuvWorkMode & kZuvSenseGroup2);
    f.raSenseOff_B->setChecked(!(c.ui32ZuvWorkMode & kZuvSenseGroup2));
    LoadSharedControls();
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

const QList<int32_t> &ZuvConfigDlg::ActiveChannelCounts(bool transitional, bool streaming) const
{
    // Transitional and streaming captures share one list of allowed counts; FillCountLists must
    // have run before either list is used.
    return transitional || streaming ? transChCounts : normalChCounts;
}

// ---- Rules -----------------------------------------------------------------------------------

void ZuvConfigDlg::FillSampleRateLists(bool forced)
{
    // Callers that already hold the flag pass forced, as LoadControlsFromConfig and
    // on_cbQuickDSCh_currentIndexChanged do; without it the lists would stay as they were.
    if (!forced && reentryGuard)
        return;
    FlagGuard hold(reentryGuard);
    ZuvConfigForm &f = *m_ui;

    // Read before clear() throws the selection away, so that the user's rate can be found again in
    // the new list.
    const int32_t p = static_cast<int32_t>(currentValue(f.cbDS_SR, 2000000000));
    f.cbDS_SR->clear();
    const uint32_t a = AnalogButtonMask();
    for (uint64_t rate : AnalogRateList(a))
        f.cbDS_SR->addItem(FormatFrequencyAuto(static_cast<double>(rate)), static_cast<qint64>(rate));
    // Selecting more analog channels can remove the earlier rate from the list; the nearest
    // allowed one then takes its place.
    const int ds = selectByValue(f.cbDS_SR, static_cast<qint64>(NearestAnalogRate(static_cast<uint64_t>(p), a)));
    if (ds >= 0)
        f.cbDS_SR->setCurrentIndex(ds);

    const qint64 q = currentValue(f.cbLA_SR, 2000000000);
    f.cbLA_SR->clear();
    const bool streaming = Streaming();
    for (uint64_t rate : kLaSampleRateTable) {
        // When streaming digital channels alone, rates below 10 MHz are not offered. With an
        // analog channel checked they stay in the list.
        if (streaming && a == 0 && rate < 10000000)
            continue;
        if (rate > m_config.i64MaxSampleRate)
            continue;
        f.cbLA_SR->addItem(FormatFrequencyAuto(static_cast<double>(rate)), static_cast<qint64>(rate));
    }
    // The earlier choice is limited to the device's maximum before the search. If no entry
    // matches, the box keeps the first one, which Qt selects when items are added to an empty box.
    const int la = selectByValue(f.cbLA_SR, std::min<qint64>(static_cast<qint64>(m_config.i64MaxSampleRate), q));
    if (la >= 0)
        f.cbLA_SR->setCurrentIndex(la);
}

void ZuvConfigDlg::UpdateChannelCountRange(bool fromControls)
{
    int64_t rate;
    bool transitional, streaming;
    int32_t c;
    // Fills all four variables, taking them from the widgets or from m_config according to
    // fromControls.
    ChannelCountInputs(fromControls, rate, transitional, streaming, c);
    const int32_t n = static_cast<int32_t>(std::min<uint32_t>(m_config.iLaChCnt, 16));
    // On false the slider and bar are left untouched.
    if (!FillCountLists(rate, n, 0))
        return;
    const QList<int32_t> &active = ActiveChannelCounts(transitional, streaming);
    ShowChannelCount(active, c);
    // With a single allowed count there is nothing to choose, so the bar is greyed.
    m_ui->pbLAChSel->setEnabled(active.size() > 1);
}

void ZuvConfigDlg::on_slLAChSel_valueChanged(int position)
{
    // The count applies just when no analog channel is checked. Otherwise the digital buttons hold
    // the selection and a slider move is ignored.
    if (!NoAnalogSelected() || reentryGuard)
        return;
    {
        FlagGuard hold(reentryGuard);
        // The slider position is an index into the list of allowed counts: with counts 4, 8, 16,
        // position 1 would mean 8 channels. The inner scope ends the guard before the rules below
        // run.
        m_ui->pbLAChSel->setValue(CountAt(ActiveChannelCounts(m_ui->ckTrMode->isChecked(), Streaming()), position));
    }
    UpdateChannelAvailability();
    UpdateControlStates();
    UpdateMemoryInfo();
}

// Unchecks the analog buttons when the digital rate or the clock mode rules them out, and brings
// the selection back when the obstacle is gone. fHighRateState and fSyncState hold the situation
// at the previous call, so this must run after each change of rate or clock.
void ZuvConfigDlg::UpdateChannelAvailability()
{
    ZuvConfigForm &f = *m_ui;
    bool async;
    if (!ShowRateRows(async))
        return;
    const bool high = currentValue(f.cbLA_SR, 0) >= 250000000;
    // Either obstacle can start the suspension: the rate reaching 250 MHz while async, or async
    // ending at a lower rate. Example: with analog 0 and 1 checked, going from 200 to 500 MHz
    // saves 0x3 and clears both buttons; going back to 200 MHz makes leaving true and checks them
    // again.
    const bool entering = (!fHighRateState && high && async) || (!fSyncState && !async && !high);
    const bool leaving = (fHighRateState && !high && async) || (fSyncState && async && !high);
    // The mask is emptied here and rebuilt bit by bit in the loop. Calls that stay in the
    // suspended state skip this, so the saved selection survives them.
    if (entering)
        uSavedDsoSel = 0;
    for (int k = 0; k < DsChannelButtons.size(); ++k) {
        QPushButton *b = DsChannelButtons[k];
        b->setEnabled(!high && async && k < m_config.iDsoChCnt);
        // Must come before the uncheck below, or the saved mask would be empty.
        if (entering && b->isChecked())
            uSavedDsoSel |= 1u << k;
        if (high || !async)
            b->setChecked(false);
        else if (leaving && ((uSavedDsoSel >> k) & 1u))
            b->setChecked(true);
    }
    for (int k = 0; k < LaChannelButtons.size(); ++k)
        LaChannelButtons[k]->setEnabled(static_cast<uint32_t>(k) < m_config.iLaChCnt);
    // Updated after entering and leaving have been worked out from the old values.
    fHighRateState = high;
    fSyncState = !async;
    f.cbQuickDSCh->setVisible(!high && async);
    // At most one of the two warnings shows. If both obstacles apply at once, neither condition
    // holds and both labels are hidden.
    f.lbSyncDisableWarn->setVisible(!async && !high);
    f.lbSRDisableWarn->setVisible(high && async);
    f.cbQuickLACh->setEnabled(!high && async && AnalogButtonMask() != 0);
    UpdateChannelCountRange(true);
}

// Works out the digital and analog masks in effect, then shows, hides or enables the other
// controls from those two values. It does not change which channel buttons are checked.
void ZuvConfigDlg::UpdateControlStates()
{
    ZuvConfigForm &f = *m_ui;
    const qint64 rate = currentValue(f.cbLA_SR, 0);
    const bool ext = iClkMode >= 3 && m_config.iDevCnt <= 1;
    uint32_t la, ds;
    if (NoAnalogSelected()) {
        ds = 0;
        const int n = f.pbLAChSel->value();
        // The count selects the lowest channels: 6 gives 0x3F.
        la = n >= 32 ? 0xFFFFFFFFu : (1u << std::max(n, 0)) - 1;
    } else {
        la = LogicButtonMask();
        // At 250 MHz and above, or with ext set, the analog channels count as off here even if a
        // button is still checked.
        ds = (rate >= 250000000 || ext) ? 0 : AnalogButtonMask();
    }
    // With analog channels in use the digital ones are picked by button; without them the slider
    // sets a count. One of the two sets of controls is visible.
    const bool pickOneByOne = ds != 0;
    f.slLAChSel->setVisible(!pickOneByOne);
    f.pbLAChSel->setVisible(!pickOneByOne);
    f.cbQuickLACh->setEnabled(pickOneByOne);
    for (QPushButton *b : LaChannelButtons)
        b->setVisible(pickOneByOne);

    ShowStorageOptions(ds != 0, Streaming() && m_config.i64DevMemory != 0);
    // Checked again on each pass when i64DevMemory is 0, whatever was selected before.
    if (m_config.i64DevMemory == 0)
        f.raStreamPCRam->setChecked(true);

    f.cbDS_SR->setEnabled(ds != 0);
    f.lbADCSenseIcon->setEnabled(ds != 0);
    f.lbADCSense->setEnabled(ds != 0);
    f.lbAnalogTrigWarning->setVisible(fAnalogTrig && ds == 0 && !f.raStreamPCHDD->isChecked());

    f.cbLA_SR->setEnabled(la != 0);
    f.lbHysteresisIcon->setEnabled(la != 0);
    f.lbHysteresis->setEnabled(la != 0);
    // Each option follows its own group of eight channels, so it is enabled when a channel of that
    // group is in use. The second group also needs a device with more than 8 channels.
    f.ckHysteresisA->setEnabled((la & 0x00FFu) != 0);
    f.ckHysteresisB->setEnabled((la & 0xFF00u) != 0 && m_config.iLaChCnt > 8);

    const bool senseA = (ds & 0x00FFu) != 0, senseB = (ds & 0xFF00u) != 0 && m_config.iDsoChCnt >= 9;
    for (QWidget *w : {static_cast<QWidget *>(f.lbSenseA), static_cast<QWidget *>(f.raSenseOn_A),
                       static_cast<QWidget *>(f.raSenseOff_A)})
        w->setEnabled(senseA);
    for (QWidget *w : {static_cast<QWidget *>(f.lbSenseB), static_cast<QWidget *>(f.raSenseOn_B),
                       static_cast<QWidget *>(f.raSenseOff_B)})
        w->setEnabled(senseB);

    // The icon mirrors the check mark, which is why the two hysteresis slots call this function.
    for (QCheckBox *ck : {f.ckHysteresisA, f.ckHysteresisB})
        ck->setIcon(QIcon(ck->isChecked() ? QStringLiteral(":/icon/res/ZUV_Hyst.png")
                                          : QStringLiteral(":/icon/res/ZUV_NoHyst.png")));
    ShowClockSource(ext);
}

// Adds up the bits of one pass through the slot list. A slot of 0 or less carries the digital
// channels together; a positive one is an analog sample of 12 bits.
double ZuvConfigDlg::MixedSlotBits(const LaCaptureConfig &r) const
{
    const ZuvSlotLayout layout = BuildZuvSlotLayout(r.iLASel, r.iDsoSel, r.i64SampleRate, r.i64DsoSampleRate);
    // The digital channel count rounded up to a multiple of 4: 6 channels give (6 + 3) / 4 * 4 = 8
    // bits, and 0 gives 0. With one such slot and two analog ones the total is 8 + 24 = 32.
    const int o = (CountBits(r.iLASel & 0xFFFFu) + 3) / 4 * 4;
    int64_t t = 0;
    for (int32_t slot : layout.slotList)
        t += slot <= 0 ? o : 12;
    return static_cast<double>(t);
}

// Starts from a default record, not from a copy of m_config. A new setting that has no control
// must be copied across here, as the three fields below are, or it goes back to its default.
LaCaptureConfig ZuvConfigDlg::ConfigFromControls()
{
    ZuvConfigForm &f = *m_ui;
    LaCaptureConfig r;
    r.iDevCnt = m_config.iDevCnt;
    r.iPCMemoryMB = m_config.iPCMemoryMB;
    r.i64DevMemory = m_config.i64DevMemory;
    // The same split as in UpdateControlStates: a count from the bar without analog channels, the
    // button masks with them. Keep the two in step.
    if (NoAnalogSelected()) {
        const int n = f.pbLAChSel->value();
        r.iLASel = n >= 32 ? 0xFFFFFFFFu : (1u << std::max(n, 0)) - 1;
        r.iDsoSel = 0;
    } else {
        r.iLASel = LogicButtonMask();
        r.iDsoSel = AnalogButtonMask();
    }
    const uint64_t cap = std::max<uint64_t>(m_config.i64MaxSampleRate, LaRateCap(r.iLASel, r.iDsoSel));
    r.i64SampleRate = static_cast<int64_t>(std::min<uint64_t>(static_cast<uint64_t>(currentValue(f.cbLA_SR, 0)), cap));
    // iDsoSel has to be set by now, since the allowed analog rates depend on it.
    r.i64DsoSampleRate =
        static_cast<int64_t>(NearestAnalogRate(static_cast<uint64_t>(currentValue(f.cbDS_SR, 0)), r.iDsoSel));
    TakeSharedControls(r);
    // The reverse of what LoadControlsFromConfig does with these four bits; a new bit has to be
    // added in both places.
    r.ui32ZuvWorkMode = (f.ckHysteresisA->isChecked() ? kZuvHysteresisGroup1 : 0) |
                        (f.ckHysteresisB->isChecked() ? kZuvHysteresisGroup2 : 0) |
                        (f.raSenseOn_A->isChecked() ? kZuvSenseGroup1 : 0) |
                        (f.raSenseOn_B->isChecked() ? kZuvSenseGroup2 : 0);
    return r;
}

// ---- Slots -----------------------------------------------------------------------------------

void ZuvConfigDlg::on_ChSelBtnClicked()
{
    // Unchecking the last remaining channel puts digital channel 0 back, so the selection cannot
    // become empty.
    if (LogicButtonMask() == 0 && AnalogButtonMask() == 0)
        m_ui->bnCh[0]->setChecked(true);
    // The rate lists come first, because the next two calls read the selected digital rate and the
    // memory figures depend on the result.
    FillSampleRateLists(false);
    UpdateChannelAvailability();
    UpdateControlStates();
    UpdateMemoryInfo();
}

void ZuvConfigDlg::on_cbQuickLACh_currentIndexChanged(int index)
{
    if (reentryGuard || index <= 0)
        return;
    {
        FlagGuard hold(reentryGuard);
        uint32_t v = m_ui->cbQuickLACh->itemData(index).toUInt();
        // "Disable All" with no analog channel checked would leave nothing selected, so channel 0
        // stays on.
        if (NoAnalogSelected() && v == 0)
            v = 1;
        checkByMask(LaChannelButtons, v);
        // Back to the caption. This emits the same signal again, and the held flag makes that
        // nested call return.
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
    // The mirror of the digital case: without any digital channel, analog channel 0 stays on.
    if (LogicButtonMask() == 0 && v == 0)
        v = 1;
    checkByMask(DsChannelButtons, v);
    m_ui->cbQuickDSCh->setCurrentIndex(0);
    // Forced, because the flag is held by this very function and the allowed analog rates have
    // just changed with the selection.
    FillSampleRateLists(true);
    UpdateControlStates();
    UpdateMemoryInfo();
}

void ZuvConfigDlg::on_bnAutoThres_clicked()
{
    RunAutoThreshold(false);
}

void ZuvConfigDlg::on_bnAutoThresAdv_clicked()
{
    RunAutoThreshold(true);
}

// The plain button tries a measurement without showing the dialog and opens it just when that
// finds nothing usable; the advanced button goes straight to the dialog. The detected levels and
// channel checks are then copied into the controls.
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
        // Counts whole groups of eight: 16 channels give two, 8 give one. The call stands first in
        // the expression, so each group is queried even after one has been found.
        for (uint32_t g = 0; g < laCount / 8; ++g)
            found = detect.GetGroupThreshold(static_cast<int>(g), mv) || found;
        // Both are needed: some channel with a signal and at least one group with a threshold.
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
    // A cancelled dialog in advanced mode leaves all flags false, so the settings stay as they
    // were.
    if (!active.contains(true) || reentryGuard)
        return;
    FlagGuard hold(reentryGuard);
    for (uint32_t g = 0; g < laCount / 8 && g < 2; ++g) {
        int32_t mv = 0;
        // The result is in millivolts and ShowLevel is given microvolts: 1744 becomes 1744000,
        // multiplied in 64 bits. A group without a result keeps its present level.
        if (detect.GetGroupThreshold(static_cast<int>(g), mv))
            m_thres->ShowLevel(static_cast<int>(g), static_cast<int64_t>(mv) * 1000);
    }
    for (uint32_t k = 0; k < laCount; ++k)
        LaChannelButtons[static_cast<int>(k)]->setChecked(detect.IsChannelChecked(static_cast<int>(k)));
    // Puts the preset box back to its first entry while the flag is still held.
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

void ZuvConfigDlg::on_bnSenseInfo_clicked()
{
    // Shows the help text on a click as well, without waiting for the mouse to hover.
    P::ShowInfoToolTip(m_ui->bnSenseInfo);
}

void ZuvConfigDlg::on_bnHystInfo_clicked()
{
    P::ShowInfoToolTip(m_ui->bnHystInfo);
}
