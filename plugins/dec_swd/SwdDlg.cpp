/*
 * Builds the SWD settings dialog and moves its values between the widgets and the host's
 * configuration block. The constructor creates and connects the widgets, then fills them from the
 * block, or with defaults when the block carries no stored mark; StoreSettings packs them back.
 * The AP kind chosen on the first tab decides which registers the second tab lists, so the filter
 * travels as one word holding both that kind and the item checks. The word is loaded into the page
 * when its tab opens and read back when the tab is left or the settings are stored.
 */
#include "plugins/dec_swd/SwdDlg.h"

#include "plugins/dec_swd/SwdRegisters.h"
#include "plugins/dec_swd/SwdSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Swd;

namespace {

// The colour lists in their on-screen order, and the colour slot each one sets.
constexpr int kPickerSlots[10] = {kStart, kDpAp, kRnW, kAddr, kStop, kPark, kTurn, kAck, kData, kParity};
// Runs parallel to kPickerSlots: entry p is the default colour index of the slot at entry p, so
// kStart gets 11 and kParity gets 5. Reordering one list means reordering the other and the picker
// names in the constructor.
constexpr int kDefaultPickerColours[10] = {11, 0, 1, 2, 6, 7, 8, 3, 4, 5};
// Position of kParity in kPickerSlots. StoreSettings uses it to give the data parity slot the same
// colour.
constexpr int kParityPicker = 9;

} // namespace

CSWDAPSetting::CSWDAPSetting(QWidget *parent) : QWidget(parent)
{
    auto *box = new QVBoxLayout(this);
    auto *kinds = new QHBoxLayout;
    auto *group = new QButtonGroup(this);
    const char *const names[3] = {QT_TR_NOOP("MEM-AP"), QT_TR_NOOP("JTAG-AP"), QT_TR_NOOP("Other")};
    // Counts down so that "Other" stands leftmost, while each button keeps its kind number as
    // array index and group id.
    for (int k = 2; k >= 0; --k) {
        m_kind[k] = new QRadioButton(tr(names[k]));
        group->addButton(m_kind[k], k);
        kinds->addWidget(m_kind[k]);
        // The clicked signal comes from user action only, not from setChecked, so code that
        // changes a button or box must call ApplyRules itself.
        connect(m_kind[k], &QRadioButton::clicked, this, [this] { ApplyRules(); });
    }
    kinds->addStretch(1);
    box->addLayout(kinds);
    m_showFields = new QCheckBox(tr("Show AP Reg bit assignments"));
    box->addWidget(m_showFields);
    auto *mem = new QGroupBox(tr("MEM AP Startup"));
    auto *grid = new QGridLayout(mem);
    m_endian = new QCheckBox(tr("Endian"));
    m_endianList = new QComboBox;
    m_endianList->addItems({tr("Big"), tr("Little")});
    m_autoIncLabel = new QLabel(tr("TAR Auto-Inc"));
    m_autoInc = new QComboBox;
    m_autoInc->addItems({tr("Off"), tr("Single"), tr("Packed")});
    m_sizeLabel = new QLabel(tr("Access Size"));
    m_size = new QComboBox;
    m_size->addItems({tr("8 Bits"), tr("16 Bits"), tr("32 Bits")});
    grid->addWidget(m_endian, 0, 0);
    grid->addWidget(m_endianList, 0, 1);
    grid->addWidget(m_autoIncLabel, 1, 0);
    grid->addWidget(m_autoInc, 1, 1);
    grid->addWidget(m_sizeLabel, 2, 0);
    grid->addWidget(m_size, 2, 1);
    box->addWidget(mem);
    box->addStretch(1);
    connect(m_showFields, &QCheckBox::clicked, this, [this] { ApplyRules(); });
    connect(m_endian, &QCheckBox::clicked, this, [this] { ApplyRules(); });
    // Has to come last: SetKind runs ApplyRules, which touches every widget created above.
    SetKind(2);
}

// The array index of the checked button is the kind: 0 MEM-AP, 1 JTAG-AP, 2 Other. With no button
// checked the answer is 2.
int CSWDAPSetting::Kind() const
{
    for (int k = 0; k < 3; ++k)
        if (m_kind[k]->isChecked())
            return k;
    return 2;
}

// A kind outside 0 to 2 selects Other, so a stored value of 3 cannot index past the three buttons.
// The button group unchecks the previous choice.
void CSWDAPSetting::SetKind(int kind)
{
    m_kind[kind >= 0 && kind < 3 ? kind : 2]->setChecked(true);
    ApplyRules();
}

// Greys out what the chosen kind cannot use. With JTAG-AP (1) the bit-field box is enabled but the
// startup widgets stay grey; with MEM-AP (0) they also need that box checked, and the endian list
// needs the Endian box on top. Disabled widgets keep their values, and StoreSettings still writes
// them.
void CSWDAPSetting::ApplyRules()
{
    const int kind = Kind();
    m_showFields->setEnabled(kind != 2);
    const bool mem = kind == 0 && m_showFields->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(m_endian), static_cast<QWidget *>(m_autoIncLabel),
                       static_cast<QWidget *>(m_autoInc), static_cast<QWidget *>(m_sizeLabel),
                       static_cast<QWidget *>(m_size)})
        w->setEnabled(mem);
    m_endianList->setEnabled(mem && m_endian->isChecked());
}

CSWDFilter::CSWDFilter(QWidget *parent) : QWidget(parent)
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(5, 5, 5, 5);
    m_list = new QTreeWidget;
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHeaderLabels({tr("Register Display List")});
    m_list->setAlternatingRowColors(true);
    box->addWidget(m_list);
}

// Rebuilds the list unchecked, DP registers first and then those of the AP kind. An item's
// position is its bit number in the filter, so the row order of both tables is part of the stored
// format.
void CSWDFilter::build(int kind)
{
    m_list->clear();
    auto add = [&](const QString &text) {
        auto *item = new QTreeWidgetItem(m_list, {text});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Setting a state is also what makes Qt draw the check box; the callers decide the real
        // checks afterwards.
        item->setCheckState(0, Qt::Unchecked);
    };
    for (const RegisterRow &row : kDpRows)
        add(QStringLiteral("DP - %1").arg(QString::fromLatin1(row.name)));
    int count = 0;
    const RegisterRow *table = ApTable(kind, &count);
    for (int i = 0; i < count; ++i)
        add(QStringLiteral("AP - %1").arg(QString::fromLatin1(table[i].name)));
    // A kind without a register table still gets one AP item, so its AP accesses have a filter bit
    // too.
    if (!table)
        add(QStringLiteral("AP - Reserved"));
    // Remembered apart from m_storedKind because ReadWord must label the bits with the kind the
    // visible items belong to.
    m_builtKind = kind;
}

// Only splits the word; the visible list changes at the next Show.
void CSWDFilter::Load(uint32_t filter)
{
    m_storedKind = int(kFilterKindPart.From(filter));
    m_storedBits = kFilterRegisterPart.From(filter);
}

// Stored bits count only for the kind they were made for, since the same bit means another
// register under another kind. With the kind unchanged and bits 5 (binary 101), items 0 and 2 come
// up checked; with a changed kind the bits are ignored and everything is checked.
void CSWDFilter::Show(int kind)
{
    build(kind);
    const bool changed = kind != m_storedKind;
    if (changed)
        m_storedKind = kind;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        m_list->topLevelItem(i)->setCheckState(0, changed || ((m_storedBits >> i) & 1) ? Qt::Checked : Qt::Unchecked);
}

void CSWDFilter::Hide()
{
    uint32_t bits = 0;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->checkState(0) == Qt::Checked)
            bits |= 1u << i;
    // A list that was never built has no checks to report, so the loaded bits survive.
    if (m_list->topLevelItemCount() > 0)
        m_storedBits = bits;
}

// Packs the checks with the kind the list was built for. For kind 1 with items 0 and 2 checked,
// the item bits are 5, which from bit 2 up make 20, and the word is 21.
bool CSWDFilter::ReadWord(uint32_t *filter) const
{
    const int n = m_list->topLevelItemCount();
    if (n == 0)
        return false;
    uint32_t bits = 0;
    for (int i = 0; i < n; ++i)
        if (m_list->topLevelItem(i)->checkState(0) == Qt::Checked)
            bits |= 1u << i;
    *filter = kFilterKindPart.At(uint32_t(m_builtKind)) | kFilterRegisterPart.At(bits);
    return true;
}

// Builds the list for Other, the same kind the AP page's default selects, so the two pages agree.
void CSWDFilter::OnDefault()
{
    build(2);
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        m_list->topLevelItem(i)->setCheckState(0, Qt::Checked);
    m_storedKind = 2;
    m_storedBits = kFilterRegisterPart.From(kFilterAll);
}

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kSwdTexts[] = {
    {"SWD Parameter Settings", "SWD 參數設定", "SWD 参数设置"},
    {"Parameter Settings", "參數設定", "参数设置"},
    {"TAR Auto-Inc", "TAR 自動遞增", "TAR 自动递增"},
    {"Access Size", "存取大小", "访问大小"},
    {"Start", "起始", "起始"},
    {"Addr", "位址", "地址"},
    {"Stop", "停止", "停止"},
    {"Data", "資料", "数据"},
    {"Parity", "同位", "校验"},
    {"Enable Glitch Filter", "啟用突波濾波", "启用毛刺滤波"},
    {"LSB First", "LSB 優先", "LSB 优先"},
    {"MSB First", "MSB 優先", "MSB 优先"},
    {"Show DP Reg bit assignments", "顯示 DP 暫存器位元配置", "显示 DP 寄存器位分配"},
    {"Show AP Reg bit assignments", "顯示 AP 暫存器位元配置", "显示 AP 寄存器位分配"},
    {"Other", "其他", "其他"},
    {"Endian", "位元組順序", "字节序"},
    {"Channel Setting", "通道設定", "通道设置"},
    {"AP Select Reg Startup", "AP Select 暫存器起始值", "AP Select 寄存器初始值"},
    {"Bit Order", "位元順序", "位顺序"},
    {"MEM AP Startup", "MEM AP 起始值", "MEM AP 初始值"},
    {"Big", "大端序", "大端"},
    {"Little", "小端序", "小端"},
    {"Off", "關閉", "关闭"},
    {"Single", "單次", "单次"},
    {"Packed", "封裝", "打包"},
    {"8 Bits", "8 位元", "8 位"},
    {"16 Bits", "16 位元", "16 位"},
    {"32 Bits", "32 位元", "32 位"},
};

} // namespace

cJxDlgSWD::cJxDlgSWD(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "Tahoma", 8)
{
    setWindowTitle(tr("SWD Parameter Settings"));
    SetDialogTexts(kSwdTexts);
    auto *parameterTitle = new QLabel(tr("Parameter Settings"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;
    QVBoxLayout *parameters = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Parameter);

    auto *channelGroup = new QGroupBox(tr("Channel Setting"));
    auto *channelBox = new QVBoxLayout(channelGroup);
    // Row 0 is the clock and row 1 the data line; OnDefault addresses the rows by these numbers.
    m_channels = new ChannelRows(cfg, {tr("SWDCLK"), tr("SWDIO")});
    channelBox->addWidget(m_channels);
    m_glitch = new QCheckBox(tr("Enable Glitch Filter"));
    channelBox->addWidget(m_glitch);
    parameters->addWidget(channelGroup);

    auto *row = new QHBoxLayout;
    auto *selectGroup = new QGroupBox(tr("AP Select Reg Startup"));
    auto *selectGrid = new QGridLayout(selectGroup);
    m_startKnown = new QCheckBox;
    m_bankText = new QLabel;
    m_bank = new QSpinBox;
    m_bank->setRange(0, 15);
    m_ctrlSelText = new QLabel;
    m_ctrlSel = new QSpinBox;
    m_ctrlSel->setRange(0, 1);
    selectGrid->addWidget(m_startKnown, 0, 0);
    selectGrid->addWidget(m_bankText, 0, 1);
    selectGrid->addWidget(m_bank, 0, 2);
    selectGrid->addWidget(m_ctrlSelText, 1, 1);
    selectGrid->addWidget(m_ctrlSel, 1, 2);
    row->addWidget(selectGroup);
    auto *orderGroup = new QGroupBox(tr("Bit Order"));
    auto *orderBox = new QVBoxLayout(orderGroup);
    m_lsb = new QRadioButton(tr("LSB First"));
    m_msb = new QRadioButton(tr("MSB First"));
    orderBox->addWidget(m_lsb);
    orderBox->addWidget(m_msb);
    row->addWidget(orderGroup);
    parameters->addLayout(row);
    m_showDp = new QCheckBox(tr("Show DP Reg bit assignments"));
    parameters->addWidget(m_showDp);

    m_tabs = new QTabWidget;
    m_ap = new CSWDAPSetting;
    m_filter = new CSWDFilter;
    // The tab order matters: onTab and StoreSettings recognise the filter page by index 1.
    m_tabs->addTab(m_ap, tr("AP Setting"));
    m_tabs->addTab(m_filter, tr("Filter Setting"));
    parameters->addWidget(m_tabs);

    // The right column stacks its two groups on its own, whatever the height of the left one.
    auto *right = new QGridLayout;
    QVBoxLayout *colours = AddTitledGroup(right, 0, 0, colourTitle, SectionPicture::Color);
    // The names must follow the order of kPickerSlots, because colours are loaded and stored by
    // position.
    m_colours = new ColourPickerGrid({tr("Start"), tr("DP / AP"), tr("RnW"), tr("Addr"), tr("Stop"), tr("Park"),
                                      tr("Turn"), tr("ACK"), tr("Data"), tr("Parity")},
                                     1);
    colours->addWidget(m_colours);
    QVBoxLayout *range = AddTitledGroup(right, 2, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    range->addWidget(m_range);
    right->setRowStretch(4, 1);
    grid->addLayout(right, 0, 1, 2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    connect(m_bank, qOverload<int>(&QSpinBox::valueChanged), this, [this] { refreshTexts(); });
    connect(m_ctrlSel, qOverload<int>(&QSpinBox::valueChanged), this, [this] { refreshTexts(); });
    connect(m_startKnown, &QCheckBox::toggled, this, [this] { applyRules(); });
    // Connected after the tabs were added, as adding the first one already emits currentChanged.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { onTab(index); });

    // Fill from the block.
    const uint32_t o = Options(cfg);
    m_filterWord = FilterWord(cfg);
    m_filter->Load(m_filterWord);
    m_ap->SetKind(ApKindOf(o));
    m_ap->ShowFields()->setChecked(o & kShowApFields);
    m_ap->Endian()->setChecked(o & kLaneDisplay);
    m_ap->EndianList()->setCurrentIndex((o & kLittleEndianList) ? 1 : 0);
    // The list has entries 0 to 2. A larger stored index is cut to 2, since Qt would otherwise
    // leave the box with no selection.
    m_ap->AutoIncrement()->setCurrentIndex(std::min(AutoIncrement(o), 2));
    m_ap->AccessSize()->setCurrentIndex(std::min(AccessSizeIndex(o), 2));
    // The setChecked calls above emit no clicked signal, so the enabled states are brought up to
    // date here.
    m_ap->ApplyRules();
    // Taken as the filter's kind at opening, so that storing without visiting the filter page
    // keeps the loaded word as long as the AP kind stays the same.
    m_kindAtFilter = m_ap->Kind();
    m_startKnown->setChecked(o & kStartKnown);
    m_showDp->setChecked(o & kShowDpFields);
    m_glitch->setChecked(cfg->wDecoderFlags & kGlitchFilter);
    m_channels->Load(cfg);
    m_bank->setValue(StartBank(o));
    m_ctrlSel->setValue((o & kStartCtrlSel) ? 1 : 0);
    m_colours->InitItems();
    for (int p = 0; p < 10; ++p)
        m_colours->SetIndex(p, ColourIndex(cfg, kPickerSlots[p]));
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    (o & kMsbFirst ? m_msb : m_lsb)->setChecked(true);
    // Needed although the signals are connected: a spin box set to the value it already holds
    // emits nothing, and its label would stay blank. The same goes for applyRules and an unchanged
    // check box.
    refreshTexts();
    applyRules();
    // A block that StoreSettings has not marked yet gets the defaults over whatever was just read
    // from it.
    if (!(cfg->wDecoderFlags & kStored))
        OnDefault();
}

void cJxDlgSWD::refreshTexts()
{
    m_bankText->setText(tr("Bank %1").arg(std::min(m_bank->value(), 15)));
    m_ctrlSelText->setText(tr("CtrlSel %1").arg(std::min(m_ctrlSel->value(), 1)));
}

void cJxDlgSWD::applyRules()
{
    m_bank->setEnabled(m_startKnown->isChecked());
    m_bankText->setEnabled(m_startKnown->isChecked());
    m_ap->ApplyRules();
}

// Entering the filter page shows m_filterWord for the current AP kind; leaving it reads the checks
// back into that word. The signal gives only the new index, so m_tab holds the previous one to
// tell a departure from the filter page.
void cJxDlgSWD::onTab(int index)
{
    if (index == 1) {
        m_kindAtFilter = m_ap->Kind();
        m_filter->Load(m_filterWord);
        m_filter->Show(m_kindAtFilter);
    } else if (m_tab == 1) {
        m_filter->Hide();
        m_filter->ReadWord(&m_filterWord);
    }
    m_tab = index;
}

void cJxDlgSWD::OnDefault()
{
    m_channels->SetValue(0, 0);
    m_channels->SetValue(1, 1);
    m_bank->setValue(0);
    m_ctrlSel->setValue(0);
    refreshTexts();
    for (int p = 0; p < 10; ++p)
        m_colours->SetIndex(p, kDefaultPickerColours[p]);
    m_range->SetIndexes(0, 0);
    m_ap->EndianList()->setCurrentIndex(0);
    m_ap->AutoIncrement()->setCurrentIndex(0);
    m_ap->AccessSize()->setCurrentIndex(2);
    m_lsb->setChecked(true);
    // Resets the kind only, which is why the page's lists and check boxes are set one by one
    // around it.
    m_ap->OnDefault();
    m_filter->OnDefault();
    m_filterWord = kFilterAll;
    // Matches the kind just selected, otherwise StoreSettings would take the filter for one of
    // another kind.
    m_kindAtFilter = 2;
    m_startKnown->setChecked(false);
    m_showDp->setChecked(false);
    m_ap->ShowFields()->setChecked(false);
    m_ap->Endian()->setChecked(false);
    applyRules();
}

// Writes the widgets into the block and always reports success. The dialog's own state,
// m_filterWord included, is left as it was.
bool cJxDlgSWD::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = kInputs;
    uint32_t filter = m_filterWord;
    // While the filter page is still open, onTab has not collected its checks, so they are read
    // from the list directly.
    if (m_tabs->currentIndex() == 1)
        m_filter->ReadWord(&filter);
    const int kind = m_ap->Kind();
    // A filter built for another AP kind than the one chosen would pick the wrong registers.
    if (kind != m_kindAtFilter)
        filter = 0xFFFFFFFFu;
    m_channels->Store(cfg);
    for (int p = 0; p < 10; ++p)
        SetColourIndex(cfg, kPickerSlots[p], m_colours->Index(p));
    // One picker serves two slots: the parity colour is written to the request's and the data's
    // parity alike.
    SetColourIndex(cfg, kDataParity, m_colours->Index(kParityPicker));
    // The options word is written whole.
    uint32_t o = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    if (m_msb->isChecked())
        o |= kMsbFirst;
    if (m_ctrlSel->value() != 0)
        o |= kStartCtrlSel;
    // Stored even when the start value is not marked as known, so the number is still there when
    // the box is checked again later.
    o |= kStartBankField.At(uint32_t(m_bank->value()));
    if (m_startKnown->isChecked())
        o |= kStartKnown;
    if (m_showDp->isChecked())
        o |= kShowDpFields;
    o |= kApKind.At(uint32_t(kind));
    if (m_ap->EndianList()->currentIndex() == 1)
        o |= kLittleEndianList;
    if (m_ap->ShowFields()->isChecked())
        o |= kShowApFields;
    // Qt reports -1 for a list without a selection; it is stored as 0, because cast to unsigned it
    // would become 0xFFFFFFFF.
    o |= kAutoIncrementField.At(uint32_t(std::max(m_ap->AutoIncrement()->currentIndex(), 0)));
    o |= kAccessSizeField.At(uint32_t(std::max(m_ap->AccessSize()->currentIndex(), 0)));
    if (m_ap->Endian()->isChecked())
        o |= kLaneDisplay;
    cfg->dwSettings[0] = o;
    SetFilterWord(cfg, filter);
    // Replaces only the glitch bit and sets the stored mark, which keeps the next opening from
    // falling back to the defaults; the other flag bits pass through.
    cfg->wDecoderFlags = uint16_t((cfg->wDecoderFlags & ~kGlitchFilter) | kStored |
                                  (m_glitch->isChecked() ? kGlitchFilter : 0));
    return true;
}
