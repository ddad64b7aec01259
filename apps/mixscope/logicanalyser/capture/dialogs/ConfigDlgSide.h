#pragma once
// The right column (operating mode, sample rates, storage) and the bottom row that the two
// capture configuration dialogs share, with the rules that work on those controls alone. Texts
// are translated in the calling dialog's context.

#include "apps/mixscope/records/capture/LaCaptureConfig.h"

#include <QString>

#include <cstdint>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace ConfigForm {

struct SideControls
{
    QLabel *label_15, *label_13, *label_14, *label_7, *label_11, *label_8, *label_5, *label_3, *label_16, *label,
        *label_17;
    QComboBox *cbExtClkUnit, *cbLA_SR, *cbDS_SR, *cbLA_SR_2, *cbTrigPos;
    QProgressBar *pbMemory;
    QSlider *slMemory;
    QToolButton *bnStreamRAMInfo, *bnStreamHDDInfo, *bnBrowseLoggerDir;
    QLabel *lbExtClk, *lbRecTime, *lbTrigPos, *lbLoggerDir, *lbLogTrigWarning, *lbStreamSpeedWarning,
        *lbAnalogTrigWarning;
    QDoubleSpinBox *spExtClk;
    QCheckBox *ckTrMode, *ckUpdateChInfo;
    QWidget *wdExtClk, *wdIntClkSR, *wdExtClkSR, *wdMemory = nullptr, *wdMemMode, *wdRAM, *wdHDD;
    QRadioButton *raStoreDevRam, *raStreamPCRam, *raStreamPCHDD;
    QGroupBox *gbHDDInfo;
    QVBoxLayout *vboxDiskInfo;
    QPushButton *bnOPMode, *bnOK, *bnCancel;
};

// The side controls with the left column's controls that both dialogs have: the digital channel
// count, the two threshold rows and the analog quick setup.
struct DialogControls : SideControls
{
    QVBoxLayout *verticalLayout_3 = nullptr;
    QLabel *label_6, *label_4, *label_9, *label_10;
    QComboBox *cbQuickThres, *cbQuickDSCh;
    QProgressBar *pbLAChSel;
    QSlider *slLAChSel, *slThresGrp1, *slThresGrp2;
    QLabel *lbThresGrp1, *lbThresGrp2, *lbSyncDisableWarn;
    QDoubleSpinBox *spThresGrp1, *spThresGrp2;
};

// Fills the right column and appends the bottom row to the dialog's outer layout. With
// memoryContainer the storage block sits inside the widget wdMemory.
void BuildSideControls(SideControls &f, QWidget *dialog, QVBoxLayout *column, QVBoxLayout *outer,
                       bool memoryContainer);
void RetranslateSideControls(SideControls &f, const char *context);
void SetStreamInfoToolTips(SideControls &f, const char *context);

// The trigger positions, the external-clock units, the fixed synchronous rate and the six
// clock-mode actions (the menu, owned by bnOPMode, is returned).
QMenu *FillSideLists(SideControls &f, const char *context);
// Hides the clock-mode row: several instruments run asynchronously only.
void HideClockMode(SideControls &f, QWidget *dialog);

// Storage mode and memory slider from a record.
void LoadStorageMode(SideControls &f, const LaCaptureConfig &c);
// The memory depth in MiB that a slider position stands for.
uint32_t MemoryAtSlider(const SideControls &f, const LaCaptureConfig &c, int position);
// The memory bar and slider for the record r and the edited depth b (limited to the device
// memory in device-RAM mode, returned). The slider moves with the guard raised.
uint64_t ShowMemoryBar(SideControls &f, const LaCaptureConfig &r, uint64_t b, bool &guard);
// The action's mode (or the present one without an action) checked and shown on bnOPMode.
void ShowClockMode(SideControls &f, QMenu *menu, QAction *action, int32_t &clockMode);

// The overwrite question of OK when the instruments' thresholds differed; true to go on.
bool ConfirmThresholdOverwrite(QWidget *dialog, const char *context);
// The record OK hands back: the memory depth edited, limited to the device memory.
void TakeMemoryDepth(LaCaptureConfig &c, uint32_t memoryMBEdit);

} // namespace ConfigForm
