/*
 * Carries the common behaviour of the capture configuration dialogs, from building the form to
 * handing back the edited configuration. Open stores the configuration, builds and loads the
 * controls in a fixed order, and connects some signals only after loading. From then on the slots
 * recompute the dependent controls, the memory bar and the recordable time, with reentryGuard
 * stopping programmatic changes from coming back into the slots that test it. Edits live in the
 * controls, iClkMode and iMemoryMBEdit; m_config takes them over when OK is confirmed.
 */
#include "apps/mixscope/logicanalyser/capture/dialogs/CaptureConfigDlgBase.h"

#include "apps/mixscope/records/capture/CaptureArithmetic.h"
#include "apps/mixscope/records/capture/ZuvSlotLayout.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/ConfigDlgParts.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/ConfigDlgSide.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/ConfigFormHelpers.h"
#include "apps/mixscope/widgets/FlagGuard.h"
#include "common/pictures/Pictures.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace P = ConfigDlgParts;
using namespace ConfigForm;

// Builds no widgets, so Open has to run before the dialog is shown. The memory ratio rule and the
// rate above which samples are packed are what a particular dialog passes in to adapt the shared
// calculations.
CaptureConfigDlgBase::CaptureConfigDlgBase(const char *context, bool &updateChInfo, MemRatioRule memRatio,
                                           int64_t packedRateAbove, QWidget *parent)
    : QDialog(parent), m_context(context), m_updateChInfo(updateChInfo), m_memRatio(memRatio),
      m_packedRateAbove(packedRateAbove)
{
}

// Defined here because destroying m_thres needs the complete ThresholdGroup type.
CaptureConfigDlgBase::~CaptureConfigDlgBase() = default;

// Looks texts up under the context passed to the constructor instead of this class's own name, as
// tr() would.
QString CaptureConfigDlgBase::Text(const char *text) const
{
    return QCoreApplication::translate(m_context, text);
}

// ---- Opening ---------------------------------------------------------------------------------

void CaptureConfigDlgBase::Open(DialogControls &form, const LaCaptureConfig &config, int trigType)
{
    // Set before anything else, since the build, load and slot code all reach the controls through
    // this pointer. The form must therefore outlive the dialog's use of it.
    m_form = &form;
    InitPictures();
    BuildForm();
    SetStreamInfoToolTips(form, m_context);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::MSWindowsFixedSizeDialogHint);

    m_config = config;
    fAnalogTrig = trigType == 41;
    iTrigType = trigType;
    iClkMode = m_config.i32ClockMode;
    NormalizeOnOpen();

    reentryGuard = false;
    fSyncState = false;
    iMemoryMBEdit = m_config.iMemoryMB;
    // The dialog edits a single pair of thresholds, while the configuration holds a pair per
    // device at 2d and 2d+1. With two devices, entries 2 and 3 are compared with 0 and 1; a
    // difference makes OK ask before one pair overwrites them all. At most 8 devices are looked
    // at, so the highest index is 15.
    fThresDiffer = false;
    if (m_config.iLaChCnt > 16) {
        for (uint32_t d = 0; d < m_config.iDevCnt && d < 8 && !fThresDiffer; ++d)
            fThresDiffer = m_config.i64Threshold_uv[2 * d] != m_config.i64Threshold_uv[0] ||
                           m_config.i64Threshold_uv[2 * d + 1] != m_config.i64Threshold_uv[1];
    }
    BuildControls();
    // clicked comes from the user and not from setChecked, so loading or forcing a mode in code
    // does not run on_WorkModeChanged.
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(form.raStoreDevRam),
                               static_cast<QAbstractButton *>(form.raStreamPCRam),
                               static_cast<QAbstractButton *>(form.raStreamPCHDD),
                               static_cast<QAbstractButton *>(form.ckTrMode)})
        connect(b, &QAbstractButton::clicked, this, &CaptureConfigDlgBase::on_WorkModeChanged);
    LoadControlsFromConfig();
    // Called directly because the menu is not connected yet. It brings the channel limits, memory
    // display and control states into line with the loaded clock mode.
    on_ClkModeChanged(nullptr);
    adjustSize();
    UpdateMemoryInfo();
    FillDiskFreeSpace();
    // Connected after loading, so setting the stored unit does not trigger the slot;
    // LoadSharedControls applies the unit itself.
    connect(form.cbExtClkUnit, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CaptureConfigDlgBase::on_ExtClkUnitChanged);
    connect(clockModeMenu, &QMenu::triggered, this, &CaptureConfigDlgBase::on_ClkModeChanged);

    // A selection remembered by an earlier OK takes precedence over the flag's current value. If
    // none can be read, the check box stays as loaded.
    bool update = m_updateChInfo;
    if (P::ReadUpdateChSelection(update))
        form.ckUpdateChInfo->setChecked(update);
}

// Creates two columns of equal stretch with a vertical divider between them and a horizontal line
// below, and hands the empty columns back for the caller to fill. A dividerMinHeight of 0 or less
// leaves the divider's height to the layout.
void CaptureConfigDlgBase::BuildFrame(QVBoxLayout *&left, QVBoxLayout *&right, int dividerMinHeight)
{
    DialogControls &f = *m_form;
    f.verticalLayout_3 = namedLayout(new QVBoxLayout(this), "verticalLayout_3");
    f.verticalLayout_3->setSizeConstraint(QLayout::SetMinAndMaxSize);
    auto *horizontalLayout_3 = namedLayout(new QHBoxLayout, "horizontalLayout_3");
    horizontalLayout_3->setSizeConstraint(QLayout::SetFixedSize);
    left = namedLayout(new QVBoxLayout, "verticalLayout_4");
    right = namedLayout(new QVBoxLayout, "verticalLayout_2");
    right->setSpacing(5);
    horizontalLayout_3->addLayout(left, 1);
    QFrame *line_7 = line(this, "line_7", true);
    if (dividerMinHeight > 0)
        line_7->setMinimumHeight(dividerMinHeight);
    horizontalLayout_3->addWidget(line_7);
    horizontalLayout_3->addLayout(right, 1);
    f.verticalLayout_3->addLayout(horizontalLayout_3);
    f.verticalLayout_3->addWidget(line(this, "line_3"));
}

// Creates the slider and spin box for each of the two threshold groups. Their limits are set
// later, by FinishControls through m_thres. The object names matter, because FinishForm connects
// the value slots by them. The returned grid belongs to no layout yet, so the caller has to add
// it.
QGridLayout *CaptureConfigDlgBase::BuildThresholdRows(int firstSliderStep)
{
    DialogControls &f = *m_form;
    auto *gridLayout_5 = namedLayout(new QGridLayout, "gridLayout_5");
    gridLayout_5->setContentsMargins(80, -1, -1, -1);
    gridLayout_5->setVerticalSpacing(4);
    f.lbThresGrp1 = named(new QLabel(this), "lbThresGrp1");
    f.slThresGrp1 = named(new QSlider(Qt::Horizontal, this), "slThresGrp1");
    f.slThresGrp1->setSingleStep(firstSliderStep);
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
    gridLayout_5->addWidget(f.lbThresGrp1, 0, 0);
    gridLayout_5->addWidget(f.slThresGrp1, 0, 1);
    gridLayout_5->addWidget(f.spThresGrp1, 0, 2);
    gridLayout_5->addWidget(f.lbThresGrp2, 1, 0);
    gridLayout_5->addWidget(f.slThresGrp2, 1, 1);
    gridLayout_5->addWidget(f.spThresGrp2, 1, 2);
    return gridLayout_5;
}

// Call this once all widgets exist: the font loop, ThresholdGroup and the connection by name work
// only on what has been created by then.
void CaptureConfigDlgBase::FinishForm(bool includeDialog)
{
    DialogControls &f = *m_form;
    QList<QWidget *> widgets = findChildren<QWidget *>();
    if (includeDialog)
        widgets << this;
    for (QWidget *w : widgets) {
        // Starts from the widget's own font so that size and weight survive and only the family
        // changes.
        QFont wf = w->font();
        wf.setFamily(QStringLiteral("Arial"));
        w->setFont(wf);
    }
    // Created before the slots are connected, because the threshold slots use m_thres without
    // checking it.
    m_thres = std::make_unique<P::ThresholdGroup>(reentryGuard, f.slThresGrp1, f.spThresGrp1, f.slThresGrp2,
                                                  f.spThresGrp2, f.cbQuickThres);
    RetranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void CaptureConfigDlgBase::RetranslateShared()
{
    DialogControls &f = *m_form;
    setWindowTitle(Text("Capture Parameter Settings"));
    f.label_4->setText(Text("Digital Channel"));
    f.label_9->setText(Text("Threshold"));
    f.lbThresGrp1->setText(Text("CH 00 - 07"));
    f.lbThresGrp2->setText(Text("CH 08 - 15"));
    f.lbSyncDisableWarn->setText(Text("Disabled in Sync. Mode"));
    RetranslateSideControls(f, m_context);
}

void CaptureConfigDlgBase::FinishControls()
{
    DialogControls &f = *m_form;
    const LaCaptureConfig &c = m_config;
    // %v is the progress bar's placeholder for its value, so a value of 16 reads "16-" followed by
    // the translated word.
    f.pbLAChSel->setFormat(QStringLiteral("%v-") + Text("Channel"));
    // A device memory of 0 means there is nothing to store in on the instrument, so streaming to
    // PC memory becomes the starting choice.
    if (c.i64DevMemory != 0)
        f.raStoreDevRam->setChecked(true);
    else
        f.raStreamPCRam->setChecked(true);
    m_thres->SetUp(c.iThresMax_uv, c.iThresMin_uv, c.iThresStep_uv, c.iLaChCnt, f.lbThresGrp2, m_context);

    // LoadSharedControls and Open use this menu, so FinishControls has to come before them.
    clockModeMenu = FillSideLists(f, m_context);

    if (c.iDevCnt > 1)
        HideClockMode(f, this);
}

void CaptureConfigDlgBase::LoadSharedControls()
{
    DialogControls &f = *m_form;
    const LaCaptureConfig &c = m_config;
    // Selects the first entry not below the stored position, or the last if all are smaller. With
    // entries 10, 50 and 90, a stored 30 selects 50 and a stored 95 selects 90. This relies on
    // ascending entries; an empty list gives -1, no selection.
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
    f.ckUpdateChInfo->setChecked(m_updateChInfo);

    // Lowered only once the stored values are in the controls, so the guarded slots stay quiet
    // while a load holds the flag and respond afterwards.
    reentryGuard = false;
    UpdateControlStates();
    UpdateChannelAvailability();
    P::ApplyExtClkUnit(f.spExtClk, f.cbExtClkUnit->currentIndex());
}

void CaptureConfigDlgBase::FillDiskFreeSpace()
{
    P::FillDiskFreeSpace(m_form->gbHDDInfo, m_form->vboxDiskInfo, P::DiskVolumes());
}

// ---- Shared rules ----------------------------------------------------------------------------

void CaptureConfigDlgBase::TakeSharedControls(LaCaptureConfig &r)
{
    DialogControls &f = *m_form;
    r.ui32CaptureFlags = f.ckTrMode->isChecked() ? kCaptureFlagTransitional : 0;
    // An empty selection has no data to read, so the position falls back to 50.
    r.iTrigPos = f.cbTrigPos->currentIndex() < 0 ? 50 : f.cbTrigPos->currentData().toInt();
    r.strLoggerDir = f.lbLoggerDir->text();
    // Both levels go to each device, up to 8, replacing any individual thresholds; this is the
    // overwrite that OK asks about when fThresDiffer is set.
    const int32_t a = m_thres->SliderMicrovolts(0), b = m_thres->SliderMicrovolts(1);
    for (uint32_t d = 0; d < r.iDevCnt && d < 8; ++d) {
        r.i64Threshold_uv[2 * d] = a;
        r.i64Threshold_uv[2 * d + 1] = b;
    }
    r.iLaWorkMode = f.raStoreDevRam->isChecked() ? LA_WORK_DEVICE_RAM
                    : f.raStreamPCRam->isChecked() ? LA_WORK_PC_RAM
                                                   : LA_WORK_PC_DISK;
    // Needs the work mode assigned just above, and the channel selections and both sample rates
    // already filled in by the caller.
    r.dbMemRatio = m_memRatio(r.iLASel, r.iDsoSel, r.i64SampleRate, r.i64DsoSampleRate, r.iLaWorkMode,
                            f.ckTrMode->isChecked());
    r.i32ClockMode = iClkMode;
    r.dbExtClk = f.spExtClk->value();
    r.iExtClkUnit = f.cbExtClkUnit->currentIndex();
    // From clock mode 3 on, the internal rate list is hidden, so the rate is this fixed value
    // instead of a list choice.
    if (iClkMode >= 3)
        r.i64SampleRate = 300000000;
    m_updateChInfo = f.ckUpdateChInfo->isChecked();
}

void CaptureConfigDlgBase::UpdateMemoryInfo()
{
    DialogControls &f = *m_form;
    const LaCaptureConfig r = ConfigFromControls();
    // b is the memory in units of 1048576 bytes, as the time calculations below show.
    const uint64_t b = ShowMemoryBar(f, r, iMemoryMBEdit, reentryGuard);

    bool tooFast = false;
    if (r.iDsoSel != 0) {
        // No data rate can be worked out without both rates, and going on could divide by zero.
        if (r.i64SampleRate == 0 || r.i64DsoSampleRate == 0)
            return;
        // The base is how often the mixed slot repeats: the common factor of both rates when logic
        // channels are selected too, otherwise the analog rate alone.
        const double base = r.iLASel != 0 ? static_cast<double>(CommonRateFactor(r.i64SampleRate, r.i64DsoSampleRate))
                                          : static_cast<double>(r.i64DsoSampleRate);
        const double m = m_memRatio(r.iLASel, r.iDsoSel, r.i64SampleRate, r.i64DsoSampleRate, r.iLaWorkMode,
                                  r.transitional());
        // x is the data rate in bytes per second. A slot of 20 bits at a base of 50,000,000 gives
        // 125,000,000. With m at 1, a b of 1,000 then lasts about 8.4 s, and the rate exceeds the
        // 100,000,000 limit, so tooFast is set. A larger m shortens the time and raises the rate
        // compared with the limit.
        const double x = MixedSlotBits(r) * base / 8.0;
        f.lbRecTime->setText(recordableTimeText(static_cast<double>(b) / m * 1048576.0 / x));
        tooFast = x * m > 100000000.0;
    } else if (r.transitional() || r.i32ClockMode > 2) {
        // Transitional storage fills at the pace of signal changes, and an external clock has no
        // rate known here, so no time can be given.
        f.lbRecTime->setText(QStringLiteral("---"));
    } else {
        // w is the bits stored per sample: 16 up to m_packedRateAbove, and only the selected
        // channels above it. At 100,000,000 samples per second a b of 512 lasts about 2.7 s with
        // 16 bits but 10.7 s with 4 channels packed. With no channel selected w is 0, and the
        // division is skipped.
        int w = 16;
        if (currentValue(f.cbLA_SR, 0) > m_packedRateAbove)
            w = CountBits(r.iLASel & 0xFFFFu);
        if (w > 0 && r.i64SampleRate > 0)
            f.lbRecTime->setText(recordableTimeText(static_cast<double>(b) * 1048576.0 * 8.0 / w /
                                                    static_cast<double>(r.i64SampleRate)));
    }
    f.wdRAM->setVisible(r.iLaWorkMode != LA_WORK_PC_DISK);
    f.wdHDD->setVisible(r.iLaWorkMode == LA_WORK_PC_DISK);
    // The speed limit concerns the transfer to the PC, so storing in device memory never shows the
    // warning.
    f.lbStreamSpeedWarning->setVisible(tooFast && r.iLaWorkMode != LA_WORK_DEVICE_RAM);
    adjustSize();
}

// Analog channels take precedence over a forced transitional mode: they switch it off and lock it,
// whatever forced says. When neither applies, the box is only unlocked and keeps its state.
void CaptureConfigDlgBase::ShowStorageOptions(bool analog, bool forced)
{
    DialogControls &f = *m_form;
    if (analog) {
        f.ckTrMode->setText(Text("Transitional Storage Disabled When Selected Analog Channel"));
        f.ckTrMode->setEnabled(false);
        f.ckTrMode->setChecked(false);
    } else {
        f.ckTrMode->setText(Text("Enable Transitional Storage (Long Time Recording)"));
        if (forced) {
            f.ckTrMode->setEnabled(false);
            f.ckTrMode->setChecked(true);
        } else {
            f.ckTrMode->setEnabled(true);
        }
    }
    f.raStoreDevRam->setEnabled(m_config.i64DevMemory != 0);
    // Several devices together record only into their own memory, so that choice is set and the
    // streaming ones are hidden.
    if (m_config.iDevCnt > 1) {
        f.raStoreDevRam->setChecked(true);
        for (QWidget *w : {static_cast<QWidget *>(f.raStreamPCRam), static_cast<QWidget *>(f.raStreamPCHDD),
                           static_cast<QWidget *>(f.bnStreamHDDInfo), static_cast<QWidget *>(f.bnStreamRAMInfo)})
            w->hide();
    }
}

void CaptureConfigDlgBase::ShowClockSource(bool external)
{
    m_form->bnOPMode->setIcon(QIcon(external ? QStringLiteral(":/icon/res/WZK_CLK_EXT.png")
                                             : QStringLiteral(":/icon/res/WZK_CLK_INT.png")));
    m_form->wdExtClk->setVisible(external);
}

// Returns false while the logic rate list is still empty and then leaves async untouched, so a
// caller must check the result before using it. async is true for clock modes below 3, which use
// the internal rate list.
bool CaptureConfigDlgBase::ShowRateRows(bool &async)
{
    DialogControls &f = *m_form;
    if (f.cbLA_SR->count() == 0)
        return false;
    async = iClkMode < 3;
    f.wdExtClkSR->setVisible(!async);
    f.wdIntClkSR->setVisible(async);
    return true;
}

// Supplies the inputs for the channel limits either from the live controls or from the stored
// configuration, whose count is the number of set bits among the low 16 of iLASel: 0x0104 gives 2.
void CaptureConfigDlgBase::ChannelCountInputs(bool fromControls, int64_t &rate, bool &transitional, bool &streaming,
                                              int32_t &count) const
{
    const DialogControls &f = *m_form;
    if (fromControls) {
        rate = currentValue(f.cbLA_SR, 0);
        transitional = f.ckTrMode->isChecked();
        streaming = Streaming();
        count = f.pbLAChSel->value();
    } else {
        rate = m_config.i64SampleRate;
        transitional = m_config.transitional();
        streaming = m_config.iLaWorkMode != LA_WORK_DEVICE_RAM;
        count = CountBits(m_config.iLASel & 0xFFFFu);
    }
}

// Offers one or two channel counts per storage mode, each capped at n. Limits 0 and 2 serve normal
// storage, 1 and 3 transitional. With n at 16, limits 8 and 16 give the list 8, 16 if the wide
// limit is allowed and just 8 if not; equal limits give a single entry. At rate 0 both lists stay
// empty and the result is false.
bool CaptureConfigDlgBase::FillCountLists(int64_t rate, int32_t n, int32_t none)
{
    normalChCounts.clear();
    transChCounts.clear();
    if (rate == 0)
        return false;
    const bool wide = wideLimitAllowed(m_config.fExtChannel, iTrigType, rate);
    const int32_t l0 = std::min(n, limitOf(rate, 0, none)), l1 = std::min(n, limitOf(rate, 1, none));
    const int32_t l2 = std::min(n, limitOf(rate, 2, none)), l3 = std::min(n, limitOf(rate, 3, none));
    normalChCounts << l0;
    if (l2 != l0 && wide && l2 != 0)
        normalChCounts << l2;
    transChCounts << l1;
    if (l3 != l1 && wide && l2 != 0)
        transChCounts << l3;
    return true;
}

// Selects the smallest offered count that covers the wanted one, or the last if none does: with 8
// and 16 offered, 6 selects 8, 12 selects 16 and 20 also selects 16. The slider holds list
// positions while the bar holds the count itself. The list must not be empty, because its last
// entry is read.
int CaptureConfigDlgBase::ShowChannelCount(const QList<int32_t> &counts, int32_t count)
{
    DialogControls &f = *m_form;
    int i = counts.size() - 1;
    for (int k = 0; k < counts.size(); ++k)
        if (counts[k] >= count) {
            i = k;
            break;
        }
    f.slLAChSel->setRange(0, counts.size() - 1);
    f.slLAChSel->setValue(i);
    f.pbLAChSel->setRange(0, counts.last());
    f.pbLAChSel->setValue(counts[i]);
    return i;
}

// Tolerates what ShowChannelCount does not: an empty list gives the configuration's channel count,
// and a position outside the list gives its last entry.
int32_t CaptureConfigDlgBase::CountAt(const QList<int32_t> &counts, int position) const
{
    if (counts.isEmpty())
        return static_cast<int32_t>(m_config.iLaChCnt);
    return position >= 0 && position < counts.size() ? counts[position] : counts.last();
}

bool CaptureConfigDlgBase::Streaming() const
{
    return m_form->raStreamPCRam->isChecked() || m_form->raStreamPCHDD->isChecked();
}

// ---- Slots -----------------------------------------------------------------------------------

void CaptureConfigDlgBase::on_bnOK_clicked()
{
    // Declining leaves the dialog open with m_config and the remembered selection unchanged.
    if (fThresDiffer && !ConfirmThresholdOverwrite(this, m_context))
        return;
    // The configuration is rebuilt first, because the edited memory depth is then written into it.
    // accept comes last, so whoever reads the result after the dialog closes finds it complete.
    m_config = ConfigFromControls();
    TakeMemoryDepth(m_config, iMemoryMBEdit);
    P::WriteUpdateChSelection(m_form->ckUpdateChInfo->isChecked());
    accept();
}

void CaptureConfigDlgBase::on_bnCancel_clicked()
{
    reject();
}

// The threshold slots are bound by name in FinishForm and make no guard test of their own;
// ThresholdGroup was given reentryGuard when it was created.
void CaptureConfigDlgBase::on_slThresGrp1_valueChanged(int position)
{
    m_thres->SliderMoved(0, position);
}

void CaptureConfigDlgBase::on_slThresGrp2_valueChanged(int position)
{
    m_thres->SliderMoved(1, position);
}

void CaptureConfigDlgBase::on_spThresGrp1_valueChanged(double volts)
{
    m_thres->SpinChanged(0, volts);
}

void CaptureConfigDlgBase::on_spThresGrp2_valueChanged(double volts)
{
    m_thres->SpinChanged(1, volts);
}

void CaptureConfigDlgBase::on_cbQuickThres_currentIndexChanged(int index)
{
    m_thres->QuickChosen(index);
}

void CaptureConfigDlgBase::on_slMemory_valueChanged(int position)
{
    if (reentryGuard)
        return;
    FlagGuard hold(reentryGuard);
    // The depth chosen is kept apart from m_config until OK, so Cancel discards it.
    iMemoryMBEdit = MemoryAtSlider(*m_form, m_config, position);
    UpdateMemoryInfo();
}

void CaptureConfigDlgBase::on_cbLA_SR_currentIndexChanged(int)
{
    if (reentryGuard)
        return;
    FlagGuard hold(reentryGuard);
    // The logic rate decides how many channels can be used, so availability is settled before the
    // states and the memory display that build on it.
    UpdateChannelAvailability();
    UpdateControlStates();
    UpdateMemoryInfo();
}

void CaptureConfigDlgBase::on_cbDS_SR_currentIndexChanged(int)
{
    if (reentryGuard)
        return;
    FlagGuard hold(reentryGuard);
    // The analog rate does not enter the channel count limits, so availability is not recomputed
    // here.
    UpdateControlStates();
    UpdateMemoryInfo();
}

void CaptureConfigDlgBase::on_WorkModeChanged()
{
    if (reentryGuard)
        return;
    FlagGuard hold(reentryGuard);
    UpdateControlStates();
    UpdateMemoryInfo();
    UpdateChannelAvailability();
    // Refilling the lists can move their current index; it happens with the guard held so that the
    // rate slots do not run in the middle of it.
    FillSampleRateLists(true);
}

void CaptureConfigDlgBase::on_ClkModeChanged(QAction *action)
{
    // Goes first because the sample rate and the visible rate row depend on iClkMode. Open passes
    // no action, while the menu passes the entry picked.
    ShowClockMode(*m_form, clockModeMenu, action, iClkMode);
    UpdateChannelAvailability();
    UpdateMemoryInfo();
    UpdateControlStates();
}

void CaptureConfigDlgBase::on_ExtClkUnitChanged(int)
{
    P::ApplyExtClkUnit(m_form->spExtClk, m_form->cbExtClkUnit->currentIndex());
}

void CaptureConfigDlgBase::on_bnBrowseLoggerDir_clicked()
{
    P::BrowseLoggerFolder(this, m_form->lbLoggerDir, m_context);
}

void CaptureConfigDlgBase::on_bnStreamRAMInfo_clicked()
{
    P::ShowInfoToolTip(m_form->bnStreamRAMInfo);
}

void CaptureConfigDlgBase::on_bnStreamHDDInfo_clicked()
{
    P::ShowInfoToolTip(m_form->bnStreamHDDInfo);
}

void CaptureConfigDlgBase::keyPressEvent(QKeyEvent *event)
{
    P::HandleDialogKey(*this, event);
}
