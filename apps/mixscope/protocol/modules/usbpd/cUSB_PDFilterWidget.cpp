/*
 * Carries the user's ticks into the record filter's block and back again. FilterApply rebuilds the
 * block's selection from the two lists, and FilterUpdate2UI sets the ticks from the block. The
 * position of an item is the link between both sides: in the first list it is the stored set index
 * itself, in the second MessageCodeAt translates it to a message code. The order of the two name
 * tables is therefore part of the filter's data, and a reordered table would make stored
 * selections mean something else.
 */
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDFilterWidget.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDFilter.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <iterator>

namespace F = USB_PDFilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

namespace {

const char *const kListStyle = "background-color: rgb(201, 229, 229);";

void fill(QListWidget *list, const char *const *texts, int count)
{
    list->setStyleSheet(QString::fromLatin1(kListStyle));
    for (int i = 0; i < count; ++i) {
        auto *item = new QListWidgetItem(QString::fromLatin1(texts[i]), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A list item shows a check box only once it has a check state, so the flag alone would
        // not do.
        item->setCheckState(Qt::Unchecked);
    }
}

// The stretch in front takes up the free width and so pushes the button to the right edge. The row
// belongs to the parent and the button to the row, so Qt deletes both with the page.
QPushButton *clearRow(QWidget *parent, int y, const char *name)
{
    auto *row = new QWidget(parent);
    row->setGeometry(10, y, 371, 30);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    auto *button = new QPushButton(QObject::tr("ClearAll"), row);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(QFont(QStringLiteral("Arial"), 9));
    layout->addWidget(button);
    return button;
}

// Flips the tick of the selected row, so a press on its text is enough. The lists keep the single
// selection a QListWidget starts with, so this is one item at a time.
void toggleSelected(QListWidget *list)
{
    for (QListWidgetItem *item : list->selectedItems())
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace

// The positions form runs of consecutive codes: 1 to 13 give 17 to 29, 14 to 17 give 32 to 35, 18
// to 23 give 49 to 54, 24 gives 63, and 25 to 35 give 81 to 91. Position 20, for example, is 49 +
// 2 = 51. A name inserted into the message table shifts all positions after it, so these bounds
// must move with it.
int cUSB_PDFilterWidget::MessageCodeAt(int i)
{
    if (i <= 0)
        return -1;
    if (i <= 13)
        return 16 + i;
    if (i <= 17)
        return 32 + (i - 14);
    if (i <= 23)
        return 49 + (i - 18);
    if (i == 24)
        return 63;
    if (i <= 35)
        return 81 + (i - 25);
    return -1;
}

cUSB_PDFilterWidget::cUSB_PDFilterWidget(cUSB_PDFilter *filter, QWidget *parent) : m_pFilter(filter)
{
    setParent(parent);
    setObjectName(QStringLiteral("cUSB_PDFilterWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(387, 369);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *sopLabel = new QLabel(tr("SOP_Sequence"), this);
    sopLabel->setFont(QFont(QStringLiteral("Arial"), 10));
    sopLabel->setGeometry(9, 10, 371, 21);
    m_bnSOPClearAll = clearRow(this, 30, "m_bnSOPClearAll");
    m_ListWgtSOP = new QListWidget(this);
    m_ListWgtSOP->setObjectName(QStringLiteral("m_ListWgtSOP"));
    m_ListWgtSOP->setGeometry(10, 50, 371, 101);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line_2"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(10, 165, 371, 16);
    auto *msgLabel = new QLabel(tr("Message Type"), this);
    msgLabel->setGeometry(10, 190, 371, 21);
    m_bnMsgTypeClearAll = clearRow(this, 210, "m_bnMsgTypeClearAll");
    m_ListWgtMsgType = new QListWidget(this);
    m_ListWgtMsgType->setObjectName(QStringLiteral("m_ListWgtMsgType"));
    m_ListWgtMsgType->setGeometry(10, 230, 371, 101);

    fill(m_ListWgtSOP, jx::pa::UsbPdSopNames, 7);
    // The table ends in an empty text.
    fill(m_ListWgtMsgType, jx::pa::UsbPdFilterMessageNames, int(std::size(jx::pa::UsbPdFilterMessageNames)) - 1);

    // Connected after the lists are filled, so the initial check states do not arrive as changes.
    connect(m_ListWgtSOP, &QListWidget::itemPressed, this, &cUSB_PDFilterWidget::Press_SOP);
    connect(m_ListWgtMsgType, &QListWidget::itemPressed, this, &cUSB_PDFilterWidget::Press_MsgType);
    connect(m_ListWgtSOP, &QListWidget::itemChanged, this, &cUSB_PDFilterWidget::On_WidgetChange);
    connect(m_ListWgtMsgType, &QListWidget::itemChanged, this, &cUSB_PDFilterWidget::On_WidgetChange);
    connect(m_bnSOPClearAll, &QPushButton::clicked, this, &cUSB_PDFilterWidget::on_m_bnSOPClearAll_clicked);
    connect(m_bnMsgTypeClearAll, &QPushButton::clicked, this, &cUSB_PDFilterWidget::on_m_bnMsgTypeClearAll_clicked);
    WatchChildWidgets(this);
    // Building the page is not an edit, so it ends as unchanged.
    m_u8Changed = 0;
}

cUSB_PDFilterWidget::~cUSB_PDFilterWidget() = default;

void cUSB_PDFilterWidget::Press_SOP() { toggleSelected(m_ListWgtSOP); }
void cUSB_PDFilterWidget::Press_MsgType() { toggleSelected(m_ListWgtMsgType); }

// Each tick that is removed emits itemChanged, so a press on "ClearAll" counts as a change of the
// page; FilterUpdate2UI blocks the signals before it calls this.
void cUSB_PDFilterWidget::ClearSOPSelect()
{
    for (int i = 0; i < m_ListWgtSOP->count(); ++i)
        m_ListWgtSOP->item(i)->setCheckState(Qt::Unchecked);
}

void cUSB_PDFilterWidget::ClearMsgTypeSelect()
{
    for (int i = 0; i < m_ListWgtMsgType->count(); ++i)
        m_ListWgtMsgType->item(i)->setCheckState(Qt::Unchecked);
}

void cUSB_PDFilterWidget::on_m_bnSOPClearAll_clicked() { ClearSOPSelect(); }
void cUSB_PDFilterWidget::on_m_bnMsgTypeClearAll_clicked() { ClearMsgTypeSelect(); }

// Writes each ticked position into the slot of the same number, so ticks on items 0 and 2 leave 0,
// -1, 2 in the first three slots. Unticked slots are not touched, which is why the selection has
// to be reset beforehand. The caller has checked the filter for null.
void cUSB_PDFilterWidget::ActiveChkSOP()
{
    uint8_t *b = m_pFilter->Block();
    for (int i = 0; i < m_ListWgtSOP->count() && i < F::kMaxSops; ++i)
        if (m_ListWgtSOP->item(i)->checkState() == Qt::Checked) {
            Put<int32_t>(b, F::kSops + 4 * i, i);
            b[F::kSopsInUse] = 1;
        }
}

// Packs the codes from slot 0 on, unlike the set list: ticks on items 0, 14 and 24 store 32 and 63
// in the first two slots. Item 0 has no code, so ticking it alone leaves the in-use byte at 0.
void cUSB_PDFilterWidget::ActiveChkMsgType()
{
    uint8_t *b = m_pFilter->Block();
    int n = 0;
    for (int i = 0; i < m_ListWgtMsgType->count() && n < F::kMaxCodes; ++i) {
        const int code = MessageCodeAt(i);
        if (code < 0 || m_ListWgtMsgType->item(i)->checkState() != Qt::Checked)
            continue;
        Put<int32_t>(b, F::kCodes + 4 * n++, code);
        b[F::kCodesInUse] = 1;
    }
}

void cUSB_PDFilterWidget::FilterApply()
{
    if (!m_pFilter)
        return;
    // Must come first, because the two helpers only add entries and raise flags; without it an
    // item unticked since the last time would stay hidden.
    m_pFilter->ResetSelection();
    ActiveChkSOP();
    ActiveChkMsgType();
    uint8_t *b = m_pFilter->Block();
    // With neither list in use the filter is switched off, and RecordPasses lets rows through
    // without looking at their cells.
    b[F::kEnabled] = (b[F::kSopsInUse] || b[F::kCodesInUse]) ? 1 : 0;
    m_u8Changed = 0;
}

// Empties the lists and the stored selection, then passes the page and its block, or null without
// a filter, to the shared function. The leading :: is needed, as the plain name would find this
// method.
void cUSB_PDFilterWidget::FilterClear()
{
    ClearSOPSelect();
    ClearMsgTypeSelect();
    if (m_pFilter)
        m_pFilter->ResetSelection();
    ::FilterClear(this, m_pFilter ? m_pFilter->Block() : nullptr);
}

void cUSB_PDFilterWidget::FilterUpdate2UI()
{
    if (!m_pFilter)
        return;
    const uint8_t *b = m_pFilter->Block();
    // Ticks set from the block are not user edits; the blockers keep them from On_WidgetChange
    // until the method returns.
    const QSignalBlocker a(m_ListWgtSOP), c(m_ListWgtMsgType);
    ClearSOPSelect();
    ClearMsgTypeSelect();
    // The stored value, not the slot, picks the item, and one outside the list is skipped, as is
    // the -1 of an unused slot.
    for (int i = 0; i < F::kMaxSops; ++i) {
        const int set = Get<int32_t>(b, F::kSops + 4 * i);
        if (b[F::kSopsInUse] && set >= 0 && set < m_ListWgtSOP->count())
            m_ListWgtSOP->item(set)->setCheckState(Qt::Checked);
    }
    // MessageCodeAt has no inverse, so each code is looked up by trying the positions: 51 ticks
    // item 20. The search starts at 1 because position 0 has no code.
    for (int i = 0; i < F::kMaxCodes && b[F::kCodesInUse]; ++i) {
        const int code = Get<int32_t>(b, F::kCodes + 4 * i);
        for (int k = 1; k < m_ListWgtMsgType->count(); ++k)
            if (code >= 0 && MessageCodeAt(k) == code)
                m_ListWgtMsgType->item(k)->setCheckState(Qt::Checked);
    }
    m_u8Changed = 0;
}
