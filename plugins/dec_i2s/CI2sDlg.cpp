/*
 * Builds the I2S settings dialog and moves values between its controls and the host's
 * configuration block. The constructor creates the controls, binds most of them to settings fields
 * through m_fields and then calls OnInitDialog, which loads a stored configuration or falls back
 * to OnDefault. Nothing is written to the block until StoreSettings runs. The TDM values have no
 * controls: they are held in members between loading and storing, so each of these three steps has
 * to handle them as well.
 */
#include "plugins/dec_i2s/CI2sDlg.h"

#include "plugins/dec_i2s/I2sSettings.h"
#include "plugins/framework/audio/AudioDialogColumns.h"
#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The dialog's own texts in Traditional and Simplified Chinese (the audio dialogs' shared ones
// follow them).
const DialogText kI2sTexts[] = {
    {"I2S Settings", "I2S 參數設定", "I2S 参数设置"},
    {"Word Select Channel (WS)", "字組選擇通道 (WS)", "字选择通道 (WS)"},
    {"Report", "報告", "报告"},
    {"R. Channel", "右聲道", "右声道"},
    {"L. Channel", "左聲道", "左声道"},
    {"Playback", "播放", "播放"},
    {"I2S Mode", "I2S 模式", "I2S 模式"},
    {"Left Justified Mode", "左對齊模式", "左对齐模式"},
    {"Right Justified Mode", "右對齊模式", "右对齐模式"},
    {"8 Column", "8 欄", "8 列"},
    {"16 Column", "16 欄", "16 列"},
};

} // namespace

// The order matters: the controls must exist before they are named and bound, and the bindings
// must be complete before OnInitDialog loads values through them.
CI2sDlg::CI2sDlg(_PLUGINCFG *cfg, QWidget *parent)
    : AudioChannelDialog(cfg, parent, tr("I2S Settings"), kI2sTexts, tr("Channel"),
                         {tr("Clock Channel (SCK)"), tr("Word Select Channel (WS)"), tr("Data Channel (SD)")})
{
    const auto [root, columns, leftColumn, channelTitle] = Body();
    m_dataBits = AddAudioBitsRow(leftColumn, tr("Data bits"), 1, 1, tr(" Bits"));
    m_fullScale = new QCheckBox(tr("Enable meet full scale"));
    leftColumn->addWidget(m_fullScale);
    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(tr("Mode")), 0, 0);
    lists->addWidget(new QLabel(tr("Report")), 0, 1);
    m_mode = new QComboBox;
    m_mode->addItems({tr("I2S Mode"), tr("Left Justified Mode"), tr("Right Justified Mode")});
    m_report = new QComboBox;
    m_report->addItems({tr("8 Column"), tr("16 Column")});
    lists->addWidget(m_mode, 1, 0);
    lists->addWidget(m_report, 1, 1);
    leftColumn->addLayout(lists);
    auto *sound = new QGroupBox(tr("Sound reduction"));
    auto *soundLayout = new QVBoxLayout(sound);
    m_waveform = new QCheckBox(tr("Display the audio waveform"));
    m_save = new QCheckBox(tr("Save as WAV file"));
    m_playback = new QCheckBox(tr("Playback"));
    m_align = new QCheckBox(tr("Align common sampling rate"));
    for (QCheckBox *box : {m_waveform, m_save, m_playback, m_align})
        soundLayout->addWidget(box);
    QVBoxLayout *rightColumn = OpenRightColumn(sound);
    QLabel *colourTitle = AddColourHeading(rightColumn);
    auto *colours = new QGridLayout;
    m_right = new CColorPicker;
    m_left = new CColorPicker;
    m_right->InitItems();
    m_left->InitItems();
    colours->addWidget(new QLabel(tr("R. Channel")), 0, 0);
    colours->addWidget(m_right, 0, 1);
    colours->addWidget(new QLabel(tr("L. Channel")), 1, 0);
    colours->addWidget(m_left, 1, 1);
    rightColumn->addLayout(colours);
    // EndWithRangeSection fills in the heading's pointer, which SetGroupTitles needs further down.
    QLabel *rangeTitle = nullptr;
    m_range = EndWithRangeSection(rightColumn, &rangeTitle);

    // The controls by the ids of the original dialog, which scripts and tests address.
    NameChannelSpins();
    const std::pair<QWidget *, int> ids[] = {{m_dataBits, 7008}, {m_fullScale, 8007}, {m_mode, 8001},
                                             {m_report, 8003},   {m_waveform, 8004},  {m_save, 8006},
                                             {m_playback, 8005}, {m_align, 8008},     {m_right, 4004},
                                             {m_left, 4006},     {m_range->From(), 1007}, {m_range->To(), 1008}};
    // Gives names such as "id7008" for the data bits; changing a number breaks whatever looks the
    // control up by it.
    for (const auto &id : ids)
        id.first->setObjectName(QStringLiteral("id%1").arg(id.second));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});
    AddButtonRow(root, tr("Default"), tr("OK"), tr("Cancel"));

    using namespace I2s;
    // Words 0-2 and the option word are written whole.
    m_fields.StoreFromZero(0).StoreFromZero(1).StoreFromZero(2).StoreFromZero(kDecoderFlagsWord);
    // Each binding serves both directions, Load and Store. Channels, the valid mark and the TDM
    // values are not bound and are handled by hand in OnInitDialog and StoreSettings.
    m_fields.BindSpin(m_dataBits, kDataBitsField)
        .BindRange(m_range, kRangeFrom, kRangeTo, true)
        .BindCombo(m_right, kRightColourField, 0, FieldBinder::Beyond::kNone)
        .BindCombo(m_left, kLeftColourField, 0, FieldBinder::Beyond::kNone)
        .BindCombo(m_mode, kModeField)
        .BindCombo(m_report, kSixteenColumnsField)
        .BindCheck(m_waveform, kWaveformField)
        .BindCheck(m_playback, kPlaybackField)
        .BindCheck(m_save, kSaveWavField)
        .BindCheck(m_fullScale, kFullScaleField)
        .BindCheck(m_align, kAlignRateField);
    OnInitDialog();
}

// Without the valid mark the block's contents are ignored and the defaults are shown. The host
// flag is looked at last, so that it overrides both loaded and default values.
void CI2sDlg::OnInitDialog()
{
    _PLUGINCFG *cfg = Cfg();
    if (cfg->wDecoderFlags & I2s::kValid) {
        // The dialog's own view of the TDM words; the block is written only on OK.
        uint32_t lengths = cfg->dwSettings[1], size = cfg->dwSettings[2];
        // A block whose TDM values were never stored would otherwise read as zeros, that is
        // lengths of 1, and be clamped to the smallest sizes.
        if (I2s::kTdmStoredField.From(size) == 0) {
            lengths = I2s::kDefaultTdmLengths;
            size = I2s::kDefaultTdmSize;
        }
        // Lengths are stored less one: a stored 15 means 16 bits. Values outside the range are
        // pulled in, so a stored 3 gives 4 and then 8.
        m_channelLength = std::clamp(int(I2s::kChannelLengthField.From(lengths)) + 1, 8, 32);
        // A word may not be longer than its channel: with a channel of 16, a stored 23 gives 24
        // and is cut to 16. The channel length has to be clamped first, as its minimum of 8 also
        // keeps the upper bound from falling below the lower one.
        m_wordLength = std::clamp(int(I2s::kWordLengthField.From(lengths)) + 1, 8, std::min(32, m_channelLength));
        m_channelSize = std::clamp(int(I2s::kChannelSizeField.From(size)) + 1, 1, 32);
        m_fallingLatch = I2s::kFallingLatchField.From(size);
        // Only the low 16 bits of a channel entry are shown.
        for (int i = 0; i < 3; ++i)
            Channels()->SetValue(i, cfg->iChannelMap[i] & 0xFFFF);
        m_fields.Load(cfg);
        // Load has already set the spin box, so this correction must come after it. The field is
        // read again directly: 0 or 40 becomes 16, while 24 stays.
        const int bits = int(I2s::kDataBitsField.get(cfg));
        m_dataBits->setValue(bits == 0 || bits > 32 ? 16 : bits);
    } else {
        OnDefault();
    }
    if (cfg->dwFlags & 0x2000) {
        // A host without a display of its own: no waveform and no file.
        m_save->setChecked(false);
        m_save->hide();
        m_waveform->setChecked(false);
        m_waveform->hide();
    }
}

// Changes only controls and members; the configuration block stays as it was until the settings
// are stored.
void CI2sDlg::OnDefault()
{
    Channels()->SetValue(0, 0);
    Channels()->SetValue(1, 1);
    Channels()->SetValue(2, 2);
    m_dataBits->setValue(16);
    m_range->SetIndexesOrFirst(0, 0);
    m_right->setCurrentIndex(1);
    m_left->setCurrentIndex(3);
    m_mode->setCurrentIndex(0);
    m_report->setCurrentIndex(0);
    for (QCheckBox *box : {m_waveform, m_save, m_playback, m_align, m_fullScale})
        box->setChecked(false);
    // These values are not visible in the dialog, but StoreSettings writes them, so they must be
    // reset along with the controls.
    m_channelSize = m_channelLength = m_wordLength = 16;
    m_fallingLatch = false;
}

// Writes the channels, then the bound fields, then the fields that have no binding. The block's
// display flag comes last.
bool CI2sDlg::StoreSettings(_PLUGINCFG *cfg)
{
    for (int i = 0; i < 3; ++i)
        cfg->iChannelMap[i] = Channels()->Value(i);
    using namespace I2s;
    // Must come before the single fields below: the bound words are built up from zero, which
    // would wipe the valid mark and the TDM values if they were already set.
    m_fields.Store(cfg);
    kValidField.set(cfg, true);
    // A list with nothing chosen stores its first choice.
    const std::pair<QComboBox *, const SettingsField *> lists[] = {
        {m_right, &kRightColourField}, {m_left, &kLeftColourField}, {m_mode, &kModeField}};
    // A combo box without a selection reports index -1, which is no usable field value.
    for (const auto &[list, field] : lists)
        if (list->currentIndex() < 0)
            field->Set(cfg, 0);
    // The counterpart of the +1 on loading: 16 bits are stored as 15.
    kChannelLengthField.set(cfg, uint32_t(m_channelLength - 1));
    kWordLengthField.set(cfg, uint32_t(m_wordLength - 1));
    kChannelSizeField.set(cfg, uint32_t(m_channelSize - 1));
    kFallingLatchField.set(cfg, m_fallingLatch);
    // Marks the TDM words as present, so that the next OnInitDialog takes them instead of the
    // defaults.
    kTdmStoredField.set(cfg, 1);
    // The flag is cleared first, so unticking the waveform box takes it away again; the host's
    // other flags are kept.
    cfg->dwFlags &= ~uint32_t(kCfgDrawsItself);
    if (m_waveform->isChecked())
        cfg->dwFlags |= kCfgDrawsItself;
    return true;
}
