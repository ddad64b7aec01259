#include "apps/mixscope/logicanalyser/capture/dialogs/Lp4wConfigDlg.h"

#include "apps/mixscope/records/capture/CaptureArithmetic.h"
#include "apps/mixscope/records/capture/ZuvSlotLayout.h"
#include "apps/mixscope/logicanalyser/capture/convert/SeriesCaptureSplitter.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/CaptureConfigDialogDoor.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/ConfigDlgParts.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/ConfigDlgSide.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/ConfigFormHelpers.h"
#include "common/pictures/Pictures.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/LP4W_ChannelSetting.h"
#include "apps/mixscope/tables/palettes/PaletteColor.h"
#include "apps/mixscope/widgets/FlagGuard.h"
#include "common/scope/LaCtrlPanelParam.h"
#include "core/format/UnitFormat.h"
#include "core/seams/ModalDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace P = ConfigDlgParts;
using namespace ConfigForm;

bool Lp4wConfigDlg::fUpdateChInfo = true;

struct Lp4wConfigForm : ConfigForm::SideControls
{
    QVBoxLayout *verticalLayout_3 = nullptr;
    QLabel *label_6, *label_4, *lbThresIcon, *label_9, *label_10, *lbAnalogCh;
    QComboBox *cbQuickThres, *cbQuickDSCh;
    QPushButton *bnCh_2[kLp4wDsoChannels];
    QProgressBar *pbLAChSel;
    QSlider *slLAChSel, *slThresGrp1, *slThresGrp2;
    QLabel *lbThresGrp1, *lbThresGrp2, *lbSyncDisableWarn;
    QDoubleSpinBox *spThresGrp1, *spThresGrp2;
    QCheckBox *ckSchmitt;
};

namespace {

constexpr char kContext[] = "Lp4wConfigDlg";

// Palette positions of the 16 analog channel colours.
constexpr int kChannelPalette[16] = {14, 11, 10, 13, 9, 51, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50};

// The twelve volts/div steps of the series inputs, in microvolts.
constexpr int64_t kVoltDivSteps[12] = {10000000, 5000000, 2000000, 1000000, 500000, 200000,
                                       100000,   50000,   20000,   10000,   5000,   2000};

uint32_t lowBits(int64_t count)
{
    if (count <= 0)
        return 0;
    return count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1;
}

QString scaleText(int64_t value, int probeType)
{
    return probeType == 0 ? FormatVoltage(static_cast<double>(value), 1000)
                          : FormatCurrent(static_cast<double>(value), 1000);
}

} // namespace

QColor SeriesChannelColor(int k)
{
    return jx::palettes::PaletteColor(jx::palettes::ColorPalette52, kChannelPalette[((k % 16) + 16) % 16]);
}

void FillSeriesVoltDivLists(CtrlPanelParam &param)
{
    for (int64_t s : kVoltDivSteps) {
        param.listVoltDiv << s;
        const int64_t o = s >= 2000000 ? 150000000 : s >= 200000 ? 15000000 : 1500000;
        param.listOffsetMax << o;
        param.listOffsetMin << -o;
        param.listOffsetStep << s / 10;
    }
}

double SeriesCalcMemRatio(uint32_t laMask, uint32_t dsoMask, int64_t laRate, int64_t dsoRate, int32_t workMode,
                          bool transitional)
{
    if (workMode == LA_WORK_DEVICE_RAM || dsoMask != 0)
        return 1.0;
    if (transitional)
        return 2.5;
    if (laRate == 0 || dsoRate == 0)
        return 1.0;
    double n = 0.0, d = 0.0;
    for (int32_t entry : SeriesCaptureSplitter::WordPattern(static_cast<uint16_t>(laMask), 0, laRate, dsoRate)) {
        n += entry <= 0 ? 72.0 : 16.0;
        d += entry <= 0 ? 4.0 : 12.0;
    }
    return d == 0.0 ? 1.0 : n / d;
}

// ---- Construction ----------------------------------------------------------------------------

Lp4wConfigDlg::Lp4wConfigDlg(const LaCaptureConfig &config, int trigType, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Lp4wConfigForm>())
{
    InitPictures();
    BuildForm();
    SetInfoToolTips();
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::MSWindowsFixedSizeDialogHint);

    m_config = config;
    dsoChCfg = config.ZD5TChCfg;
    fAnalogTrig = trigType == 41;
    iTrigType = trigType;
    iClkMode = m_config.i32ClockMode;
    if (m_config.i64SampleRate == 0)
        m_config.i64SampleRate = 200000000;
    if (m_config.i64DsoSampleRate == 0)
        m_config.i64DsoSampleRate = 200000000;
    m_config.iLASel &= lowBits(m_config.iLaChCnt);
    m_config.iDsoSel &= lowBits(std::min(m_config.iDsoChCnt, kLp4wDsoChannels));

    reentryGuard = false;
    fSyncState = false;
    iMemoryMBEdit = m_config.iMemoryMB;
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
        connect(b, &QAbstractButton::clicked, this, &Lp4wConfigDlg::on_WorkModeChanged);
    LoadControlsFromConfig();
    on_ClkModeChanged(nullptr);
    for (QPushButton *b : DsChannelButtons)
        connect(b, &QAbstractButton::clicked, this, &Lp4wConfigDlg::on_DsChSelBtnClicked);
    adjustSize();
    UpdateMemoryInfo();
    FillDiskFreeSpace();
    connect(m_ui->cbExtClkUnit, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Lp4wConfigDlg::on_ExtClkUnitChanged);
    connect(clockModeMenu, &QMenu::triggered, this, &Lp4wConfigDlg::on_ClkModeChanged);

    bool update = fUpdateChInfo;
    if (P::ReadUpdateChSelection(update))
        m_ui->ckUpdateChInfo->setChecked(update);
}

Lp4wConfigDlg::~Lp4wConfigDlg() = default;

void Lp4wConfigDlg::BuildForm()
{
    Lp4wConfigForm &f = *m_ui;
    setObjectName(QStringLiteral("Lp4wConfigDlg"));
    resize(1214, 747);

    f.verticalLayout_3 = namedLayout(new QVBoxLayout(this), "verticalLayout_3");
    f.verticalLayout_3->setSizeConstraint(QLayout::SetMinAndMaxSize);
    auto *horizontalLayout_3 = namedLayout(new QHBoxLayout, "horizontalLayout_3");
    horizontalLayout_3->setSizeConstraint(QLayout::SetFixedSize);
    auto *verticalLayout_4 = namedLayout(new QVBoxLayout, "verticalLayout_4");
    auto *verticalLayout_2 = namedLayout(new QVBoxLayout, "verticalLayout_2");
    verticalLayout_2->setSpacing(5);
    horizontalLayout_3->addLayout(verticalLayout_4, 1);
    QFrame *line_7 = line(this, "line_7", true);
    line_7->setMinimumHeight(600);
    horizontalLayout_3->addWidget(line_7);
    horizontalLayout_3->addLayout(verticalLayout_2, 1);
    f.verticalLayout_3->addLayout(horizontalLayout_3);
    f.verticalLayout_3->addWidget(line(this, "line_3"));

    // Digital channels: a count only.
    f.label_6 = picture(this, "label_6", ":/icon/res/WZK_LARpt.png");
    f.label_4 = title(this, "label_4");
    verticalLayout_4->addLayout(headerRow("horizontalLayout_2", f.label_6, f.label_4, line(this, "line_2")));
    auto *verticalLayout_8 = namedLayout(new QVBoxLayout, "verticalLayout_8");
    verticalLayout_8->setContentsMargins(40, 0, -1, -1);
    verticalLayout_8->setSpacing(2);
    f.pbLAChSel = named(new QProgressBar(this), "pbLAChSel");
    f.pbLAChSel->setFormat(QString());
    f.pbLAChSel->setValue(24);
    f.slLAChSel = named(new QSlider(Qt::Horizontal, this), "slLAChSel");
    verticalLayout_8->addWidget(f.pbLAChSel);
    verticalLayout_8->addWidget(f.slLAChSel);
    verticalLayout_4->addLayout(verticalLayout_8);

    // Threshold with the Schmitt circuit.
    f.lbThresIcon = picture(this, "lbThresIcon", ":/icon/res/WZK_Threshold.png");
    f.label_9 = title(this, "label_9");
    auto *horizontalLayout_9 = headerRow("horizontalLayout_9", f.lbThresIcon, f.label_9, line(this, "line_6"));
    horizontalLayout_9->setContentsMargins(40, 0, -1, -1);
    f.cbQuickThres = named(new QComboBox(this), "cbQuickThres");
    horizontalLayout_9->addWidget(f.cbQuickThres);
    verticalLayout_4->addLayout(horizontalLayout_9);
    auto *gridLayout_5 = namedLayout(new QGridLayout, "gridLayout_5");
    gridLayout_5->setContentsMargins(80, -1, -1, -1);
    gridLayout_5->setVerticalSpacing(4);
    f.lbThresGrp1 = named(new QLabel(this), "lbThresGrp1");
    f.slThresGrp1 = named(new QSlider(Qt::Horizontal, this), "slThresGrp1");
    f.slThresGrp1->setSingleStep(1);
    f.slThresGrp1->setValue(0);
    f.spThresGrp1 = named(new QDoubleSpinBox(this), "spThresGrp1");
    f.lbThresGrp2 = named(new QLabel(this), "lbThresGrp2");
    f.slThresGrp2 = named(new QSlider(Qt::Horizontal, this), "slThresGrp2");
    f.spThresGrp2 = named(new QDoubleSpinBox(this), "spThresGrp2");
    for (QDoubleSpinBox *sp : {f.spThresGrp1, f.spThresGrp2}) {
        sp->setButtonSymbols(QAbstractSpinBox::NoButtons);
        sp->setSingleStep(0.01);
        sp->setLocale(QLocale::c()); // typed numbers are read as the C library reads them
    }
    f.ckSchmitt = named(new QCheckBox(this), "ckSchmitt");
    gridLayout_5->addWidget(f.lbThresGrp1, 0, 0);
    gridLayout_5->addWidget(f.slThresGrp1, 0, 1);
    gridLayout_5->addWidget(f.spThresGrp1, 0, 2);
    gridLayout_5->addWidget(f.lbThresGrp2, 1, 0);
    gridLayout_5->addWidget(f.slThresGrp2, 1, 1);
    gridLayout_5->addWidget(f.spThresGrp2, 1, 2);
    gridLayout_5->addWidget(f.ckSchmitt, 2, 0, 1, 3);
    verticalLayout_4->addLayout(gridLayout_5);
    verticalLayout_4->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Analog channels: 8 rows of 4 buttons.
    f.label_10 = picture(this, "label_10", ":/icon/res/ZUV_DS_SIG.png");
    f.lbAnalogCh = title(this, "lbAnalogCh");
    auto *horizontalLayout = headerRow("horizontalLayout", f.label_10, f.lbAnalogCh, line(this, "line"));
    horizontalLayout->setContentsMargins(-1, 0, -1, -1);
    f.lbSyncDisableWarn = named(new QLabel(this), "lbSyncDisableWarn");
    P::SetWarningColours(f.lbSyncDisableWarn, false);
    f.cbQuickDSCh = named(new QComboBox(this), "cbQuickDSCh");
    horizontalLayout->addWidget(f.lbSyncDisableWarn);
    horizontalLayout->addWidget(f.cbQuickDSCh);
    verticalLayout_4->addLayout(horizontalLayout);
    auto *gridLayout_2 = namedLayout(new QGridLayout, "gridLayout_2");
    gridLayout_2->setContentsMargins(40, -1, -1, -1);
    gridLayout_2->setHorizontalSpacing(3);
    gridLayout_2->setVerticalSpacing(4);
    for (int k = 0; k < kLp4wDsoChannels; ++k) {
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("bnCh%1_2").arg(k, 2, 10, QLatin1Char('0')));
        b->setCheckable(false);
        b->setAutoDefault(false);
        b->setMaximumWidth(60);
        gridLayout_2->addWidget(b, k / 4, k % 4);
        f.bnCh_2[k] = b;
        DsChannelButtons.append(b);
    }
    verticalLayout_4->addLayout(gridLayout_2);
    verticalLayout_4->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    BuildSideControls(f, this, verticalLayout_2, f.verticalLayout_3, true);

    QList<QWidget *> widgets = findChildren<QWidget *>();
    widgets << this;
    for (QWidget *w : widgets) {
        QFont wf = w->font();
        wf.setFamily(QStringLiteral("Arial"));
        w->setFont(wf);
    }
    m_thres = std::make_unique<P::ThresholdGroup>(reentryGuard, f.slThresGrp1, f.spThresGrp1, f.slThresGrp2,
                                                  f.spThresGrp2, f.cbQuickThres);
    RetranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void Lp4wConfigDlg::RetranslateUi()
{
    Lp4wConfigForm &f = *m_ui;
    setWindowTitle(tr("Capture Parameter Settings"));
    f.label_4->setText(tr("Digital Channel"));
    f.label_9->setText(tr("Threshold"));
    f.lbThresGrp2->setText(tr("CH 08 - 15"));
    f.lbThresGrp1->setText(tr("CH 00 - 07"));
    f.ckSchmitt->setText(tr("Enable Schmitt circuit"));
    f.lbAnalogCh->setText(tr("Analog Channel"));
    f.lbSyncDisableWarn->setText(tr("Disabled in Sync. Mode"));
    RetranslateSideControls(f, kContext);
}

void Lp4wConfigDlg::SetInfoToolTips()
{
    SetStreamInfoToolTips(*m_ui, kContext);
}

void Lp4wConfigDlg::BuildControls()
{
    if (reentryGuard)
        return;
    FlagGuard hold(reentryGuard);
    Lp4wConfigForm &f = *m_ui;
    const LaCaptureConfig &c = m_config;

    for (int k = 0; k < kLp4wDsoChannels; ++k)
        DsChannelButtons[k]->setVisible(k < c.iDsoChCnt);
    f.cbQuickDSCh->clear();
    f.cbQuickDSCh->addItem(tr("Quick Setup"), 0);
    f.cbQuickDSCh->addItem(tr("Disable All"), 0);
    f.cbQuickDSCh->addItem(tr("Analog") + QStringLiteral(" x 1"), 1);
    f.cbQuickDSCh->addItem(tr("Analog") + QStringLiteral(" x 2"), 3);
    f.cbQuickDSCh->addItem(tr("Analog") + QStringLiteral(" x 4"), 15);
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

void Lp4wConfigDlg::LoadControlsFromConfig()
{
    reentryGuard = true;
    Lp4wConfigForm &f = *m_ui;
    LaCaptureConfig &c = m_config;

    UpdateChannelCountRange(false);
    fNoAnalogAsync = c.i32ClockMode <= 2 && c.iDsoSel == 0;
    if (c.iLASel == 0 && c.iDsoSel == 0)
        c.iLASel = 1;

    QFont faceFont(QStringLiteral("Arial"), 9);
    for (int k = 0; k < kLp4wDsoChannels; ++k) {
        const double ofs = dsoChCfg.dbOffsetDiv[k];
        const QString lower = (ofs >= 0 ? QStringLiteral("+") : QString()) + QString::number(ofs, 'f', 2);
        const int64_t word = dsoChCfg.i64ChWord[k];
        const QPixmap face = DrawAnalogChannelFace(faceFont, k, SeriesChannelColor(k),
                                                   scaleText(dsoChCfg.i64VoltDiv[k], dsoChCfg.iProbeType[k]), lower,
                                                   (word & 0x3) != 0, (word & 0x10) != 0, (c.iDsoSel >> k) & 1u, true);
        QPushButton *b = DsChannelButtons[k];
        b->setIcon(QIcon(face));
        b->setIconSize(face.size());
        b->setFixedSize(face.size());
    }
    if (fNoAnalogAsync)
        uSavedDsoSel = c.iDsoSel;
    FillSampleRateLists(true);

    const int64_t r = c.i32ClockMode > 2 ? 200000000 : c.i64SampleRate;
    int64_t cap = SeriesLaRateCap(c.iLASel, c.iDsoSel, static_cast<int64_t>(c.i64MaxSampleRate));
    if (c.iDevCnt > 1 && cap > 250000000)
        cap = 250000000;
    const int la = selectByValue(f.cbLA_SR, std::min(cap, r));
    f.cbLA_SR->setCurrentIndex(la >= 0 ? la : 0);
    const int ds = selectByValue(
        f.cbDS_SR, static_cast<qint64>(NearestSeriesAnalogRate(static_cast<uint64_t>(c.i64DsoSampleRate), c.iDsoSel)));
    f.cbDS_SR->setCurrentIndex(ds >= 0 ? ds : 0);

    LoadStorageMode(f, c);
    if (c.transitional())
        f.ckTrMode->setChecked(true);

    const bool schmitt = (c.ui32ZuvWorkMode & kZuvSchmittLp4w) != 0;
    f.ckSchmitt->setChecked(schmitt);
    if (schmitt) {
        f.lbThresGrp1->setText(QStringLiteral(
            "<span style=\"color: black;\">CH 00 - 07 </span><span style=\"color: black;\">(V<sub>th High</sub>)</span>"
            "<br><span style=\"color: gray;\">(From CH 00 - 07)</span>"));
        f.lbThresGrp2->setText(QStringLiteral(
            "<span style=\"color: black;\">CH 00 - 07 </span><span style=\"color: black;\">(V<sub>th Low</sub>)</span>"
            "<br><span style=\"color: gray;\">(From CH 08 - 15)</span>"));
        f.lbThresIcon->setPixmap(QPixmap(QStringLiteral(":/icon/res/WZK_Threshold_Schmitt.png")));
    } else {
        f.lbThresGrp1->setText(QStringLiteral("CH 00 - 07"));
        f.lbThresGrp2->setText(QStringLiteral("CH 08 - 15"));
        f.lbThresIcon->setPixmap(QPixmap(QStringLiteral(":/icon/res/WZK_Threshold.png")));
    }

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
    for (QAction *a : clockModeMenu->actions())
        a->setChecked(a->data().toInt() == c.i32ClockMode);
    f.cbExtClkUnit->setCurrentIndex(c.iExtClkUnit);
    f.spExtClk->setValue(c.dbExtClk);
    f.ckUpdateChInfo->setChecked(fUpdateChInfo);

    reentryGuard = false;
    UpdateStorageControls();
    UpdateChannelAvailability();
    P::ApplyExtClkUnit(f.spExtClk, f.cbExtClkUnit->currentIndex());
}

void Lp4wConfigDlg::FillDiskFreeSpace()
{
    P::FillDiskFreeSpace(m_ui->gbHDDInfo, m_ui->vboxDiskInfo, P::DiskVolumes());
}

LaCaptureConfig Lp4wConfigDlg::GetCaptureConfig() const
{
    LaCaptureConfig c = m_config;
    c.ZD5TChCfg = dsoChCfg;
    return c;
}

// ---- Faces and storage -----------------------------------------------------------------------

QPixmap Lp4wConfigDlg::DrawAnalogChannelFace(const QFont &font, int k, const QColor &color, const QString &upper,
                                             const QString &lower, bool bandwidthLimit, bool acCoupling,
                                             bool selected, bool enabled)
{
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics bm(bold), fm(font);
    const int boxW = bm.horizontalAdvance(QStringLiteral("16")) + 4;
    const int h = fm.height();
    const int textW = fm.horizontalAdvance(QStringLiteral("500mV"));
    const int bwW = fm.horizontalAdvance(QStringLiteral("BW"));
    const int side = std::max(boxW, 2 * h + 2);

    QPixmap face(boxW + textW + bwW + 14, side + 4);
    face.fill(Qt::transparent);
    QPainter p(&face);
    const QColor pen = enabled ? QColor(Qt::black) : QColor(192, 192, 192);
    const QRect box(2, 2, boxW, side);
    if (!enabled)
        p.fillRect(box, QColor(128, 128, 128));
    else if (selected)
        p.fillRect(box, color);
    p.setPen(pen);
    p.drawRect(box);
    p.setFont(bold);
    p.drawText(box, Qt::AlignCenter, QString::number(k + 1));

    p.setFont(font);
    const QRect text(boxW + 7, 2, textW, side);
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop, upper);
    p.drawText(text, Qt::AlignLeft | Qt::AlignBottom, lower);

    const QColor orange(255, 146, 26);
    const QRect marks(boxW + textW + 12, 2, bwW, side);
    p.setPen(bandwidthLimit ? orange : QColor(191, 191, 191));
    p.drawText(marks, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("BW"));
    p.setPen(orange);
    p.drawText(marks, Qt::AlignHCenter | Qt::AlignBottom, acCoupling ? QStringLiteral("AC") : QStringLiteral("DC"));
    p.end();
    return face;
}

void Lp4wConfigDlg::SetDigitalChannelBarFormat(int count)
{
    m_ui->pbLAChSel->setFormat(count != 0 ? QStringLiteral("%v-") + tr("Channel") : tr("Disabled"));
}

void Lp4wConfigDlg::UpdateStorageControls()
{
    Lp4wConfigForm &f = *m_ui;
    const bool sync = iClkMode >= 3 && m_config.iDevCnt <= 1;
    const bool analog = (sync ? 0u : m_config.iDsoSel) != 0;
    const bool noMemory = m_config.i64DevMemory == 0;
    const bool forced = !noMemory && Streaming() && !analog;

    if (analog) {
        f.ckTrMode->setText(tr("Transitional Storage Disabled When Selected Analog Channel"));
        f.ckTrMode->setEnabled(false);
        f.ckTrMode->setChecked(false);
    } else {
        f.ckTrMode->setText(tr("Enable Transitional Storage (Long Time Recording)"));
        if (forced) {
            f.ckTrMode->setEnabled(false);
            f.ckTrMode->setChecked(true);
        } else {
            f.ckTrMode->setEnabled(true);
        }
    }
    f.raStoreDevRam->setEnabled(!noMemory);
    const QList<QWidget *> streamWidgets = {f.raStreamPCRam, f.raStreamPCHDD, f.bnStreamHDDInfo, f.bnStreamRAMInfo};
    if (m_config.iDevCnt > 1) {
        f.raStoreDevRam->setChecked(true);
        for (QWidget *w : streamWidgets)
            w->hide();
    }
    if (analog)
        f.raStoreDevRam->setChecked(true);
    for (QWidget *w : streamWidgets)
        w->setEnabled(!analog);
    if (noMemory)
        f.raStreamPCRam->setChecked(true);
    f.cbDS_SR->setEnabled(analog);
    f.lbAnalogTrigWarning->setVisible(fAnalogTrig && !analog && !f.raStreamPCHDD->isChecked());
    f.cbLA_SR->setEnabled(CountAtSlider() != 0);
    f.bnOPMode->setIcon(QIcon(sync ? QStringLiteral(":/icon/res/WZK_CLK_EXT.png")
                                   : QStringLiteral(":/icon/res/WZK_CLK_INT.png")));
    f.wdExtClk->setVisible(sync);
}

bool Lp4wConfigDlg::Streaming() const
{
    return m_ui->raStreamPCRam->isChecked() || m_ui->raStreamPCHDD->isChecked();
}

int32_t Lp4wConfigDlg::CountAtSlider() const
{
    const int i = m_ui->slLAChSel->value();
    if (activeChCounts.isEmpty())
        return static_cast<int32_t>(m_config.iLaChCnt);
    return i >= 0 && i < activeChCounts.size() ? activeChCounts[i] : activeChCounts.last();
}

// ---- Rules -----------------------------------------------------------------------------------

void Lp4wConfigDlg::FillSampleRateLists(bool forced)
{
    if (!forced && reentryGuard)
        return;
    FlagGuard hold(reentryGuard);
    Lp4wConfigForm &f = *m_ui;
    const uint32_t a = m_config.iDsoSel;

    const qint64 p = currentValue(f.cbDS_SR, 2000000000);
    f.cbDS_SR->clear();
    for (uint64_t rate : SeriesAnalogRateList(a))
        f.cbDS_SR->addItem(FormatFrequencyAuto(static_cast<double>(rate)), static_cast<qint64>(rate));
    const int ds = selectByValue(f.cbDS_SR, static_cast<qint64>(NearestSeriesAnalogRate(static_cast<uint64_t>(p), a)));
    if (ds >= 0)
        f.cbDS_SR->setCurrentIndex(ds);

    const qint64 q = currentValue(f.cbLA_SR, 2000000000);
    f.cbLA_SR->clear();
    const int64_t cap = SeriesLaRateCap(m_config.iLASel & 0xFFFFu, a & 0xFFFFu, static_cast<int64_t>(m_config.i64MaxSampleRate));
    const std::vector<uint64_t> rates = SeriesLaRateList(a != 0 ? 1u : 0u);
    const int32_t key = (f.ckTrMode->isChecked() ? 1 : 0);
    for (uint64_t x : rates) {
        const int64_t rate = static_cast<int64_t>(x);
        if (rate > cap)
            continue;
        int32_t count;
        if (a != 0) {
            count = limitOf(rate, 0, 16);
        } else {
            if (Streaming() && rate < 10000000)
                continue;
            const bool wide = wideLimitAllowed(m_config.fExtChannel, iTrigType, rate);
            count = limitOf(rate, key + 2 * (wide ? 1 : 0), 16);
        }
        f.cbLA_SR->addItem(QStringLiteral("%1\t(%2 Ch)").arg(FormatFrequencyAuto(static_cast<double>(x))).arg(count),
                           static_cast<qint64>(x));
    }
    if (!rates.empty()) {
        const int la = selectByValue(f.cbLA_SR, std::min<qint64>(q, static_cast<qint64>(rates.front())));
        if (la >= 0)
            f.cbLA_SR->setCurrentIndex(la);
    }
}

void Lp4wConfigDlg::UpdateChannelCountRange(bool fromControls)
{
    Lp4wConfigForm &f = *m_ui;
    int64_t rate;
    bool transitional, streaming;
    int32_t c;
    if (fromControls) {
        rate = currentValue(f.cbLA_SR, 0);
        transitional = f.ckTrMode->isChecked();
        streaming = Streaming();
        c = f.pbLAChSel->value();
    } else {
        rate = m_config.i64SampleRate;
        transitional = m_config.transitional();
        streaming = m_config.iLaWorkMode != LA_WORK_DEVICE_RAM;
        c = CountBits(m_config.iLASel & 0xFFFFu);
    }
    const int32_t n = static_cast<int32_t>(m_config.iLaChCnt);
    const uint32_t a = m_config.iDsoSel & lowBits(m_config.iDsoChCnt);
    mixedChCounts.clear();
    normalChCounts.clear();
    transChCounts.clear();
    if (rate == 0)
        return;
    const bool wide = wideLimitAllowed(m_config.fExtChannel, iTrigType, rate);
    const int32_t l0 = std::min(n, limitOf(rate, 0, 16)), l1 = std::min(n, limitOf(rate, 1, 16));
    const int32_t l2 = std::min(n, limitOf(rate, 2, 16)), l3 = std::min(n, limitOf(rate, 3, 16));
    mixedChCounts << 0 << l0;
    normalChCounts << l0;
    if (l2 != l0 && wide && l2 != 0)
        normalChCounts << l2;
    transChCounts << l1;
    if (l3 != l1 && wide && l2 != 0)
        transChCounts << l3;
    activeChCounts = transitional || streaming ? transChCounts : a != 0 ? mixedChCounts : normalChCounts;

    int i = activeChCounts.size() - 1;
    for (int k = 0; k < activeChCounts.size(); ++k)
        if (activeChCounts[k] >= c) {
            i = k;
            break;
        }
    FlagGuard hold(reentryGuard);
    f.slLAChSel->setRange(0, activeChCounts.size() - 1);
    f.slLAChSel->setValue(i);
    f.pbLAChSel->setRange(0, activeChCounts.last());
    f.pbLAChSel->setValue(activeChCounts[i]);
    SetDigitalChannelBarFormat(activeChCounts[i]);
}

void Lp4wConfigDlg::UpdateChannelAvailability()
{
    Lp4wConfigForm &f = *m_ui;
    if (f.cbLA_SR->count() == 0)
        return;
    const bool async = iClkMode < 3;
    f.wdExtClkSR->setVisible(!async);
    f.wdIntClkSR->setVisible(async);
    if (!fSyncState && !async)
        uSavedDsoSel = m_config.iDsoSel;
    if (!async)
        m_config.iDsoSel = 0;
    else if (fSyncState)
        m_config.iDsoSel = uSavedDsoSel;
    for (int k = 0; k < DsChannelButtons.size(); ++k)
        DsChannelButtons[k]->setEnabled(k < m_config.iDsoChCnt && async);
    fSyncState = !async;
    f.lbSyncDisableWarn->setVisible(!async && !fNoAnalogAsync);
    f.cbQuickDSCh->setEnabled(async);
    UpdateChannelCountRange(true);
}

void Lp4wConfigDlg::UpdateMemoryInfo()
{
    Lp4wConfigForm &f = *m_ui;
    const LaCaptureConfig r = ConfigFromControls();
    uint64_t b = iMemoryMBEdit;

    b = ShowMemoryBar(f, r, b, reentryGuard);

    bool tooFast = false;
    if (r.iDsoSel != 0) {
        if (r.i64SampleRate == 0 || r.i64DsoSampleRate == 0)
            return;
        const std::vector<int32_t> pattern = SeriesCaptureSplitter::WordPattern(
            static_cast<uint16_t>(r.iLASel), r.iDsoSel, r.i64SampleRate, r.i64DsoSampleRate);
        const double t = 32.0 * static_cast<double>(pattern.size());
        const double base = r.iLASel != 0 ? static_cast<double>(CommonRateFactor(r.i64SampleRate, r.i64DsoSampleRate))
                                          : static_cast<double>(r.i64DsoSampleRate);
        const double m = SeriesCalcMemRatio(r.iLASel, r.iDsoSel, r.i64SampleRate, r.i64DsoSampleRate, r.iLaWorkMode,
                                            r.transitional());
        const double x = t * base / 8.0;
        f.lbRecTime->setText(recordableTimeText(static_cast<double>(b) / m * 1048576.0 / x));
        tooFast = x * m > 100000000.0;
    } else if (r.transitional() || r.i32ClockMode > 2) {
        f.lbRecTime->setText(QStringLiteral("---"));
    } else {
        int w = 16;
        if (currentValue(f.cbLA_SR, 0) > 200000000)
            w = CountBits(r.iLASel & 0xFFFFu);
        if (w > 0 && r.i64SampleRate > 0)
            f.lbRecTime->setText(recordableTimeText(static_cast<double>(b) * 1048576.0 * 8.0 / w /
                                                    static_cast<double>(r.i64SampleRate)));
    }
    f.wdRAM->setVisible(r.iLaWorkMode != LA_WORK_PC_DISK);
    f.wdHDD->setVisible(r.iLaWorkMode == LA_WORK_PC_DISK);
    f.lbStreamSpeedWarning->setVisible(tooFast && r.iLaWorkMode != LA_WORK_DEVICE_RAM);
    adjustSize();
}

LaCaptureConfig Lp4wConfigDlg::ConfigFromControls()
{
    Lp4wConfigForm &f = *m_ui;
    const LaCaptureConfig &c = m_config;
    LaCaptureConfig r;
    r.iLaChCnt = c.iLaChCnt;
    r.iDsoChCnt = c.iDsoChCnt;
    r.i64DevMemory = c.i64DevMemory;
    r.i64MaxSampleRate = c.i64MaxSampleRate;
    r.iDevCnt = c.iDevCnt;
    r.fExtChannel = c.fExtChannel;
    r.iThresMax_uv = c.iThresMax_uv;
    r.iThresMin_uv = c.iThresMin_uv;
    r.iThresStep_uv = c.iThresStep_uv;
    r.iDevSlot = c.iDevSlot;
    r.iPCMemoryMB = c.iPCMemoryMB;

    r.iLASel = lowBits(f.pbLAChSel->value());
    r.iDsoSel = c.iDsoSel;
    r.i64SampleRate = static_cast<int64_t>(
        std::min<uint64_t>(static_cast<uint64_t>(SeriesLaRateCap(r.iLASel & 0xFFFFu, r.iDsoSel,
                                                                 static_cast<int64_t>(c.i64MaxSampleRate))),
                           static_cast<uint64_t>(currentValue(f.cbLA_SR, 0))));
    r.i64DsoSampleRate = static_cast<int64_t>(
        NearestSeriesAnalogRate(static_cast<uint64_t>(currentValue(f.cbDS_SR, 0)), r.iDsoSel));
    r.ui32CaptureFlags = f.ckTrMode->isChecked() ? kCaptureFlagTransitional : 0;
    r.ui32ZuvWorkMode = f.ckSchmitt->isChecked() ? kZuvSchmittLp4w : 0;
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
    r.dbMemRatio = SeriesCalcMemRatio(r.iLASel, r.iDsoSel, r.i64SampleRate, r.i64DsoSampleRate, r.iLaWorkMode,
                                      f.ckTrMode->isChecked());
    r.i32ClockMode = iClkMode;
    r.dbExtClk = f.spExtClk->value();
    r.iExtClkUnit = f.cbExtClkUnit->currentIndex();
    if (iClkMode >= 3)
        r.i64SampleRate = 300000000;
    fUpdateChInfo = f.ckUpdateChInfo->isChecked();
    return r;
}

// ---- Slots -----------------------------------------------------------------------------------

void Lp4wConfigDlg::on_bnOK_clicked()
{
    if (fThresDiffer && !ConfirmThresholdOverwrite(this, kContext))
        return;
    m_config = ConfigFromControls();
    TakeMemoryDepth(m_config, iMemoryMBEdit);
    P::WriteUpdateChSelection(m_ui->ckUpdateChInfo->isChecked());
    accept();
}

void Lp4wConfigDlg::on_bnCancel_clicked()
{
    reject();
}

void Lp4wConfigDlg::on_DsChSelBtnClicked()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    emit sig_CloseChSetting();
    const int k = DsChannelButtons.indexOf(button);
    if (k < 0)
        return;

    LaCtrlPanelParam param;
    param.iCurChannel = k;
    FillSeriesVoltDivLists(param);
    for (int j = 0; j < m_config.iDsoChCnt && j < kLp4wDsoChannels; ++j) {
        param.i64VoltDiv[j] = dsoChCfg.i64VoltDiv[j];
        param.dbPosition[j] = dsoChCfg.dbOffsetDiv[j];
        const int64_t word = dsoChCfg.i64ChWord[j] & ~int64_t(CtrlPanelParam::kChannelOff);
        param.i64ChannelWord[j] = ((m_config.iDsoSel >> j) & 1u) ? word : word | int64_t(CtrlPanelParam::kChannelOff);
        param.iProbeType[j] = dsoChCfg.iProbeType[j];
        param.dbProbeFactor[j] = dsoChCfg.dbProbeFactor[j];
    }
    auto *popup = new LP4W_ChannelSetting(&param, k, this);
    popup->move(button->mapToGlobal(QPoint(0, button->height() + 1)));
    connect(this, &Lp4wConfigDlg::sig_CloseChSetting, popup, &LP4W_ChannelSetting::on_ForceClose);
    connect(popup, &LP4W_ChannelSetting::sig_CtrlParamChanged, this, &Lp4wConfigDlg::on_ChSettingChanged);
    popup->show();
    popup->setFocus();
}

void Lp4wConfigDlg::on_ChSettingChanged(CtrlPanelParam *pCtrlParam, int)
{
    if (!pCtrlParam)
        return;
    m_config.iDsoSel = 0;
    for (int j = 0; j < m_config.iDsoChCnt && j < kLp4wDsoChannels; ++j) {
        dsoChCfg.i64VoltDiv[j] = pCtrlParam->i64VoltDiv[j];
        dsoChCfg.dbOffsetDiv[j] = pCtrlParam->dbPosition[j];
        dsoChCfg.i64ChWord[j] = pCtrlParam->i64ChannelWord[j];
        dsoChCfg.iProbeType[j] = pCtrlParam->iProbeType[j];
        dsoChCfg.dbProbeFactor[j] = pCtrlParam->dbProbeFactor[j];
        if ((pCtrlParam->i64ChannelWord[j] & int64_t(CtrlPanelParam::kChannelOff)) == 0)
            m_config.iDsoSel |= 1u << j;
    }
    m_config = ConfigFromControls();
    LoadControlsFromConfig();
    UpdateStorageControls();
    UpdateMemoryInfo();
}

void Lp4wConfigDlg::on_slThresGrp1_valueChanged(int value)
{
    m_thres->SliderMoved(0, value);
}

void Lp4wConfigDlg::on_slThresGrp2_valueChanged(int value)
{
    m_thres->SliderMoved(1, value);
}

void Lp4wConfigDlg::on_spThresGrp1_valueChanged(double arg1)
{
    m_thres->SpinChanged(0, arg1);
}

void Lp4wConfigDlg::on_spThresGrp2_valueChanged(double arg1)
{
    m_thres->SpinChanged(1, arg1);
}

void Lp4wConfigDlg::on_cbQuickThres_currentIndexChanged(int index)
{
    m_thres->QuickChosen(index);
}

void Lp4wConfigDlg::on_slMemory_valueChanged(int value)
{
    if (reentryGuard)
        return;
    FlagGuard hold(reentryGuard);
    iMemoryMBEdit = MemoryAtSlider(*m_ui, m_config, value);
    UpdateMemoryInfo();
}

void Lp4wConfigDlg::on_cbLA_SR_currentIndexChanged(int)
{
    if (reentryGuard)
        return;
    FlagGuard hold(reentryGuard);
    UpdateChannelAvailability();
    UpdateStorageControls();
    UpdateMemoryInfo();
}

void Lp4wConfigDlg::on_cbDS_SR_currentIndexChanged(int)
{
    if (reentryGuard)
        return;
    FlagGuard hold(reentryGuard);
    UpdateStorageControls();
    UpdateMemoryInfo();
}

void Lp4wConfigDlg::on_WorkModeChanged()
{
    if (reentryGuard)
        return;
    FlagGuard hold(reentryGuard);
    UpdateStorageControls();
    UpdateMemoryInfo();
    UpdateChannelAvailability();
    FillSampleRateLists(true);
}

void Lp4wConfigDlg::on_ClkModeChanged(QAction *pAction)
{
    ShowClockMode(*m_ui, clockModeMenu, pAction, iClkMode);
    UpdateChannelAvailability();
    UpdateMemoryInfo();
    UpdateStorageControls();
}

void Lp4wConfigDlg::on_ExtClkUnitChanged(int)
{
    P::ApplyExtClkUnit(m_ui->spExtClk, m_ui->cbExtClkUnit->currentIndex());
}

void Lp4wConfigDlg::on_slLAChSel_valueChanged(int value)
{
    if (reentryGuard)
        return;
    {
        FlagGuard hold(reentryGuard);
        const QList<int32_t> &list = m_ui->ckTrMode->isChecked() || Streaming() ? transChCounts
                                     : m_config.iDsoSel != 0                  ? mixedChCounts
                                                                              : normalChCounts;
        int32_t c;
        if (list.isEmpty())
            c = static_cast<int32_t>(m_config.iLaChCnt);
        else if (value < 0 || value >= list.size())
            c = list.last();
        else
            c = list[value];
        SetDigitalChannelBarFormat(c);
        m_ui->pbLAChSel->setValue(c);
    }
    UpdateChannelAvailability();
    UpdateStorageControls();
    UpdateMemoryInfo();
}

void Lp4wConfigDlg::on_bnBrowseLoggerDir_clicked()
{
    P::BrowseLoggerFolder(this, m_ui->lbLoggerDir, kContext);
}

void Lp4wConfigDlg::on_bnStreamRAMInfo_clicked()
{
    P::ShowInfoToolTip(m_ui->bnStreamRAMInfo);
}

void Lp4wConfigDlg::on_bnStreamHDDInfo_clicked()
{
    P::ShowInfoToolTip(m_ui->bnStreamHDDInfo);
}

void Lp4wConfigDlg::on_cbQuickDSCh_currentIndexChanged(int index)
{
    if (reentryGuard || index <= 0)
        return;
    {
        FlagGuard hold(reentryGuard);
        m_config = ConfigFromControls();
        const uint32_t v = m_ui->cbQuickDSCh->itemData(index).toUInt();
        const int c = m_ui->pbLAChSel->value();
        uint32_t sel = 0;
        for (uint32_t i = 0; i < m_config.iDevCnt && i < 8; ++i)
            sel |= ((v == 0 && c == 0) ? 1u : v) << (4 * i);
        m_config.iDsoSel = sel;
        m_ui->cbQuickDSCh->setCurrentIndex(0);
    }
    LoadControlsFromConfig();
    UpdateStorageControls();
    UpdateMemoryInfo();
}

void Lp4wConfigDlg::on_ckSchmitt_clicked()
{
    if (reentryGuard)
        return;
    {
        FlagGuard hold(reentryGuard);
        Lp4wConfigForm &f = *m_ui;
        const int64_t a = std::llround(f.spThresGrp1->value() * 1000000.0);
        const int64_t b = std::llround(f.spThresGrp2->value() * 1000000.0);
        if (a == b && a == 1600000 && m_config.iThresStep_uv != 0) {
            f.slThresGrp1->setValue((1800000 - m_config.iThresMin_uv) / m_config.iThresStep_uv);
            f.slThresGrp2->setValue((1400000 - m_config.iThresMin_uv) / m_config.iThresStep_uv);
        }
        m_config = ConfigFromControls();
    }
    LoadControlsFromConfig();
}

void Lp4wConfigDlg::keyPressEvent(QKeyEvent *event)
{
    P::HandleDialogKey(*this, event);
}

// ---- Registration ----------------------------------------------------------------------------

void RegisterSeriesConfigDialog()
{
    SetSeriesConfigDialogRunner([](const LaCaptureConfig &config, int trigType, QWidget *parent) {
        Lp4wConfigDlg dialog(config, trigType, parent);
        ConfigDialogOutcome outcome;
        outcome.accepted = modalDialogs().execDialog(dialog) == QDialog::Accepted;
        outcome.config = outcome.accepted ? dialog.GetCaptureConfig() : config;
        outcome.updateChInfo = Lp4wConfigDlg::fUpdateChInfo;
        return outcome;
    });
}
