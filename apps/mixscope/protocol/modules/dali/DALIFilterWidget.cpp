/*
 * Copies the DALI filter block into member arrays and form controls for editing, then packs them
 * back into the block on apply. A range entry is spread over five parallel arrays and one list row
 * that share an index, so adding and deleting must change them together. Command choices live in
 * the check marks of the second list, and applying reads them from there. The active byte is also
 * written outside apply: choosing commands sets it at once, and clearing the page resets it. With
 * a null filter the page opens empty and nothing is stored.
 */
#include "apps/mixscope/protocol/modules/dali/DALIFilterWidget.h"

#include "apps/mixscope/protocol/modules/dali/DALITables.h"
#include "apps/mixscope/protocol/modules/dali/cDALIFilter.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "ui_DALIFilterWidget.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>

namespace F = DALIFilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

namespace {

// A stored 255 is shown as XX and other values as two lower-case hex digits, so 10 gives 0a.
// hexUpper, used for newly added entries, shows 255 as FF.
QString storedBound(int v)
{
    return v == 255 ? QStringLiteral("XX") : QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0'));
}

QString hexUpper(int v) { return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); }

// "%1 <Word> %2" from the bounds that are filled; empty when neither is.
QString partText(const char *word, bool haveLow, int low, bool haveHigh, int high)
{
    if (!haveLow && !haveHigh)
        return QString();
    // Low 16 and high 31 with the word Address give "10<= Address <=1F"; a missing bound leaves
    // its side blank.
    return QStringLiteral("%1 %2 %3")
        .arg(haveLow ? QStringLiteral("%1<=").arg(hexUpper(low)) : QString())
        .arg(QLatin1String(word))
        .arg(haveHigh ? QStringLiteral("<=%1").arg(hexUpper(high)) : QString());
}

} // namespace

DALIFilterWidget::DALIFilterWidget(cDALIFilter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::DALIFilterWidget>()), m_pFilter(filter)
{
    setParent(parent);
    // setupUi also connects the on_..._clicked, _textChanged and _itemPressed slots by name, so
    // renaming a slot or a form object silently breaks that link.
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Runs before the connections below, so setting the initial check marks does not reach the
    // change handler.
    load();
    const auto changed = [this] { On_WidgetChange(); };
    connect(ui->listWidget, &QListWidget::itemChanged, this, changed);
    connect(ui->listWidget_2, &QListWidget::itemChanged, this, changed);
    for (QCheckBox *b : {ui->cbSA, ui->cbGA, ui->cbB, ui->cbSC, ui->cbR})
        connect(b, &QCheckBox::toggled, this, changed);
    m_u8Changed = 0;
}

DALIFilterWidget::~DALIFilterWidget() = default;

void DALIFilterWidget::load()
{
    const uint8_t *b = m_pFilter ? m_pFilter->Block() : nullptr;
    // The member arrays have 20 slots, so a larger stored count is cut here before it can index
    // past them.
    m_u8Count = b ? uint8_t(std::min<int>(b[F::kRangeCount], F::kMaxRanges)) : 0;
    for (int i = 0; i < m_u8Count; ++i) {
        m_kinds[i] = b[F::kRangeKinds + i];
        m_addrLow[i] = b[F::kAddressLow + i];
        m_addrHigh[i] = b[F::kAddressHigh + i];
        m_dataLow[i] = b[F::kDataLow + i];
        m_dataHigh[i] = b[F::kDataHigh + i];
        ui->listWidget->addItem(QStringLiteral("%1 <= Address <= %2 , %3 <= Data <= %4")
                                    .arg(storedBound(m_addrLow[i]), storedBound(m_addrHigh[i]),
                                         storedBound(m_dataLow[i]), storedBound(m_dataHigh[i])));
    }
    m_u16Commands = b ? uint16_t(std::min<int>(Get<uint16_t>(b, F::kCommandCount), F::kMaxCommands)) : 0;
    // Commands are stored as 32-bit values but held as 16-bit ones; this copy serves only to set
    // the initial check marks below.
    for (int i = 0; i < m_u16Commands; ++i)
        m_commands[i] = uint16_t(Get<int32_t>(b, F::kCommands + 4 * i));
    // The row index is the command number itself: rows 0-255 take ordinary names and 256-287
    // special ones. FilterApply stores the index, so the list must not be sorted or filtered.
    for (int row = 0; row < kCommandRows; ++row) {
        const QString name = row < dali::kCommandCount ? dali::CommandName(row) : dali::SpecialCommandName(row);
        auto *item = new QListWidgetItem(QStringLiteral("CMD %1 %2").arg(row).arg(name), ui->listWidget_2);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const bool listed = std::find(m_commands, m_commands + m_u16Commands, uint16_t(row)) != m_commands + m_u16Commands;
        item->setCheckState(listed ? Qt::Checked : Qt::Unchecked);
    }
    // The boxes must stay in the order of the five consecutive hide bytes that start at
    // kHideShort; FilterApply uses the same order.
    QCheckBox *boxes[5] = {ui->cbSA, ui->cbGA, ui->cbB, ui->cbSC, ui->cbR};
    for (int i = 0; i < 5; ++i)
        boxes[i]->setChecked(b && b[F::kHideShort + i] != 0);
}

// Keeps at most two hex digits, so a field's value stays within 0-255: "1g2f" becomes "12" and "a"
// becomes "A".
void DALIFilterWidget::cleanField(QLineEdit *edit, const QString &text)
{
    QString clean;
    for (QChar c : text)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F')))
            clean += c;
    clean = clean.left(2).toUpper();
    if (clean != text) {
        // Without the blocker, setText would emit textChanged and enter this method again through
        // the slot.
        const QSignalBlocker block(edit);
        edit->setText(clean);
    }
}

void DALIFilterWidget::on_lineEdit_textChanged(const QString &text) { cleanField(ui->lineEdit, text); }
void DALIFilterWidget::on_lineEdit_2_textChanged(const QString &text) { cleanField(ui->lineEdit_2, text); }
void DALIFilterWidget::on_lineEdit_3_textChanged(const QString &text) { cleanField(ui->lineEdit_3, text); }
void DALIFilterWidget::on_lineEdit_4_textChanged(const QString &text) { cleanField(ui->lineEdit_4, text); }

// Turns the four bound fields into one entry. Nothing is added when all four are empty, the list
// is full, or an existing entry already matches the filled bounds.
void DALIFilterWidget::on_pbAdd_clicked()
{
    QLineEdit *edits[4] = {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4};
    bool filled[4];
    int v[4];
    for (int i = 0; i < 4; ++i) {
        filled[i] = !edits[i]->text().isEmpty();
        v[i] = filled[i] ? int(edits[i]->text().toUInt(nullptr, 16)) : 0;
    }
    m_u8Changed = 1;
    if (!filled[0] && !filled[1] && !filled[2] && !filled[3])
        return;
    // The block holds 20 entries: a 21st is refused (the button is disabled at 20).
    const int n = ui->listWidget->count();
    if (n >= F::kMaxRanges)
        return;
    // A set bit marks an empty bound, from bit 3 for address low to bit 0 for data high. With only
    // address low and data high filled the kind is 4 | 2 = 6, and the filter then ignores the
    // other two bounds.
    const uint8_t kind = uint8_t((filled[0] ? 0 : 8) | (filled[1] ? 0 : 4) | (filled[2] ? 0 : 2) | (filled[3] ? 0 : 1));
    // A reversed pair is swapped, in the fields too, so low 20 and high 10 become 10 to 20. This
    // precedes the duplicate test, so both spellings are compared in the same order.
    for (int pair = 0; pair < 4; pair += 2)
        if (filled[pair] && filled[pair + 1] && v[pair + 1] < v[pair]) {
            std::swap(v[pair], v[pair + 1]);
            const QSignalBlocker a(edits[pair]), b(edits[pair + 1]);
            edits[pair]->setText(hexUpper(v[pair]));
            edits[pair + 1]->setText(hexUpper(v[pair + 1]));
        }
    // Bounds left empty are not compared: address low 10 alone is refused if an entry already has
    // 10 there, whatever its other bounds.
    for (int i = 0; i < m_u8Count; ++i) {
        const uint16_t bounds[4] = {m_addrLow[i], m_addrHigh[i], m_dataLow[i], m_dataHigh[i]};
        bool same = true;
        for (int k = 0; k < 4 && same; ++k)
            same = !filled[k] || bounds[k] == v[k];
        if (same)
            return;
    }
    m_kinds[n] = kind;
    m_addrLow[n] = uint16_t(v[0]);
    m_addrHigh[n] = uint16_t(v[1]);
    m_dataLow[n] = uint16_t(v[2]);
    m_dataHigh[n] = uint16_t(v[3]);
    m_u8Count = uint8_t(n + 1);
    const QString address = partText("Address", filled[0], v[0], filled[1], v[1]);
    QString data = partText("Data", filled[2], v[2], filled[3], v[3]);
    if (data.isEmpty())
        data = QStringLiteral("Data");
    ui->listWidget->addItem(QStringLiteral("%1, %2").arg(address, data));
    ui->pbAdd->setEnabled(m_u8Count < F::kMaxRanges);
}

// Removes the selected entry from the arrays and the list together; with no selection currentRow
// is -1 and nothing happens.
void DALIFilterWidget::on_pbDelete_clicked()
{
    const int i = ui->listWidget->currentRow();
    if (i < 0 || i >= ui->listWidget->count())
        return;
    // Closes the gap so indices keep matching the list rows: deleting row 1 of 4 moves entries 2
    // and 3 to 1 and 2.
    for (int k = i; k + 1 < m_u8Count; ++k) {
        m_kinds[k] = m_kinds[k + 1];
        m_addrLow[k] = m_addrLow[k + 1];
        m_addrHigh[k] = m_addrHigh[k + 1];
        m_dataLow[k] = m_dataLow[k + 1];
        m_dataHigh[k] = m_dataHigh[k + 1];
    }
    // takeItem hands ownership to the caller, so the item must be deleted here.
    delete ui->listWidget->takeItem(i);
    m_u8Count = uint8_t(ui->listWidget->count());
    ui->pbAdd->setEnabled(m_u8Count < F::kMaxRanges);
}

// Writes to the filter block immediately; FilterApply later recomputes this byte from what is
// chosen.
void DALIFilterWidget::setActive()
{
    if (m_pFilter)
        m_pFilter->Block()[F::kActive] = 1;
}

// Each row whose state really changes emits itemChanged, so the change handler may run many times
// in one call.
void DALIFilterWidget::setAllRows(bool checked)
{
    for (int row = 0; row < ui->listWidget_2->count(); ++row)
        ui->listWidget_2->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void DALIFilterWidget::on_pbSelAll_clicked()
{
    setAllRows(true);
    m_u8Changed = 1;
    setActive();
}

void DALIFilterWidget::on_pbClrAll_clicked() { setAllRows(false); }

void DALIFilterWidget::on_listWidget_2_itemPressed(QListWidgetItem *item)
{
    if (!item)
        return;
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(item->checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
    setActive();
}

void DALIFilterWidget::FilterApply()
{
    if (!m_pFilter)
        return;
    uint8_t *b = m_pFilter->Block();
    int commands = 0;
    // Checked rows are packed without gaps: rows 5 and 160 go to the first two slots and the count
    // becomes 2. Older values after them stay in the block, but readers stop at the count.
    for (int row = 0; row < ui->listWidget_2->count() && commands < F::kMaxCommands; ++row)
        if (ui->listWidget_2->item(row)->checkState() != Qt::Unchecked)
            Put<int32_t>(b, F::kCommands + 4 * commands++, row);
    Put<uint16_t>(b, F::kCommandCount, uint16_t(commands));
    b[F::kRangeCount] = m_u8Count;
    for (int i = 0; i < m_u8Count; ++i) {
        b[F::kRangeKinds + i] = m_kinds[i];
        // Narrowing loses nothing, since bounds come from stored bytes or from two hex digits.
        b[F::kAddressLow + i] = uint8_t(m_addrLow[i]);
        b[F::kAddressHigh + i] = uint8_t(m_addrHigh[i]);
        b[F::kDataLow + i] = uint8_t(m_dataLow[i]);
        b[F::kDataHigh + i] = uint8_t(m_dataHigh[i]);
    }
    QCheckBox *boxes[5] = {ui->cbSA, ui->cbGA, ui->cbB, ui->cbSC, ui->cbR};
    bool any = commands > 0 || m_u8Count > 0;
    for (int i = 0; i < 5; ++i) {
        b[F::kHideShort + i] = boxes[i]->isChecked() ? 1 : 0;
        any = any || boxes[i]->isChecked();
    }
    // Applying an empty page switches the filter off, so records pass without further tests.
    b[F::kActive] = any ? 1 : 0;
    m_u8Changed = 0;
}

// Empties the page and switches the filter off. Of the block only the active byte is changed here;
// the stored lists stay until the next apply.
void DALIFilterWidget::FilterClear()
{
    ClearChildWidgets(this);
    m_u8Count = 0;
    m_u16Commands = 0;
    for (QLineEdit *e : {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4})
        e->clear();
    ui->listWidget->clear();
    setAllRows(false);
    for (QCheckBox *box : {ui->cbSA, ui->cbGA, ui->cbB, ui->cbSC, ui->cbR})
        box->setChecked(false);
    ui->pbAdd->setEnabled(true);
    if (m_pFilter)
        m_pFilter->Block()[F::kActive] = 0;
    // Reset last, because unchecking rows and boxes above fires the change handler.
    m_u8Changed = 0;
}

void DALIFilterWidget::FilterUpdate2UI()
{
    if (m_pFilter && m_pFilter->IsEnabled())
        ClearChildWidgets(this);
    m_u8Changed = 0;
}

void DALIFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
}
