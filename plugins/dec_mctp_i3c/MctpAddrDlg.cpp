/*
 * Lets the user edit a list that maps destination addresses (0x00 to 0x7F) to device types. The
 * dialog works on its own copy: adding, removing and loading the defaults change that copy and
 * then rebuild the tree from it. Row i of the tree is therefore entry i of the copy, which
 * selection and removal depend on. The caller's list is written only when OK is pressed and the
 * whole copy passes validation; Cancel leaves it as it was.
 */
#include "plugins/dec_mctp_i3c/MctpAddrDlg.h"

#include "plugins/framework/dialog/DialogFont.h"
#include "plugins/framework/dialog/PluginMessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace mctp;

// Takes hexadecimal digits with or without 0x and with spaces around them. On failure *address
// keeps its old value. "0x1D" gives 1, then 1 << 4 | 13 = 29; "80" reaches 128 at its second digit
// and is refused.
bool ParseMctpAddress(const QString &text, int *address)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        t = t.mid(2);
    // Also refuses a bare "0x", which is empty once the prefix is gone.
    if (t.isEmpty())
        return false;
    int v = 0;
    for (const QChar c : t) {
        // The position in the string is the digit's value, and -1 marks any other character.
        const int d = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        if (d < 0)
            return false;
        // The check after each digit keeps v at 0x7FF or less, so a long text cannot overflow it.
        // Leading zeros do no harm.
        v = v << 4 | d;
        // Past 0x7F no further digit brings it back.
        if (v > 0x7F)
            return false;
    }
    *address = v;
    return true;
}

// A null list is allowed: the dialog starts empty and OK then stores nothing. Otherwise the list
// must stay alive until the dialog is closed, as accept() writes through the pointer.
cJxMctpAddrDlg::cJxMctpAddrDlg(std::vector<MctpAddressEntry> *list, QWidget *parent)
    : QDialog(parent), m_caller(list)
{
    if (list)
        m_entries = *list;
    ApplyDialogFont(this, "MS Shell Dlg", 8);
    setWindowTitle(tr("Destination Address Configuration"));

    m_list = new QTreeWidget;
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHeaderLabels({tr("Address"), tr("Device Type")});
    m_list->setColumnWidth(0, 100);
    m_list->setColumnWidth(1, 150);
    m_list->setMinimumSize(260, 250);
    // Grid lines; the selected row keeps the highlight colours the item border would hide.
    m_list->setStyleSheet("QTreeWidget::item { border: 1px solid #d0d0d0; }"
                          "QTreeWidget::item:selected { background: palette(highlight); color: palette(highlighted-text); }");
    // Item views take the theme's own font unless given the dialog's.
    m_list->setFont(font());
    m_list->header()->setFont(font());

    m_address = new QLineEdit;
    m_type = new QComboBox;
    // Items are added in type order, so the combo index is the type value; onSelection and
    // OnAddUpdate use it that way.
    for (MctpDeviceType t = 0; t <= 7; ++t)
        m_type->addItem(QString::fromLatin1(DeviceTypeName(t)));
    m_type->setCurrentIndex(0);
    m_add = new QPushButton(tr("Add / Update"));
    m_remove = new QPushButton(tr("Remove"));
    m_default = new QPushButton(tr("Default"));

    auto *side = new QVBoxLayout;
    side->addWidget(new QLabel(tr("Address (hex)")));
    side->addWidget(m_address);
    side->addSpacing(6);
    side->addWidget(new QLabel(tr("Device Type")));
    side->addWidget(m_type);
    side->addSpacing(6);
    side->addWidget(m_add);
    side->addWidget(m_remove);
    side->addWidget(m_default);
    side->addStretch(1);

    auto *top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(side);

    m_ok = new QPushButton(tr("OK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(tr("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    connect(m_add, &QPushButton::clicked, this, &cJxMctpAddrDlg::OnAddUpdate);
    connect(m_remove, &QPushButton::clicked, this, &cJxMctpAddrDlg::OnRemove);
    connect(m_default, &QPushButton::clicked, this, &cJxMctpAddrDlg::OnDefault);
    connect(m_ok, &QPushButton::clicked, this, &cJxMctpAddrDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &cJxMctpAddrDlg::reject);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { onSelection(); });
    fillList();
}

// Rebuilds every row in the order of m_entries. The old items are deleted, so the selection is
// lost with each change.
void cJxMctpAddrDlg::fillList()
{
    m_list->clear();
    for (const MctpAddressEntry &e : m_entries) {
        auto *item = new QTreeWidgetItem;
        item->setText(0, QString::asprintf("0x%02X", unsigned(e.address)));
        item->setText(1, QString::fromLatin1(DeviceTypeName(e.type)));
        m_list->addTopLevelItem(item);
    }
}

void cJxMctpAddrDlg::onSelection()
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    // With nothing selected the edit fields keep their contents, so a rebuild does not wipe what
    // the user typed.
    if (selected.isEmpty())
        return;
    const int row = m_list->indexOfTopLevelItem(selected.first());
    if (row < 0 || size_t(row) >= m_entries.size())
        return;
    const MctpAddressEntry &e = m_entries[size_t(row)];
    m_address->setText(QString::asprintf("%02X", unsigned(e.address)));
    // A type outside 0 to 7 has no combo item, and the combo then stays on its previous choice.
    if (e.type >= 0 && e.type <= 7)
        m_type->setCurrentIndex(e.type);
}

void cJxMctpAddrDlg::OnAddUpdate()
{
    if (m_address->text().trimmed().isEmpty()) {
        ShowPluginMessage(this, QMessageBox::Warning, tr("MCTP"), tr("Enter an address (hex, 0x00..0x7F)."));
        return;
    }
    // A text that is no hexadecimal number is refused like one out of range, rather than
    // being read as address 0x00.
    int address = 0;
    if (!ParseMctpAddress(m_address->text(), &address)) {
        ShowPluginMessage(this, QMessageBox::Warning, tr("MCTP"), tr("Address must be in range 0x00..0x7F."));
        return;
    }
    // currentIndex() is -1 when nothing is chosen, which becomes type 0.
    const MctpDeviceType type = std::max(m_type->currentIndex(), 0);
    bool found = false;
    // A known address gets its new type in place and keeps its row; a new one goes to the end.
    for (MctpAddressEntry &e : m_entries)
        if (e.address == address) {
            e.type = type;
            found = true;
            break;
        }
    if (!found)
        m_entries.push_back({uint8_t(address), type});
    fillList();
}

void cJxMctpAddrDlg::OnRemove()
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = m_list->indexOfTopLevelItem(selected.first());
    // The row is checked against the list because erase needs a valid position.
    if (row < 0 || size_t(row) >= m_entries.size())
        return;
    m_entries.erase(m_entries.begin() + row);
    fillList();
}

// Replaces the working copy only, so Cancel still brings back the caller's list. Default entries
// of the reserved type are left out.
void cJxMctpAddrDlg::OnDefault()
{
    MctpAddressList defaults;
    defaults.LoadDefaults();
    m_entries.clear();
    for (const MctpAddressEntry &e : defaults.entries)
        if (e.type != kReservedType)
            m_entries.push_back(e);
    fillList();
}

// If validation fails the message shows the reason and the dialog stays open with its entries
// kept.
void cJxMctpAddrDlg::accept()
{
    MctpAddressList check;
    check.entries = m_entries;
    std::string error;
    if (!check.Validate(&error)) {
        ShowPluginMessage(this, QMessageBox::Warning, tr("Invalid Configuration"), QString::fromStdString(error));
        return;
    }
    // Stored before the base call closes the dialog, so the list is up to date when the caller
    // sees the accepted result.
    if (m_caller)
        *m_caller = m_entries;
    QDialog::accept();
}
