/*
 * Moves the PDM decoder's settings between a _PLUGINCFG block and a set of Qt controls. The
 * constructor applies defaults to the block, builds the controls, wires the click handlers and
 * calls OnInitDialog last, which loads stored values or falls back to OnDefault. From then on the
 * controls hold the state: the handlers keep each radio set to one choice, and UpdateEnables greys
 * out what the current checks make irrelevant. StoreSettings reads the controls back and composes
 * the mode and rate words anew, so a new option has to be handled in loading, defaults and storing
 * alike.
 */
#include "plugins/dec_pdm/PDMDlg.h"

#include "plugins/dec_pdm/PdmSettings.h"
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

// Qt groups auto-exclusive radio buttons by their parent widget. The sound box holds three
// independent choices under one parent, so with Qt's own grouping a click on "5 sec" would also
// clear "Full Scale". The button has no parent here; the layout it is added to supplies one, which
// then owns it.
QRadioButton *radio(const QString &text)
{
    auto *r = new QRadioButton(text);
    r->setAutoExclusive(false); // the dialog checks and unchecks them itself
    return r;
}

// Guards a list against a stored index beyond its end: with 5 items, index 9 gives 0 and index 3
// stays 3. Without it QComboBox would drop the selection and show an empty box.
int indexOr0(uint32_t index, int count) { return int(index) < count ? int(index) : 0; }

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kPdmTexts[] = {
    {"PDM Settings", "PDM 參數設定", "PDM 参数设置"},
    {"Parameter Settings", "參數設定", "参数设置"},
    {"Clk Channel", "時脈通道", "时钟通道"},
    {"Data Channel", "資料通道", "数据通道"},
    {"PDM Sample Rate:", "PDM 取樣率:", "PDM 采样率:"},
    {"L.Channel", "左聲道", "左声道"},
    {"R.Channel", "右聲道", "右声道"},
    {"Mono", "單聲道", "单声道"},
    {"Stereo", "立體聲", "立体声"},
    {"Auto Detect Sample Rate", "自動偵測取樣率", "自动检测采样率"},
    {"Show bit stream only", "僅顯示位元流", "仅显示位流"},
    {"Decimation Parameter:", "降頻取樣參數:", "抽取参数:"},
    {"Audio Frequence:", "音訊頻率:", "音频频率:"},
    {"Playback", "播放", "播放"},
    {"All", "全部", "全部"},
    {"5 sec", "5 秒", "5 秒"},
    {"3 sec", "3 秒", "3 秒"},
    {"Display audio waveform", "顯示音訊波形", "显示音频波形"},
    {"Full Scale", "滿刻度", "满量程"},
    {"Original", "原始", "原始"},
    {"Save as WAV file", "儲存為 WAV 檔案", "保存为 WAV 文件"},
    {"Ok", "確定", "确定"},
    {"Detail", "詳細", "详细"},
    {"Audio Information", "音訊資訊", "音频信息"},
    {"Sound reduction", "音量衰減", "音量衰减"},
    {"Latch on Rising", "上升緣鎖存", "上升沿锁存"},
    {"Latch on Falling", "下降緣鎖存", "下降沿锁存"},
    {"LCH: Rising RCH: Falling", "左聲道: 上升緣 右聲道: 下降緣", "左声道: 上升沿 右声道: 下降沿"},
    {"LCH: Falling RCH: Rising", "左聲道: 下降緣 右聲道: 上升緣", "左声道: 下降沿 右声道: 上升沿"},
};

} // namespace

// The order matters: the defaults go into the block before anything reads it, and OnInitDialog
// comes after the last control is created because it writes to nearly all of them.
PDMDlg::PDMDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    Pdm::WriteDefaults(cfg);
    setWindowTitle(tr("PDM Settings"));
    SetDialogTexts(kPdmTexts);
    const auto [root, columns, leftColumn, parameterTitle] = OpenAudioDialogColumns(this, tr("Parameter Settings"));
    m_channels = new ChannelRows(cfg, {tr("Clk Channel"), tr("Data Channel")});
    leftColumn->addWidget(m_channels);

    auto *detail = new QGroupBox(tr("Detail"));
    auto *detailGrid = new QGridLayout(detail);
    m_mono = radio(tr("Mono"));
    m_stereo = radio(tr("Stereo"));
    m_monoEdge = new QComboBox;
    // The item order is part of the stored format. StoreSettings writes the index into the
    // falling-latch bit, so index 0 has to stay rising and index 1 falling; the stereo list below
    // follows the same rule with the left channel's edge.
    m_monoEdge->addItems({tr("Latch on Rising"), tr("Latch on Falling")});
    m_stereoEdges = new QComboBox;
    m_stereoEdges->addItems({tr("LCH: Rising RCH: Falling"), tr("LCH: Falling RCH: Rising")});
    detailGrid->addWidget(m_mono, 0, 0);
    detailGrid->addWidget(m_monoEdge, 0, 1);
    detailGrid->addWidget(m_stereo, 1, 0);
    detailGrid->addWidget(m_stereoEdges, 1, 1);
    m_detect = new QCheckBox(tr("Auto Detect Sample Rate"));
    detailGrid->addWidget(m_detect, 2, 0, 1, 2);
    auto *clockRow = new QHBoxLayout;
    clockRow->addWidget(new QLabel(tr("PDM Sample Rate:")));
    m_clockRate = new QSpinBox;
    // QSpinBox clamps setValue to this range, so a stored rate of 300 shows as 512, and 512 is
    // what StoreSettings then writes. The range has to be set before OnInitDialog loads a value,
    // as a new spin box stops at 99.
    m_clockRate->setRange(512, 4800);
    clockRow->addWidget(m_clockRate);
    clockRow->addWidget(new QLabel(tr("kHz")));
    detailGrid->addLayout(clockRow, 3, 0, 1, 2);
    m_bitStream = new QCheckBox(tr("Show bit stream only"));
    detailGrid->addWidget(m_bitStream, 4, 0, 1, 2);
    leftColumn->addWidget(detail);

    auto *audio = new QGroupBox(tr("Audio Information"));
    auto *audioGrid = new QGridLayout(audio);
    m_byDecimation = radio(tr("Decimation Parameter:"));
    m_decimation = new QComboBox;
    // Items follow kDecimationTable one for one, and the settings keep the item's index, not its
    // ratio. Reordering the table would change the meaning of blocks already stored.
    for (int32_t r : Pdm::kDecimationTable)
        m_decimation->addItem(QStringLiteral("x%1").arg(r));
    m_byAudio = radio(tr("Audio Frequence:"));
    m_audioRate = new QSpinBox;
    // Values outside 4 to 255 are clamped on loading, as with the clock rate.
    m_audioRate->setRange(4, 255);
    audioGrid->addWidget(m_byDecimation, 0, 0);
    audioGrid->addWidget(m_decimation, 0, 1);
    audioGrid->addWidget(m_byAudio, 1, 0);
    audioGrid->addWidget(m_audioRate, 1, 1);
    audioGrid->addWidget(new QLabel(tr("kHz")), 1, 2);
    leftColumn->addWidget(audio);
    leftColumn->addStretch(1);

    auto *rightColumn = new QVBoxLayout;
    columns->addLayout(rightColumn);
    auto *colourTitle = new QLabel(tr("Color"));
    rightColumn->addWidget(colourTitle);
    // This grid starts without a parent widget, so the labels and pickers put into it get theirs
    // only when the grid is added to the right column.
    auto *colours = new QGridLayout;
    m_left = new CColorPicker;
    m_right = new CColorPicker;
    m_left->InitItems();
    m_right->InitItems();
    colours->addWidget(new QLabel(tr("L.Channel")), 0, 0);
    colours->addWidget(m_left, 0, 1);
    colours->addWidget(new QLabel(tr("R.Channel")), 1, 0);
    colours->addWidget(m_right, 1, 1);
    rightColumn->addLayout(colours);
    auto *rangeTitle = new QLabel(tr("Range"));
    rightColumn->addWidget(rangeTitle);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range"), tr("From"), tr("To")});
    rightColumn->addWidget(m_range);

    auto *sound = new QGroupBox(tr("Sound reduction"));
    auto *soundGrid = new QGridLayout(sound);
    m_playback = new QCheckBox(tr("Playback"));
    m_all = radio(tr("All"));
    m_five = radio(tr("5 sec"));
    m_three = radio(tr("3 sec"));
    soundGrid->addWidget(m_playback, 0, 0);
    soundGrid->addWidget(m_all, 0, 1);
    soundGrid->addWidget(m_five, 0, 2);
    soundGrid->addWidget(m_three, 0, 3);
    m_waveform = new QCheckBox(tr("Display audio waveform"));
    m_displayFull = radio(tr("Full Scale"));
    m_displayOriginal = radio(tr("Original"));
    soundGrid->addWidget(m_waveform, 1, 0);
    soundGrid->addWidget(m_displayFull, 1, 1);
    soundGrid->addWidget(m_displayOriginal, 1, 2);
    m_save = new QCheckBox(tr("Save as WAV file"));
    m_wavFull = radio(tr("Full Scale"));
    m_wavOriginal = radio(tr("Original"));
    soundGrid->addWidget(m_save, 2, 0);
    soundGrid->addWidget(m_wavFull, 2, 1);
    soundGrid->addWidget(m_wavOriginal, 2, 2);
    // The WAV file's own scale choice is never offered.
    m_wavFull->hide();
    // Though hidden, the pair is still loaded by OnInitDialog and read by StoreSettings, so a
    // stored kWavFullScale bit is carried through unless OnDefault resets it.
    m_wavOriginal->hide();
    rightColumn->addWidget(sound);
    rightColumn->addStretch(1);

    // The controls by the ids of the original dialog, which scripts and tests address.
    m_channels->Spin(0)->setObjectName(QStringLiteral("id7002"));
    m_channels->Spin(1)->setObjectName(QStringLiteral("id7006"));
    const std::pair<QWidget *, int> ids[] = {
        {m_left, 4004},         {m_right, 4006},          {m_range->From(), 1007}, {m_range->To(), 1008},
        {m_mono, 8014},         {m_stereo, 8015},         {m_monoEdge, 2136},      {m_stereoEdges, 2137},
        {m_detect, 2013},       {m_clockRate, 2141},      {m_bitStream, 2157},     {m_byDecimation, 2154},
        {m_decimation, 2155},   {m_byAudio, 2153},        {m_audioRate, 2143},     {m_playback, 8005},
        {m_all, 2148},          {m_five, 2146},           {m_three, 2147},         {m_waveform, 8004},
        {m_displayFull, 2151},  {m_displayOriginal, 2152}, {m_save, 8006},         {m_wavFull, 2149},
        {m_wavOriginal, 2150}};
    // Gives each control a name made of "id" and its number, for example "id4004" for the left
    // colour. A new control has to be added to the table to be found this way.
    for (const auto &id : ids)
        id.first->setObjectName(QStringLiteral("id%1").arg(id.second));

    // The handlers listen to clicked, which Qt emits for user clicks and not for setChecked.
    // Loading and defaults therefore trigger none of them, and OnInitDialog and OnDefault have to
    // set the enabled states themselves.
    connect(m_mono, &QRadioButton::clicked, this, [this] {
        checkOne(m_mono, {m_stereo});
        UpdateEnables();
    });
    connect(m_stereo, &QRadioButton::clicked, this, [this] {
        checkOne(m_stereo, {m_mono});
        UpdateEnables();
    });
    connect(m_all, &QRadioButton::clicked, this, [this] { checkOne(m_all, {m_five, m_three}); });
    connect(m_five, &QRadioButton::clicked, this, [this] { checkOne(m_five, {m_all, m_three}); });
    connect(m_three, &QRadioButton::clicked, this, [this] { checkOne(m_three, {m_all, m_five}); });
    connect(m_displayFull, &QRadioButton::clicked, this, [this] { checkOne(m_displayFull, {m_displayOriginal}); });
    connect(m_displayOriginal, &QRadioButton::clicked, this, [this] { checkOne(m_displayOriginal, {m_displayFull}); });
    connect(m_wavFull, &QRadioButton::clicked, this, [this] { checkOne(m_wavFull, {m_wavOriginal}); });
    connect(m_wavOriginal, &QRadioButton::clicked, this, [this] { checkOne(m_wavOriginal, {m_wavFull}); });
    // The decimation list and the audio rate exclude each other, and their enabled states are
    // switched here instead of in UpdateEnables. OnInitDialog and OnDefault repeat the same
    // switching.
    connect(m_byDecimation, &QRadioButton::clicked, this, [this] {
        checkOne(m_byDecimation, {m_byAudio});
        m_decimation->setEnabled(true);
        m_audioRate->setEnabled(false);
    });
    connect(m_byAudio, &QRadioButton::clicked, this, [this] {
        checkOne(m_byAudio, {m_byDecimation});
        m_decimation->setEnabled(false);
        m_audioRate->setEnabled(true);
    });
    // These are the check boxes that other controls depend on. The bit-stream box is left out
    // because no enabled state follows from it.
    for (QCheckBox *box : {m_playback, m_detect, m_waveform, m_save})
        connect(box, &QCheckBox::clicked, this, &PDMDlg::UpdateEnables);

    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});
    AddButtonRow(root, tr("Default"), tr("Ok"), tr("Cancel"));
    OnInitDialog();
}

// Checks one button and clears the rest of its set. The caller has to name every other member,
// since a button left out of the list would stay checked beside the new one.
void PDMDlg::checkOne(QRadioButton *on, std::initializer_list<QRadioButton *> off)
{
    // Needed even straight after a click: without auto-exclusion, clicking a checked button
    // unchecks it, and this line checks it again so that the set is not left without a choice.
    on->setChecked(true);
    for (QRadioButton *r : off)
        r->setChecked(false);
}

// Fills the controls from the block. kValid in wDecoderFlags tells whether StoreSettings has ever
// written it; without that flag the block's values are ignored and OnDefault supplies the state.
void PDMDlg::OnInitDialog()
{
    _PLUGINCFG *cfg = Cfg();
    if (cfg->wDecoderFlags & Pdm::kValid) {
        m_channels->SetValue(0, cfg->iChannelMap[0]);
        m_channels->SetValue(1, cfg->iChannelMap[1]);
        const uint32_t mode = Pdm::Mode(cfg), rates = Pdm::Rates(cfg);
        m_range->SetIndexesOrFirst(Pdm::kRangeFrom.get(cfg), Pdm::kRangeTo.get(cfg));
        m_clockRate->setValue(Pdm::ClockKHz(rates));
        m_audioRate->setValue(int(Pdm::AudioKHz(rates)));
        m_left->setCurrentIndex(Pdm::LeftColour(cfg));
        m_right->setCurrentIndex(Pdm::RightColour(cfg));
        // Any nonzero channel mode counts as stereo. StoreSettings writes 1 for stereo, so another
        // nonzero value comes back as 1.
        const bool stereo = Pdm::ChannelMode(mode) != 0;
        m_stereo->setChecked(stereo);
        m_mono->setChecked(!stereo);
        m_detect->setChecked(mode & Pdm::kDetectClock);
        m_monoEdge->setCurrentIndex((mode & Pdm::kFallingLatch) ? 1 : 0);
        m_stereoEdges->setCurrentIndex((mode & Pdm::kLeftOnFalling) ? 1 : 0);
        m_waveform->setChecked(cfg->wDecoderFlags & Pdm::kWaveform);
        m_playback->setChecked(cfg->wDecoderFlags & Pdm::kPlayback);
        m_save->setChecked(cfg->wDecoderFlags & Pdm::kSaveWav);
        // The length codes are 0 for 5 seconds, 1 for 3 seconds and 2 for all, which is not the
        // order of the buttons on screen. StoreSettings has to use the same codes.
        const uint32_t length = Pdm::PlaybackLength(mode);
        m_three->setChecked(length == 1);
        m_five->setChecked(length == 0);
        m_all->setChecked(length == 2);
        m_displayFull->setChecked(mode & Pdm::kDisplayFullScale);
        m_displayOriginal->setChecked(!(mode & Pdm::kDisplayFullScale));
        m_wavFull->setChecked(mode & Pdm::kWavFullScale);
        m_wavOriginal->setChecked(!(mode & Pdm::kWavFullScale));
        const bool byAudio = mode & Pdm::kAudioRateGiven;
        m_byAudio->setChecked(byAudio);
        m_byDecimation->setChecked(!byAudio);
        m_audioRate->setEnabled(byAudio);
        m_decimation->setEnabled(!byAudio);
        m_decimation->setCurrentIndex(indexOr0(Pdm::DecimationIndex(rates), m_decimation->count()));
        m_bitStream->setChecked(mode & Pdm::kBitStream);
        // Has to follow the setChecked calls above, because it derives the enabled states from the
        // current checks.
        UpdateEnables();
    } else {
        OnDefault();
    }
    // Runs after both branches, so it overrides loaded and default values alike. Clearing the
    // boxes as well as hiding them matters, because StoreSettings reads their checks whether they
    // are visible or not.
    if (cfg->dwFlags & Pdm::kHideOptions) {
        // A host without a display of its own: no waveform and no file.
        m_save->setChecked(false);
        m_save->hide();
        m_waveform->setChecked(false);
        m_waveform->hide();
    }
}

// Changes the controls only; the block keeps its old contents until StoreSettings runs. It also
// serves as the initial state for a block without kValid.
void PDMDlg::OnDefault()
{
    m_channels->SetValue(0, 0);
    m_channels->SetValue(1, 1);
    // The highest value the spin box accepts. It shows greyed out at first, since detection is
    // switched on below.
    m_clockRate->setValue(4800);
    m_audioRate->setValue(192);
    m_range->SetIndexesOrFirst(0, 0);
    m_left->setCurrentIndex(1);
    m_right->setCurrentIndex(3);
    m_monoEdge->setCurrentIndex(0);
    m_stereoEdges->setCurrentIndex(0);
    m_detect->setChecked(true);
    checkOne(m_mono, {m_stereo});
    m_waveform->setChecked(false);
    m_playback->setChecked(true);
    checkOne(m_three, {m_five, m_all});
    m_save->setChecked(false);
    m_bitStream->setChecked(false);
    checkOne(m_byDecimation, {m_byAudio});
    // An index, not a ratio: it selects the fifth entry of kDecimationTable, so a shorter table
    // would leave the list without a selection.
    m_decimation->setCurrentIndex(4);
    m_decimation->setEnabled(true);
    m_audioRate->setEnabled(false);
    checkOne(m_displayOriginal, {m_displayFull});
    checkOne(m_wavOriginal, {m_wavFull});
    UpdateEnables();
}

// Derives enabled states purely from the current checks, so it can be called at any time and
// repeatedly. It does not cover the decimation list and audio rate, which follow their own radio
// pair.
void PDMDlg::UpdateEnables()
{
    m_clockRate->setEnabled(!m_detect->isChecked());
    for (QRadioButton *r : {m_all, m_five, m_three})
        r->setEnabled(m_playback->isChecked());
    m_monoEdge->setEnabled(m_mono->isChecked());
    // Tests mono rather than stereo, so exactly one of the two edge lists is enabled in any state.
    m_stereoEdges->setEnabled(!m_mono->isChecked());
    m_displayFull->setEnabled(m_waveform->isChecked());
    m_displayOriginal->setEnabled(m_waveform->isChecked());
    m_wavFull->setEnabled(m_save->isChecked());
    m_wavOriginal->setEnabled(m_save->isChecked());
}

// Writes the controls into the block. Disabled controls are stored too: the clock rate is kept
// while detection is on, and both edge choices are kept whichever channel mode is selected.
bool PDMDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = m_channels->Value(0);
    cfg->iChannelMap[1] = m_channels->Value(1);
    using namespace Pdm;
    // The mode and rate words are written whole; a list with no choice stores its first item.
    const auto chosen = [](const QComboBox *box) { return uint32_t(std::max(box->currentIndex(), 0)); };
    // Starts from the fields alone, so a flag whose box is unchecked ends up cleared without an
    // explicit step. Each test below only has to add its bit.
    uint32_t mode = kLeftColourIndex.At(chosen(m_left)) | kRightColourIndex.At(chosen(m_right)) |
                    kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) |
                    kFallingLatchBit.At(chosen(m_monoEdge)) | kLeftOnFallingBit.At(chosen(m_stereoEdges));
    if (m_detect->isChecked())
        mode |= Pdm::kDetectClock;
    if (m_displayFull->isChecked())
        mode |= Pdm::kDisplayFullScale;
    if (m_wavFull->isChecked())
        mode |= Pdm::kWavFullScale;
    // Code 0 for 5 seconds is already in the word, so only the other two need writing: 1 for 3
    // seconds, otherwise 2 for all.
    if (!m_five->isChecked())
        mode = kPlaybackLength.Into(mode, m_three->isChecked() ? 1 : 2);
    if (!m_mono->isChecked())
        mode = kChannelMode.Into(mode, 1);
    if (m_byAudio->isChecked())
        mode |= Pdm::kAudioRateGiven;
    if (m_bitStream->isChecked())
        mode |= Pdm::kBitStream;
    Pdm::Mode(cfg) = mode;
    Pdm::Rates(cfg) = kClockKHz.At(uint32_t(m_clockRate->value())) | kAudioKHz.At(uint32_t(m_audioRate->value())) |
                      kDecimation.At(chosen(m_decimation));
    cfg->dwSettings[2] = 0;
    // Starting from kValid marks the block as stored, which makes OnInitDialog load it next time
    // instead of applying the defaults.
    uint16_t flags = Pdm::kValid;
    if (m_waveform->isChecked())
        flags |= Pdm::kWaveform;
    if (m_playback->isChecked())
        flags |= Pdm::kPlayback;
    if (m_save->isChecked())
        flags |= Pdm::kSaveWav;
    cfg->wDecoderFlags = flags;
    // dwFlags also carries bits this dialog does not own, such as kHideOptions, so only the one
    // bit is cleared and set again. Assigning the whole word would lose the others.
    cfg->dwFlags &= ~uint32_t(Pdm::kWaveformShown);
    if (m_waveform->isChecked())
        cfg->dwFlags |= Pdm::kWaveformShown;
    return true;
}
