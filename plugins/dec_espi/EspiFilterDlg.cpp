/*
 * Lets the user edit the records of one address filter file. The constructor finds the path,
 * builds the controls and loads the file into m_records, which the list mirrors row by row. Adding
 * and removing change both together, because a row's index is the only link between them. Nothing
 * reaches the file until accept() writes all records at once, with the Show or Hide choice stamped
 * on each. Run() is the entry that refuses to open the dialog when no path could be found.
 */
#include "plugins/dec_espi/EspiFilterDlg.h"

#include "plugins/framework/dialog/DialogFont.h"
#include "plugins/framework/dialog/PluginMessageBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Espi;

namespace {

// Upper case is applied before the suffix is added, so 31 becomes "1Fh", a form ParseHexEntry
// reads back.
QString hex(uint64_t v) { return QString::number(v, 16).toUpper() + QLatin1Char('h'); }

} // namespace

cFilterSettingDlg::cFilterSettingDlg(int filterNumber, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Address Filter Settings"));
    // The folders are made as soon as the dialog is constructed, so they remain even after Cancel.
    // An empty m_path is the mark for "no usable path" that PathKnown() and accept() test.
    if (!FilterFilePath(filterNumber, true, &m_path))
        m_path.clear();

    m_show = new QRadioButton(tr("Show"));
    m_hide = new QRadioButton(tr("Hide"));
    auto *group = new QButtonGroup(this);
    group->addButton(m_show);
    group->addButton(m_hide);
    m_command = new QComboBox;
    // Both combo boxes are filled in index order, since add() stores their current index directly
    // as the record's item and comparison.
    for (int i = 0; i < kFilterItems; ++i)
        m_command->addItem(QString::fromLatin1(FilterItemText(i)));
    m_compare = new QComboBox;
    for (int i = 0; i < kCompareCount; ++i)
        m_compare->addItem(QString::fromLatin1(CompareText(i)));
    m_left = new QLabel;
    m_middle = new QLabel;
    // Hexadecimal digits and a closing "h" only: nothing else can stand for a digit.
    const QRegularExpression hexEntry(QStringLiteral("[0-9A-Fa-f]{1,16}[hH]?"));
    m_first = new QLineEdit(QStringLiteral("00000000h"));
    m_second = new QLineEdit(QStringLiteral("FFFFFFFFh"));
    m_first->setValidator(new QRegularExpressionValidator(hexEntry, m_first));
    m_second->setValidator(new QRegularExpressionValidator(hexEntry, m_second));
    m_add = new QPushButton(tr("Add"));
    m_delete = new QPushButton(tr("Delete"));
    m_list = new QTreeWidget;
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({tr("Command"), tr("Compare"), tr("Address")});
    m_list->setColumnWidth(0, 120);
    m_list->setColumnWidth(1, 100);
    m_list->setColumnWidth(2, 150);
    // Wide enough for the three columns and a vertical scroll bar: a full list shows every address.
    m_list->setMinimumWidth(120 + 100 + 150 + 2 * m_list->frameWidth() +
                            m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ok = new QPushButton(tr("OK"));
    m_cancel = new QPushButton(tr("Cancel"));
    m_ok->setDefault(true);

    // The controls were created without a parent; they get this dialog as parent, and with it
    // their owner, once their rows are added to the main layout.
    auto *showRow = new QHBoxLayout;
    showRow->addWidget(m_show);
    showRow->addWidget(m_hide);
    showRow->addStretch(1);
    auto *edit = new QGridLayout;
    edit->addWidget(new QLabel(tr("Command")), 0, 0);
    edit->addWidget(m_command, 0, 1, 1, 2);
    edit->addWidget(new QLabel(tr("Compare")), 0, 3);
    edit->addWidget(m_compare, 0, 4);
    edit->addWidget(m_left, 1, 0);
    edit->addWidget(m_first, 1, 1);
    edit->addWidget(m_middle, 1, 2);
    edit->addWidget(m_second, 1, 3);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(m_list, 1);
    listRow->addLayout(buttons);
    auto *okRow = new QHBoxLayout;
    okRow->addStretch(1);
    okRow->addWidget(m_ok);
    okRow->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(showRow);
    layout->addLayout(edit);
    layout->addLayout(listRow);
    layout->addLayout(okRow);
    ApplyDialogFont(this, "Tahoma", 8);

    // Connected only after the box is filled: adding the first entry changes the current index,
    // and layoutCompare() would then run before the labels and the second field exist. The
    // constructor calls it once by hand instead.
    connect(m_compare, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { layoutCompare(); });
    connect(m_add, &QPushButton::clicked, this, [this] { add(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { remove(); });
    connect(m_list, &QTreeWidget::itemClicked, this, [this] { m_delete->setEnabled(!m_records.empty()); });
    connect(m_ok, &QPushButton::clicked, this, &cFilterSettingDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &cFilterSettingDlg::reject);

    // The result is not needed: a file that cannot be opened leaves m_records empty, and the
    // dialog starts with an empty list.
    if (!m_path.empty())
        LoadFilterFile(m_path, &m_records);
    // Rows are appended in record order, and remove() relies on that; sorting the list would break
    // the match between row and record.
    for (const EspiFilterItem &r : m_records)
        listRecord(r);
    (m_records.empty() || m_records[0].show == 1 ? m_show : m_hide)->setChecked(true);
    layoutCompare();
    m_delete->setEnabled(false);
    updateButtons();
}

void cFilterSettingDlg::Run(int filterNumber, QWidget *parent)
{
    cFilterSettingDlg dialog(filterNumber, parent);
    // The constructor has already tried to find the path, so this test comes before exec() and the
    // dialog is never shown without one.
    if (!dialog.PathKnown()) {
        ShowPluginMessage(parent, QMessageBox::Warning, tr("Address Filter Settings"),
                          tr("Can not locate Filter directory!"));
        return;
    }
    dialog.exec();
}

// Arranges the labels so that the line reads as a condition around the entry fields: "A > [first]"
// for a single comparison, "[first] < A < [second]" for In Range, "A < [first] or A > [second]"
// for Not In Range. In Range needs no label on the left, and the second field shows only for the
// two ranges.
void cFilterSettingDlg::layoutCompare()
{
    static const char *const kLeft[4] = {"A =", "A !=", "A >", "A <"};
    const int c = m_compare->currentIndex();
    const bool range = c == kInRange || c == kNotInRange;
    m_left->setVisible(c != kInRange);
    if (c < kInRange)
        m_left->setText(QString::fromLatin1(kLeft[c]));
    else if (c == kNotInRange)
        m_left->setText(QStringLiteral(" A < "));
    m_middle->setVisible(range);
    m_middle->setText(c == kInRange ? QStringLiteral(" < A < ") : QStringLiteral(" or A > "));
    m_second->setVisible(range);
}

void cFilterSettingDlg::listRecord(const EspiFilterItem &r)
{
    const bool range = r.compare == kInRange || r.compare == kNotInRange;
    // Constructing the item with the list as parent appends it as the last row and gives the list
    // ownership.
    auto *item = new QTreeWidgetItem(m_list);
    // An item or comparison number out of range in a loaded file shows as an empty cell, but the
    // record keeps its row and can be deleted.
    item->setText(0, QString::fromLatin1(FilterItemText(r.item)));
    item->setText(1, QString::fromLatin1(CompareText(r.compare)));
    item->setText(2, range ? hex(r.first) + QStringLiteral(", ") + hex(r.second) : hex(r.first));
}

// Delete is only ever switched off here; a click on a row switches it on.
void cFilterSettingDlg::updateButtons()
{
    m_add->setEnabled(int(m_records.size()) < kMaxFilterRecords);
    if (m_records.empty())
        m_delete->setEnabled(false);
}

void cFilterSettingDlg::add()
{
    if (int(m_records.size()) >= kMaxFilterRecords)
        return;
    // Zeroed first because the whole struct goes to the file, including the field that no control
    // sets.
    EspiFilterItem r{};
    r.show = m_show->isChecked() ? 1 : 0;
    r.compare = uint8_t(m_compare->currentIndex());
    r.item = uint16_t(m_command->currentIndex());
    uint64_t v = 0;
    // The validator still lets a field be empty while editing, and such an entry becomes 0. The
    // fallback matters for the second address: v keeps the first one's value when parsing fails,
    // and would otherwise be stored again.
    r.first = ParseHexEntry(m_first->text().toStdString(), &v) ? v : 0;
    r.second = ParseHexEntry(m_second->text().toStdString(), &v) ? v : 0;
    m_records.push_back(r);
    listRecord(r);
    updateButtons();
}

void cFilterSettingDlg::remove()
{
    QTreeWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    // The row has to be looked up while the item is still in the list, as it selects the record to
    // erase.
    const int row = m_list->indexOfTopLevelItem(item);
    if (row < 0 || row >= int(m_records.size()))
        return;
    m_records.erase(m_records.begin() + row);
    // Deleting a tree item also takes it out of its list, so the later rows move up just as the
    // records did.
    delete item;
    updateButtons();
}

void cFilterSettingDlg::accept()
{
    if (!m_path.empty()) {
        std::vector<EspiFilterItem> out = m_records;
        // Every record gets the choice, not just the first, so it survives whichever record comes
        // first after later deletions. The change is made on a copy, leaving m_records as it was
        // if the save fails.
        for (EspiFilterItem &r : out)
            r.show = m_show->isChecked() ? 1 : 0;
        if (!SaveFilterFile(m_path, out)) {
            ShowPluginMessage(this, QMessageBox::Warning, windowTitle(), tr("The filter file could not be written."));
            // Returning before QDialog::accept() keeps the dialog open with its records, so the
            // user can try again or cancel.
            return;
        }
    }
    QDialog::accept();
}
