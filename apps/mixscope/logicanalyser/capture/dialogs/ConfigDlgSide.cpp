/*
 * Builds the right-hand part of a capture dialog and moves its operating-mode and memory settings
 * between widgets and the capture record. The controls are created first, then given their texts
 * and list entries; only after that can a record be loaded into them, since loading and display
 * rely on the slider range and the clock-mode menu. Memory depth is kept in megabytes while the
 * slider works in percent, so several functions convert between the two against either PC or
 * device memory. The functions hold no state of their own: everything lives in the control
 * structure, the record and the caller's variables.
 */
#include "apps/mixscope/logicanalyser/capture/dialogs/ConfigDlgSide.h"

#include "apps/mixscope/logicanalyser/capture/dialogs/ConfigDlgParts.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/ConfigFormHelpers.h"
#include "apps/mixscope/widgets/FlagGuard.h"
#include "core/format/UnitFormat.h"
#include "core/seams/ModalDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace ConfigForm {

namespace {

QString tr(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

} // namespace

// Stores each new control in f and stacks the operating mode, sample rate and storage sections in
// column, while the bottom row goes to outer so that it can span the whole dialog. Object names
// are part of the contract: slots such as on_bnOK_clicked are matched by name, and HideClockMode
// looks up line_8 the same way.
void BuildSideControls(SideControls &f, QWidget *dialog, QVBoxLayout *column, QVBoxLayout *outer,
                       bool memoryContainer)
{
    // Operating mode and sample rate.
    f.label_15 = picture(dialog, "label_15", ":/icon/res/ZUV_SR.png");
    f.label_13 = title(dialog, "label_13");
    column->addLayout(headerRow("horizontalLayout_4", f.label_15, f.label_13, line(dialog, "line_8")));
    auto *opModeRow = new QHBoxLayout;
    opModeRow->setContentsMargins(40, -1, -1, -1);
    // This text only fills the button until ShowClockMode replaces it with the translated name of
    // the current mode.
    f.bnOPMode = named(new QPushButton(QStringLiteral("Async. Mode (Default)"), dialog), "bnOPMode");
    f.bnOPMode->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_CLK_INT.png")));
    f.bnOPMode->setIconSize(QSize(32, 32));
    // Inside a QDialog a push button is auto-default unless told otherwise, which would let the
    // Return key press it.
    f.bnOPMode->setAutoDefault(false);
    opModeRow->addWidget(f.bnOPMode, 1);
    column->addLayout(opModeRow);
    f.wdExtClk = named(new QWidget(dialog), "wdExtClk");
    auto *extClkRow = new QHBoxLayout(f.wdExtClk);
    extClkRow->setContentsMargins(40, 0, 0, 1);
    f.lbExtClk = named(new QLabel(f.wdExtClk), "lbExtClk");
    f.spExtClk = named(new QDoubleSpinBox(f.wdExtClk), "spExtClk");
    f.spExtClk->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    f.spExtClk->setDecimals(3);
    // These limits and the three decimals are only a start; ApplyExtClkUnit sets both to suit the
    // chosen unit.
    f.spExtClk->setRange(0, 1000);
    f.spExtClk->setSingleStep(0.001);
    f.spExtClk->setValue(500);
    // The C locale keeps the decimal point a dot, whatever the language of the system.
    f.spExtClk->setLocale(QLocale::c());
    f.cbExtClkUnit = named(new QComboBox(f.wdExtClk), "cbExtClkUnit");
    f.cbExtClkUnit->setMinimumWidth(80);
    extClkRow->addWidget(f.lbExtClk);
    extClkRow->addWidget(f.spExtClk, 1);
    extClkRow->addWidget(f.cbExtClkUnit);
    extClkRow->addStretch();
    column->addWidget(f.wdExtClk);
    f.label_14 = picture(dialog, "label_14", ":/icon/res/ZUV_SR.png");
    f.label_7 = title(dialog, "label_7");
    column->addLayout(headerRow("horizontalLayout_5", f.label_14, f.label_7, line(dialog, "line_4")));
    f.wdIntClkSR = named(new QWidget(dialog), "wdIntClkSR");
    auto *gridLayout_4 = namedLayout(new QGridLayout(f.wdIntClkSR), "gridLayout_4");
    gridLayout_4->setContentsMargins(40, 0, -1, 0);
    gridLayout_4->setVerticalSpacing(4);
    f.label_5 = named(new QLabel(f.wdIntClkSR), "label_5");
    f.cbLA_SR = named(new QComboBox(f.wdIntClkSR), "cbLA_SR");
    f.label_3 = named(new QLabel(f.wdIntClkSR), "label_3");
    f.cbDS_SR = named(new QComboBox(f.wdIntClkSR), "cbDS_SR");
    gridLayout_4->addWidget(f.label_5, 1, 0);
    gridLayout_4->addWidget(f.cbLA_SR, 1, 1);
    gridLayout_4->addWidget(f.label_3, 2, 0);
    gridLayout_4->addWidget(f.cbDS_SR, 2, 1);
    gridLayout_4->setColumnStretch(1, 1);
    column->addWidget(f.wdIntClkSR);
    // A second rate row for the external clock, kept in a widget of its own so that it can be
    // shown or hidden apart from the internal-clock rows. FillSideLists gives its list a single
    // entry.
    f.wdExtClkSR = named(new QWidget(dialog), "wdExtClkSR");
    auto *gridLayout_6 = namedLayout(new QGridLayout(f.wdExtClkSR), "gridLayout_6");
    gridLayout_6->setContentsMargins(40, 0, -1, 0);
    gridLayout_6->setVerticalSpacing(4);
    f.label_16 = named(new QLabel(f.wdExtClkSR), "label_16");
    f.cbLA_SR_2 = named(new QComboBox(f.wdExtClkSR), "cbLA_SR_2");
    gridLayout_6->addWidget(f.label_16, 1, 0);
    gridLayout_6->addWidget(f.cbLA_SR_2, 1, 1);
    gridLayout_6->setColumnStretch(1, 1);
    column->addWidget(f.wdExtClkSR);
    column->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Storage, in its own container where the form has one.
    f.label_11 = picture(dialog, "label_11", ":/icon/res/LAStoreMode.png");
    f.label_8 = title(dialog, "label_8");
    column->addLayout(headerRow("horizontalLayout_8", f.label_11, f.label_8, line(dialog, "line_5")));
    // Parent for all storage widgets below. With a container they become its children, so hiding
    // or disabling the container takes them along; without one they belong directly to the dialog.
    QWidget *holder = dialog;
    QVBoxLayout *verticalLayout;
    if (memoryContainer) {
        // Assigned only in this branch, so code shared by both forms can't count on wdMemory being
        // there.
        f.wdMemory = named(new QWidget(dialog), "wdMemory");
        f.wdMemory->setMinimumHeight(380);
        holder = f.wdMemory;
        verticalLayout = namedLayout(new QVBoxLayout(f.wdMemory), "verticalLayout");
        verticalLayout->setContentsMargins(40, -1, -1, 1);
    } else {
        // This layout has no parent yet; the addLayout call further down hands it to the column,
        // which then owns it.
        verticalLayout = namedLayout(new QVBoxLayout, "verticalLayout");
        verticalLayout->setContentsMargins(40, -1, -1, -1);
    }
    verticalLayout->setSpacing(4);
    f.wdMemMode = named(new QWidget(holder), "wdMemMode");
    f.wdMemMode->setMinimumHeight(50);
    auto *memModeLayout = new QVBoxLayout(f.wdMemMode);
    memModeLayout->setContentsMargins(0, 0, 0, 0);
    memModeLayout->setSpacing(4);
    f.raStoreDevRam = storageButton(f.wdMemMode, "raStoreDevRam", ":/icon/res/DeviceRam.png");
    f.raStreamPCRam = storageButton(f.wdMemMode, "raStreamPCRam", ":/icon/res/PCRam.png");
    f.raStreamPCHDD = storageButton(f.wdMemMode, "raStreamPCHDD", ":/icon/res/PCHDD.png");
    f.bnStreamRAMInfo = infoButton(f.wdMemMode, "bnStreamRAMInfo");
    f.bnStreamHDDInfo = infoButton(f.wdMemMode, "bnStreamHDDInfo");
    memModeLayout->addWidget(f.raStoreDevRam);
    // Each streaming button shares its row with its information button, and the stretch at the end
    // keeps the two side by side on the left.
    for (auto pair :
         {std::make_pair(f.raStreamPCRam, f.bnStreamRAMInfo), std::make_pair(f.raStreamPCHDD, f.bnStreamHDDInfo)}) {
        auto *row = new QHBoxLayout;
        row->addWidget(pair.first);
        row->addWidget(pair.second);
        row->addStretch(1);
        memModeLayout->addLayout(row);
    }
    verticalLayout->addWidget(f.wdMemMode);
    f.wdRAM = named(new QWidget(holder), "wdRAM");
    auto *ramLayout = new QVBoxLayout(f.wdRAM);
    ramLayout->setContentsMargins(-1, 0, 0, 0);
    ramLayout->setSpacing(5);
    f.ckTrMode = named(new QCheckBox(f.wdRAM), "ckTrMode");
    f.pbMemory = named(new QProgressBar(f.wdRAM), "pbMemory");
    f.pbMemory->setMinimumWidth(400);
    // The value here and the 1s text below are placeholders; ShowMemoryBar later sets the bar's
    // value and text.
    f.pbMemory->setValue(24);
    f.slMemory = named(new QSlider(Qt::Horizontal, f.wdRAM), "slMemory");
    // Slider positions are percentages of the available memory, starting at 1 and not at 0.
    // LoadStorageMode and ShowMemoryBar clamp to the same limits.
    f.slMemory->setRange(1, 100);
    f.label = named(new QLabel(f.wdRAM), "label");
    f.label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    f.lbRecTime = named(new QLabel(QStringLiteral("1s"), f.wdRAM), "lbRecTime");
    f.lbRecTime->setAlignment(Qt::AlignCenter);
    f.lbTrigPos = named(new QLabel(f.wdRAM), "lbTrigPos");
    f.cbTrigPos = named(new QComboBox(f.wdRAM), "cbTrigPos");
    f.cbTrigPos->setMaxVisibleItems(20);
    ramLayout->addWidget(f.ckTrMode);
    ramLayout->addWidget(f.pbMemory);
    ramLayout->addWidget(f.slMemory);
    auto *recRow = new QHBoxLayout;
    recRow->addWidget(f.label);
    recRow->addWidget(f.lbRecTime, 1);
    ramLayout->addLayout(recRow);
    auto *trigRow = new QHBoxLayout;
    trigRow->addWidget(f.lbTrigPos);
    trigRow->addWidget(f.cbTrigPos, 1);
    ramLayout->addLayout(trigRow);
    verticalLayout->addWidget(f.wdRAM);
    f.wdHDD = named(new QWidget(holder), "wdHDD");
    auto *hddLayout = new QVBoxLayout(f.wdHDD);
    hddLayout->setContentsMargins(11, 0, 0, 0);
    hddLayout->setSpacing(5);
    f.label_17 = named(new QLabel(f.wdHDD), "label_17");
    f.label_17->setMinimumWidth(400);
    f.lbLoggerDir = named(new QLabel(f.wdHDD), "lbLoggerDir");
    f.bnBrowseLoggerDir = named(new QToolButton(f.wdHDD), "bnBrowseLoggerDir");
    f.bnBrowseLoggerDir->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_Open.png")));
    auto *dirRow = new QHBoxLayout;
    dirRow->setContentsMargins(20, -1, -1, -1);
    dirRow->setSpacing(10);
    dirRow->addWidget(f.lbLoggerDir, 1);
    dirRow->addWidget(f.bnBrowseLoggerDir);
    f.gbHDDInfo = named(new QGroupBox(f.wdHDD), "gbHDDInfo");
    f.vboxDiskInfo = namedLayout(new QVBoxLayout(f.gbHDDInfo), "vboxDiskInfo");
    f.vboxDiskInfo->setContentsMargins(5, 5, 5, 5);
    f.vboxDiskInfo->setSpacing(5);
    f.lbLogTrigWarning = named(new QLabel(f.wdHDD), "lbLogTrigWarning");
    ConfigDlgParts::SetWarningColours(f.lbLogTrigWarning, false);
    hddLayout->addWidget(f.label_17);
    hddLayout->addLayout(dirRow);
    hddLayout->addWidget(f.gbHDDInfo);
    hddLayout->addWidget(f.lbLogTrigWarning);
    verticalLayout->addWidget(f.wdHDD);
    f.lbStreamSpeedWarning = named(new QLabel(holder), "lbStreamSpeedWarning");
    ConfigDlgParts::SetWarningColours(f.lbStreamSpeedWarning, false);
    verticalLayout->addWidget(f.lbStreamSpeedWarning);
    if (memoryContainer) {
        // Takes up the spare height of the container, so that the controls stay at the top when
        // some of them are hidden.
        verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        column->addWidget(f.wdMemory);
    } else {
        column->addLayout(verticalLayout);
    }

    // Bottom row.
    auto *horizontalLayout_6 = namedLayout(new QHBoxLayout, "horizontalLayout_6");
    f.ckUpdateChInfo = named(new QCheckBox(dialog), "ckUpdateChInfo");
    f.lbAnalogTrigWarning = named(new QLabel(dialog), "lbAnalogTrigWarning");
    ConfigDlgParts::SetWarningColours(f.lbAnalogTrigWarning, true);
    f.bnOK = named(new QPushButton(dialog), "bnOK");
    f.bnOK->setMinimumWidth(80);
    f.bnOK->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")));
    // Return must never press OK, not even with the focus on it.
    f.bnOK->setAutoDefault(false);
    f.bnCancel = named(new QPushButton(dialog), "bnCancel");
    f.bnCancel->setMinimumWidth(80);
    f.bnCancel->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")));
    f.bnCancel->setAutoDefault(false);
    horizontalLayout_6->addWidget(f.ckUpdateChInfo);
    // Equal stretches on both sides keep the warning midway between the check box and the buttons.
    horizontalLayout_6->addStretch(1);
    horizontalLayout_6->addWidget(f.lbAnalogTrigWarning);
    horizontalLayout_6->addStretch(1);
    horizontalLayout_6->addWidget(f.bnOK);
    horizontalLayout_6->addWidget(f.bnCancel);
    outer->addLayout(horizontalLayout_6);
}

// Only fixed texts are set here, so it can run again at any time without losing a choice. The mode
// button, recordable time and logger folder are left alone because their texts depend on the
// current settings. The English strings are the lookup keys of the translations, so rewording one
// here loses its translation until the translation files follow.
void RetranslateSideControls(SideControls &f, const char *context)
{
    f.label_13->setText(tr(context, "Operating Mode"));
    f.lbExtClk->setText(tr(context, "Ext. CLK Speed"));
    f.label_7->setText(tr(context, "Sample Rate"));
    f.label_5->setText(tr(context, "Digital"));
    f.label_3->setText(tr(context, "Analog"));
    f.label_16->setText(tr(context, "Digital"));
    f.label_8->setText(tr(context, "Memory"));
    f.raStoreDevRam->setText(tr(context, "Store to Device RAM"));
    f.raStreamPCRam->setText(tr(context, "Stream to PC RAM"));
    f.raStreamPCHDD->setText(tr(context, "Stream to PC HDD (Logger)"));
    f.ckTrMode->setText(tr(context, "Enable Transitional Storage (Long Time Recording)"));
    f.label->setText(tr(context, "Recordable Time"));
    f.lbTrigPos->setText(tr(context, "Trigger Position"));
    f.label_17->setText(tr(context, "Logger Directory"));
    f.gbHDDInfo->setTitle(tr(context, "Disk Free Space"));
    f.lbLogTrigWarning->setText(tr(context, "Trigger is not available in Logger mode!"));
    f.lbStreamSpeedWarning->setText(tr(context, "Data acquisition rate is too fast for streaming storage mode!\nPlease "
                                                "adjust sampling rate to avoid buffer full interruption!"));
    f.ckUpdateChInfo->setText(tr(context, "Automatically update channel labels in waveform area"));
    f.lbAnalogTrigWarning->setText(
        tr(context, "Analog Trigger settings will be ignored if there's no selected Analog Channel!"));
    f.bnOK->setText(tr(context, "OK"));
    f.bnCancel->setText(tr(context, "Cancel"));
}

// ShowInfoToolTip displays whatever tool tip the button carries, so these texts serve for a click
// as well as for hovering.
void SetStreamInfoToolTips(SideControls &f, const char *context)
{
    f.bnStreamRAMInfo->setToolTip(
        tr(context, "Waveform data will be buffered in device RAM and then stream to PC RAM through USB"));
    f.bnStreamHDDInfo->setToolTip(
        tr(context, "Waveform data will be buffered in device RAM and then stream to PC HDD through USB"));
}

// Clears the combo boxes before filling them, which emits index changes without any guard being
// taken here. The returned menu is needed again by ShowClockMode.
QMenu *FillSideLists(SideControls &f, const char *context)
{
    f.slMemory->setRange(1, 100);
    f.cbTrigPos->clear();
    // The percentage is stored as item data too, so it can be read back without parsing the label.
    // The ends are 1 and 99 instead of 0 and 100.
    for (int pct : {1, 10, 20, 30, 40, 50, 60, 70, 80, 90, 99})
        f.cbTrigPos->addItem(QStringLiteral("%1%").arg(pct), pct);
    // The button is made the parent because setMenu doesn't take ownership; the menu is deleted
    // together with the button.
    auto *menu = new QMenu(f.bnOPMode);
    const char *const modes[] = {
        "Async. Mode (Default)",
        "Async. Mode (Record When CKI = 1)",
        "Async. Mode (Record When CKI = 0)",
        "Sync. Mode (Latch on CKI Rising)",
        "Sync. Mode (Latch on CKI Falling)",
        "Sync. Mode (Latch on CKI Changing)"};
    // Position in the menu and stored data must both equal the clock mode: ShowClockMode reads the
    // data of a chosen action but ticks and names entries by position. A new mode therefore
    // belongs at the end, unless the mode numbers move with it.
    for (int m = 0; m < 6; ++m) {
        QAction *a = menu->addAction(tr(context, modes[m]));
        a->setCheckable(true);
        a->setData(m);
    }
    f.bnOPMode->setMenu(menu);
    f.cbExtClkUnit->clear();
    // The order is the unit index that ApplyExtClkUnit uses as a power of 1000, so Hz, KHz and MHz
    // must stay at 0, 1 and 2.
    f.cbExtClkUnit->addItems({QStringLiteral("Hz"), QStringLiteral("KHz"), QStringLiteral("MHz")});
    f.cbLA_SR_2->clear();
    f.cbLA_SR_2->addItem(FormatFrequencyAuto(300000000.0));
    return menu;
}

// Hides the whole operating-mode section including its header. The dividing line isn't kept in f
// and is found by object name, so BuildSideControls must already have run on this same dialog; the
// result is used without a null check. The casts give the list a single element type.
void HideClockMode(SideControls &f, QWidget *dialog)
{
    for (QWidget *w : {static_cast<QWidget *>(f.bnOPMode), f.wdExtClk, static_cast<QWidget *>(f.label_15),
                       static_cast<QWidget *>(f.label_13), dialog->findChild<QWidget *>(QStringLiteral("line_8"))})
        w->hide();
}

// Checks the button that fits the record and places the slider at the share of memory the record
// asks for. Setting these controls can emit signals, and no guard is taken here.
void LoadStorageMode(SideControls &f, const LaCaptureConfig &c)
{
    uint64_t reference;
    // An instrument without memory of its own can only stream, so PC RAM is chosen here even if
    // the record names another mode.
    if (c.iLaWorkMode == LA_WORK_PC_RAM || c.i64DevMemory == 0) {
        f.raStreamPCRam->setChecked(true);
        reference = c.iPCMemoryMB;
    } else if (c.iLaWorkMode == LA_WORK_DEVICE_RAM) {
        f.raStoreDevRam->setChecked(true);
        // Shifting by 20 turns bytes into megabytes, the unit of iMemoryMB.
        reference = c.i64DevMemory >> 20;
    } else {
        f.raStreamPCHDD->setChecked(true);
        // In logger mode the stored number itself becomes the position, limited to 1 to 100.
        reference = 100;
    }
    // No usable PC memory, or less than 1 MiB of device memory, leaves nothing to divide by:
    // the slider then stands at its lowest position.
    const uint64_t position = reference ? static_cast<uint64_t>(c.iMemoryMB) * 100u / reference : 1;
    // 512 MB of 2048 gives position 25. The division rounds down, so 5 MB of 2048 gives 0 and is
    // raised to 1, while a depth above the reference stops at 100. Widening to 64 bits before
    // multiplying by 100 keeps large depths from overflowing.
    f.slMemory->setValue(static_cast<int>(std::clamp<uint64_t>(position, 1, 100)));
}

// The reverse of the slider calculation in LoadStorageMode: turns a percentage into megabytes. It
// goes by the checked button and not by the record's work mode, so the buttons must already show
// the current choice.
uint32_t MemoryAtSlider(const SideControls &f, const LaCaptureConfig &c, int position)
{
    const uint32_t p = static_cast<uint32_t>(position);
    if (f.raStreamPCRam->isChecked() || c.i64DevMemory == 0)
        return p * c.iPCMemoryMB / 100u;
    // Rounding to the nearest megabyte keeps the position stable when the record is loaded again:
    // 33 percent of 1024 MB is 337.92, stored as 338, and 338 * 100 / 1024 gives 33 again. Cut off
    // to 337 it would come back as 32.
    return static_cast<uint32_t>(std::llround(p * static_cast<double>(c.i64DevMemory) / 100.0 / 1048576.0));
}

// Shows depth b, in megabytes, on both bar and slider and returns the depth that was really shown,
// which is smaller than the one passed in if the device has less memory. Callers that go on
// working with the depth need the returned value.
uint64_t ShowMemoryBar(SideControls &f, const LaCaptureConfig &r, uint64_t b, bool &guard)
{
    QString text;
    int64_t pct = 0;
    bool known = true;
    if (r.iLaWorkMode == LA_WORK_PC_RAM || r.iLaWorkMode == LA_WORK_PC_DISK) {
        pct = r.iPCMemoryMB ? static_cast<int64_t>(b * 100.0 / r.iPCMemoryMB + 0.5) : 0;
        text = QStringLiteral("%1 MB").arg(b);
    } else if (r.iLaWorkMode == LA_WORK_DEVICE_RAM) {
        const uint64_t d = r.i64DevMemory >> 20;
        // The cap comes before the percentage and the text, so that both describe the same depth.
        if (d < b)
            b = d;
        pct = d ? static_cast<int64_t>(b * 100.0 / d + 0.5) : 0;
        // Device memory is shown in megabits, hence the factor 8: 512 MB of 2048 reads "4096 Mb
        // (25%)".
        text = QStringLiteral("%1 Mb").arg(b * 8);
    } else {
        known = false;
    }
    // Even a depth of 0 shows as 1%, in line with the slider's lowest position. An unknown work
    // mode also shows 1%, without any amount in front.
    const int64_t p = known ? std::clamp<int64_t>(pct, 1, 100) : 1;
    text += QStringLiteral(" (%1%)").arg(p);
    f.pbMemory->setFormat(text);
    f.pbMemory->setValue(static_cast<int>(p));
    // A slider reports setValue just like a move by the user. Raising the guard lets the handler
    // tell the two apart, so that the rounded percentage isn't taken as a new choice of depth.
    FlagGuard hold(guard);
    f.slMemory->setValue(static_cast<int>(p));
    return b;
}

// With an action, the user has chosen: its data becomes the new clock mode. Without one, the mode
// already in clockMode is merely displayed.
void ShowClockMode(SideControls &f, QMenu *menu, QAction *action, int32_t &clockMode)
{
    const QList<QAction *> actions = menu->actions();
    if (action)
        clockMode = action->data().toInt();
    // The entries aren't in an exclusive group, so every tick is set by hand. This also restores
    // the tick when the user clicks the current mode, which Qt would otherwise switch off.
    for (int i = 0; i < actions.size(); ++i)
        actions[i]->setChecked(i == clockMode);
    if (action)
        f.bnOPMode->setText(action->text());
    else if (clockMode >= 0 && clockMode < actions.size())
        f.bnOPMode->setText(actions[clockMode]->text());
}

// Only Yes gives true; any other answer keeps the devices' differing thresholds from being
// confirmed for overwriting. The comma and line break are joined on outside the translated
// strings, which must stay separate to match their translations.
bool ConfirmThresholdOverwrite(QWidget *dialog, const char *context)
{
    QMessageBox box(QMessageBox::Warning, tr(context, "Overwrite settings"),
                    tr(context, "Origin Threshold settings are different between devices") + QStringLiteral(",\r\n") +
                        tr(context, "Do you wish to overwrite the threshold settings for all devices?"),
                    QMessageBox::Yes | QMessageBox::No, dialog);
    return modalDialogs().execMessageBox(box) == QMessageBox::Yes;
}

// The work mode must already be in the record, because only device RAM limits the depth: 4096 MB
// on a device with 2048 becomes 2048, and a device without memory gives 0. In the streaming modes
// the edited depth is stored as it is.
void TakeMemoryDepth(LaCaptureConfig &c, uint32_t memoryMBEdit)
{
    c.iMemoryMB = memoryMBEdit;
    if (c.iLaWorkMode == LA_WORK_DEVICE_RAM && (c.i64DevMemory >> 20) < c.iMemoryMB)
        c.iMemoryMB = static_cast<uint32_t>(c.i64DevMemory >> 20);
}

} // namespace ConfigForm
