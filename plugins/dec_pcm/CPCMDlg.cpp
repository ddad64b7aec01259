/*
 * Builds the PCM settings form and moves values between its controls and the host's _PLUGINCFG.
 * The constructor creates and names the widgets, connects the signals and then calls OnInitDialog,
 * which loads a configuration marked kValid or falls back to OnDefault. Edits stay in the widgets
 * until StoreSettings packs them into the format, colour and options words and the flags. The
 * combo boxes carry meaning by item index, so the order in which items are added must match the
 * tests in OnInitDialog and StoreSettings.
 */
#include "plugins/dec_pcm/CPCMDlg.h"

#include "plugins/dec_pcm/PcmSettings.h"
#include "plugins/framework/audio/AudioDialogColumns.h"
#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The dialog's own texts in Traditional and Simplified Chinese (the audio dialogs' shared ones
// follow them).
const DialogText kPcmTexts[] = {
    {"PCM Settings", "PCM 參數設定", "PCM 参数设置"},
    {"PCM Mode A", "PCM 模式 A", "PCM 模式 A"},
    {"PCM Mode B", "PCM 模式 B", "PCM 模式 B"},
    {"PCM Multiple Mode", "PCM 多重模式", "PCM 多路模式"},
    {"Unlimit", "不限", "不限"},
};

// Colour picker item preselected for channels 1 to 8 by OnDefault; for example CH1 gets item 1 and
// CH6 gets item 0.
constexpr int kDefaultColourItems[8] = {1, 3, 2, 4, 5, 0, 9, 13};

// A combo box with nothing selected reports -1, which would become a huge number once cast to
// uint32_t, so it is read as item 0.
int selection(const QComboBox *box) { return std::max(box->currentIndex(), 0); }

// Guards against a stored index the box has no item for: index 3 in the three-item mode box
// selects item 0.
void selectOrFirst(QComboBox *box, uint32_t index)
{
    box->setCurrentIndex(int(index) < box->count() ? int(index) : 0);
}

} // namespace

// OnInitDialog has to come last, because it writes to the controls made here and relies on the
// base class rows being in place.
CPCMDlg::CPCMDlg(_PLUGINCFG *cfg, QWidget *parent)
    : AudioChannelDialog(cfg, parent, tr("PCM Settings"), kPcmTexts, tr("Channel"),
                         {tr("Clock Channel (SCK)"), tr("Chip Select (CS)"), tr("Data Channel (SD)")})
{
    const auto [root, columns, leftColumn, channelTitle] = Body();
    m_dataBits = AddAudioBitsRow(leftColumn, tr("Data bits"), 8, 8, tr(" Bits"));

    auto *lists = new QGridLayout;
    m_mode = new QComboBox;
    m_mode->addItems({tr("PCM Mode A"), tr("PCM Mode B"), tr("PCM Multiple Mode")});
    m_count = new QComboBox;
    // Items 0 to 7 stand for 1 to 8 channels and item 8 for no limit. EnableSoundOptions and
    // StoreSettings both test the index against 8, so an item added before the last one would
    // break them.
    m_count->addItems({"1", "2", "3", "4", "5", "6", "7", "8", tr("Unlimit")});
    m_edge = new QComboBox;
    // StoreSettings reads item 1 as kRisingLatch and, in the next box, item 1 as kActiveLow; item
    // 0 leaves the bit clear.
    m_edge->addItems({tr("Falling"), tr("Rising")});
    m_pulse = new QComboBox;
    m_pulse->addItems({tr("High"), tr("Low")});
    lists->addWidget(new QLabel(tr("Mode")), 0, 0);
    lists->addWidget(m_mode, 0, 1);
    lists->addWidget(new QLabel(tr("Channel Count")), 1, 0);
    lists->addWidget(m_count, 1, 1);
    lists->addWidget(new QLabel(tr("Latch Edge")), 2, 0);
    lists->addWidget(m_edge, 2, 1);
    lists->addWidget(new QLabel(tr("Start Pulse")), 3, 0);
    lists->addWidget(m_pulse, 3, 1);
    leftColumn->addLayout(lists);
    m_lsbFirst = new QCheckBox(tr("LSB First"));
    leftColumn->addWidget(m_lsbFirst);

    auto *sound = new QGroupBox(tr("Sound reduction"));
    auto *soundLayout = new QVBoxLayout(sound);
    m_waveform = new QCheckBox(tr("Display the audio waveform"));
    m_playback = new QCheckBox(tr("Playback: "));
    auto *lengthBox = new QGroupBox;
    auto *lengthLayout = new QHBoxLayout(lengthBox);
    const QString lengthTexts[3] = {tr("All"), tr("5 sec"), tr("3 sec")};
    for (int i = 0; i < 3; ++i) {
        m_length[size_t(i)] = new QRadioButton(lengthTexts[i]);
        // Each choice clears the others itself: a stored length of none of them checks none.
        m_length[size_t(i)]->setAutoExclusive(false);
        lengthLayout->addWidget(m_length[size_t(i)]);
        // With auto-exclusion off, a click on the checked button would uncheck it; SelectLength
        // checks it again. It uses setChecked, which does not emit clicked, so the handler is not
        // entered twice.
        connect(m_length[size_t(i)], &QRadioButton::clicked, this, [this, i] { SelectLength(i); });
    }
    m_fullScale = new QCheckBox(tr("Enable meet full scale"));
    m_save = new QCheckBox(tr("Save as WAV file"));
    m_align = new QCheckBox(tr("Align common sampling rate"));
    soundLayout->addWidget(m_waveform);
    soundLayout->addWidget(m_playback);
    soundLayout->addWidget(lengthBox);
    for (QCheckBox *box : {m_fullScale, m_save, m_align})
        soundLayout->addWidget(box);
    QVBoxLayout *rightColumn = OpenRightColumn(sound);
    QLabel *colourTitle = AddColourHeading(rightColumn);
    auto *colours = new QGridLayout;
    for (int c = 0; c < 8; ++c) {
        m_colours[size_t(c)] = new CColorPicker;
        m_colours[size_t(c)]->InitItems();
        // Two blocks of four rows, with label and picker side by side: CH6 (c = 5) goes to row 1,
        // columns 2 and 3.
        colours->addWidget(new QLabel(QStringLiteral("CH%1").arg(c + 1)), c % 4, (c / 4) * 2);
        colours->addWidget(m_colours[size_t(c)], c % 4, (c / 4) * 2 + 1);
    }
    rightColumn->addLayout(colours);
    QLabel *rangeTitle = nullptr;
    m_range = EndWithRangeSection(rightColumn, &rangeTitle);

    // The controls by the ids of the original dialog, which scripts and tests address.
    NameChannelSpins();
    const int labelIds[3] = {7000, 7001, 7005};
    for (int i = 0; i < 3; ++i)
        Channels()->Label(i)->setObjectName(QStringLiteral("id%1").arg(labelIds[i]));
    const int colourIds[8] = {4004, 4006, 4008, 4009, 4010, 4011, 4012, 4013};
    for (int c = 0; c < 8; ++c)
        m_colours[size_t(c)]->setObjectName(QStringLiteral("id%1").arg(colourIds[c]));
    // Built after EndWithRangeSection and the length loop, since it reads the pointers they fill
    // in.
    const std::pair<QWidget *, int> ids[] = {
        {m_dataBits, 7008},  {m_count, 8009},      {m_mode, 8001},         {m_edge, 8017},
        {m_pulse, 8018},     {m_waveform, 8004},   {m_playback, 8005},     {m_fullScale, 8007},
        {m_lsbFirst, 8019},  {m_save, 8006},       {m_align, 8008},        {m_length[0], 8014},
        {m_length[1], 8015}, {m_length[2], 8016},  {m_range->From(), 1007}, {m_range->To(), 1008}};
    for (const auto &id : ids)
        id.first->setObjectName(QStringLiteral("id%1").arg(id.second));
    // The clicked signal comes from the user and not from setChecked, so code that sets the
    // playback box must call EnableLengthOptions itself.
    connect(m_playback, &QCheckBox::clicked, this, [this] { EnableLengthOptions(); });
    connect(m_count, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { EnableSoundOptions(); });
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});
    AddButtonRow(root, tr("Default"), tr("OK"), tr("Cancel"));
    OnInitDialog();
}

// Loads the controls from the configuration. StoreSettings sets kValid with each save, so a
// configuration without it has no stored settings to show and gets the defaults.
void CPCMDlg::OnInitDialog()
{
    _PLUGINCFG *cfg = Cfg();
    if (cfg->wDecoderFlags & Pcm::kValid) {
        for (int i = 0; i < 3; ++i)
            Channels()->SetValue(i, cfg->iChannelMap[i]);
        const uint32_t format = Pcm::Format(cfg), options = Pcm::Options(cfg);
        const int bits = Pcm::DataBits(format);
        // A stored width of 0 or above 32 is shown as 16; a width such as 24 is passed on as it
        // is.
        m_dataBits->setValue(bits == 0 || bits > 32 ? 16 : bits);
        m_range->SetIndexesOrFirst(Pcm::kRangeFrom.get(cfg), Pcm::kRangeTo.get(cfg));
        const uint32_t colours = Pcm::Colours(cfg);
        for (int c = 0; c < 8; ++c)
            m_colours[size_t(c)]->setCurrentIndex(Pcm::ChannelColour(colours, c));
        selectOrFirst(m_mode, uint32_t(Pcm::ModeOf(format)));
        selectOrFirst(m_count, Pcm::CountIndex(format));
        m_edge->setCurrentIndex((options & Pcm::kRisingLatch) ? 1 : 0);
        m_pulse->setCurrentIndex((options & Pcm::kActiveLow) ? 1 : 0);
        m_waveform->setChecked(cfg->wDecoderFlags & Pcm::kWaveform);
        m_playback->setChecked(cfg->wDecoderFlags & Pcm::kPlayback);
        m_save->setChecked(cfg->wDecoderFlags & Pcm::kSaveWav);
        m_fullScale->setChecked(options & Pcm::kFullScale);
        m_lsbFirst->setChecked(options & Pcm::kLsbFirst);
        m_align->setChecked(options & Pcm::kAlignRate);
        const uint32_t length = Pcm::PlaybackLength(options);
        // A stored length other than 0, 1 or 2 leaves all three unchecked, and StoreSettings then
        // writes 0.
        for (int i = 0; i < 3; ++i)
            m_length[size_t(i)]->setChecked(uint32_t(i) == length);
        // Both calls are needed here: setChecked emits no clicked, and the count box emits no
        // change signal when the loaded index equals the current one.
        EnableLengthOptions();
        EnableSoundOptions();
    } else {
        OnDefault();
    }
    // Done after either branch, as OnDefault may have set the boxes. Unchecking matters as well as
    // hiding, because StoreSettings reads the check state. A later OnDefault also leaves both
    // unchecked, so the hidden boxes cannot bring the options back.
    if (cfg->dwFlags & Pcm::kHideOptions) {
        // A host without a display of its own: no waveform and no file.
        m_save->setChecked(false);
        m_save->hide();
        m_waveform->setChecked(false);
        m_waveform->hide();
    }
}

// Resets the controls and leaves the configuration alone; the values reach it through
// StoreSettings.
void CPCMDlg::OnDefault()
{
    Channels()->SetValue(0, 0);
    Channels()->SetValue(1, 1);
    Channels()->SetValue(2, 2);
    m_dataBits->setValue(16);
    m_range->SetIndexesOrFirst(0, 0);
    for (int c = 0; c < 8; ++c)
        m_colours[size_t(c)]->setCurrentIndex(kDefaultColourItems[c]);
    m_mode->setCurrentIndex(0);
    // Item 1 is the text "2", so the default is two channels.
    m_count->setCurrentIndex(1);
    m_playback->setChecked(true);
    for (QCheckBox *box : {m_waveform, m_fullScale, m_lsbFirst, m_save, m_align})
        box->setChecked(false);
    m_edge->setCurrentIndex(0);
    m_pulse->setCurrentIndex(0);
    EnableLengthOptions();
    EnableSoundOptions();
    SelectLength(0);
}

// Disabling keeps the chosen length checked, so it is still stored and comes back when playback is
// switched on again.
void CPCMDlg::EnableLengthOptions()
{
    for (QRadioButton *radio : m_length)
        radio->setEnabled(m_playback->isChecked());
}

// The sound options apply to a fixed number of channels: items 0 to 7 enable them, while item 8 or
// no selection (-1) disables them. The check marks stay as they were, which is why StoreSettings
// tests the count again.
void CPCMDlg::EnableSoundOptions()
{
    const bool counted = m_count->currentIndex() >= 0 && m_count->currentIndex() < 8;
    for (QCheckBox *box : {m_waveform, m_playback, m_fullScale, m_save, m_align})
        box->setEnabled(counted);
}

// Does by hand what auto-exclusion would do; an i outside 0 to 2 would clear all three.
void CPCMDlg::SelectLength(int i)
{
    for (int k = 0; k < 3; ++k)
        m_length[size_t(k)]->setChecked(k == i);
}

// Packs the controls into the configuration. Nothing is rejected, so the result is true in all
// cases.
bool CPCMDlg::StoreSettings(_PLUGINCFG *cfg)
{
    for (int i = 0; i < 3; ++i)
        cfg->iChannelMap[i] = Channels()->Value(i);
    const uint32_t count = uint32_t(selection(m_count));
    using namespace Pcm;
    // The three words and the outputs are written whole.
    Format(cfg) = kRangeTo.At(m_range->ToIndex()) | kRangeFrom.At(m_range->FromIndex()) | kCountIndex.At(count) |
                  kMode.At(uint32_t(selection(m_mode))) | kDataBits.At(uint32_t(m_dataBits->value()));
    // Cleared first so that no bits of the old word remain beside what the eight Set calls write.
    Colours(cfg) = 0;
    for (int c = 0; c < 8; ++c)
        kChannelColours[c].Set(cfg, uint32_t(selection(m_colours[size_t(c)])));
    // Takes the first checked button; with none checked the length is 0, the choice "All".
    const uint32_t length = m_length[0]->isChecked() ? 0 : m_length[1]->isChecked() ? 1 : m_length[2]->isChecked() ? 2 : 0;
    uint32_t options = (m_edge->currentIndex() == 1 ? Pcm::kRisingLatch : 0) |
                       (m_pulse->currentIndex() == 1 ? Pcm::kActiveLow : 0) |
                       (m_lsbFirst->isChecked() ? Pcm::kLsbFirst : 0) | kPlaybackLength.At(length);
    // Starts from kValid alone, so flags from an earlier save disappear unless they are set again
    // below.
    uint16_t flags = Pcm::kValid;
    // Unlike the decoder flags, dwFlags is changed one bit at a time, which preserves its other
    // bits, such as the kHideOptions read by OnInitDialog.
    cfg->dwFlags &= ~uint32_t(Pcm::kWaveformShown);
    // With item 8 (no limit) the sound boxes are disabled but may still be checked, so their bits
    // are left out here. Playback length is stored either way.
    if (count < 8) {
        if (m_fullScale->isChecked())
            options |= Pcm::kFullScale;
        if (m_align->isChecked())
            options |= Pcm::kAlignRate;
        if (m_playback->isChecked())
            flags |= Pcm::kPlayback;
        if (m_waveform->isChecked())
            flags |= Pcm::kWaveform;
        if (m_save->isChecked())
            flags |= Pcm::kSaveWav;
        if (m_waveform->isChecked())
            cfg->dwFlags |= Pcm::kWaveformShown;
    }
    Pcm::Options(cfg) = options;
    cfg->wDecoderFlags = flags;
    return true;
}
