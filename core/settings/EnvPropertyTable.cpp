/*
 * Holds the fixed table that gives each environment property its label, kind, default, range and
 * choice texts. A property id is simply a position in kRows, and EnvPropertyRow hands out the row
 * at that position. Choice rows point to the text arrays above the table, and the stored number is
 * an index into such an array. The data is constant, so readers share it without locking.
 */
#include "core/settings/EnvPropertyTable.h"

#include <QtGlobal>

namespace {

// The texts are translated in the options dialog's context.
const char *const kDisplayType[] = {
    QT_TRANSLATE_NOOP("EnvSettingDlg", "Timing Value"),
    QT_TRANSLATE_NOOP("EnvSettingDlg", "Logic Value"),
    QT_TRANSLATE_NOOP("EnvSettingDlg", "None"),
    QT_TRANSLATE_NOOP("EnvSettingDlg", "Timing Value (Without Unit)"),
};
// The row's default of 1 selects "Change by channel".
const char *const kExpandedColor[] = {
    QT_TRANSLATE_NOOP("EnvSettingDlg", "Same as origin"),
    QT_TRANSLATE_NOOP("EnvSettingDlg", "Change by channel"),
};
// The stored index is not the gap in seconds: index 3 means 5 s. Inserting or reordering texts
// would change the meaning of values already saved.
const char *const kRepeatBehaviour[] = {
    QT_TRANSLATE_NOOP("EnvSettingDlg", "No Decode and Waveform Display"),
    QT_TRANSLATE_NOOP("EnvSettingDlg", "Apply Decode and Waveform Display (1s Gap)"),
    QT_TRANSLATE_NOOP("EnvSettingDlg", "Apply Decode and Waveform Display (2s Gap)"),
    QT_TRANSLATE_NOOP("EnvSettingDlg", "Apply Decode and Waveform Display (5s Gap)"),
};
const char *const kTimestampInfo[] = {
    QT_TRANSLATE_NOOP("EnvSettingDlg", "Show Timing Info."),
    QT_TRANSLATE_NOOP("EnvSettingDlg", "Show Timing With Date Time Info."),
    QT_TRANSLATE_NOOP("EnvSettingDlg", "Show Sample Count"),
    QT_TRANSLATE_NOOP("EnvSettingDlg", "Show Timing Info (Begin at 0s)"),
};
// Index i stands for 8 * (i + 1) bytes, so the default 0 shows 8.
const char *const kReportByteNumber[] = {
    QT_TRANSLATE_NOOP("EnvSettingDlg", "8"),
    QT_TRANSLATE_NOOP("EnvSettingDlg", "16"),
    QT_TRANSLATE_NOOP("EnvSettingDlg", "24"),
    QT_TRANSLATE_NOOP("EnvSettingDlg", "32"),
};
// Index i stands for 1024 << i bytes: the default 2 gives 4096 and the last index, 6, gives 65536.
const char *const kDetailReportBytes[] = {
    QT_TRANSLATE_NOOP("EnvSettingDlg", "1024"),
    QT_TRANSLATE_NOOP("EnvSettingDlg", "2048"),
    QT_TRANSLATE_NOOP("EnvSettingDlg", "4096"),
    QT_TRANSLATE_NOOP("EnvSettingDlg", "8192"),
    QT_TRANSLATE_NOOP("EnvSettingDlg", "16384"),
    QT_TRANSLATE_NOOP("EnvSettingDlg", "32768"),
    QT_TRANSLATE_NOOP("EnvSettingDlg", "65536"),
};

// Fills two fields at once, choices and choiceCount. It needs the array itself, since sizeof on a
// pointer would not give the number of texts.
#define JX_CHOICES(list) list, int(sizeof(list) / sizeof(list[0]))
// Yields the literal unchanged, so one text serves as both translation source and settings key.
#define JX_LABEL(text) QT_TRANSLATE_NOOP("EnvSettingDlg", text)

using K = EnvPropertyKind;

// Row order is the id: moving a row changes what existing ids mean, and "Working Directory" must
// stay at index 1 to match kEnvWorkingDirectory. Rewording a label changes its settings key, so a
// value saved under the old text is no longer found. Equal minimum and maximum, as in 0, 0, mean
// no clamping.
const EnvPropertyDef kRows[kEnvPropertyCount] = {
    {JX_LABEL("Default Label Height"), K::Slider, 45, 10, 500, nullptr, 0},
    {JX_LABEL("Working Directory"), K::Folder, 0, 0, 0, nullptr, 0},
    {JX_LABEL("Waveform Display Type"), K::Choice, 0, 0, 0, JX_CHOICES(kDisplayType)},
    {JX_LABEL("Expanded Waveform Color"), K::Choice, 1, 0, 0, JX_CHOICES(kExpandedColor)},
    {JX_LABEL("Load Last Environment on Software Start"), K::Check, 0, 0, 0, nullptr, 0},
    {JX_LABEL("Save Waveform After Each Acquisition"), K::Check, 0, 0, 0, nullptr, 0},
    {JX_LABEL("Repeat Acquisition Behavior"), K::Choice, 0, 0, 0, JX_CHOICES(kRepeatBehaviour)},
    {JX_LABEL("Display Row Number in LA Decode Report"), K::Check, 1, 0, 0, nullptr, 0},
    // -1 leaves the pulse width to the instrument; the slider shows it as "Default".
    {JX_LABEL("Trigger Out Pulse Width (us)"), K::Slider, -1, -1, 10000000, nullptr, 0},
    {JX_LABEL("Show Waveform Value Tooltip on Cursor Position"), K::Check, 1, 0, 0, nullptr, 0},
    {JX_LABEL("Auto-reconnect device"), K::Check, 1, 0, 0, nullptr, 0},
    {JX_LABEL("Show Channel Information In Waveform Display"), K::Check, 1, 0, 0, nullptr, 0},
    {JX_LABEL("Show Value Information In Waveform Display"), K::Check, 0, 0, 0, nullptr, 0},
    {JX_LABEL("Show Trigger Information In Waveform Display"), K::Check, 0, 0, 0, nullptr, 0},
    {JX_LABEL("Show Channel Activity In Waveform Display"), K::Check, 0, 0, 0, nullptr, 0},
    {JX_LABEL("Use Multicore Processing"), K::Check, 1, 0, 0, nullptr, 0},
    {JX_LABEL("Display Report Timestamp Information"), K::Choice, 1, 0, 0, JX_CHOICES(kTimestampInfo)},
    {JX_LABEL("Show Cursor Position In Decode/Transition Report"), K::Check, 1, 0, 0, nullptr, 0},
    {JX_LABEL("Show Cursor Separate Time on Cursor bar"), K::Check, 1, 0, 0, nullptr, 0},
    {JX_LABEL("Cursor Font Size in Report Area"), K::Slider, 6, 4, 15, nullptr, 0},
    {JX_LABEL("Report Data Display Byte Number"), K::Choice, 0, 0, 0, JX_CHOICES(kReportByteNumber)},
    {JX_LABEL("Display Waveform Time Scale Dash Line"), K::Check, 1, 0, 0, nullptr, 0},
    {JX_LABEL("Enable Label Combine by Mouse Dragging"), K::Check, 1, 0, 0, nullptr, 0},
    {JX_LABEL("Max. Logic Analyzer Cursor Measurement Tab Count"), K::Number, 3, 3, 10, nullptr, 0},
    // The capture code indexes a size table with it, so the cache keeps it inside 0..6.
    {JX_LABEL("Detail Report Byte Numbers"), K::Choice, 2, 0, 6, JX_CHOICES(kDetailReportBytes)},
    {JX_LABEL("Stop Waveform Conversion When Device Memory Is Full"), K::Check, 1, 0, 0, nullptr, 0},
    {JX_LABEL("Show Statistic Report on startup"), K::Check, 1, 0, 0, nullptr, 0},
};

#undef JX_CHOICES
#undef JX_LABEL

} // namespace

// External linkage comes from the extern declaration in the header; a const pointer at namespace
// scope would otherwise be local to this file.
const char *const kEnvDefaultFontFamily = "Arial";

// The reference points into the static table and stays valid for the whole run.
const EnvPropertyDef &EnvPropertyRow(int id)
{
    // Q_ASSERT does nothing in release builds, so callers must check the range of an id
    // beforehand.
    Q_ASSERT(id >= 0 && id < kEnvPropertyCount);
    return kRows[id];
}
