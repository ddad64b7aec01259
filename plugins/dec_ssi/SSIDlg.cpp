/*
 * Builds the SSI settings dialog and carries the settings between its widgets and the host's
 * block. The constructor creates the widgets, then fills them from the block if its written flag
 * is set and through OnDefault if not. OnDefault touches widgets only; the block is changed in
 * StoreSettings. The merge option can be operated only for received data in network mode, a rule
 * that updateMerge applies after loading and after each click on a mode or line button.
 */
#include "plugins/dec_ssi/SSIDlg.h"

#include "plugins/dec_ssi/SsiSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

using namespace Ssi;

namespace {

const int kDefaultColours[kHighlights] = {2, 4, 6, 8};
const char *const kDefaultValues[kHighlights] = {"11", "22", "33", "44"};

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kSsiTexts[] = {
    {"SSI Settings", "SSI 參數設定", "SSI 参数设置"},
    {"Set color of data", "設定資料的顏色", "设置数据的颜色"},
    {"Range Options", "範圍選項", "范围选项"},
    {"Normal", "一般", "常规"},
    {"Network", "網路", "网络"},
    {"Transmit", "傳送", "发送"},
    {"Receive", "接收", "接收"},
    {"Merge continuous unknown", "合併連續未知資料", "合并连续未知数据"},
    {"Select Channel", "選擇通道", "选择通道"},
    {"Mode", "模式", "模式"},
    {"Line Of Data", "資料線", "数据线"},
};

} // namespace

SSIDlg::SSIDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("SSI Settings"));
    SetDialogTexts(kSsiTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range Options"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channels = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    auto *select = new QGroupBox(tr("Select Channel"));
    auto *selectLayout = new QVBoxLayout(select);
    m_channels = new ChannelRows(cfg, {tr("SCK"), tr("FS"), tr("DATA")});
    selectLayout->addWidget(m_channels);
    auto *modeGroup = new QGroupBox(tr("Mode"));
    auto *modeLayout = new QVBoxLayout(modeGroup);
    m_normal = new QRadioButton(tr("Normal"));
    m_network = new QRadioButton(tr("Network"));
    modeLayout->addWidget(m_normal);
    modeLayout->addWidget(m_network);
    auto *lineGroup = new QGroupBox(tr("Line Of Data"));
    auto *lineLayout = new QVBoxLayout(lineGroup);
    m_transmit = new QRadioButton(tr("Transmit"));
    m_receive = new QRadioButton(tr("Receive"));
    lineLayout->addWidget(m_transmit);
    lineLayout->addWidget(m_receive);
    // Two separate button groups make the mode and the data line independent choices, each with
    // one button checked at a time.
    auto *modes = new QButtonGroup(this);
    modes->addButton(m_normal);
    modes->addButton(m_network);
    auto *lines = new QButtonGroup(this);
    lines->addButton(m_transmit);
    lines->addButton(m_receive);
    auto *row = new QHBoxLayout;
    row->addWidget(select, 1);
    auto *options = new QVBoxLayout;
    options->addWidget(modeGroup);
    options->addWidget(lineGroup);
    row->addLayout(options);
    channels->addLayout(row);
    m_merge = new QCheckBox(tr("Merge continuous unknown"));
    channels->addWidget(m_merge);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    colours->addWidget(new QLabel(tr("Set color of data")));
    auto *valueGrid = new QGridLayout;
    for (int k = 0; k < kHighlights; ++k) {
        m_values[k] = new QLineEdit;
        m_values[k]->setMaxLength(2);
        // Room for four digits and eight pixels, though only two can be typed.
        m_values[k]->setMaximumWidth(m_values[k]->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
        // Accepts an empty text and a single digit as well as two, so StoreSettings has to deal
        // with all three. The edit is the validator's parent and deletes it.
        m_values[k]->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9a-fA-F]{0,2}")), m_values[k]));
        // A character that cannot stay is answered with a beep, as the edit drops it.
        connect(m_values[k], &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
        m_colours[k] = new CColorPicker;
        // Two values a row, each taking three grid columns for edit, label and picker: the last
        // one, k = 3, lands in row 1, columns 3 to 5.
        valueGrid->addWidget(m_values[k], k / 2, 3 * (k % 2));
        valueGrid->addWidget(new QLabel(tr("Hex")), k / 2, 3 * (k % 2) + 1);
        valueGrid->addWidget(m_colours[k], k / 2, 3 * (k % 2) + 2);
    }
    colours->addLayout(valueGrid);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{tr("Decode Range"), tr("From"), tr("To")});
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    // The pickers get their items before either branch below selects one by index.
    for (CColorPicker *p : m_colours)
        p->InitItems();
    // Without the written flag the block's contents mean nothing to this dialog, so the defaults
    // are shown and the block stays as it is.
    if (cfg->wDecoderFlags & kWritten) {
        m_channels->Load(cfg);
        const uint16_t option = cfg->wDecoderFlags;
        (option & kReceive ? m_receive : m_transmit)->setChecked(true);
        (option & kNetwork ? m_network : m_normal)->setChecked(true);
        m_merge->setChecked(option & kMerge);
        m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
        for (int k = 0; k < kHighlights; ++k) {
            m_colours[k]->setCurrentIndex(HighlightColour(cfg, k));
            // Written in hex without a leading zero: 0x0A appears as a, and a value left empty
            // when it was stored comes back as 0.
            m_values[k]->setText(QString::number(HighlightValue(cfg, k), 16));
        }
        // Needed here because setChecked does not emit clicked, and the buttons are not connected
        // yet.
        updateMerge();
    } else {
        OnDefault();
    }
    // clicked comes from the user's action alone, so code that checks a button itself must also
    // set the state of the merge box, as OnDefault does.
    for (QRadioButton *b : {m_normal, m_network, m_transmit, m_receive})
        connect(b, &QRadioButton::clicked, this, &SSIDlg::updateMerge);
}

// Changes only whether the box can be operated. Its check mark stays, so switching to another mode
// and back does not lose it.
void SSIDlg::updateMerge()
{
    m_merge->setEnabled(m_network->isChecked() && m_receive->isChecked());
}

// Also serves as the initial fill for a block not yet written, so it must set each widget that
// StoreSettings reads.
void SSIDlg::OnDefault()
{
    // Inputs are assigned in order: SCK to channel 0, FS to 1 and DATA to 2.
    for (int i = 0; i < kInputs; ++i)
        m_channels->SetValue(i, i);
    m_transmit->setChecked(true);
    m_normal->setChecked(true);
    m_merge->setChecked(false);
    // Disabled directly, since the Transmit and Normal buttons checked above both rule merging
    // out.
    m_merge->setEnabled(false);
    for (int k = 0; k < kHighlights; ++k) {
        m_colours[k]->setCurrentIndex(kDefaultColours[k]);
        m_values[k]->setText(QString::fromLatin1(kDefaultValues[k]));
    }
    m_range->SetIndexes(0, 0);
}

bool SSIDlg::StoreSettings(_PLUGINCFG *cfg)
{
    m_channels->Store(cfg);
    // Starting from the written flag makes the next opening load these settings instead of the
    // defaults. The other flags are built anew, so an option no longer checked is cleared.
    uint16_t option = kWritten;
    if (m_receive->isChecked())
        option |= kReceive;
    if (m_network->isChecked())
        option |= kNetwork;
    if (m_merge->isChecked())
        option |= kMerge;
    cfg->wDecoderFlags = option;
    // Words 0 to 2 are written whole; an empty value text leaves its value 0.
    cfg->dwSettings[0] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    // A picker with nothing selected reports -1, which would turn into a huge unsigned number; it
    // is stored as colour 0 instead.
    for (int k = 0; k < kHighlights; ++k)
        kHighlightColours[k].Set(cfg, uint32_t(std::max(m_colours[k]->currentIndex(), 0)));
    for (int k = 0; k < kHighlights; ++k) {
        QString text = m_values[k]->text();
        if (text.isEmpty())
            continue;
        if (text.size() == 1)
            text.prepend(QLatin1Char('0'));
        // The validator lets only hex digits through, so the conversion needs no error check: 5 is
        // padded to 05 and stored as 5, ff as 255.
        kHighlightValues[k].Set(cfg, text.left(2).toUInt(nullptr, 16));
    }
    // No input is refused here, as the widgets already limit what can be entered.
    return true;
}
