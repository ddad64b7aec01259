#pragma once
// What the two capture configuration dialogs do alike: the order in which they open, the state
// their rules share, the slots of the threshold, memory, sample-rate, storage and clock-mode
// controls, the logger folder, the information buttons, OK, Cancel and the keys, and the parts of
// their rules that work on the shared controls alone. Each dialog builds its own channel controls
// and supplies the rules that differ through the hooks below. Texts are translated in the
// dialog's own context, so that each keeps its translations.

#include "apps/mixscope/records/capture/LaCaptureConfig.h"

#include <QDialog>
#include <QList>

#include <memory>

class QAction;
class QMenu;
class QVBoxLayout;

namespace ConfigDlgParts {
class ThresholdGroup;
}
namespace ConfigForm {
struct DialogControls;
}

class CaptureConfigDlgBase : public QDialog
{
    Q_OBJECT
public:
    ~CaptureConfigDlgBase() override;

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_slThresGrp1_valueChanged(int position);
    void on_slThresGrp2_valueChanged(int position);
    void on_spThresGrp1_valueChanged(double volts);
    void on_spThresGrp2_valueChanged(double volts);
    void on_cbQuickThres_currentIndexChanged(int index);
    void on_slMemory_valueChanged(int position);
    void on_cbLA_SR_currentIndexChanged(int index);
    void on_cbDS_SR_currentIndexChanged(int index);
    void on_WorkModeChanged();
    void on_ClkModeChanged(QAction *action);
    void on_ExtClkUnitChanged(int index);
    void on_bnBrowseLoggerDir_clicked();
    void on_bnStreamRAMInfo_clicked();
    void on_bnStreamHDDInfo_clicked();

protected:
    // Memory a capture occupies against the raw data it streams.
    using MemRatioRule = double (*)(uint32_t laMask, uint32_t dsoMask, int64_t laRate, int64_t dsoRate,
                                    int32_t workMode, bool transitional);

    // context: the dialog's class name, for its texts; updateChInfo: the dialog's own
    // "Automatically update channel labels" flag, kept for the whole program; packedRateAbove:
    // the digital rate above which only the selected channels take memory.
    CaptureConfigDlgBase(const char *context, bool &updateChInfo, MemRatioRule memRatio, int64_t packedRateAbove,
                         QWidget *parent);

    void keyPressEvent(QKeyEvent *event) override;

    // The whole opening, called once from the dialog's constructor with its form in place (the
    // dialog connects its channel buttons afterwards).
    void Open(ConfigForm::DialogControls &form, const LaCaptureConfig &config, int trigType);

    // ---- Hooks: what each dialog does its own way ----
    virtual void BuildForm() = 0;
    virtual void RetranslateUi() = 0;
    // The record as opened, put into the ranges the dialog works in.
    virtual void NormalizeOnOpen() = 0;
    virtual void BuildControls() = 0;
    virtual void LoadControlsFromConfig() = 0;
    virtual void FillSampleRateLists(bool forced) = 0;
    virtual void UpdateChannelAvailability() = 0;
    // Enables, checks and labels the controls for the present choice.
    virtual void UpdateControlStates() = 0;
    virtual LaCaptureConfig ConfigFromControls() = 0;
    // Bits one round of the mixed-capture slot pattern takes.
    virtual double MixedSlotBits(const LaCaptureConfig &r) const = 0;

    // ---- Shared parts of the dialogs' own work ----
    // The outer frame: a left and a right column over a line and the bottom row.
    void BuildFrame(QVBoxLayout *&left, QVBoxLayout *&right, int dividerMinHeight);
    // The two threshold rows of label, slider and spin box, laid out in a grid.
    class QGridLayout *BuildThresholdRows(int firstSliderStep);
    // Arial on every widget (and on the dialog itself with includeDialog), the threshold group,
    // the texts and the slots by name.
    void FinishForm(bool includeDialog);
    // The texts every dialog shows the same way.
    void RetranslateShared();
    // The end of BuildControls: channel-count format, storage mode, threshold ranges, side lists.
    void FinishControls();
    // The end of LoadControlsFromConfig: trigger position, logger folder, threshold levels, clock
    // mode and the update flag, then the rules run.
    void LoadSharedControls();
    // The controls every dialog reads the same way into r.
    void TakeSharedControls(LaCaptureConfig &r);
    // The transitional-storage option, the device-RAM choice and the streaming choices of
    // several instruments.
    void ShowStorageOptions(bool analog, bool forced);
    // The clock-mode button's icon and the external-clock row.
    void ShowClockSource(bool external);
    // The digital and analog rate rows for the clock mode; false when there are no rates yet.
    bool ShowRateRows(bool &async);
    // Where the digital channel count comes from: the controls or the record.
    void ChannelCountInputs(bool fromControls, int64_t &rate, bool &transitional, bool &streaming,
                            int32_t &count) const;
    // The normal and transitional count lists at a rate for n channels; false at rate 0.
    bool FillCountLists(int64_t rate, int32_t n, int32_t none);
    // Slider and bar at the first count of the list that holds count; returns the position.
    int ShowChannelCount(const QList<int32_t> &counts, int32_t count);
    // The count at a slider position of a list.
    int32_t CountAt(const QList<int32_t> &counts, int position) const;
    void UpdateMemoryInfo();
    void FillDiskFreeSpace();
    bool Streaming() const;
    // A text in the dialog's own translation context.
    QString Text(const char *text) const;

    const char *m_context;
    bool &m_updateChInfo;
    const MemRatioRule m_memRatio;
    const int64_t m_packedRateAbove;
    ConfigForm::DialogControls *m_form = nullptr;
    std::unique_ptr<ConfigDlgParts::ThresholdGroup> m_thres;
    LaCaptureConfig m_config;
    bool reentryGuard = false;
    int32_t iTrigType = 0;
    bool fAnalogTrig = false;
    int32_t iClkMode = 0;
    uint32_t iMemoryMBEdit = 0;
    uint32_t uSavedDsoSel = 0;
    bool fSyncState = false;
    bool fThresDiffer = false;
    QMenu *clockModeMenu = nullptr;
    QList<int32_t> normalChCounts;
    QList<int32_t> transChCounts;
};
