#pragma once
// What the two capture configuration dialogs share: the threshold group with its guard, the
// external-clock unit, the logger-folder button, the disk free-space list, the key handling, the
// information pop-ups, the warning colours, the two-line channel faces and the
// "ConfigUpdateChSelection" setting. Texts are translated in the calling dialog's context.

#include <QList>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <functional>

class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QFont;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QSlider;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace ConfigDlgParts {

// ---- Threshold group -------------------------------------------------------------------------

// The six logic-threshold presets of the configuration dialogs, in millivolts.
struct ThresholdPreset
{
    const char *name;
    int32_t millivolts;
};
constexpr int kThresholdPresetCount = 6;
extern const ThresholdPreset kThresholdPresets[kThresholdPresetCount];

// Two independent groups (slider and spin box each) and the quick-setup list. A slider position
// p stands for minimum + p x step microvolts, a spin box shows volts. Every handler is quiet
// while the dialog's guard is raised and raises it for its own updates.
class ThresholdGroup
{
public:
    ThresholdGroup(bool &guard, QSlider *slider1, QDoubleSpinBox *spin1, QSlider *slider2, QDoubleSpinBox *spin2,
                   QComboBox *quick);

    // Ranges, suffix " V", "CKI" on the second label for instruments of 8 channels or fewer,
    // and the quick-setup items (context: the dialog's class).
    void SetUp(int32_t maxUv, int32_t minUv, int32_t stepUv, uint32_t laChannels, QLabel *group2Label,
               const char *context);

    void SliderMoved(int group, int position);
    void SpinChanged(int group, double volts);
    void QuickChosen(int index);

    // Slider and spin box of one group (0 or 1) at a level, as the dialog sets them when it
    // loads a record (64-bit division truncating toward zero). No guard is taken.
    void ShowLevel(int group, int64_t microvolts);
    // The level of a group's slider position, in 32-bit arithmetic as the record takes it back.
    int32_t SliderMicrovolts(int group) const;

    int32_t minimum() const { return m_minUv; }
    int32_t step() const { return m_stepUv; }

private:
    QSlider *slider(int group) const;
    QDoubleSpinBox *spin(int group) const;

    bool &m_guard;
    QSlider *m_sliders[2];
    QDoubleSpinBox *m_spins[2];
    QComboBox *m_quick;
    int32_t m_minUv = 0;
    int32_t m_stepUv = 1;
};

// ---- External clock --------------------------------------------------------------------------

// Range and decimals of the clock-speed box for unit index n (0 Hz, 1 KHz, 2 MHz); the number
// shown is not converted, only clamped and rounded.
void ApplyExtClkUnit(QDoubleSpinBox *speed, int unitIndex);

// ---- Logger folder ---------------------------------------------------------------------------

// The folder as the dialogs show and store it: the chooser's "/" separators and one trailing "/".
QString LoggerFolderText(const QString &chosen);
// Asks for a folder through the modal-dialog seam, starting at the label's text; a cancelled
// choice changes nothing.
void BrowseLoggerFolder(QWidget *parent, QLabel *folderLabel, const char *context);

// ---- Disk free space -------------------------------------------------------------------------

struct DiskVolume
{
    QString name;            // shown on the left: the mount point
    int64_t totalBytes = 0;  // volumes of size 0 or less are left out
    int64_t availableBytes = 0;
};

// Mounted local disk file systems on block devices (no network, memory-backed or removable
// volumes), in mount-point order.
QList<DiskVolume> LocalDiskVolumes();
// Tests put their own volumes in place; an empty function restores the real ones.
void SetDiskVolumeSource(std::function<QList<DiskVolume>()> source);
QList<DiskVolume> DiskVolumes();

// "123.46 GB": free GiB with about two decimals, English group separators.
QString DiskFreeSpaceText(int64_t availableBytes);
// One row per volume (name left, size right) appended to the group box's layout.
void FillDiskFreeSpace(QGroupBox *box, QVBoxLayout *rows, const QList<DiskVolume> &volumes);

// ---- Pop-ups, keys, colours ------------------------------------------------------------------

// Shows the button's tool tip at once at its top-left corner.
void ShowInfoToolTip(QToolButton *button);

// Escape rejects, the keypad Enter key is passed on, every other key is consumed: Return never
// presses OK.
void HandleDialogKey(QDialog &dialog, QKeyEvent *event);

// Red text (grey when disabled); textRole also sets the text role's colours.
void SetWarningColours(QWidget *label, bool textRole);

// The rich-text tool tip of the input-sensitivity button.
QString SensitivityToolTip(const char *context);

// Face of channel button i when two instruments capture: "CH-i" over "CH-(i+16)".
QPixmap TwoLineChannelFace(const QFont &font, int position);

// ---- "ConfigUpdateChSelection" -----------------------------------------------------------------

// "<document folder>/Mirel/ZUV/UserEnv_LA.kzr"; empty without a document folder.
QString UserEnvLaPath();
// False when the settings file cannot be prepared (the caller keeps its own state).
bool ReadUpdateChSelection(bool &update);
bool WriteUpdateChSelection(bool update);

} // namespace ConfigDlgParts
