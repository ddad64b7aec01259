/*
 * Lets the user tick report columns in a tree and turns the ticks into column records and back.
 * FillTree builds one entry per discovered label, with the report's fields as children under a
 * decode label. A tick passes through on_TreeItemChanged to the children, then
 * on_UpdateRootCheckStatus derives the parents' states from them and on_UpdateSelection rebuilds
 * the preview. The tree itself holds the selection: SetColumns writes ticks into it and GetColumns
 * reads them out in tree order.
 */
#include "apps/mixscope/reports/custom/LaCustomizeRptSettingDlg.h"
#include "common/pictures/Pictures.h"

#include "apps/mixscope/reports/custom/ReportColumnDiscovery.h"
#include "apps/mixscope/services/system/WaveformViewDoor.h"
#include "core/decode/DecoderCatalogue.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

const char kStyle[] =
    "QCheckBox:hover { background-color: rgb(155, 199, 187); }"
    "QCheckBox::indicator { width: 14px; height: 14px; border: 1px solid gray;"
    " background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgb(201, 229, 229), stop:1 white); }"
    "QCheckBox::indicator:checked { image: url(:/image/res/checkbox_checked.png); }"
    "QTreeWidget::indicator { width: 14px; height: 14px; border: 1px solid gray;"
    " background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgb(200, 229, 255), stop:1 white); }"
    "QTreeWidget::indicator:checked { image: url(:/image/res/checkbox_checked.png); }"
    "QTreeWidget::indicator:indeterminate { image: url(:/image/res/checkbox_tristate.png); }";

// The length is bounded by the field size, so a name that fills its field without a terminating
// zero is still read correctly.
QString labelText(const char *field, size_t size)
{
    return QString::fromUtf8(field, int(strnlen(field, size)));
}

} // namespace

LaCustomizeRptSettingDlg::LaCustomizeRptSettingDlg(WaveformViewDoor *area, QWidget *parent)
    : QDialog(parent), m_pArea(area)
{
    BuildForm();
    // The preview model must exist before FillTree, which ends by writing the column titles into
    // it. The itemChanged connection comes last so that filling the tree does not call the slot
    // for every entry.
    m_pPreview = new QStandardItemModel(this);
    tbPreview->setModel(m_pPreview);
    FillTree();
    twSetup->setHeaderLabel(tr("Select the columns for your customized report"));
    connect(twSetup, &QTreeWidget::itemChanged, this, &LaCustomizeRptSettingDlg::on_TreeItemChanged);
}

LaCustomizeRptSettingDlg::~LaCustomizeRptSettingDlg() = default;

void LaCustomizeRptSettingDlg::BuildForm()
{
    InitPictures();
    setObjectName(QStringLiteral("LaCustomizeRptSettingDlg"));
    setWindowTitle(tr("Customized Report Settings"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(787, 499);
    setWindowIcon(QIcon(QStringLiteral(":/icon/res/WZK_New.png")));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setStyleSheet(QLatin1String(kStyle));
    const QFont widgetFont(QStringLiteral("Arial"));

    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    twSetup = new QTreeWidget(this);
    twSetup->setObjectName(QStringLiteral("twSetup"));
    twSetup->setColumnCount(1);
    twSetup->setFont(widgetFont);
    verticalLayout->addWidget(twSetup);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    label_2 = new QLabel(tr("Preview"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setFont(widgetFont);
    // Placeholder until the first selection update; it stays if there is no area to fill the tree
    // from.
    lbColumnUsed = new QLabel(QStringLiteral("---"), this);
    lbColumnUsed->setObjectName(QStringLiteral("lbColumnUsed"));
    lbColumnUsed->setFont(widgetFont);
    lbColumnUsed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalLayout_2->addWidget(label_2);
    horizontalLayout_2->addWidget(lbColumnUsed);
    verticalLayout->addLayout(horizontalLayout_2);

    tbPreview = new QTableView(this);
    tbPreview->setObjectName(QStringLiteral("tbPreview"));
    tbPreview->setMaximumHeight(80);
    tbPreview->setFont(widgetFont);
    tbPreview->horizontalHeader()->setFont(font());
    verticalLayout->addWidget(tbPreview);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bnOK = new QPushButton(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")), tr("OK"), this);
    bnOK->setObjectName(QStringLiteral("bnOK"));
    bnOK->setMinimumWidth(80);
    bnOK->setFont(widgetFont);
    bnCancel = new QPushButton(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")), tr("Cancel"), this);
    bnCancel->setObjectName(QStringLiteral("bnCancel"));
    bnCancel->setMinimumWidth(80);
    bnCancel->setFont(widgetFont);
    horizontalLayout->addWidget(bnOK);
    horizontalLayout->addWidget(bnCancel);
    verticalLayout->addLayout(horizontalLayout);
    // Connects the buttons to on_bnOK_clicked and on_bnCancel_clicked through their object names,
    // so renaming a button or its slot on one side alone silently disconnects it.
    QMetaObject::connectSlotsByName(this);
}

void LaCustomizeRptSettingDlg::FillTree()
{
    if (!m_pArea)
        return;
    const CHINFO *table = m_pArea->LabelTable();
    for (const DiscoveredLabel &entry : DiscoverReportColumns(m_pArea)) {
        const CHINFO &label = table[entry.label];
        const QString name = labelText(label.szName, sizeof label.szName);
        auto *item = new QTreeWidgetItem(twSetup);
        if (!entry.decode) {
            item->setText(0, name);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            // The kind decides how the entry is read later: 1 is a column by itself, 0 is a parent
            // whose ticked children are the columns.
            item->setData(0, kEntryKindRole, 1);
            continue;
        }
        const QString decoder = labelText(label.szDecodeName, sizeof label.szDecodeName);
        item->setText(0, name + QLatin1Char('(') + decoder + QLatin1Char(')'));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A provisional state: for a label with titles, the update at the end counts the unticked
        // children and sets it to unchecked.
        item->setCheckState(0, Qt::PartiallyChecked);
        // Name and decoder are also stored apart, since the shown text joins them as name(decoder)
        // and could not be split reliably if a name contains a parenthesis.
        item->setData(0, kLabelNameRole, name);
        item->setData(0, kDecoderNameRole, decoder);
        item->setData(0, kEntryKindRole, 0);
        for (const QString &title : entry.titles) {
            auto *child = new QTreeWidgetItem(item);
            child->setText(0, title);
            child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
            child->setCheckState(0, Qt::Unchecked);
        }
    }
    twSetup->expandAll();
    on_UpdateRootCheckStatus();
}

void LaCustomizeRptSettingDlg::on_bnOK_clicked()
{
    accept();
}

void LaCustomizeRptSettingDlg::on_bnCancel_clicked()
{
    reject();
}

void LaCustomizeRptSettingDlg::on_TreeItemChanged(QTreeWidgetItem *pItem, int)
{
    if (!pItem)
        return;
    // Taken before the loop because each child that changes re-enters this slot and recomputes the
    // parent. Ticking a parent of three unticked children makes it partial after the first child,
    // yet the saved state still ticks the other two, and the parent ends up checked.
    const Qt::CheckState state = pItem->checkState(0);
    for (int i = 0; i < pItem->childCount(); ++i)
        pItem->child(i)->setCheckState(0, state);
    on_UpdateRootCheckStatus();
}

void LaCustomizeRptSettingDlg::on_UpdateRootCheckStatus()
{
    // Setting a parent's state would otherwise emit itemChanged and push that state, even a
    // partial one, down to its children. The former blocking state is restored at the end, so a
    // caller that had already blocked signals stays blocked.
    const bool blocked = twSetup->blockSignals(true);
    for (int i = 0; i < twSetup->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = twSetup->topLevelItem(i);
        // Entries without children keep the state they have, as there is nothing to derive it
        // from.
        if (item->childCount() == 0)
            continue;
        int checked = 0, unchecked = 0;
        for (int k = 0; k < item->childCount(); ++k) {
            const Qt::CheckState s = item->child(k)->checkState(0);
            checked += s == Qt::Checked;
            unchecked += s == Qt::Unchecked;
        }
        // With three children, no tick gives unchecked, one or two give partial and three give
        // checked.
        item->setCheckState(0, checked == 0 ? Qt::Unchecked : (unchecked > 0 ? Qt::PartiallyChecked : Qt::Checked));
    }
    on_UpdateSelection();
    twSetup->blockSignals(blocked);
}

void LaCustomizeRptSettingDlg::on_UpdateSelection()
{
    // The clock column always leads the report, so it heads the preview, but it is not a
    // selectable column and is taken off the count shown below.
    QStringList titles{QStringLiteral("Sample")};
    for (int i = 0; i < twSetup->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = twSetup->topLevelItem(i);
        if (item->data(0, kEntryKindRole).toInt() & 1) {
            if (item->checkState(0) == Qt::Checked)
                titles << item->text(0);
            continue;
        }
        for (int k = 0; k < item->childCount(); ++k)
            if (item->child(k)->checkState(0) == Qt::Checked)
                titles << item->data(0, kLabelNameRole).toString() + QLatin1Char('\n') + item->child(k)->text(0);
    }
    m_pPreview->clear();
    // The column count has to be set before the titles, since the model refuses header data for a
    // section it does not have.
    m_pPreview->setColumnCount(titles.size());
    for (int c = 0; c < titles.size(); ++c)
        m_pPreview->setHeaderData(c, Qt::Horizontal, titles[c], Qt::EditRole);
    tbPreview->resizeColumnsToContents();
    lbColumnUsed->setText(tr("Column Selected") + QLatin1Char(':') + QString::number(titles.size() - 1));
}

// Walks the tree in the same order as the preview and numbers the ticked columns in one sequence:
// two fields ticked under the first decode label get 0 and 1, and a bus ticked after it gets 2.
QList<CUST_RPT_COLUMN> LaCustomizeRptSettingDlg::GetColumns() const
{
    QList<CUST_RPT_COLUMN> out;
    int32_t order = 0;
    for (int i = 0; i < twSetup->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = twSetup->topLevelItem(i);
        const QVariant kind = item->data(0, kEntryKindRole);
        CUST_RPT_COLUMN c = MakeEmptyColumn();
        // A missing kind also converts to 0, so isValid() keeps an entry without one from passing
        // as a decode label.
        if (kind.toInt() == 0 && kind.isValid()) {
            // Label names are stored as UTF-8, decoder names and field titles as Latin-1.
            // SetColumns must read them back the same way, or its text comparison fails.
            StoreColumnText(c.szLabelName, Utf8Cut(item->data(0, kLabelNameRole).toString(), 31));
            StoreColumnText(c.szDecodeName, item->data(0, kDecoderNameRole).toString().toLatin1());
            c.iKind = 0;
            for (int k = 0; k < item->childCount(); ++k) {
                if (item->child(k)->checkState(0) != Qt::Checked)
                    continue;
                c.iOrder = order++;
                StoreColumnText(c.szColumnName, item->child(k)->text(0).toLatin1());
                out << c;
            }
        } else if (kind.toInt() == 1 && item->checkState(0) == Qt::Checked) {
            const QByteArray name = Utf8Cut(item->text(0), 31);
            StoreColumnText(c.szLabelName, name);
            c.iKind = kCustColumnIsLabel;
            c.iOrder = order++;
            StoreColumnText(c.szColumnName, name);
            out << c;
        }
    }
    return out;
}

// Adds the ticks of a stored selection to the tree without clearing those already there. The
// stored order is not used, so GetColumns later numbers the columns by tree position.
void LaCustomizeRptSettingDlg::SetColumns(const QList<CUST_RPT_COLUMN> &columns)
{
    const bool blocked = twSetup->blockSignals(true);
    for (const CUST_RPT_COLUMN &c : columns) {
        const QString name = labelText(c.szLabelName, sizeof c.szLabelName);
        // Must build exactly the text FillTree gave the entry, because the lookup goes by that
        // text.
        const QString text = (c.iKind & kCustColumnIsLabel)
                                 ? name
                                 : name + QLatin1Char('(') +
                                       QString::fromLatin1(c.szDecodeName, int(strnlen(c.szDecodeName, sizeof c.szDecodeName))) +
                                       QLatin1Char(')');
        const QList<QTreeWidgetItem *> found = twSetup->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive, 0);
        // A label that no longer exists, or whose text occurs more than once at the top level, is
        // skipped, as the right entry cannot be told.
        if (found.size() != 1)
            continue;
        QTreeWidgetItem *item = found.front();
        if (c.iKind & kCustColumnIsLabel) {
            item->setCheckState(0, Qt::Checked);
            continue;
        }
        const QString title =
            QString::fromLatin1(c.szColumnName, int(strnlen(c.szColumnName, sizeof c.szColumnName)));
        for (int k = 0; k < item->childCount(); ++k)
            if (item->child(k)->text(0) == title)
                item->child(k)->setCheckState(0, Qt::Checked);
    }
    twSetup->blockSignals(blocked);
    // With signals blocked during the loop, parents and preview are brought up to date once here.
    on_UpdateRootCheckStatus();
}
