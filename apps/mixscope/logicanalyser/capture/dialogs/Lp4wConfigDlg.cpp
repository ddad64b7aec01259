/*
 * Carries a capture configuration from a stored record into widgets and back. m_config and
 * dsoChCfg hold the working state: LoadControlsFromConfig shows them, and ConfigFromControls
 * builds a fresh record from the widgets. Slots that change the analog selection or the Schmitt
 * option first take the controls into m_config and then reload everything, so edits not yet stored
 * survive the reload. While reentryGuard is set, the slots and refill methods that test it return
 * early, which stops programmatic widget changes from being handled as user input. The runner
 * registered at the end hands the edited record out only when the dialog was accepted.
 */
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

// The widgets behind these pointers are created by BuildForm with the dialog as parent, so Qt
// deletes them and this struct frees nothing.
struct Lp4wConfigForm : ConfigForm::DialogControls
{
    QLabel *lbThresIcon, *lbAnalogCh;
    QPushButton *bnCh_2[kLp4wDsoChannels];
    QCheckBox *ckSchmitt;
};

namespace {

constexpr char kContext[] = "Lp4wConfigDlg";

// Palette positions of the 16 analog channel colours.
constexpr int kChannelPalette[16] = {14, 11, 10, 13, 9, 51, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50};

// The twelve volts/div steps of the series inputs, in microvolts.
constexpr int64_t kVoltDivSteps[12] = {10000000, 5000000, 2000000, 1000000, 500000, 200000,
                                       100000,   50000,   20000,   10000,   5000,   2000};

// Turns a channel count into a mask of that many low bits, for example 5 into 0x1F. Zero and
// negative counts give an empty mask.
uint32_t lowBits(int64_t count)
{
    if (count <= 0)
        return 0;
    // Shifting a 32-bit value by 32 is undefined in C++, so counts of 32 and more are answered
    // with the full mask directly.
    return count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1;
}

// Probe type 0 shows the scale as a voltage; every other type shows it as a current.
QString scaleText(int64_t value, int probeType)
{
    return probeType == 0 ? FormatVoltage(static_cast<double>(value), 1000)
                          : FormatCurrent(static_cast<double>(value), 1000);
}

} // namespace

QColor SeriesChannelColor(int k)
{
    // The double modulo keeps the index within 0 to 15 for negative k too: 16 wraps to 0, and -1
    // becomes 15 instead of reading before the table.
    return jx::palettes::PaletteColor(jx::palettes::ColorPalette52, kChannelPalette[((k % 16) + 16) % 16]);
}

// Appends to the four lists without clearing them, so it needs a fresh record; a second call would
// double the entries. Entries at the same index belong together.
void FillSeriesVoltDivLists(CtrlPanelParam &param)
{
    for (int64_t s : kVoltDivSteps) {
        param.listVoltDiv << s;
        // The offset limit depends on the range of the step: 2 V and above allow 150 V either way,
        // 200 mV to 1 V allow 15 V, and smaller steps allow 1.5 V. The 500 mV step thus gets
        // limits of plus and minus 15 V and an offset step of 50 mV.
        const int64_t o = s >= 2000000 ? 150000000 : s >= 200000 ? 15000000 : 1500000;
        param.listOffsetMax << o;
        param.listOffsetMin << -o;
        param.listOffsetStep << s / 10;
    }
}

double SeriesCalcMemRatio(uint32_t laMask, uint32_t dsoMask, int64_t laRate, int64_t dsoRate, int32_t workMode,
                          bool transitional)
{
    // The cases are tested in order of priority: device RAM or any analog channel gives 1 even in
    // transitional mode, so the word pattern below is evaluated only for purely digital streaming.
    if (workMode == LA_WORK_DEVICE_RAM || dsoMask != 0)
        return 1.0;
    if (transitional)
        return 2.5;
    // A zero rate has no word pattern to work out, so the ratio falls back to 1.
    if (laRate == 0 || dsoRate == 0)
        return 1.0;
    double n = 0.0, d = 0.0;
    for (int32_t entry : SeriesCaptureSplitter::WordPattern(static_cast<uint16_t>(laMask), 0, laRate, dsoRate)) {
        // Each pattern entry adds to both sums, and the ratio is taken over the whole pattern. One
        // entry of 0 or below plus one positive entry gives (72 + 16) / (4 + 12) = 5.5.
        n += entry <= 0 ? 72.0 : 16.0;
        d += entry <= 0 ? 4.0 : 12.0;
    }
    // An empty pattern leaves both sums at zero; this avoids dividing by zero.
    return d == 0.0 ? 1.0 : n / d;
}

// ---- Construction ----------------------------------------------------------------------------

Lp4wConfigDlg::Lp4wConfigDlg(const LaCaptureConfig &config, int trigType, QWidget *parent)
    : CaptureConfigDlgBase(kContext, fUpdateChInfo, SeriesCalcMemRatio, 200000000, parent),
      m_ui(std::make_unique<Lp4wConfigForm>())
{
    // The analog block is copied before Open so that loading the controls draws the button faces
    // from the caller's settings. Open is called from this constructor body because virtual calls
    // made in the base constructor would not reach the overrides of this class.
    dsoChCfg = config.ZD5TChCfg;
    Open(*m_ui, config, trigType);
    // DsChannelButtons is filled by BuildForm, so the connections can only be made once the form
    // exists.
    for (QPushButton *b : DsChannelButtons)
        connect(b, &QAbstractButton::clicked, this, &Lp4wConfigDlg::on_DsChSelBtnClicked);
}

// Repairs the record before it is shown: missing rates become 200 MHz, and selection bits of
// channels the device does not have are dropped. With 4 analog channels, a stored selection of
// 0xFF becomes 0x0F.
void Lp4wConfigDlg::NormalizeOnOpen()
{
    if (m_config.i64SampleRate == 0)
        m_config.i64SampleRate = 200000000;
    if (m_config.i64DsoSampleRate == 0)
        m_config.i64DsoSampleRate = 200000000;
    m_config.iLASel &= lowBits(m_config.iLaChCnt);
    m_config.iDsoSel &= lowBits(std::min(m_config.iDsoChCnt, kLp4wDsoChannels));
}

Lp4wConfigDlg::~Lp4wConfigDlg() = default;

void Lp4wConfigDlg::BuildForm()
{
    Lp4wConfigForm &f = *m_ui;
    setObjectName(QStringLiteral("Lp4wConfigDlg"));
    resize(1214, 747);
    QVBoxLayout *verticalLayout_4, *verticalLayout_2;
    BuildFrame(verticalLayout_4, verticalLayout_2, 600);

    // Digital channels: a count only.
    f.label_6 = picture(this, "label_6", ":/icon/res/WZK_LARpt.png");
    f.label_4 = title(this, "label_4");
    verticalLayout_4->addLayout(headerRow("horizontalLayout_2", f.label_6, f.label_4, line(this, "line_2")));
    auto *verticalLayout_8 = namedLayout(new QVBoxLayout, "verticalLayout_8");
    verticalLayout_8->setContentsMargins(40, 0, -1, -1);
    verticalLayout_8->setSpacing(2);
    f.pbLAChSel = named(new QProgressBar(this), "pbLAChSel");
    // The bar's text depends on the count and is set later by SetDigitalChannelBarFormat.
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
    QGridLayout *gridLayout_5 = BuildThresholdRows(1);
    f.ckSchmitt = named(new QCheckBox(this), "ckSchmitt");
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
    // The position in DsChannelButtons is the channel number and also the bit number in iDsoSel;
    // the click slot finds its channel by that position, so the append order must stay.
    for (int k = 0; k < kLp4wDsoChannels; ++k) {
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("bnCh%1_2").arg(k, 2, 10, QLatin1Char('0')));
        // The button keeps no checked state of its own. Whether a channel is selected is painted
        // into its icon from iDsoSel.
        b->setCheckable(false);
        b->setAutoDefault(false);
        b->setMaximumWidth(60);
        // Four buttons fill a row, so channel 5 sits in row 1, column 1.
        gridLayout_2->addWidget(b, k / 4, k % 4);
        f.bnCh_2[k] = b;
        DsChannelButtons.append(b);
    }
    verticalLayout_4->addLayout(gridLayout_2);
    verticalLayout_4->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    BuildSideControls(f, this, verticalLayout_2, f.verticalLayout_3, true);
    FinishForm(true);
}

void Lp4wConfigDlg::RetranslateUi()
{
    Lp4wConfigForm &f = *m_ui;
    RetranslateShared();
    f.ckSchmitt->setText(tr("Enable Schmitt circuit"));
    f.lbAnalogCh->setText(tr("Analog Channel"));
}

void Lp4wConfigDlg::BuildControls()
{
    if (reentryGuard)
        return;
    // Clearing and filling the combo box emits currentIndexChanged; with the flag up,
    // on_cbQuickDSCh_currentIndexChanged ignores it.
    FlagGuard hold(reentryGuard);
    Lp4wConfigForm &f = *m_ui;
    const LaCaptureConfig &c = m_config;

    // All 32 buttons exist whatever the device; those beyond its channel count are only hidden.
    for (int k = 0; k < kLp4wDsoChannels; ++k)
        DsChannelButtons[k]->setVisible(k < c.iDsoChCnt);
    f.cbQuickDSCh->clear();
    // The item data is the analog mask for one device, which the slot repeats for each connected
    // device. The first entry is just a caption, and the slot ignores index 0.
    f.cbQuickDSCh->addItem(tr("Quick Setup"), 0);
    f.cbQuickDSCh->addItem(tr("Disable All"), 0);
    f.cbQuickDSCh->addItem(tr("Analog") + QStringLiteral(" x 1"), 1);
    f.cbQuickDSCh->addItem(tr("Analog") + QStringLiteral(" x 2"), 3);
    f.cbQuickDSCh->addItem(tr("Analog") + QStringLiteral(" x 4"), 15);
    FinishControls();
}

void Lp4wConfigDlg::LoadControlsFromConfig()
{
    reentryGuard = true;
    Lp4wConfigForm &f = *m_ui;
    LaCaptureConfig &c = m_config;

    UpdateChannelCountRange(false);
    // Remembers that no analog channel was selected although the clock mode permits them, so that
    // UpdateChannelAvailability can leave out the warning about disabled analog channels.
    fNoAnalogAsync = c.i32ClockMode <= 2 && c.iDsoSel == 0;
    // An entirely empty selection is not kept; the first digital channel is switched on instead.
    if (c.iLASel == 0 && c.iDsoSel == 0)
        c.iLASel = 1;

    QFont faceFont(QStringLiteral("Arial"), 9);
    for (int k = 0; k < kLp4wDsoChannels; ++k) {
        const double ofs = dsoChCfg.dbOffsetDiv[k];
        // Negative numbers bring their own sign, so only the others get a plus: 0 is shown as
        // "+0.00" and -0.5 as "-0.50".
        const QString lower = (ofs >= 0 ? QStringLiteral("+") : QString()) + QString::number(ofs, 'f', 2);
        const int64_t word = dsoChCfg.i64ChWord[k];
        const QPixmap face = DrawAnalogChannelFace(faceFont, k, SeriesChannelColor(k),
                                                   scaleText(dsoChCfg.i64VoltDiv[k], dsoChCfg.iProbeType[k]), lower,
                                                   (word & 0x3) != 0, (word & 0x10) != 0, (c.iDsoSel >> k) & 1u, true);
        QPushButton *b = DsChannelButtons[k];
        b->setIcon(QIcon(face));
        // Icon and button both take the size of the pixmap, so the face is shown unscaled and
        // fills the button.
        b->setIconSize(face.size());
        b->setFixedSize(face.size());
    }
    // Overwrites an older saved selection with the empty one, so that leaving synchronous mode
    // later does not bring back channels that are no longer selected.
    if (fNoAnalogAsync)
        uSavedDsoSel = c.iDsoSel;
    // Needs the forced call: the flag set at the top would make an ordinary call return at once
    // and leave the old lists in place.
    FillSampleRateLists(true);

    // Clock modes above 2 start from 200 MHz whatever rate is stored. The result is then limited
    // by the channel selection and, with several devices, to 250 MHz: a stored 500 MHz on two
    // devices selects 250 MHz if the selection's own cap is not lower.
    const int64_t r = c.i32ClockMode > 2 ? 200000000 : c.i64SampleRate;
    int64_t cap = SeriesLaRateCap(c.iLASel, c.iDsoSel, static_cast<int64_t>(c.i64MaxSampleRate));
    if (c.iDevCnt > 1 && cap > 250000000)
        cap = 250000000;
    const int la = selectByValue(f.cbLA_SR, std::min(cap, r));
    // A rate missing from the list selects the first entry, so the box is not left without a
    // choice.
    f.cbLA_SR->setCurrentIndex(la >= 0 ? la : 0);
    const int ds = selectByValue(
        f.cbDS_SR, static_cast<qint64>(NearestSeriesAnalogRate(static_cast<uint64_t>(c.i64DsoSampleRate), c.iDsoSel)));
    f.cbDS_SR->setCurrentIndex(ds >= 0 ? ds : 0);

    LoadStorageMode(f, c);
    if (c.transitional())
        f.ckTrMode->setChecked(true);

    // With the Schmitt option both threshold rows describe channels 00 to 07: the first is the
    // upper threshold and the second the lower one, taken from the row otherwise used for channels
    // 08 to 15. Both branches set every label and the icon because this method runs again after
    // each click on the option.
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

    LoadSharedControls();
}

LaCaptureConfig Lp4wConfigDlg::GetCaptureConfig() const
{
    LaCaptureConfig c = m_config;
    // ConfigFromControls does not copy the analog block into its record, so the edited block is
    // put in here, when the result is handed out.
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
    // The sizes are measured from the widest expected texts in the given font, so the face grows
    // with it. The number box is at least tall enough for two lines of text.
    const int boxW = bm.horizontalAdvance(QStringLiteral("16")) + 4;
    const int h = fm.height();
    const int textW = fm.horizontalAdvance(QStringLiteral("500mV"));
    const int bwW = fm.horizontalAdvance(QStringLiteral("BW"));
    const int side = std::max(boxW, 2 * h + 2);

    // The 14 extra pixels are a margin of 2 on each side and two gaps of 5, before the texts and
    // before the marks. They match the offsets 7 and 12 used for the rectangles below, so these
    // have to change together.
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
    // Channels count from 0 in the code but from 1 on the face.
    p.drawText(box, Qt::AlignCenter, QString::number(k + 1));

    p.setFont(font);
    const QRect text(boxW + 7, 2, textW, side);
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop, upper);
    p.drawText(text, Qt::AlignLeft | Qt::AlignBottom, lower);

    const QColor orange(255, 146, 26);
    const QRect marks(boxW + textW + 12, 2, bwW, side);
    // "BW" is always drawn, orange when the limit is on and grey when it is off. The coupling mark
    // is always orange, since one of its two texts applies in either case.
    p.setPen(bandwidthLimit ? orange : QColor(191, 191, 191));
    p.drawText(marks, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("BW"));
    p.setPen(orange);
    p.drawText(marks, Qt::AlignHCenter | Qt::AlignBottom, acCoupling ? QStringLiteral("AC") : QStringLiteral("DC"));
    // The painter must release the pixmap before it is returned by value.
    p.end();
    return face;
}

void Lp4wConfigDlg::SetDigitalChannelBarFormat(int count)
{
    // QProgressBar replaces %v with its current value, so a count of 8 reads "8-" followed by the
    // translated word.
    m_ui->pbLAChSel->setFormat(count != 0 ? QStringLiteral("%v-") + tr("Channel") : tr("Disabled"));
}

void Lp4wConfigDlg::UpdateControlStates()
{
    Lp4wConfigForm &f = *m_ui;
    // In synchronous mode on a single device the analog selection counts as empty here, even if
    // iDsoSel still has bits set.
    const bool sync = iClkMode >= 3 && m_config.iDevCnt <= 1;
    const bool analog = (sync ? 0u : m_config.iDsoSel) != 0;
    const bool noMemory = m_config.i64DevMemory == 0;
    ShowStorageOptions(analog, !noMemory && Streaming() && !analog);
    const QList<QWidget *> streamWidgets = {f.raStreamPCRam, f.raStreamPCHDD, f.bnStreamHDDInfo, f.bnStreamRAMInfo};
    // Analog channels are captured into device RAM only, so that choice is made and the streaming
    // widgets are greyed out.
    if (analog)
        f.raStoreDevRam->setChecked(true);
    for (QWidget *w : streamWidgets)
        w->setEnabled(!analog);
    if (noMemory)
        f.raStreamPCRam->setChecked(true);
    f.cbDS_SR->setEnabled(analog);
    // The warning appears when the trigger is analog but no analog channel is active, except when
    // streaming to the hard disk.
    f.lbAnalogTrigWarning->setVisible(fAnalogTrig && !analog && !f.raStreamPCHDD->isChecked());
    f.cbLA_SR->setEnabled(CountAtSlider() != 0);
    ShowClockSource(sync);
}

int32_t Lp4wConfigDlg::CountAtSlider() const
{
    // The slider holds a position in activeChCounts, not a channel count; the progress bar holds
    // the count itself.
    return CountAt(activeChCounts, m_ui->slLAChSel->value());
}

// ---- Rules -----------------------------------------------------------------------------------

void Lp4wConfigDlg::FillSampleRateLists(bool forced)
{
    if (!forced && reentryGuard)
        return;
    FlagGuard hold(reentryGuard);
    Lp4wConfigForm &f = *m_ui;
    const uint32_t a = m_config.iDsoSel;

    // The chosen rate is read before clear() discards it, and the nearest rate possible with the
    // current analog selection is picked afterwards.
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
        // Rates above what the current selection permits are left out rather than shown disabled.
        if (rate > cap)
            continue;
        int32_t count;
        if (a != 0) {
            count = limitOf(rate, 0, 16);
        } else {
            // Without analog channels, streaming offers no rates below 10 MHz.
            if (Streaming() && rate < 10000000)
                continue;
            const bool wide = wideLimitAllowed(m_config.fExtChannel, iTrigType, rate);
            // The limit table is picked by two flags: transitional mode adds 1 and a permitted
            // wide limit adds 2, so both together give 3. With analog channels it is always table
            // 0.
            count = limitOf(rate, key + 2 * (wide ? 1 : 0), 16);
        }
        f.cbLA_SR->addItem(QStringLiteral("%1\t(%2 Ch)").arg(FormatFrequencyAuto(static_cast<double>(x))).arg(count),
                           static_cast<qint64>(x));
    }
    if (!rates.empty()) {
        // If the clipped rate is not in the list, the box stays on the first entry, which Qt
        // selects when an item is added to an empty combo box.
        const int la = selectByValue(f.cbLA_SR, std::min<qint64>(q, static_cast<qint64>(rates.front())));
        if (la >= 0)
            f.cbLA_SR->setCurrentIndex(la);
    }
}

// Works out which digital channel counts the slider offers. With fromControls the inputs come from
// the widgets, otherwise from m_config, which is needed while loading because the widgets still
// show the previous state.
void Lp4wConfigDlg::UpdateChannelCountRange(bool fromControls)
{
    int64_t rate;
    bool transitional, streaming;
    int32_t c;
    ChannelCountInputs(fromControls, rate, transitional, streaming, c);
    const int32_t n = static_cast<int32_t>(m_config.iLaChCnt);
    const uint32_t a = m_config.iDsoSel & lowBits(m_config.iDsoChCnt);
    mixedChCounts.clear();
    if (!FillCountLists(rate, n, 16))
        return;
    // With analog channels there are just two choices, no digital channels or the most the rate
    // allows: 16 channels and a limit of 16 give the positions 0 and 16.
    mixedChCounts << 0 << std::min(n, limitOf(rate, 0, 16));
    // Transitional mode and streaming take precedence over the analog selection.
    // on_slLAChSel_valueChanged picks its list by the same order, and the two must agree or a
    // slider position would mean different counts.
    activeChCounts = transitional || streaming ? transChCounts : a != 0 ? mixedChCounts : normalChCounts;

    // Moving the slider emits valueChanged, which must not come back as a user change.
    FlagGuard hold(reentryGuard);
    const int i = ShowChannelCount(activeChCounts, c);
    SetDigitalChannelBarFormat(activeChCounts[i]);
}

void Lp4wConfigDlg::UpdateChannelAvailability()
{
    Lp4wConfigForm &f = *m_ui;
    bool async;
    if (!ShowRateRows(async))
        return;
    // fSyncState still holds the mode of the previous call here. A selection of 0x5 is saved on
    // the change to synchronous mode and then cleared; repeated calls in that mode do not
    // overwrite the saved value with 0, and the change back restores 0x5.
    if (!fSyncState && !async)
        uSavedDsoSel = m_config.iDsoSel;
    if (!async)
        m_config.iDsoSel = 0;
    else if (fSyncState)
        m_config.iDsoSel = uSavedDsoSel;
    for (int k = 0; k < DsChannelButtons.size(); ++k)
        DsChannelButtons[k]->setEnabled(k < m_config.iDsoChCnt && async);
    // Updated only after the save and restore above, which both depend on the previous mode.
    fSyncState = !async;
    f.lbSyncDisableWarn->setVisible(!async && !fNoAnalogAsync);
    f.cbQuickDSCh->setEnabled(async);
    UpdateChannelCountRange(true);
}

// Each entry of the word pattern takes 32 bits, so a pattern of five entries gives 160.
double Lp4wConfigDlg::MixedSlotBits(const LaCaptureConfig &r) const
{
    return 32.0 * static_cast<double>(SeriesCaptureSplitter::WordPattern(static_cast<uint16_t>(r.iLASel), r.iDsoSel,
                                                                         r.i64SampleRate, r.i64DsoSampleRate)
                                          .size());
}

// Starts from an empty record, and callers assign the result to m_config. A field without a
// control therefore has to be copied from m_config, or it falls back to its default at the next
// change.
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

    // The count becomes a mask of the lowest channels, 8 giving 0xFF. Both selections must be set
    // before the rates, whose limits are calculated from them.
    r.iLASel = lowBits(f.pbLAChSel->value());
    r.iDsoSel = c.iDsoSel;
    r.i64SampleRate = static_cast<int64_t>(
        std::min<uint64_t>(static_cast<uint64_t>(SeriesLaRateCap(r.iLASel & 0xFFFFu, r.iDsoSel,
                                                                 static_cast<int64_t>(c.i64MaxSampleRate))),
                           static_cast<uint64_t>(currentValue(f.cbLA_SR, 0))));
    r.i64DsoSampleRate = static_cast<int64_t>(
        NearestSeriesAnalogRate(static_cast<uint64_t>(currentValue(f.cbDS_SR, 0)), r.iDsoSel));
    // The work mode is replaced as a whole: it holds the Schmitt bit or nothing.
    r.ui32ZuvWorkMode = f.ckSchmitt->isChecked() ? kZuvSchmittLp4w : 0;
    TakeSharedControls(r);
    return r;
}

// ---- Slots -----------------------------------------------------------------------------------

void Lp4wConfigDlg::on_DsChSelBtnClicked()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    // Closes a popup that is still open, and does so before the new one is connected, since the
    // new one would otherwise receive the same request.
    emit sig_CloseChSetting();
    const int k = DsChannelButtons.indexOf(button);
    if (k < 0)
        return;

    // This record lives only until the slot returns; the popup works on its own copy and reports
    // changes through its signal.
    LaCtrlPanelParam param;
    param.iCurChannel = k;
    FillSeriesVoltDivLists(param);
    for (int j = 0; j < m_config.iDsoChCnt && j < kLp4wDsoChannels; ++j) {
        param.i64VoltDiv[j] = dsoChCfg.i64VoltDiv[j];
        param.dbPosition[j] = dsoChCfg.dbOffsetDiv[j];
        // iDsoSel decides whether a channel is on, so the off bit stored in the word is removed
        // and set anew. With a selection of binary 01, channel 0 goes out without the bit and
        // channel 1 with it.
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
    // The popup needs the keyboard focus to receive Escape and to notice when the focus moves
    // away.
    popup->setFocus();
}

void Lp4wConfigDlg::on_ChSettingChanged(CtrlPanelParam *pCtrlParam, int)
{
    if (!pCtrlParam)
        return;
    // The selection is rebuilt from the off bits of all channels, because the popup reports a
    // whole record rather than a single change.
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
    // Has to follow the loop, since ConfigFromControls takes the analog selection from m_config
    // and fits both rates to it. Reloading without it would discard what the other controls show.
    m_config = ConfigFromControls();
    LoadControlsFromConfig();
    UpdateControlStates();
    UpdateMemoryInfo();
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
        const int32_t c = CountAt(list, value);
        SetDigitalChannelBarFormat(c);
        m_ui->pbLAChSel->setValue(c);
    }
    UpdateChannelAvailability();
    UpdateControlStates();
    UpdateMemoryInfo();
}

void Lp4wConfigDlg::on_cbQuickDSCh_currentIndexChanged(int index)
{
    // Index 0 is the caption, and -1 means the box is empty.
    if (reentryGuard || index <= 0)
        return;
    {
        FlagGuard hold(reentryGuard);
        m_config = ConfigFromControls();
        const uint32_t v = m_ui->cbQuickDSCh->itemData(index).toUInt();
        const int c = m_ui->pbLAChSel->value();
        uint32_t sel = 0;
        // Each device owns four bits, so eight devices fill the 32-bit mask; two devices with "x
        // 2" give 0x33. Disabling all analog channels while no digital channel is active leaves
        // the first one of each device on, giving 0x11 for two devices.
        for (uint32_t i = 0; i < m_config.iDevCnt && i < 8; ++i)
            sel |= ((v == 0 && c == 0) ? 1u : v) << (4 * i);
        m_config.iDsoSel = sel;
        // Going back to the caption lets the same entry be chosen again, as Qt reports only a
        // change of index. The guard keeps this step from calling the slot again.
        m_ui->cbQuickDSCh->setCurrentIndex(0);
    }
    LoadControlsFromConfig();
    UpdateControlStates();
    UpdateMemoryInfo();
}

void Lp4wConfigDlg::on_ckSchmitt_clicked()
{
    if (reentryGuard)
        return;
    {
        FlagGuard hold(reentryGuard);
        Lp4wConfigForm &f = *m_ui;
        // Rounding to whole microvolts makes the comparison exact, which it would not be for the
        // floating-point spin box values.
        const int64_t a = std::llround(f.spThresGrp1->value() * 1000000.0);
        const int64_t b = std::llround(f.spThresGrp2->value() * 1000000.0);
        // Equal thresholds leave no gap between the upper and lower level, so 1.6 V on both is
        // spread to 1.8 V and 1.4 V. The sliders count steps from the minimum: with a minimum of
        // -2 V and steps of 50 mV, the positions are 76 and 68. A step of zero is excluded because
        // it is the divisor.
        if (a == b && a == 1600000 && m_config.iThresStep_uv != 0) {
            f.slThresGrp1->setValue((1800000 - m_config.iThresMin_uv) / m_config.iThresStep_uv);
            f.slThresGrp2->setValue((1400000 - m_config.iThresMin_uv) / m_config.iThresStep_uv);
        }
        m_config = ConfigFromControls();
    }
    LoadControlsFromConfig();
}

// ---- Registration ----------------------------------------------------------------------------

void RegisterSeriesConfigDialog()
{
    SetSeriesConfigDialogRunner([](const LaCaptureConfig &config, int trigType, QWidget *parent) {
        Lp4wConfigDlg dialog(config, trigType, parent);
        ConfigDialogOutcome outcome;
        outcome.accepted = modalDialogs().execDialog(dialog) == QDialog::Accepted;
        // A cancelled dialog returns the caller's record untouched, while the label option is
        // reported in both cases.
        outcome.config = outcome.accepted ? dialog.GetCaptureConfig() : config;
        outcome.updateChInfo = Lp4wConfigDlg::fUpdateChInfo;
        return outcome;
    });
}
