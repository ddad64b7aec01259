/*
 * Lets the user edit the TDM decoder's settings, which live in one _PLUGINCFG block. The
 * constructor builds the controls, connects them and then calls OnInitDialog, which fills them
 * from a block saved before or else from OnDefault. While the dialog is open, applyEnableRules
 * keeps the controls that depend on playback, channel count and mode in step. StoreSettings packs
 * the controls back into the settings words and flags, so a field added to one of the two
 * directions needs its counterpart in the other.
 */
#include "plugins/dec_tdm/CTDMDlg.h"

#include "plugins/dec_tdm/TdmSettings.h"
#include "plugins/framework/audio/AudioDialogColumns.h"
#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The dialog's own texts in Traditional and Simplified Chinese (the audio dialogs' shared ones
// follow them).
const DialogText kTdmTexts[] = {
    {"TDM Settings", "TDM 參數設定", "TDM 参数设置"},
    {"Slot bits", "時槽位元數", "时隙位数"},
    {"Audio bits", "音訊位元數", "音频位数"},
    {"Data Offset", "資料偏移", "数据偏移"},
    {"Display the audio waveform(Only support <= 8 Audio Ch)", "顯示音訊波形(僅支援 <= 8 聲道)", "显示音频波形(仅支持 <= 8 声道)"},
    {"Save as CSV file", "儲存為 CSV 檔案", "保存为 CSV 文件"},
    {"Option", "選項", "选项"},
    {"Slot Width Mode", "時槽寬度模式", "时隙宽度模式"},
    {"Bit Width Mode(Left Align)", "位元寬度模式(左對齊)", "位宽模式(左对齐)"},
    {"Bit Width Mode(Right Align)", "位元寬度模式(右對齊)", "位宽模式(右对齐)"},
    {"Bit Width Mode(Middle Align)", "位元寬度模式(置中對齊)", "位宽模式(居中对齐)"},
    {"I2S Mode(Standard)", "I2S 模式(標準)", "I2S 模式(标准)"},
    {"I2S Mode(Left Align)", "I2S 模式(左對齊)", "I2S 模式(左对齐)"},
    {"I2S Mode(Right Align)", "I2S 模式(右對齊)", "I2S 模式(右对齐)"},
};

// The picture of the selected framing: the clock, the frame signal and where the two first
// slots lie on the data line.
class TdmModePicture : public QWidget
{
public:
    // Keeps a pointer to the mode list, which it does not own, and reads the selection anew at
    // each paint. A change of mode shows only after update(), which the constructor connects to
    // the list.
    explicit TdmModePicture(QComboBox *mode) : m_mode(mode) { setFixedSize(300, 117); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        // A list without a selection has index -1; it is drawn as mode 0.
        const int mode = std::max(m_mode->currentIndex(), 0);
        // Whole pixels: (300 - 40 - 6) / 26 gives 9 a cycle, so the clock row ends at x = 274.
        const int left = 40, cycles = 26, step = (width() - left - 6) / cycles;
        const int rows[3] = {20, 55, 90};
        p.drawText(4, rows[0] + 4, QStringLiteral("SCK"));
        p.drawText(4, rows[1] + 4, QStringLiteral("CS"));
        p.drawText(4, rows[2] + 4, QStringLiteral("SD"));
        for (int c = 0; c < cycles; ++c) {
            const int x = left + c * step, h = step / 2;
            p.drawLine(x, rows[0] + 8, x, rows[0] - 8);
            p.drawLine(x, rows[0] - 8, x + h, rows[0] - 8);
            p.drawLine(x + h, rows[0] - 8, x + h, rows[0] + 8);
            p.drawLine(x + h, rows[0] + 8, x + step, rows[0] + 8);
        }
        // The frame signal: slot-wide (0), one bit (1-3) or half a frame (4-6) at the start level.
        const int frame = 24, pulse = mode == 0 ? 12 : mode <= 3 ? 1 : 12;
        // The 2 pixels set the frame signal and the slots a little to the right of the rising
        // clock edge, so the lines do not fall on each other.
        auto xAt = [&](int cycle) { return left + 2 + cycle * step; };
        const int hi = rows[1] - 8, lo = rows[1] + 8;
        p.drawLine(left, lo, xAt(0), lo);
        p.drawLine(xAt(0), lo, xAt(0), hi);
        p.drawLine(xAt(0), hi, xAt(pulse), hi);
        p.drawLine(xAt(pulse), hi, xAt(pulse), lo);
        p.drawLine(xAt(pulse), lo, xAt(frame), lo);
        p.drawLine(xAt(frame), lo, xAt(frame), hi);
        p.drawLine(xAt(frame), hi, width() - 4, hi);
        // The slots: two of ten bits, placed as the framing places them.
        int first = 0, second = 10;
        // Positions are in clock cycles of a 24-cycle frame. Right-aligned slots end with their
        // space: 4 and 14 fill cycles 4 to 24, and in mode 6 the slots at 2 and 14 end at 12 and
        // 24, the two half frames. Mode 4 starts one cycle after each change of the frame signal,
        // the usual I2S delay.
        switch (mode) {
        case 0: first = 0; second = 12; break;
        case 2: first = 4; second = 14; break;
        case 3: first = 1; second = 11; break;
        case 4: first = 1; second = 13; break;
        case 6: first = 2; second = 14; break;
        default: first = mode == 5 ? 0 : 0; second = mode == 5 ? 12 : 10; break;
        }
        for (int k = 0; k < 2; ++k) {
            const int at = k == 0 ? first : second;
            // The box is 2 pixels narrower than its ten cycles, so slots that follow directly, as
            // in mode 1, stay apart: 42 to 130, then from 132.
            const QRect box(xAt(at), rows[2] - 9, 10 * step - 2, 18);
            p.drawRect(box);
            p.drawText(box, Qt::AlignCenter, QStringLiteral("CH%1").arg(k + 1));
        }
    }

private:
    QComboBox *m_mode;
};

} // namespace

CTDMDlg::CTDMDlg(_PLUGINCFG *cfg, QWidget *parent)
    : AudioChannelDialog(cfg, parent, tr("TDM Settings"), kTdmTexts, tr("Channel"),
                         {tr("Clock Channel (SCK)"), tr("Chip Select (CS)"), tr("Data Channel (SD)")})
{
    const auto [root, columns, leftColumn, channelTitle] = Body();
    auto *modeTitle = new QLabel(tr("Mode"));
    leftColumn->addWidget(modeTitle);
    m_mode = new QComboBox;
    // An item's index is the mode number stored in the block, the one the picture switches on and
    // the one applyEnableRules compares with Tdm::kI2sStandard. New modes belong at the end, or
    // saved settings change their meaning.
    m_mode->addItems({tr("Slot Width Mode"), tr("Bit Width Mode(Left Align)"), tr("Bit Width Mode(Right Align)"),
                      tr("Bit Width Mode(Middle Align)"), tr("I2S Mode(Standard)"), tr("I2S Mode(Left Align)"),
                      tr("I2S Mode(Right Align)")});
    leftColumn->addWidget(m_mode);
    auto *picture = new TdmModePicture(m_mode);
    picture->setObjectName(QStringLiteral("id8021"));
    leftColumn->addWidget(picture);

    auto *option = new QGroupBox(tr("Option"));
    auto *grid = new QGridLayout(option);
    m_slot = AudioBitsSpin(8, 8, QObject::tr(" Bits"));
    m_audio = AudioBitsSpin(8, 8, QObject::tr(" Bits"));
    m_count = new QComboBox;
    // Index n stands for n + 1 channels; the index is what gets stored, so loading subtracts 1
    // from the count.
    for (int i = 1; i <= 16; ++i)
        m_count->addItem(QString::number(i));
    m_edge = new QComboBox;
    // Index 1 has to stay Rising here and High in the next list: loading and storing both test for
    // it to set the option bits.
    m_edge->addItems({tr("Falling"), tr("Rising")});
    m_start = new QComboBox;
    m_start->addItems({tr("Low"), tr("High")});
    m_offset = new QSpinBox;
    m_offset->setRange(0, 15);
    m_offset->setPrefix(" ");
    m_lsb = new QCheckBox(tr("LSB First"));
    const std::pair<QString, QWidget *> rows[] = {{tr("Slot bits"), m_slot},       {tr("Audio bits"), m_audio},
                                                  {tr("Channel Count"), m_count},  {tr("Latch Edge"), m_edge},
                                                  {tr("Start Pulse"), m_start},    {tr("Data Offset"), m_offset}};
    int r = 0;
    for (const auto &row : rows) {
        grid->addWidget(new QLabel(row.first), r, 0);
        grid->addWidget(row.second, r, 1);
        ++r;
    }
    // After the loop r is the first free row, 6, and the check box takes both columns of it.
    grid->addWidget(m_lsb, r, 0, 1, 2);
    QVBoxLayout *rightColumn = OpenRightColumn(option);
    auto *sound = new QGroupBox(tr("Sound reduction"));
    auto *soundLayout = new QVBoxLayout(sound);
    m_waveform = new QCheckBox(tr("Display the audio waveform(Only support <= 8 Audio Ch)"));
    m_fullScale = new QCheckBox(tr("Enable meet full scale"));
    m_csv = new QCheckBox(tr("Save as CSV file"));
    m_wav = new QCheckBox(tr("Save as WAV file"));
    m_align = new QCheckBox(tr("Align common sampling rate"));
    for (QCheckBox *box : {m_waveform, m_fullScale, m_csv, m_wav, m_align})
        soundLayout->addWidget(box);
    auto *playRow = new QHBoxLayout;
    m_playback = new QCheckBox(tr("Playback: "));
    m_all = new QRadioButton(tr("All"));
    m_five = new QRadioButton(tr("5 sec"));
    m_three = new QRadioButton(tr("3 sec"));
    auto *lengths = new QButtonGroup(this);
    playRow->addWidget(m_playback);
    int id = 0;
    for (QRadioButton *radio : {m_all, m_five, m_three}) {
        lengths->addButton(radio, id++);
        playRow->addWidget(radio);
    }
    soundLayout->addLayout(playRow);
    rightColumn->addWidget(sound);
    QLabel *rangeTitle = nullptr;
    // Creates the range controls and hands back their title label through the pointer. It has to
    // come before the id table and SetGroupTitles, which use them.
    m_range = EndWithRangeSection(rightColumn, &rangeTitle);

    // The controls by the ids of the original dialog, which scripts and tests address.
    NameChannelSpins();
    const std::pair<QWidget *, int> ids[] = {
        {m_mode, 8001},      {m_slot, 8025},     {m_audio, 7008},     {m_count, 8009},         {m_edge, 8017},
        {m_start, 8018},     {m_offset, 7010},   {m_lsb, 8019},       {m_waveform, 8004},      {m_fullScale, 8007},
        {m_csv, 8023},       {m_wav, 8006},      {m_align, 8008},     {m_playback, 8005},      {m_all, 8014},
        {m_five, 8015},      {m_three, 8016},    {m_range->From(), 1007}, {m_range->To(), 1008}};
    for (const auto &w : ids)
        w.first->setObjectName(QStringLiteral("id%1").arg(w.second));
    SetGroupTitles({channelTitle, rangeTitle});
    AddButtonRow(root, tr("Default"), tr("OK"), tr("Cancel"));

    connect(m_playback, &QCheckBox::toggled, this, [this] { applyEnableRules(); });
    connect(m_count, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { applyEnableRules(); });
    // The picture needs its own repaint here, since nothing else tells it that the selection has
    // changed.
    connect(m_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, picture] {
        applyEnableRules();
        picture->update();
    });
    // Comes last because it sets nearly all of the controls created above and relies on them being
    // there.
    OnInitDialog();
}

void CTDMDlg::OnInitDialog()
{
    _PLUGINCFG *cfg = Cfg();
    // The flag is set by StoreSettings, so a block without it has not been saved by this dialog
    // and its words are not read as settings.
    if (cfg->wDecoderFlags & Tdm::kValid) {
        // Only the low 16 bits of a stored channel are shown; 0x10003 appears as channel 3.
        for (int i = 0; i < 3; ++i)
            Channels()->SetValue(i, cfg->iChannelMap[i] & 0xFFFF);
        const uint32_t options = Tdm::Options(cfg);
        m_slot->setValue(Tdm::SlotBits(cfg));
        m_audio->setValue(Tdm::AudioBits(cfg));
        m_offset->setValue(Tdm::DataOffset(cfg));
        const int mode = Tdm::ModeOf(cfg);
        // A stored mode beyond the list would leave the box without a selection, so it falls back
        // to the first mode.
        m_mode->setCurrentIndex(mode < m_mode->count() ? mode : 0);
        m_count->setCurrentIndex(Tdm::ChannelCount(cfg) - 1);
        m_range->SetIndexesOrFirst(Tdm::kRangeFrom.get(cfg), Tdm::kRangeTo.get(cfg));
        m_edge->setCurrentIndex((options & Tdm::kRisingEdge) ? 1 : 0);
        m_start->setCurrentIndex((options & Tdm::kStartHigh) ? 1 : 0);
        m_lsb->setChecked(options & Tdm::kLsbFirst);
        m_fullScale->setChecked(options & Tdm::kFullScale);
        m_csv->setChecked(options & Tdm::kSaveCsv);
        m_align->setChecked(options & Tdm::kAlignRate);
        m_waveform->setChecked(cfg->wDecoderFlags & Tdm::kWaveform);
        m_playback->setChecked(cfg->wDecoderFlags & Tdm::kPlayback);
        m_wav->setChecked(cfg->wDecoderFlags & Tdm::kSaveWav);
        // 1 selects five seconds and 2 three seconds; any other stored value, such as 0 or 3,
        // selects All.
        const int length = Tdm::PlaybackLength(cfg);
        (length == 1 ? m_five : length == 2 ? m_three : m_all)->setChecked(true);
        // Called directly because the connected signals fire only when a value changes: a playback
        // box that was off and stays off would leave the radio buttons enabled.
        applyEnableRules();
    } else {
        OnDefault();
    }
    // Runs after both branches, so neither stored nor default values can bring the boxes back.
    // Hiding alone would not do: StoreSettings reads the check state of a hidden box too.
    if (cfg->dwFlags & Tdm::kCfgHideAudio) {
        // A host without a display of its own: no waveform and no file.
        m_wav->setChecked(false);
        m_wav->hide();
        m_waveform->setChecked(false);
        m_waveform->hide();
    }
}

void CTDMDlg::OnDefault()
{
    Channels()->SetValue(0, 0);
    Channels()->SetValue(1, 1);
    Channels()->SetValue(2, 2);
    m_audio->setValue(8);
    m_slot->setValue(8);
    m_range->SetIndexesOrFirst(0, 0);
    m_mode->setCurrentIndex(0);
    // Index 1 is two channels, and the start pulse index 1 set further down is High.
    m_count->setCurrentIndex(1);
    for (QCheckBox *box : {m_waveform, m_playback, m_wav, m_fullScale, m_align, m_lsb, m_csv})
        box->setChecked(false);
    m_edge->setCurrentIndex(0);
    m_start->setCurrentIndex(1);
    // One length stays selected even with playback off, so the buttons have a choice to show when
    // playback is switched on.
    m_all->setChecked(true);
    m_offset->setValue(0);
    applyEnableRules();
}

void CTDMDlg::applyEnableRules()
{
    const bool play = m_playback->isChecked();
    for (QRadioButton *radio : {m_all, m_five, m_three})
        radio->setEnabled(play);
    // The limit includes 8: index 7 keeps the waveform and full-scale boxes enabled, index 8 (nine
    // channels) disables them. Their check marks remain, so going back to fewer channels restores
    // the choice, and StoreSettings has to test the limit again.
    const bool few = m_count->currentIndex() + 1 <= 8;
    m_waveform->setEnabled(few);
    m_fullScale->setEnabled(few);
    // The offset keeps its value while disabled and is stored all the same.
    m_offset->setEnabled(m_mode->currentIndex() != Tdm::kI2sStandard);
}

bool CTDMDlg::StoreSettings(_PLUGINCFG *cfg)
{
    for (int i = 0; i < 3; ++i)
        cfg->iChannelMap[i] = Channels()->Value(i);
    const int a = m_audio->value();
    // A slot cannot be narrower than the audio word in it: 24 audio bits with a 16-bit slot are
    // stored as a 24-bit slot. The spin box itself is not changed.
    const int s = std::max(m_slot->value(), a);
    // Clamped before the cast: -1 would become the largest uint32_t, and adding 1 would wrap to 0
    // and pass the test for eight channels or fewer.
    const uint32_t countIndex = uint32_t(std::max(m_count->currentIndex(), 0));
    const bool few = countIndex + 1 <= 8;
    using namespace Tdm;
    // The three words are written whole.
    cfg->dwSettings[0] = kDataOffset.At(uint32_t(m_offset->value())) | kRangeTo.At(m_range->ToIndex()) |
                         kRangeFrom.At(m_range->FromIndex()) | kChannelCountIndex.At(countIndex) |
                         kModeField.At(uint32_t(std::max(m_mode->currentIndex(), 0))) | kSlotWidthField.At(uint32_t(s));
    cfg->dwSettings[1] = kAudioWidth.At(uint32_t(a));
    uint32_t options = 0;
    // A box disabled by the channel limit may still be checked; without this test its option would
    // be stored for nine channels or more.
    if (few && m_fullScale->isChecked())
        options |= Tdm::kFullScale;
    if (m_align->isChecked())
        options |= Tdm::kAlignRate;
    if (m_edge->currentIndex() == 1)
        options |= Tdm::kRisingEdge;
    if (m_start->currentIndex() == 1)
        options |= Tdm::kStartHigh;
    if (m_lsb->isChecked())
        options |= Tdm::kLsbFirst;
    if (m_csv->isChecked())
        options |= Tdm::kSaveCsv;
    // The length is stored whether playback is on or not. All adds no bits, leaving the 0 that
    // OnInitDialog reads as All.
    if (m_five->isChecked())
        options |= kPlaybackLength.At(1);
    else if (m_three->isChecked())
        options |= kPlaybackLength.At(2);
    cfg->dwSettings[2] = options;
    // Starts from kValid alone, so any other bit the block had in this word is dropped unless a
    // check box below sets it again.
    uint16_t flags = Tdm::kValid;
    if (m_playback->isChecked())
        flags |= Tdm::kPlayback;
    if (few && m_waveform->isChecked())
        flags |= Tdm::kWaveform;
    if (m_wav->isChecked())
        flags |= Tdm::kSaveWav;
    cfg->wDecoderFlags = flags;
    // Unlike the words above, dwFlags holds bits this dialog does not write, such as the
    // kCfgHideAudio read on opening. So just the one bit is cleared, then set again under the same
    // condition as kWaveform to keep the two in agreement.
    cfg->dwFlags &= ~uint32_t(kCfgDrawsItself);
    if (few && m_waveform->isChecked())
        cfg->dwFlags |= kCfgDrawsItself;
    return true;
}
