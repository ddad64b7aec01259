/*
 * Shows the SoundWire settings block as controls and writes the controls back into it. The
 * constructor fills a block without the valid mark with defaults, builds and connects the
 * controls, then runs load and updateEnables in that order. From then on the controls hold the
 * state: OnDefault changes them, updateEnables greys those that do not apply, and StoreSettings
 * packs them into the block's seven setting words. load and StoreSettings go through the same
 * field objects, and combo indexes are the stored numbers, so the order of items is part of the
 * format.
 */
#include "plugins/dec_soundwire/SoundWireDlg.h"

#include "plugins/dec_soundwire/SoundWireSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace SoundWire;

namespace {

// The box has no parent until a layout takes it. Its setValue clamps to this range, so a stored
// number outside it shows as the nearest end.
QSpinBox *spin(int low, int high)
{
    auto *s = new QSpinBox;
    s->setRange(low, high);
    return s;
}

// The frame-shape spins: their numbers come only from the arrows (the edit is read-only), and
// the column spin steps through the even counts the bus has, an odd value (from a setting
// written elsewhere) going to the even value next to it. A press that would leave the range
// changes nothing.
class SwShapeSpin : public QSpinBox
{
public:
    SwShapeSpin(int low, int high, bool evenOnly) : m_evenOnly(evenOnly)
    {
        setRange(low, high);
        if (evenOnly)
            setSingleStep(2);
        lineEdit()->setReadOnly(true);
    }
    // Walks one position at a time, so a press worth several steps goes as far as the range
    // allows: ten steps up from 10 give 12, 14, 16 and stop. With even counts an odd value moves
    // by 1 first, so 5 goes to 6 or 4 and by twos from there. With steps 0 the loop does not run.
    void stepBy(int steps) override
    {
        const int direction = steps > 0 ? 1 : -1;
        int v = value();
        for (int i = 0; i != steps; i += direction) {
            const int next = v + direction * (m_evenOnly && v % 2 == 0 ? 2 : 1);
            if (next < minimum() || next > maximum())
                break;
            v = next;
        }
        setValue(v);
    }

private:
    bool m_evenOnly;
};

// No choice is index -1, which a plain cast would turn into 0xFFFFFFFF; it is stored as 0 instead.
uint32_t item(const QComboBox *box) { return box->currentIndex() < 0 ? 0u : uint32_t(box->currentIndex()); }

Shape openedShape(uint32_t shape, int bank)
{
    // As the decoder bounds it.
    return Bounded(StoredShape(shape, bank));
}

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kSoundWireTexts[] = {
    {"OK", "確定", "OK"},
    {"Cancel", "取消", "Cancel"},
    {"Default", "預設", "Default"},
    {"Parameter", "參數設定", "参数设置"},
    {"Channel", "通道設定", "通道设置"},
    {"Range", "範圍選擇", "范围选择"},
    {"Frame Shape", "Frame 大小", "Frame 大小"},
    {"Start", "起始位置", "起始位置"},
    {"End", "結束位置", "結束位置"},
    {"Report Settings", "報告設定", "报告设置"},
    {"Save as .wav", "保存（.WAV）文件", "保存（.WAV）文件"},
    {"Ignore SCP Frame Ctrl CMD", "Ignore SCP Frame Ctrl CMD", "忽视 SCP Frame Ctrl 指令"},
    {"Hide all Ping OpCode", "Hide all Ping OpCode", "隐藏所有 Ping OpCode"},
    {"Decode Range", "Decode Range", "Decode Range"},
};

} // namespace

SoundWireDlg::SoundWireDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("SoundWire Settings"));
    SetDialogTexts(kSoundWireTexts);
    // Written into the block itself before the controls exist, so that load further down reads the
    // defaults as it would stored settings.
    if ((cfg->dwSettings[kControl] & kValid) == 0)
        WriteDefaults(cfg);

    auto *left = new QVBoxLayout;
    // The channel and range sections each stand beside their picture, under their title.
    left->addWidget(new QLabel(tr("Parameter")));
    QHBoxLayout *parameterIndent = SectionIndent(SectionPicture::Channel);
    left->addLayout(parameterIndent);
    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelRows = new QVBoxLayout(channelBox);
    m_channels = new ChannelRows(cfg, {tr("Clock"), tr("Data")});
    channelRows->addWidget(m_channels);
    parameterIndent->addWidget(channelBox, 1);
    left->addWidget(new QLabel(tr("Range")));
    QHBoxLayout *rangeIndent = SectionIndent(SectionPicture::Range);
    left->addLayout(rangeIndent);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("Start"), tr("End")});
    rangeIndent->addWidget(m_range, 1);

    auto *startup = new QGroupBox(tr("Startup Setting"));
    auto *s = new QGridLayout(startup);
    m_packetTable = new QCheckBox(tr("Show Packet Table"));
    s->addWidget(m_packetTable, 0, 0, 1, 3);
    s->addWidget(new QLabel(tr("Delay:")), 1, 0);
    m_delay = spin(0, 4000);
    s->addWidget(m_delay, 1, 1);
    s->addWidget(new QLabel(tr("ns")), 1, 2);
    m_ignoreFrameCtrl = new QCheckBox(tr("Ignore SCP Frame Ctrl CMD"));
    s->addWidget(m_ignoreFrameCtrl, 2, 0, 1, 3);
    s->addWidget(new QLabel(tr("Bank: ")), 3, 0);
    m_bank0 = new QRadioButton(tr("Bank 0"));
    m_bank1 = new QRadioButton(tr("Bank 1"));
    auto *banks = new QButtonGroup(this);
    banks->addButton(m_bank0);
    banks->addButton(m_bank1);
    s->addWidget(m_bank0, 3, 1);
    s->addWidget(m_bank1, 3, 2);
    auto *shapeBox = new QGroupBox(tr("Frame Shape"));
    auto *shapes = new QHBoxLayout(shapeBox);
    for (int bank = 0; bank < 2; ++bank) {
        auto *b = new QGroupBox(bank == 0 ? tr("Bank 0") : tr("Bank 1"));
        auto *g = new QGridLayout(b);
        g->addWidget(new QLabel(tr("Column")), 0, 0);
        m_columns[size_t(bank)] = new SwShapeSpin(2, 16, true);
        g->addWidget(m_columns[size_t(bank)], 0, 1);
        g->addWidget(new QLabel(tr("Row")), 1, 0);
        m_rows[size_t(bank)] = new SwShapeSpin(48, 256, false);
        g->addWidget(m_rows[size_t(bank)], 1, 1);
        shapes->addWidget(b);
    }
    s->addWidget(shapeBox, 4, 0, 1, 3);
    left->addWidget(startup);
    auto *reportBox = new QGroupBox(tr("Report Settings"));
    auto *r = new QVBoxLayout(reportBox);
    m_hidePing = new QCheckBox(tr("Hide all Ping OpCode"));
    r->addWidget(m_hidePing);
    left->addWidget(reportBox);
    left->addStretch(1);

    auto *payloadBox = new QGroupBox;
    auto *p = new QGridLayout(payloadBox);
    m_payload = new QCheckBox(tr("Enable Payload Data"));
    p->addWidget(m_payload, 0, 0, 1, 4);
    // The next free grid row, captured by reference in the lambdas below. combo and number place
    // their widgets on it without moving on, so two can share a row and the caller advances it;
    // radios advances it itself.
    int row = 1;
    auto combo = [&](const QString &label, const QStringList &items, int column) {
        auto *l = new QLabel(label);
        auto *c = new QComboBox;
        c->addItems(items);
        p->addWidget(l, row, column);
        p->addWidget(c, row, column + 1);
        m_payloadControls.push_back(l);
        m_payloadControls.push_back(c);
        return c;
    };
    // The unit takes the column after the box. For a left-hand number that is the column of the
    // right-hand label, which is why the audio rate has its row to itself.
    auto number = [&](const QString &label, QSpinBox *box, int column, const QString &unit = QString()) {
        auto *l = new QLabel(label);
        p->addWidget(l, row, column);
        p->addWidget(box, row, column + 1);
        m_payloadControls.push_back(l);
        m_payloadControls.push_back(box);
        if (!unit.isEmpty()) {
            auto *u = new QLabel(unit);
            p->addWidget(u, row, column + 2);
            m_payloadControls.push_back(u);
        }
        return box;
    };
    QStringList devices, ports, columns16;
    // The position in the list is the number stored, here 0 to 11; nothing else links text and
    // value.
    for (int i = 0; i < 12; ++i)
        devices << QString("Device%1").arg(i);
    for (int i = 0; i < 16; ++i) {
        ports << QString("DP%1").arg(i);
        columns16 << QString::number(i);
    }
    m_type = combo(tr("Type:"), {"PCM", "PDM"}, 0);
    m_drawBank = combo(tr("Bank:"), {"Bank0", "Bank1"}, 2);
    ++row;
    m_device = combo(tr("Device:"), devices, 0);
    m_port = combo(tr("DPn:"), ports, 2);
    ++row;
    m_hStart = combo(tr("HStart:"), columns16, 0);
    m_hStop = combo(tr("HStop:"), columns16, 2);
    ++row;
    m_blockPacking = combo(tr("Block Packing Mode:"), {tr("Block-per-Port"), tr("Block-per-Channel")}, 0);
    m_flowMode = combo(tr("Port Flow Mode:"),
                       {tr("Normal (isochronous)"), tr("Tx-Controlled"), tr("Rx-Controlled"), tr("Full-Asynchronous")}, 2);
    ++row;
    m_sampleInterval = number(tr("Sample Interval:"), spin(2, 65535), 0);
    m_offset1 = number(tr("Offset 1:"), spin(0, 65535), 2);
    ++row;
    m_offset2 = number(tr("Offset 2:"), spin(0, 255), 0);
    m_wordLength = number(tr("Word Length:"), spin(0, 63), 2);
    ++row;
    auto *chRow = new QHBoxLayout;
    // Index k is the entry in kChannelOn, labelled from 1: CH1 is kChannelOn[0].
    for (int k = 0; k < 8; ++k) {
        m_ch[size_t(k)] = new QCheckBox(QString("CH%1").arg(k + 1));
        chRow->addWidget(m_ch[size_t(k)]);
        m_payloadControls.push_back(m_ch[size_t(k)]);
    }
    p->addLayout(chRow, row++, 0, 1, 5);
    m_audioRate = number(tr("Audio Sample Rate:"), spin(4000, 192000), 0, tr("Hz"));
    ++row;
    {
        // Built by hand rather than with number, because these three belong to m_pdmControls: they
        // need both the payload check and the PDM type.
        auto *l = new QLabel(tr("PDM Sample Rate:"));
        m_pdmRate = spin(512, 4800);
        auto *u = new QLabel(tr("kHz"));
        p->addWidget(l, row, 0);
        p->addWidget(m_pdmRate, row, 1);
        p->addWidget(u, row, 2);
        m_pdmControls = {l, m_pdmRate, u};
        ++row;
    }
    // Adds a row with a check box and its choices. The check box alone joins m_payloadControls;
    // the radio buttons depend on that check as well and are handled apart in updateEnables.
    auto radios = [&](QCheckBox *check, std::vector<QRadioButton *> buttons) {
        auto *line = new QHBoxLayout;
        line->addWidget(check);
        // These radio buttons end up with one parent, and Qt would then let just one of the seven
        // be checked; a group per row keeps the rows independent.
        auto *group = new QButtonGroup(this);
        for (QRadioButton *b : buttons) {
            group->addButton(b);
            line->addWidget(b);
        }
        line->addStretch(1);
        p->addLayout(line, row++, 0, 1, 5);
        m_payloadControls.push_back(check);
    };
    m_saveWav = new QCheckBox(tr("Save as .wav"));
    m_wavFull = new QRadioButton(tr("Full Scale"));
    m_wavOriginal = new QRadioButton(tr("Original"));
    radios(m_saveWav, {m_wavFull, m_wavOriginal});
    m_saveText = new QCheckBox(tr("Save as Txt file"));
    p->addWidget(m_saveText, row++, 0, 1, 5);
    m_payloadControls.push_back(m_saveText);
    m_display = new QCheckBox(tr("Display Audio"));
    m_displayFull = new QRadioButton(tr("Full Scale"));
    m_displayOriginal = new QRadioButton(tr("Original"));
    radios(m_display, {m_displayFull, m_displayOriginal});
    m_playback = new QCheckBox(tr("Playback"));
    m_playAll = new QRadioButton(tr("All"));
    m_play5 = new QRadioButton(tr("5 sec"));
    m_play3 = new QRadioButton(tr("3 sec"));
    // On screen the order is all, 5, 3, but the stored numbers are 0, 2 and 1, so these buttons
    // are read by name and not by position.
    radios(m_playback, {m_playAll, m_play5, m_play3});
    p->setRowStretch(row, 1);

    auto *layout = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(payloadBox, 1);
    layout->addLayout(columns);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));

    for (QCheckBox *c : {m_payload, m_display, m_playback, m_saveWav})
        connect(c, &QCheckBox::toggled, this, [this] { updateEnables(); });
    connect(m_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { updateEnables(); });
    connect(m_port, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { updateEnables(); });
    load(cfg);
    // Needed although load can set off the slots above: Qt signals only a change, and a payload
    // box that is loaded unchecked sends none, which would leave its controls enabled.
    updateEnables();
}

// Puts the block into the controls without writing to it. The kUsed mark and the version decide
// how much is read: used with version 2 gives everything, used with version 1 the rates but no
// port fields, another used version neither, and an unused block its rates with the port's
// defaults.
void SoundWireDlg::load(const _PLUGINCFG *cfg)
{
    const uint32_t control = cfg->dwSettings[kControl], shape = cfg->dwSettings[kFrameShape];
    for (int bank = 0; bank < 2; ++bank) {
        const Shape b = openedShape(shape, bank);
        m_columns[size_t(bank)]->setValue(b.columns);
        m_rows[size_t(bank)]->setValue(b.rows);
    }
    m_channels->Load(cfg);
    m_delay->setValue(DataDelayNs(control));
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    m_hidePing->setChecked(control & kHidePing);
    (control & kStartBank ? m_bank1 : m_bank0)->setChecked(true);
    m_packetTable->setChecked(control & kPacketTable);
    m_payload->setChecked(control & kPayloadData);
    m_ignoreFrameCtrl->setChecked(control & kIgnoreFrameCtrl);

    const uint32_t version = kVersion.get(cfg);
    const bool used = kUsed.get(cfg);
    if (version == 1 || version == 2 || !used) {
        const int pdmRate = kPdmRateKHz.get(cfg), audioRate = kAudioRateHz.get(cfg);
        m_pdmRate->setValue(pdmRate >= 512 && pdmRate <= 4800 ? pdmRate : 4800);
        m_audioRate->setValue(audioRate >= 4000 && audioRate <= 192000 ? audioRate : 4000);
    } else {
        // A block an older decoder stored: its rates are not read (the audio rate's spin shows
        // its lowest value).
        m_pdmRate->setValue(4800);
        m_audioRate->setValue(4000);
    }
    // QComboBox drops to no choice for an index it lacks, so numbers past the last item are held
    // at it: a stored 3 would show PDM, and below a device 13 would show Device11.
    m_type->setCurrentIndex(std::min<int>(int(kDrawnFormat.get(cfg)), 1));
    m_port->setCurrentIndex(int(kDrawnPort.get(cfg)));
    m_device->setCurrentIndex(std::min<int>(int(kDrawnDevice.get(cfg)), 11));
    m_drawBank->setCurrentIndex(int(kDrawnBank.get(cfg)));
    m_display->setChecked(kDisplayAudioBit.get(cfg));
    m_playback->setChecked(kPlaybackBit.get(cfg));
    (kFullScaleBit.get(cfg) ? m_displayFull : m_displayOriginal)->setChecked(true);
    // Any other number leaves the three buttons unchecked, which StoreSettings writes back as 0,
    // the whole length.
    switch (kPlayLength.get(cfg)) {
    case 0: m_playAll->setChecked(true); break;
    case 1: m_play3->setChecked(true); break;
    case 2: m_play5->setChecked(true); break;
    default: break;
    }
    m_saveWav->setChecked(kSaveWavBit.get(cfg));
    (kWavFullScaleBit.get(cfg) ? m_wavFull : m_wavOriginal)->setChecked(true);
    m_saveText->setChecked(kKeepTextFilesBit.get(cfg));
    // Reached by version 1 too, although its rates were read above. The cleared controls are what
    // StoreSettings then packs: 0 from the combos, 2 for the sample interval, 0 for the other
    // numbers.
    if (used && version != 2) {
        // A layout without the manual port: nothing is read for it (a combo without a choice
        // stores 0, a number its lowest value).
        for (QComboBox *c : {m_hStart, m_hStop, m_blockPacking, m_flowMode})
            c->setCurrentIndex(-1);
        for (QSpinBox *b : {m_sampleInterval, m_wordLength, m_offset1, m_offset2})
            b->setValue(b->minimum());
        for (QCheckBox *c : m_ch)
            c->setChecked(false);
    } else if (!used) {
        // First use: the port's own defaults.
        m_sampleInterval->setValue(96);
        // These port values are the ones OnDefault sets; a change here is needed there too.
        m_hStart->setCurrentIndex(1);
        m_hStop->setCurrentIndex(1);
        m_blockPacking->setCurrentIndex(0);
        m_flowMode->setCurrentIndex(0);
        m_wordLength->setValue(0);
        for (QCheckBox *c : m_ch)
            c->setChecked(false);
        m_offset1->setValue(0);
        m_offset2->setValue(0);
    } else {
        m_sampleInterval->setValue(kSampleInterval.get(cfg));
        m_hStart->setCurrentIndex(int(kHStart.get(cfg)));
        m_hStop->setCurrentIndex(int(kHStop.get(cfg)));
        m_blockPacking->setCurrentIndex(std::min<int>(int(kBlockPacking.get(cfg)), 1));
        m_flowMode->setCurrentIndex(int(kFlowMode.get(cfg)));
        m_wordLength->setValue(kWordLength.get(cfg));
        for (int k = 0; k < 8; ++k)
            m_ch[size_t(k)]->setChecked(kChannelOn[k].Get(cfg) != 0);
        m_offset2->setValue(kOffset2.get(cfg));
        m_offset1->setValue(kOffset1.get(cfg));
    }
}

// Works out the states anew from the controls, so it may run at any time after they are built.
// Greyed controls keep their values, and StoreSettings reads them all the same.
void SoundWireDlg::updateEnables()
{
    const bool on = m_payload->isChecked();
    for (QWidget *w : m_payloadControls)
        w->setEnabled(on);
    const bool pdm = on && m_type->currentIndex() == 1;
    for (QWidget *w : m_pdmControls)
        w->setEnabled(pdm);
    // Display Audio can stay checked while the payload box is off, so both are asked.
    for (QRadioButton *b : {m_displayFull, m_displayOriginal})
        b->setEnabled(on && m_display->isChecked());
    for (QRadioButton *b : {m_playAll, m_play5, m_play3})
        b->setEnabled(on && m_playback->isChecked());
    for (QRadioButton *b : {m_wavFull, m_wavOriginal})
        b->setEnabled(on && m_saveWav->isChecked());
}

// Controls not named here keep what they show, the device and the start bank among them.
void SoundWireDlg::OnDefault()
{
    // The controls change; of the block only the valid mark, at once.
    m_channels->SetValue(0, 0);
    m_channels->SetValue(1, 1);
    for (int bank = 0; bank < 2; ++bank) {
        m_rows[size_t(bank)]->setValue(48);
        m_columns[size_t(bank)]->setValue(2);
    }
    m_payload->setChecked(false);
    m_packetTable->setChecked(false);
    m_range->SetIndexes(0, 0);
    m_delay->setValue(40);
    // With the mark set, the constructor will not write its defaults over this block at the next
    // opening.
    Cfg()->dwSettings[kControl] |= kValid;
    m_type->setCurrentIndex(0);
    m_port->setCurrentIndex(0);
    m_pdmRate->setValue(4800);
    m_audioRate->setValue(192000);
    m_display->setChecked(false);
    m_playback->setChecked(false);
    m_displayOriginal->setChecked(true);
    m_play3->setChecked(true);
    m_ignoreFrameCtrl->setChecked(false);
    m_hStart->setCurrentIndex(1);
    m_hStop->setCurrentIndex(1);
    m_blockPacking->setCurrentIndex(0);
    m_flowMode->setCurrentIndex(0);
    m_sampleInterval->setValue(96);
    m_offset1->setValue(0);
    m_offset2->setValue(0);
    m_wordLength->setValue(0);
    for (QCheckBox *c : m_ch)
        c->setChecked(false);
    updateEnables();
}

// Packs the controls into the block; load is its counterpart, so a field added to one is needed in
// the other. It refuses nothing: numbers are clamped and the result is true.
bool SoundWireDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 2;
    m_channels->Store(cfg);
    auto on = [](const QAbstractButton *b) { return b->isChecked() ? 1u : 0u; };
    // The seven words are written whole; a number past its field is clamped to the field, so it
    // cannot spill into the fields next to it.
    const auto clamped = [](const SettingsField &f, int value) {
        // int64_t has room for the signed spin value and for a mask of 32 ones. In a 6-bit field
        // the largest number is 63, so 70 would be stored as 63.
        return f.At(uint32_t(std::clamp<int64_t>(value, 0, SettingsField::Ones(f.Width()))));
    };
    // The version 2 written here and kUsed at the end belong together: with kUsed and any other
    // version, load would clear the port controls at the next opening. The start bank is 1 unless
    // Bank 0 is checked.
    cfg->dwSettings[kControl] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) |
                                clamped(kDataDelay, m_delay->value()) | kStartBankBit.At(m_bank0->isChecked() ? 0u : 1u) |
                                kValid | kPacketTableBit.At(on(m_packetTable)) | kPayloadDataBit.At(on(m_payload)) |
                                kVersion.At(2) | kIgnoreFrameCtrlBit.At(on(m_ignoreFrameCtrl)) |
                                kHidePingBit.At(on(m_hidePing));
    cfg->dwSettings[kAudioRate] = clamped(kAudioRateHz, m_audioRate->value());
    cfg->dwSettings[kPdmRate] = kDrawnPort.At(item(m_port)) | clamped(kPdmRateKHz, m_pdmRate->value());
    // No play-length radio checked plays everything.
    const uint32_t length = m_play5->isChecked() ? 2u : m_play3->isChecked() ? 1u : 0u;
    cfg->dwSettings[kAudioView] = kDrawnFormat.At(item(m_type)) | kDrawnBank.At(item(m_drawBank)) |
                                  kDisplayAudioBit.At(on(m_display)) | kPlaybackBit.At(on(m_playback)) |
                                  kPlayLength.At(length) | kFullScaleBit.At(on(m_displayFull)) |
                                  kDrawnDevice.At(item(m_device));
    // Emptied first because the bank shapes and then the save flags are joined in with |=, and
    // bits of the former setting would otherwise remain.
    cfg->dwSettings[kFrameShape] = 0;
    for (int bank = 0; bank < 2; ++bank) {
        cfg->dwSettings[kFrameShape] |= clamped(kBankColumns[bank], m_columns[size_t(bank)]->value()) |
                                        clamped(kBankRows[bank], m_rows[size_t(bank)]->value());
    }
    cfg->dwSettings[kFrameShape] |= kSaveWavBit.At(on(m_saveWav)) | kWavFullScaleBit.At(on(m_wavFull)) |
                                    kKeepTextFilesBit.At(on(m_saveText));
    cfg->dwSettings[kPortTiming] = clamped(kSampleInterval, m_sampleInterval->value()) | kHStart.At(item(m_hStart)) |
                                   kHStop.At(item(m_hStop)) | kBlockPacking.At(item(m_blockPacking)) |
                                   kFlowMode.At(item(m_flowMode));
    uint32_t layout = clamped(kWordLength, m_wordLength->value()) | clamped(kOffset2, m_offset2->value()) |
                      clamped(kOffset1, m_offset1->value());
    for (int k = 0; k < 8; ++k)
        layout |= kChannelOn[k].At(on(m_ch[size_t(k)]));
    cfg->dwSettings[kPortLayout] = layout;
    // Follows Display Audio alone, whether or not the payload box is checked; the other flags keep
    // their values.
    if (m_display->isChecked())
        cfg->dwFlags |= kCfgDrawsItself;
    else
        cfg->dwFlags &= ~uint32_t(kCfgDrawsItself);
    // Comes after the whole-word writes above, so none of them can take the mark away again.
    kUsed.set(cfg, true);
    return true;
}
