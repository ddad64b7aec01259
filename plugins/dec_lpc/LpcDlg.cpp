/*
 * Builds the controls, fills them from the config block and writes them back. The constructor
 * makes the controls first and then calls either load, for a block marked as stored, or OnDefault.
 * Both of these change only controls; StoreSettings is the step that carries the choices into the
 * block. List rows, mask bits and colour slots are all addressed by plain index, so the order in
 * which the controls are filled has to match the kind and slot numbers.
 */
#include "plugins/dec_lpc/LpcDlg.h"

#include "plugins/dec_lpc/LpcSettings.h"
#include "plugins/dec_lpc/LpcText.h"

#include "plugins/framework/dialog/ColourRangeColumn.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Lpc;

namespace {

// Row k of the list, kind k and bit k of the report mask are the same number. The kinds are 0 to
// 11, START to MSIZE; IDLE, kind 12, has no row.
constexpr int kFieldKinds = 12;
// Twelve kinds need the mask 0xFFF, so adding a row without widening the mask field stops the
// build here.
static_assert(Lpc::kReportMaskField.Highest() == (1u << kFieldKinds) - 1, "the report mask covers the listed kinds");
// Ten colour boxes shown, the eleventh (IDLE) kept hidden.
constexpr int kShownColours = 10;
constexpr int kColours = 11;

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kLpcTexts[] = {
    {"LPC Settings", "LPC 參數設定", "LPC 参数设置"},
    {"Data Edge", "資料取樣緣", "数据采样沿"},
    {"Show the field in report", "於報告中顯示欄位", "在报告中显示字段"},
    {"START", "起始", "起始"},
    {"Rising", "上升緣", "上升沿"},
    {"Falling", "下降緣", "下降沿"},
};

} // namespace

// The choice between load and OnDefault must stay last, since both use the channel rows, the edge
// box, the list, the colours and the range without checking that they exist.
cJxDlgLPC::cJxDlgLPC(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "Tahoma", 8)
{
    setWindowTitle(tr("LPC Settings"));
    SetDialogTexts(kLpcTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channels = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    m_channels = new ChannelRows(cfg, {tr("LCLK"), tr("LFRAME#"), tr("LAD[0]"), tr("LAD[1]"), tr("LAD[2]"),
                                       tr("LAD[3]")});
    channels->addWidget(m_channels);
    // The bus box is always ticked and never shown: the frame and LAD rows stay enabled.
    m_ladBus = new QCheckBox(tr("LAD Bus"));
    // Ticked before it is hidden, because the user has no way to tick it later.
    m_ladBus->setChecked(true);
    m_ladBus->hide();
    channels->addWidget(m_ladBus);
    auto *edgeRow = new QHBoxLayout;
    edgeRow->addWidget(new QLabel(tr("Data Edge")));
    m_edge = new QComboBox;
    m_edge->addItems({tr("Rising"), tr("Falling")});
    edgeRow->addWidget(m_edge);
    edgeRow->addStretch();
    channels->addLayout(edgeRow);
    // Made with the dialog as parent, so that its rows are measured in the dialog's font.
    m_fields = new QListWidget(this);
    m_fields->setToolTip(tr("Show the field in report"));
    // The rows are added in kind order, as load and StoreSettings find a kind by its row number.
    for (uint32_t k = 0; k < kFieldKinds; ++k) {
        auto *item = new QListWidgetItem(QString::fromLatin1(KindName(k)), m_fields);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Checked);
    }
    // Tall enough for all twelve kinds without scrolling.
    m_fields->setMinimumHeight(m_fields->sizeHintForRow(0) * kFieldKinds + 2 * m_fields->frameWidth());
    channels->addWidget(new QLabel(tr("Show the field in report")));
    channels->addWidget(m_fields);

    // The labels follow the colour slots 0 to 9; the last argument, 11 - 10 = 1, accounts for the
    // IDLE slot that has no label.
    m_colours = new ColourPickerGrid({tr("START"), tr("CYCTYPE+DIR"), tr("SIZE/MSIZE"), tr("TAR"), tr("ADDR"),
                                      tr("CHANNEL"), tr("DATA"), tr("SYNC"), tr("STOP "), tr("IDSEL")},
                                     1, kColours - kShownColours);
    m_colours->InitItems();
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    grid->addLayout(ColourRangeColumn(colourTitle, m_colours, rangeTitle, m_range), 0, 1, 2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    // A block this dialog (or DefaultSettings) never set up opens with the Default choices.
    if (kStoredField.get(cfg))
        load(cfg);
    else
        OnDefault();
}

// Reads the block into the controls and leaves the block as it is.
void cJxDlgLPC::load(const _PLUGINCFG *cfg)
{
    m_channels->Load(cfg);
    m_edge->setCurrentIndex(RisingEdge(cfg) ? 0 : 1);
    const uint16_t mask = ReportMask(cfg);
    // The mask marks hidden kinds, so the sense is turned round: a mask of 0x0008 unticks row 3,
    // TAR, and ticks the other eleven.
    for (int k = 0; k < kFieldKinds; ++k)
        m_fields->item(k)->setCheckState((mask >> k & 1) ? Qt::Unchecked : Qt::Checked);
    // The hidden IDLE slot is loaded too, as StoreSettings writes it back with the others.
    for (int slot = 0; slot < kColours; ++slot)
        m_colours->SetIndex(slot, SlotColour(cfg, slot));
    m_range->SetIndexes(FromIndex(cfg), ToIndex(cfg));
}

// Changes controls only, so the block keeps its old values until StoreSettings runs.
void cJxDlgLPC::OnDefault()
{
    for (int i = 0; i < kInputs; ++i)
        m_channels->SetValue(i, i);
    m_ladBus->setChecked(true);
    for (int slot = 0; slot < kShownColours; ++slot)
        m_colours->SetIndex(slot, slot);
    // The loop above stops at the ten shown slots, so the hidden one is set by itself.
    m_colours->SetIndex(kSlotIdle, 15);
    // Entry 1 is Falling, matching the test in StoreSettings.
    m_edge->setCurrentIndex(1);
    m_range->SetIndexes(0, 0);
    for (int k = 0; k < kFieldKinds; ++k)
        m_fields->item(k)->setCheckState(Qt::Checked);
}

bool cJxDlgLPC::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = kInputs;
    // This line and the next two rewrite flag bits 1 to 4, the set in kDialogFlags; the stored bit
    // follows at the end.
    kClearedByOk.set(cfg, 0);
    kDefaultsBit.set(cfg, false);
    kFallingField.set(cfg, m_edge->currentIndex() == 1);
    m_channels->Store(cfg);
    // The colour slots past the dialog's stay.
    for (int slot = 0; slot < kColours; ++slot)
        kColourSlots[slot].Set(cfg, uint32_t(m_colours->Index(slot)));
    // Built from zero, so a ticked row clears its bit. With only SIZE (2) and TAR (3) unticked the
    // mask is 4 + 8 = 0x000C.
    uint16_t mask = 0;
    for (int k = 0; k < kFieldKinds; ++k)
        if (m_fields->item(k)->checkState() != Qt::Checked)
            mask |= uint16_t(1u << k);
    SetRangeAndMask(cfg, m_range->FromIndex(), m_range->ToIndex(), mask);
    // Makes the next opening take load instead of OnDefault.
    kStoredField.set(cfg, true);
    return true;
}
