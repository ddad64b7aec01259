/*
 * Builds the AUX filter page and moves its ticks to and from the filter's byte block. The
 * constructor fills three check lists whose row numbers are also the offsets of their tick bytes.
 * FilterApply writes widgets to block, FilterUpdate2UI writes block to widgets, and FilterClear
 * empties both. The two changed flags record edits not yet applied, so each of these three ends by
 * zeroing them, after the widget changes that may have raised them.
 */
#include "apps/mixscope/protocol/modules/dpaux/DP_AUXFilterWidget.h"

#include "apps/mixscope/protocol/modules/dpaux/DPAuxCommandTable.h"
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXFilter.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstring>

namespace F = DPAUXFilterBlock;
using PAParamBlock::Put;

namespace {

// Appends a title row with two buttons, then the list below it, and returns the list. The object
// names matter: the buttons' click slots are found through them, so renaming one silently
// disconnects its slot.
QListWidget *section(QWidget *page, QVBoxLayout *column, const QString &title, const char *label, const char *selAll,
                     const char *delAll, const char *list)
{
    auto *row = new QHBoxLayout();
    auto *l = new QLabel(title, page);
    l->setObjectName(QLatin1String(label));
    auto *sel = new QPushButton(QObject::tr("Select All"), page);
    sel->setObjectName(QLatin1String(selAll));
    auto *del = new QPushButton(QObject::tr("Delete All"), page);
    del->setObjectName(QLatin1String(delAll));
    row->addWidget(l);
    row->addStretch(1);
    row->addWidget(sel);
    row->addWidget(del);
    column->addLayout(row);
    auto *w = new QListWidget(page);
    w->setObjectName(QLatin1String(list));
    w->setStyleSheet(QStringLiteral("background-color: rgb(201, 229, 229);"));
    column->addWidget(w, 1);
    return w;
}

// Passing the list to the item's constructor appends the item and gives the list ownership.
// Setting a check state is what makes the check box appear.
void addItem(QListWidget *list, const QString &text)
{
    auto *item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

QCheckBox *box(QWidget *page, const QString &text, const char *name)
{
    auto *c = new QCheckBox(text, page);
    c->setObjectName(QLatin1String(name));
    return c;
}

} // namespace

DP_AUXFilterWidget::DP_AUXFilterWidget(cDP_AUXFilter *filter, QWidget *parent) : m_pFilter(filter)
{
    setParent(parent);
    setObjectName(QStringLiteral("DP_AUXFilterWidget"));
    setWindowTitle(tr("Form"));
    resize(362, 678);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *column = new QVBoxLayout(this);
    listWidgetReq = section(this, column, tr("Source"), "label", "pbSelAllSource", "pbDelAllSource", "listWidgetReq");
    listWidgetRep = section(this, column, tr("Sink"), "label_2", "pbSelAllSink", "pbDelAllSink", "listWidgetRep");
    listWidget = section(this, column, tr("Address"), "label_3", "pbSelAllAddr", "pbDelAllAddr", "listWidget");
    auto *boxes = new QGridLayout();
    cbHideWake = box(this, tr("AUX_PHY_WAKE Signal"), "cbHideWake");
    cbHideWakeAck = box(this, tr("AUX_PHY_WAKE_ACK Signal"), "cbHideWakeAck");
    cbDetail = box(this, tr("Detail"), "cbDetail");
    cbUnknown = box(this, tr("Unknown"), "cbUnknown");
    boxes->addWidget(cbHideWake, 0, 0);
    boxes->addWidget(cbHideWakeAck, 0, 1);
    boxes->addWidget(cbDetail, 1, 0);
    boxes->addWidget(cbUnknown, 1, 1);
    column->addLayout(boxes);

    // Row k must stay request row k of the table, since FilterApply stores its tick at byte k of
    // the request ticks.
    for (int k = 0; k < kDPAuxRequestRows; ++k)
        addItem(listWidgetReq, QLatin1String(DPAuxCommandTable[k].name));
    for (int k = 0; k < F::kReplyTicks; ++k)
        addItem(listWidgetRep, QLatin1String(DPAuxReplyTickName(k)));
    const int n = DPAuxFilterAddressCount();
    for (int k = 0; k < n; ++k)
        addItem(listWidget, DPAuxFilterAddressText(k));

    // Connected only after the lists are filled, so that adding items does not count as a user
    // change.
    for (QListWidget *l : {listWidgetReq, listWidgetRep, listWidget})
        connect(l, &QListWidget::itemChanged, this, &DP_AUXFilterWidget::On_WidgetChange);
    WatchChildWidgets(this);
    // Binds slots such as on_pbSelAllSource_clicked to the child named pbSelAllSource; it finds
    // only children that already exist, so it has to follow the sections.
    QMetaObject::connectSlotsByName(this);
    m_u8Changed = m_u8Changed2 = 0;
}

DP_AUXFilterWidget::~DP_AUXFilterWidget() = default;

// Sets every row of one list to the same state as a single change.
void DP_AUXFilterWidget::checkAll(QListWidget *list, bool checked)
{
    {
        // Without the blocker itemChanged would fire once per altered row. It ends with this
        // scope.
        const QSignalBlocker block(list);
        list->setUpdatesEnabled(false);
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        list->setUpdatesEnabled(true);
    }
    // The blocked signals could not report the change, so the flags are raised by hand.
    m_u8Changed = m_u8Changed2 = 1;
}

void DP_AUXFilterWidget::on_pbSelAllSource_clicked() { checkAll(listWidgetReq, true); }
void DP_AUXFilterWidget::on_pbSelAllSink_clicked() { checkAll(listWidgetRep, true); }
void DP_AUXFilterWidget::on_pbSelAllAddr_clicked() { checkAll(listWidget, true); }
void DP_AUXFilterWidget::on_pbDelAllSource_clicked() { checkAll(listWidgetReq, false); }
void DP_AUXFilterWidget::on_pbDelAllSink_clicked() { checkAll(listWidgetRep, false); }
void DP_AUXFilterWidget::on_pbDelAllAddr_clicked() { checkAll(listWidget, false); }

// Copies the page into the filter block. Without a filter it returns early and leaves the changed
// flags as they were.
void DP_AUXFilterWidget::FilterApply()
{
    if (!m_pFilter)
        return;
    uint8_t *b = m_pFilter->Block();
    // Writes a 0 or 1 byte per row and stores how many are ticked: with rows 1 and 4 ticked, bytes
    // 1 and 4 become 1 and the count is 2. The capacity limit keeps a longer list from writing
    // into the fields that follow.
    const auto take = [b](QListWidget *list, int ticksAt, int capacity, int countAt) {
        int32_t count = 0;
        for (int i = 0; i < list->count() && i < capacity; ++i) {
            const bool on = list->item(i)->checkState() == Qt::Checked;
            b[ticksAt + i] = on ? 1 : 0;
            count += on ? 1 : 0;
        }
        Put<int32_t>(b, countAt, count);
        return count;
    };
    const int32_t requests = take(listWidgetReq, F::kRequests, F::kRequestTicks, F::kRequestCount);
    const int32_t replies = take(listWidgetRep, F::kReplies, F::kReplyTicks, F::kReplyCount);
    const int32_t addresses = take(listWidget, F::kAddresses, F::kAddressTicks, F::kAddressCount);
    b[F::kWake] = cbHideWake->isChecked() ? 1 : 0;
    b[F::kWakeAck] = cbHideWakeAck->isChecked() ? 1 : 0;
    b[F::kDetail] = cbDetail->isChecked() ? 1 : 0;
    b[F::kUnknown] = cbUnknown->isChecked() ? 1 : 0;
    // The filter is on as soon as one list has a tick or one box is checked. With only Detail
    // checked the three counts are 0 and this byte is still 1.
    b[F::kOn] = (requests || replies || addresses || b[F::kWake] || b[F::kWakeAck] || b[F::kDetail] || b[F::kUnknown])
                    ? 1
                    : 0;
    m_u8Changed = m_u8Changed2 = 0;
}

void DP_AUXFilterWidget::FilterClear()
{
    ClearChildWidgets(this);
    // checkAll raises the changed flags, which is why they are zeroed at the end of this method.
    for (QListWidget *l : {listWidgetReq, listWidgetRep, listWidget})
        checkAll(l, false);
    // Ticks, counts and the on byte are cleared together, so the block never keeps a count without
    // its ticks.
    if (m_pFilter) {
        uint8_t *b = m_pFilter->Block();
        std::memset(b + F::kRequests, 0, F::kRequestTicks);
        std::memset(b + F::kReplies, 0, 8);
        std::memset(b + F::kAddresses, 0, F::kAddressTicks);
        Put<int32_t>(b, F::kRequestCount, 0);
        Put<int32_t>(b, F::kReplyCount, 0);
        Put<int32_t>(b, F::kAddressCount, 0);
        b[F::kDetail] = b[F::kUnknown] = b[F::kWake] = b[F::kWakeAck] = 0;
        b[F::kOn] = 0;
    }
    m_u8Changed = m_u8Changed2 = 0;
}

// Shows the stored filter on the page. When the filter is absent or off the widgets keep what they
// show, and only the changed flags are reset.
void DP_AUXFilterWidget::FilterUpdate2UI()
{
    if (m_pFilter && m_pFilter->IsEnabled()) {
        const uint8_t *b = m_pFilter->Block();
        ClearChildWidgets(this);
        // Only adds ticks: a row whose byte is not 1 keeps the state it had. Signals are blocked
        // so that loading does not look like editing.
        const auto show = [b](QListWidget *list, int ticksAt, int capacity) {
            const QSignalBlocker block(list);
            list->setUpdatesEnabled(false);
            for (int i = 0; i < list->count() && i < capacity; ++i)
                if (b[ticksAt + i] == 1)
                    list->item(i)->setCheckState(Qt::Checked);
            list->setUpdatesEnabled(true);
        };
        show(listWidgetReq, F::kRequests, F::kRequestTicks);
        show(listWidgetRep, F::kReplies, F::kReplyTicks);
        show(listWidget, F::kAddresses, F::kAddressTicks);
        cbHideWake->setChecked(b[F::kWake] != 0);
        cbHideWakeAck->setChecked(b[F::kWakeAck] != 0);
        cbDetail->setChecked(b[F::kDetail] != 0);
        cbUnknown->setChecked(b[F::kUnknown] != 0);
    }
    m_u8Changed = m_u8Changed2 = 0;
}
