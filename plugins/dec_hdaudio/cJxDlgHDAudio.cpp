/*
 * Presents the plug-in's configuration block as a form and writes the form back. The constructor
 * builds the controls and then loads them from the block; a block not yet marked as configured
 * gets the defaults instead. The channel map is packed, with RST# and the extra data lines taking
 * a slot only when in use, so loading and storing walk it with the same running index and must
 * keep the same order. The direction and the line count decide which controls are enabled, and the
 * spin boxes, not the channel edits, hold the values that are stored.
 */
#include "plugins/dec_hdaudio/cJxDlgHDAudio.h"

#include "plugins/dec_hdaudio/HdaSettings.h"
#include "plugins/framework/dialog/ChannelEdit.h"
#include "plugins/framework/dialog/ChannelText.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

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

// The object names of the original controls, which scripts and tests address.
constexpr int kSpinIds[7] = {7004, 7003, 7016, 7008, 7010, 7012, 7014};
// Indexed by Field, like kSpinIds: entry f of both tables names the two controls of one channel,
// so a change to the enum's order needs the same change in both.
constexpr int kEditIds[7] = {7002, 7001, 7015, 7007, 7009, 7011, 7013};
// Indexed by colour slot, not by place on the form. The numbers do not ascend: slot 6 is 4015 and
// slot 8 is 4013.
constexpr int kColourIds[13] = {4004, 4005, 4006, 4007, 4008, 4009, 4015, 4016, 4013, 4023, 4017, 4010, 4012};

// One colour row: the label and its picker.
CColorPicker *addColour(QGridLayout *grid, int row, int column, const QString &label, int id)
{
    auto *picker = new CColorPicker;
    picker->InitItems();
    picker->setObjectName(QStringLiteral("id%1").arg(id));
    grid->addWidget(new QLabel(label), row, column);
    // A row entry takes two grid columns, which is why callers step the column by two. Adding to a
    // layout already set on a group box also gives the widgets their parent, and so their owner.
    grid->addWidget(picker, row, column + 1);
    return picker;
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kHdaudioTexts[] = {
    {"HD Audio Settings", "HD Audio 參數設定", "HD Audio 参数设置"},
    {"I/O Lines", "I/O 線", "I/O 线"},
    {"Preamble", "前導碼", "前导码"},
    {"Stream ID", "串流 ID", "流 ID"},
    {"Length", "長度", "长度"},
    {"Sample", "取樣", "采样"},
    {"Valid", "有效", "有效"},
    {"Reserved", "保留", "保留"},
    {"Response", "回應", "响应"},
    {"Payload", "酬載", "有效载荷"},
    {"Direction", "方向", "方向"},
    {"Stream Data", "串流資料", "流数据"},
    {"Response (SDI)", "回應 (SDI)", "响应 (SDI)"},
    {"Command (SDO)", "命令 (SDO)", "命令 (SDO)"},
};

} // namespace

// The order matters at the end: OnInitDialog uses the spins, pickers, radio buttons, line combo
// and range box, so it can run only after they have all been created.
cJxDlgHDAudio::cJxDlgHDAudio(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "MS Shell Dlg", 8)
{
    setWindowTitle(tr("HD Audio Settings"));
    SetDialogTexts(kHdaudioTexts);
    auto *root = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    root->addLayout(grid);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));

    // Channels and direction.
    QVBoxLayout *channelBox = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    auto *channelRow = new QHBoxLayout;
    channelBox->addLayout(channelRow);
    auto *channels = new QGroupBox;
    auto *channelGrid = new QGridLayout(channels);
    const int channelCount = int(cfg->dwMaxCh);
    const bool portLetters = cfg->dwFlags & kCfgPortLabels;
    for (int f = 0; f < kFields; ++f) {
        auto *edit = new JxChCEdit;
        // A host that reports no channels gives -1 here rather than a limit of 0.
        edit->SetLimit(channelCount > 0 ? channelCount : -1);
        edit->SetPortLetterMode(portLetters);
        edit->setObjectName(QStringLiteral("id%1").arg(kEditIds[f]));
        auto *spin = new QSpinBox;
        // The lower bound of 0 keeps the range valid when the host reports no channels. A spin box
        // clamps what it is given, so with 16 channels a stored 20 is shown, and stored again, as
        // 15.
        spin->setRange(0, std::max(channelCount - 1, 0));
        spin->setObjectName(QStringLiteral("id%1").arg(kSpinIds[f]));
        // The spin holds the channel; its edit shows the channel's text.
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this,
                [this, edit](int v) { edit->setText(ChannelText(Cfg()->dwFlags, v)); });
        m_edits[size_t(f)] = edit;
        m_spins[size_t(f)] = spin;
    }
    m_rst = new QCheckBox(tr("RST#"));
    m_rst->setObjectName(QStringLiteral("id17006"));
    // Pairs the first widget of a row with its field. The RST# check box stands where the other
    // rows have a label.
    const std::pair<QWidget *, int> left[3] = {
        {new QLabel(tr("SYNC")), kSync}, {new QLabel(tr("BCLK")), kBclk}, {m_rst, kRst}};
    for (int row = 0; row < 3; ++row) {
        channelGrid->addWidget(left[row].first, row, 0);
        channelGrid->addWidget(m_edits[size_t(left[row].second)], row, 1);
        channelGrid->addWidget(m_spins[size_t(left[row].second)], row, 2);
    }
    const QString lineNames[4] = {tr("I/O 0"), tr("I/O 1"), tr("I/O 2"), tr("I/O 3")};
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(lineNames[i]);
        channelGrid->addWidget(label, i, 3);
        channelGrid->addWidget(m_edits[size_t(kData0 + i)], i, 4);
        channelGrid->addWidget(m_spins[size_t(kData0 + i)], i, 5);
        if (i > 0) {
            label->hide();
            m_edits[size_t(kData0 + i)]->hide();
            m_spins[size_t(kData0 + i)]->hide();
        }
    }
    m_rst->hide();
    m_edits[kRst]->hide();
    m_spins[kRst]->hide();
    channelRow->addWidget(channels, 1);

    auto *side = new QVBoxLayout;
    auto *direction = new QGroupBox(tr("Direction"));
    auto *directionRow = new QHBoxLayout(direction);
    m_sdi = new QRadioButton(tr("SDI"));
    m_sdo = new QRadioButton(tr("SDO"));
    m_sdi->setObjectName(QStringLiteral("id17000"));
    m_sdo->setObjectName(QStringLiteral("id17001"));
    directionRow->addWidget(m_sdi);
    directionRow->addWidget(m_sdo);
    side->addWidget(direction);
    auto *linesLabel = new QLabel(tr("I/O Lines"));
    m_lines = new QComboBox;
    // The index, not the text, is the line code kept in the block: 0 is one line, 1 is two and 2
    // is four.
    m_lines->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
    m_lines->setObjectName(QStringLiteral("id17002"));
    auto *linesRow = new QHBoxLayout;
    linesRow->addWidget(linesLabel);
    linesRow->addWidget(m_lines);
    side->addLayout(linesRow);
    linesLabel->hide();
    m_lines->hide();
    side->addStretch(1);
    channelRow->addLayout(side);
    // The clicked signal comes from the user only. Checking a button from code does not send it,
    // so directionAction can set the buttons without being called again.
    connect(m_sdi, &QRadioButton::clicked, this, &cJxDlgHDAudio::OnSdi);
    connect(m_sdo, &QRadioButton::clicked, this, &cJxDlgHDAudio::OnSdo);

    // The field colours, by group.
    QVBoxLayout *colourBox = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    auto *stream = new QGroupBox(tr("Stream Data"));
    auto *streamGrid = new QGridLayout(stream);
    // The first index is the colour slot and the column is only the place on the form, so the two
    // need not agree: Sample is slot 7 but stands after Length, slot 8.
    m_colours[5] = addColour(streamGrid, 0, 0, tr("Preamble"), kColourIds[5]);
    m_colours[6] = addColour(streamGrid, 0, 2, tr("Stream ID"), kColourIds[6]);
    m_colours[8] = addColour(streamGrid, 0, 4, tr("Length"), kColourIds[8]);
    m_colours[7] = addColour(streamGrid, 0, 6, tr("Sample"), kColourIds[7]);
    colourBox->addWidget(stream);
    m_response = new QGroupBox(tr("Response (SDI)"));
    auto *responseGrid = new QGridLayout(m_response);
    m_colours[9] = addColour(responseGrid, 0, 0, tr("Valid"), kColourIds[9]);
    m_colours[10] = addColour(responseGrid, 0, 2, tr("UnSol"), kColourIds[10]);
    m_colours[11] = addColour(responseGrid, 0, 4, tr("Reserved"), kColourIds[11]);
    m_colours[12] = addColour(responseGrid, 0, 6, tr("Response"), kColourIds[12]);
    colourBox->addWidget(m_response);
    m_command = new QGroupBox(tr("Command (SDO)"));
    auto *commandGrid = new QGridLayout(m_command);
    m_colours[0] = addColour(commandGrid, 0, 0, tr("Reserved"), kColourIds[0]);
    m_colours[1] = addColour(commandGrid, 0, 2, tr("CAd"), kColourIds[1]);
    m_colours[2] = addColour(commandGrid, 0, 4, tr("NID"), kColourIds[2]);
    m_colours[3] = addColour(commandGrid, 1, 0, tr("Verb ID"), kColourIds[3]);
    m_colours[4] = addColour(commandGrid, 1, 2, tr("Payload"), kColourIds[4]);
    colourBox->addWidget(m_command);

    QVBoxLayout *rangeBox = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range"), tr("From"), tr("To")});
    m_range->From()->setObjectName(QStringLiteral("id1007"));
    m_range->To()->setObjectName(QStringLiteral("id1008"));
    rangeBox->addWidget(m_range);

    SetGroupTitles({channelTitle, colourTitle, rangeTitle});
    AddButtonRow(root, tr("Default"), tr("OK"), tr("Cancel"));
    OnInitDialog();
}

void cJxDlgHDAudio::ApplyDefaults(_PLUGINCFG *cfg) { Hda::WriteDefaults(cfg); }

void cJxDlgHDAudio::OnInitDialog()
{
    _PLUGINCFG *cfg = Cfg();
    for (int k = 0; k < kColours; ++k)
        m_colours[size_t(k)]->setCurrentIndex(Hda::ColourOf(cfg, k));
    const int lines = Hda::LineCode(cfg);
    m_lines->setCurrentIndex(lines);
    m_spins[kSync]->setValue(cfg->iChannelMap[0]);
    m_spins[kBclk]->setValue(cfg->iChannelMap[1]);
    int next = 2;
    if (Hda::HasRst(cfg))
        m_spins[kRst]->setValue(cfg->iChannelMap[next++]);
    m_rst->setChecked(Hda::HasRst(cfg));
    m_spins[kData0]->setValue(cfg->iChannelMap[next++]);
    if (lines > 0)
        m_spins[kData1]->setValue(cfg->iChannelMap[next++]);
    if (lines > 1) {
        m_spins[kData2]->setValue(cfg->iChannelMap[next++]);
        m_spins[kData3]->setValue(cfg->iChannelMap[next++]);
    }
    const bool sdo = Hda::Sdo(cfg);
    m_sdo->setChecked(sdo);
    m_sdi->setChecked(!sdo);
    m_range->SetIndexesOrFirst(Hda::kRangeFrom.get(cfg), Hda::kRangeTo.get(cfg));
    // Comes after the load because OnDefault overwrites both the block and the controls. The other
    // branch needs the line combo already set, since directionAction reads it.
    if (!Hda::kConfiguredField.get(cfg))
        OnDefault();
    else
        directionAction(sdo);
    showChannelTexts();
}

// Fills the edits directly because a spin box signals only real changes: loading channel 0 into a
// spin that already shows 0 would leave its edit without text.
void cJxDlgHDAudio::showChannelTexts()
{
    for (int f = 0; f < kFields; ++f)
        m_edits[size_t(f)]->setText(ChannelText(Cfg()->dwFlags, m_spins[size_t(f)]->value()));
}

void cJxDlgHDAudio::directionAction(bool sdo)
{
    const int lines = m_lines->currentIndex();
    m_edits[kData1]->setEnabled(lines > 0);
    m_spins[kData1]->setEnabled(lines > 0);
    for (int f : {kData2, kData3}) {
        m_edits[size_t(f)]->setEnabled(lines == 2);
        m_spins[size_t(f)]->setEnabled(lines == 2);
    }
    // The two buttons share a parent and exclude each other, so the call that passes true moves
    // the selection; passing false to the checked button has no effect.
    m_sdo->setChecked(sdo);
    m_sdi->setChecked(!sdo);
    m_command->setEnabled(sdo);
    m_response->setEnabled(!sdo);
}

void cJxDlgHDAudio::OnSdi() { directionAction(false); }
void cJxDlgHDAudio::OnSdo() { directionAction(true); }

// Writes the block first, then sets the controls from the values given here instead of reading the
// block back. The line combo is set before directionAction, which depends on it.
void cJxDlgHDAudio::OnDefault()
{
    ApplyDefaults(Cfg());
    const std::pair<int, int> spins[] = {{kSync, 0}, {kBclk, 1}, {kData0, 3}, {kData1, 4}, {kData2, 5}, {kData3, 6}};
    for (const auto &s : spins)
        m_spins[size_t(s.first)]->setValue(s.second);
    for (int k = 0; k < kColours; ++k)
        m_colours[size_t(k)]->setCurrentIndex(k);
    m_rst->setChecked(false);
    m_lines->setCurrentIndex(0);
    directionAction(false);
    m_range->SetIndexesOrFirst(0, 0);
    showChannelTexts();
}

// Packs the channels in the order OnInitDialog reads them. Map entries past the last one used are
// left as they were.
bool cJxDlgHDAudio::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = m_spins[kSync]->value();
    cfg->iChannelMap[1] = m_spins[kBclk]->value();
    // The colour slots past the dialog's stay.
    for (int k = 0; k < kColours; ++k)
        Hda::kColourSlots[k].Set(cfg, uint32_t(std::max(m_colours[size_t(k)]->currentIndex(), 0)));
    // Starts from all seven inputs and loses one for each channel not in use, so it ends equal to
    // next. Without RST# and with one data line it is 7 - 1 - 1 - 2 = 3; with RST# and four lines
    // it stays 7.
    uint32_t count = 7;
    int next = 2;
    Hda::kRstField.set(cfg, m_rst->isChecked());
    if (m_rst->isChecked())
        cfg->iChannelMap[next++] = m_spins[kRst]->value();
    else
        --count;
    Hda::kSdoField.set(cfg, !m_sdi->isChecked());
    // A combo with no selection has index -1, which is stored as code 0, one line.
    const int lines = std::max(m_lines->currentIndex(), 0);
    cfg->iChannelMap[next++] = m_spins[kData0]->value();
    if (lines != 0)
        cfg->iChannelMap[next++] = m_spins[kData1]->value();
    else
        --count;
    if (lines >= 2) {
        cfg->iChannelMap[next++] = m_spins[kData2]->value();
        cfg->iChannelMap[next++] = m_spins[kData3]->value();
    } else {
        count -= 2;
    }
    cfg->dwInputCount = count;
    Hda::kLineCodeField.set(cfg, uint32_t(lines));
    Hda::kRangeFrom.set(cfg, m_range->FromIndex());
    Hda::kRangeTo.set(cfg, m_range->ToIndex());
    // Marks the block as set up, so the next dialog loads these values instead of replacing them
    // with the defaults.
    Hda::kConfiguredField.set(cfg, true);
    return true;
}
