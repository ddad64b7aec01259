/*
 * Edits one AUX condition as a form and translates between the controls and the condition's value,
 * mask, count and summary fields. LoadFromObject fills the form, StoreToObject writes it back, and
 * nothing reaches the condition in between. The combo box slots decide what is visible and
 * enabled, and refilling a list runs them too, so the order of calls matters throughout. Some
 * hidden controls still carry data: the command, address and length edits hold the hex text that
 * StoreToObject reads.
 */
#include "core/triggers/protocol/dpaux/DP_AUX_TrigObjWidget.h"

#include "core/triggers/protocol/dpaux/DP_AUX_TrigObj.h"
#include "core/triggers/protocol/dpaux/DpAuxAddressList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

using namespace jx::triggers::dpaux;

namespace {

// These constants up to kAnyAddress are combo box positions, so they have to move together with
// the order of the name tables and the filled lists.
constexpr int kRequest = 0;
constexpr int kReply = 1;
constexpr int kAnyCmd = 0;
constexpr int kLastI2c = 6;
constexpr int kNativeWrite = 7;
constexpr int kNativeRead = 8;
constexpr int kFirstI2cReply = 4;
constexpr int kI2cAck = 4;
constexpr int kAnyLength = 0;
constexpr int kAnyAddress = 0;
// The size lists start at 0, so a position in them is also the byte count and the largest size is
// also the last position.
constexpr int kRequestDataSizes = 16;
constexpr int kRawDataSizes = 20;
constexpr int kNativeHeader = 4;   // command and address, address, address, LEN

const char *const kCommandNames[] = {
    "Any CMD",       "I2C Write",    "I2C Read",
    "Write_Status_Update_Request",   "MOT I2C Write", "MOT I2C Read",
    "MOT Write_Status_Update_Request", "Native Write", "Native Read",
};
// Indexed by command position. "Any CMD" and "I2C Write" share code 0x00, so the code alone can't
// tell them apart; a compare count of 0 marks "Any CMD".
const uint8_t kCommandCodes[] = {0x00, 0x00, 0x10, 0x20, 0x40, 0x50, 0x60, 0x80, 0x90};
const char *const kReplyNames[] = {"AUX ACK", "AUX NACK", "AUX DEFER", "RESERVED",
                                   "I2C ACK", "I2C NACK", "I2C DEFER", "RESERVED"};
// Indexed by reply position. Both ACK kinds have code 0x00, and the condition's m_fI2cReply tells
// them apart.
const uint8_t kReplyCodes[] = {0x00, 0x10, 0x20, 0x30, 0x00, 0x40, 0x80, 0xC0};

QString Hex(uint32_t value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// A hex digit's value; X or anything else counts 0.
int HexDigit(QChar c)
{
    // Characters outside Latin-1 become 0 here and so fall through to the final return.
    const char ch = c.toLatin1();
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return 0;
}

uint32_t HexValue(const QLineEdit *edit)
{
    // Text that doesn't parse as a whole, such as "XX" or an empty edit, counts as 0.
    bool ok = false;
    const uint value = edit->text().toUInt(&ok, 16);
    return ok ? value : 0;
}

void SetShown(std::initializer_list<QWidget *> widgets, bool shown)
{
    for (QWidget *w : widgets)
        w->setVisible(shown);
}

int Position(const QComboBox *box)
{
    return box->currentIndex();
}

constexpr int kReplyKinds = 8;

} // namespace

DP_AUX_TrigObjWidget::DP_AUX_TrigObjWidget(DP_AUX_TrigObj *condition, QWidget *parent)
    : QWidget(parent)
    , m_pCondition(condition)
{
    // The form has to exist first: connectSlotsByName finds the on_<name>_<signal> slots through
    // the object names BuildForm sets.
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QMetaObject::connectSlotsByName(this);
    // The data entries are named D0, D1 and so on, which matches no slot name, so they are
    // connected by hand to one shared slot.
    for (QLineEdit *edit : m_pData)
        connect(edit, &QLineEdit::textChanged, this, &DP_AUX_TrigObjWidget::on_edit_textChanged);
    // At most five hex digits of a DPCD address, from the first key on.
    editAddr->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9a-fA-F]{0,5}$")), editAddr));

    // The slots are live by now, so each first fill moves a list from no selection to position 0
    // and runs its slot.
    cbTxRx->addItems({tr("Request"), tr("Reply")});
    FillCommands();
    FillAddresses();
    FillLengths();
    FillDataSizes(kRequestDataSizes);
    cbDataSize->setCurrentIndex(kRequestDataSizes);
    for (QLineEdit *edit : {editCmd, editAddr, editLen})
        edit->setEnabled(false);
    SetShown({cbCustome, cbDataSize, lbCmd, lbAddr, lbLen, editCmd, editAddr, editLen}, false);
    for (int k = kShownEntries; k < kEntries; ++k)
        m_pData[k]->hide();
    // Selecting size 16 above enabled the entries through its slot, so they are switched off last
    // to suit "Any CMD".
    SetDataGridEnabled(false);
}

void DP_AUX_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("DP_AUX_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    resize(290, 496);
    setFont(QFont(QStringLiteral("Arial"), 9));
    auto *top = new QVBoxLayout(this);
    auto name = [](auto *w, const char *objectName) {
        w->setObjectName(QLatin1String(objectName));
        return w;
    };

    auto *commandRow = new QHBoxLayout;
    cbTxRx = name(new QComboBox(this), "cbTxRx");
    cbTxRx->setFixedWidth(120);
    cbCmd = name(new QComboBox(this), "cbCmd");
    commandRow->addWidget(cbTxRx);
    commandRow->addWidget(cbCmd, 1);
    top->addLayout(commandRow);
    auto *hidden = new QHBoxLayout;
    cbCustome = name(new QCheckBox(tr("Custome"), this), "cbCustome");
    lbCmd = name(new QLabel(tr("CMD"), this), "lbCmd");
    editCmd = name(new QLineEdit(this), "editCmd");
    lbAddr = name(new QLabel(tr("Address"), this), "lbAddr");
    lbLen = name(new QLabel(tr("Length"), this), "lbLen");
    editLen = name(new QLineEdit(this), "editLen");
    for (QWidget *w : {static_cast<QWidget *>(cbCustome), static_cast<QWidget *>(lbCmd),
                       static_cast<QWidget *>(editCmd), static_cast<QWidget *>(lbAddr),
                       static_cast<QWidget *>(lbLen), static_cast<QWidget *>(editLen)})
        hidden->addWidget(w);
    top->addLayout(hidden);

    lbAddrB = name(new QLabel(tr("ADDRESS"), this), "lbAddrB");
    cbAddr = name(new QComboBox(this), "cbAddr");
    editAddr = name(new QLineEdit(this), "editAddr");
    editAddr->setMinimumWidth(100);
    editAddr->setMaximumWidth(300);
    editAddr->setAlignment(Qt::AlignCenter);
    top->addWidget(lbAddrB);
    top->addWidget(cbAddr);
    top->addWidget(editAddr, 0, Qt::AlignHCenter);
    lbLenB = name(new QLabel(tr("LENGTH"), this), "lbLenB");
    cbLen = name(new QComboBox(this), "cbLen");
    top->addWidget(lbLenB);
    top->addWidget(cbLen);

    lbDataB = name(new QLabel(tr("DATA"), this), "lbDataB");
    auto *sizeRow = new QHBoxLayout;
    cbDataSize = name(new QComboBox(this), "cbDataSize");
    lbDSize = name(new QLabel(tr("bytes"), this), "lbDSize");
    lbDSize->setMaximumWidth(65);
    lbDSize->setAlignment(Qt::AlignCenter);
    sizeRow->addWidget(lbDataB);
    sizeRow->addWidget(cbDataSize, 1);
    sizeRow->addWidget(lbDSize);
    top->addLayout(sizeRow);
    line = name(new QFrame(this), "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMinimumSize(270, 16);
    top->addWidget(line);

    dataGrid = name(new QWidget(this), "dataGrid");
    auto *grid = new QGridLayout(dataGrid);
    grid->setObjectName(QStringLiteral("gridLayout_3"));
    grid->setContentsMargins(0, 0, 0, 0);
    auto *byteLabel = new QLabel(QStringLiteral("[ Byte]"), dataGrid);
    byteLabel->setFixedWidth(60);
    byteLabel->setAlignment(Qt::AlignCenter);
    grid->addWidget(byteLabel, 0, 0);
    for (int row = 0; row < 4; ++row) {
        auto *rowLabel = new QLabel(QStringLiteral("[%1:%2]").arg(row * 4, 2).arg(row * 4 + 3, 2), dataGrid);
        rowLabel->setFixedWidth(60);
        rowLabel->setAlignment(Qt::AlignCenter);
        grid->addWidget(rowLabel, row + 1, 0);
    }
    for (int k = 0; k < kEntries; ++k) {
        auto *edit = new QLineEdit(dataGrid);
        edit->setObjectName(QStringLiteral("D%1").arg(k));
        edit->setFixedWidth(50);
        edit->setPlaceholderText(QStringLiteral("D%1").arg(k));
        edit->setText(QStringLiteral("XX"));
        m_pData[k] = edit;
        // Four entries to a row under the header row, with column 0 left to the row labels: entry
        // 6 lands in row 2, column 3. The entries from kShownEntries on go to row 5.
        if (k < kShownEntries)
            grid->addWidget(edit, k / 4 + 1, k % 4 + 1);
        else
            grid->addWidget(edit, 5, k - kShownEntries + 1);
    }
    top->addWidget(dataGrid);
    top->addStretch(1);
}

// Drops every character that is neither a hex digit nor X before cutting to n, so "1g2f" with n =
// 2 gives "12".
QString DP_AUX_TrigObjWidget::CleanHexText(const QString &text, int n)
{
    QString kept;
    for (QChar c : text)
        if (QStringLiteral("0123456789abcdefABCDEFxX").contains(c))
            kept += c;
    return kept.left(n).toUpper();
}

// The first character is the high nibble and the second the low one. An X reads as 0 and DataMask
// takes it out of the comparison: "X5" gives value 0x05 with mask 0x0F.
uint8_t DP_AUX_TrigObjWidget::ReadDataByte(const QString &text)
{
    if (text.isEmpty())
        return 0;
    const int high = HexDigit(text[0]);
    const int low = text.size() > 1 ? HexDigit(text[1]) : 0;
    return uint8_t(high << 4 | low);
}

uint8_t DP_AUX_TrigObjWidget::DataMask(const QString &text)
{
    // Starts from a full comparison and clears one nibble for each X: "3X" gives 0xF0 and "XX"
    // gives 0x00. An empty entry keeps 0xFF, so it is compared as 00.
    uint8_t mask = 0xFF;
    if (!text.isEmpty() && text[0].toUpper() == QLatin1Char('X'))
        mask &= 0x0F;
    if (text.size() > 1 && text[1].toUpper() == QLatin1Char('X'))
        mask &= 0xF0;
    return mask;
}

// Inverse of ReadDataByte and DataMask for masks made of whole nibbles; any other mask shows both
// digits of the value.
QString DP_AUX_TrigObjWidget::EntryText(uint8_t value, uint8_t mask)
{
    if (mask == 0x00)
        return QStringLiteral("XX");
    if (mask == 0x0F)
        return QStringLiteral("X") + Hex(value & 0x0F, 1);
    if (mask == 0xF0)
        return Hex(value >> 4, 1) + QStringLiteral("X");
    return Hex(value, 2);
}

bool DP_AUX_TrigObjWidget::IsReply() const
{
    return cbTxRx->currentIndex() == kReply;
}

void DP_AUX_TrigObjWidget::FillCommands()
{
    // Clearing a filled list reports position -1 and refilling it reports 0, so the command slot
    // runs twice and leaves the form on the first command.
    cbCmd->clear();
    QStringList items;
    if (IsReply())
        for (const char *text : kReplyNames)
            items << tr(text);
    else
        for (const char *text : kCommandNames)
            items << tr(text);
    cbCmd->addItems(items);
}

void DP_AUX_TrigObjWidget::FillLengths()
{
    cbLen->clear();
    QStringList items{tr("Any length")};
    // The transaction's length byte is one less than the byte count, hence "16 (0Fh)" for the last
    // item.
    for (int n = 1; n <= 16; ++n)
        items << QStringLiteral("%1 (%2h)").arg(n).arg(Hex(uint32_t(n - 1), 2));
    cbLen->addItems(items);
}

void DP_AUX_TrigObjWidget::FillDataSizes(int last)
{
    cbDataSize->clear();
    QStringList items;
    for (int n = 0; n <= last; ++n)
        items << QString::number(n);
    cbDataSize->addItems(items);
}

void DP_AUX_TrigObjWidget::FillAddresses()
{
    cbAddr->clear();
    QStringList items{tr("XXXXXh Any address")};
    for (const DpAuxAddressItem &item : DpAuxAddressList())
        items << DpAuxAddressText(item);
    // Taken before "Customize" is appended, so it is that item's position: with 3 listed addresses
    // it is 4. The address slot compares against it, so it is set before the list is filled.
    m_iAddrCount = items.size();
    items << tr("Customize");
    cbAddr->addItems(items);
}

void DP_AUX_TrigObjWidget::SetDataGridEnabled(bool on)
{
    line->setEnabled(on);
    lbDataB->setEnabled(on);
    for (int k = 0; k < kShownEntries; ++k)
        m_pData[k]->setEnabled(on);
}

void DP_AUX_TrigObjWidget::SetShownEntriesAny()
{
    for (int k = 0; k < kShownEntries; ++k)
        m_pData[k]->setText(QStringLiteral("XX"));
}

// Entries from n on are disabled and their text stays; 0 disables them all.
void DP_AUX_TrigObjWidget::EnableEntriesBelow(int n)
{
    for (int k = 0; k < kEntries; ++k)
        m_pData[k]->setEnabled(k < n);
}

void DP_AUX_TrigObjWidget::HideHiddenControls()
{
    // Hidden only after the slots have run, since some of them show these controls. editCmd and
    // editLen stay in use while hidden, because StoreToObject reads the command code and length
    // byte from them.
    SetShown({cbCustome, lbCmd, lbAddr, lbLen, editCmd, editLen}, false);
}

void DP_AUX_TrigObjWidget::on_cbTxRx_currentIndexChanged(int index)
{
    // The box has already changed when this runs, so IsReply, and with it FillCommands, follows
    // the new direction.
    if (index == kRequest) {
        lbCmd->setText(tr("CMD"));
        FillCommands();
        FillLengths();
        SetShown({lbAddr, cbAddr, lbAddrB, editAddr}, false);
        FillDataSizes(kRequestDataSizes);
        cbDataSize->setCurrentIndex(kRequestDataSizes);
        SetShown({cbDataSize, lbDSize}, false);
        // The refilled list stands on "Any CMD", which compares no data.
        SetDataGridEnabled(false);
    } else if (index == kReply) {
        cbDataSize->setEnabled(true);
        lbCmd->setText(tr("AUX"));
        FillCommands();
        // A reply has neither address nor length.
        SetShown({lbAddr, cbAddr, lbAddrB, editAddr, lbLen, editLen, lbLenB, cbLen}, false);
        FillDataSizes(kRequestDataSizes);
        cbDataSize->setCurrentIndex(0);
        lbDataB->show();
        lbDataB->setEnabled(true);
        SetShown({cbDataSize, lbDSize}, true);
    }
    SetShown({cbCustome, lbCmd, lbAddr, editCmd, editAddr}, false);
}

void DP_AUX_TrigObjWidget::on_cbCmd_currentIndexChanged(int position)
{
    // Every command change wipes the shown entries, so a caller that loads data has to choose the
    // command first and fill the entries afterwards.
    SetShownEntriesAny();
    editAddr->hide();
    if (IsReply()) {
        lbDataB->show();
        lbDataB->setEnabled(true);
        cbDataSize->show();
        cbDataSize->setEnabled(true);
        lbDSize->show();
    } else if (position <= kAnyCmd) {
        editCmd->setText(QStringLiteral("0"));
        SetShown({lbAddr, lbLen, cbAddr, cbLen, lbAddrB, lbLenB, editAddr, editLen}, false);
        cbLen->setEnabled(false);
        SetShown({lbDataB, cbDataSize, lbDSize}, false);
        SetDataGridEnabled(false);
    } else if (position <= kLastI2c) {
        editCmd->setText(QString::number(kCommandCodes[position], 16).toUpper());
        SetShown({lbAddr, lbLen, cbAddr, cbLen, lbAddrB, lbLenB, editAddr, editLen}, false);
        cbLen->setEnabled(false);
        SetShown({lbDataB, cbDataSize, lbDSize}, true);
        cbDataSize->setEnabled(true);
        SetDataGridEnabled(true);
        // The grid call above enables the label and line along with the entries; the entries go
        // off again until a data size is chosen. This can't be left to the size slot, which stays
        // silent if the list already stands on 0.
        EnableEntriesBelow(0);
        cbDataSize->setCurrentIndex(0);
    } else if (position <= kNativeRead) {
        editCmd->setText(QString::number(kCommandCodes[position], 16).toUpper());
        SetShown({lbAddr, lbLen, cbAddr, cbLen, lbAddrB, lbLenB, editLen}, true);
        cbLen->setEnabled(true);
        SetShown({lbDataB, cbDataSize, lbDSize}, false);
        SetDataGridEnabled(true);
        if (position == kNativeWrite) {
            cbDataSize->setEnabled(false);
            // Called directly because the length selection itself hasn't changed and so sends no
            // signal, yet the enabled entries must now follow it.
            on_cbLen_currentIndexChanged(cbLen->currentIndex());
        } else {
            cbDataSize->setCurrentIndex(0);
            cbDataSize->setEnabled(false);
            EnableEntriesBelow(0);
        }
        if (cbAddr->currentIndex() == m_iAddrCount)
            editAddr->show();
    }
    HideHiddenControls();
}

void DP_AUX_TrigObjWidget::on_cbLen_currentIndexChanged(int position)
{
    if (IsReply() || position < 0)
        return;
    editLen->setText(position == kAnyLength ? QStringLiteral("0") : Hex(uint32_t(position - 1), 2));
    const int command = Position(cbCmd);
    // Only a native write carries data in the request, so its length sets the number of open
    // entries. A native read only asks for that many bytes and opens none.
    if (command == kNativeWrite)
        EnableEntriesBelow(position);
    else if (command == kNativeRead)
        EnableEntriesBelow(0);
    else
        EnableEntriesBelow(kShownEntries);
}

void DP_AUX_TrigObjWidget::on_cbAddr_currentIndexChanged(int position)
{
    if (position == m_iAddrCount) {
        editAddr->show();
        editAddr->setEnabled(true);
    } else if (position >= 1) {
        // Position 0 is "Any address", so list item i stands at position i + 1. The text goes in
        // although the edit is hidden, because StoreToObject takes the address from it.
        const std::vector<DpAuxAddressItem> &list = DpAuxAddressList();
        if (size_t(position - 1) < list.size())
            editAddr->setText(Hex(list[size_t(position - 1)].address, 5));
        editAddr->hide();
    }
}

void DP_AUX_TrigObjWidget::on_cbDataSize_currentIndexChanged(int n)
{
    EnableEntriesBelow(std::max(0, n));
}

void DP_AUX_TrigObjWidget::on_edit_textChanged(const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(sender());
    if (!edit)
        return;
    const QString clean = CleanHexText(text, 2);
    // Setting the text runs this slot again, but cleaned text passes unchanged, so it stops there.
    if (clean != text)
        edit->setText(clean);
}

void DP_AUX_TrigObjWidget::on_cbCustome_clicked(bool checked)
{
    SetShown({lbCmd, lbAddr, lbLen, cbCmd, cbAddr, cbLen, lbAddrB, lbLenB, editCmd, editAddr, editLen}, !checked);
    cbDataSize->setEnabled(checked);
    if (checked) {
        FillDataSizes(kRawDataSizes);
        return;
    }
    FillDataSizes(kRequestDataSizes);
    // Back from raw bytes, both slots run by hand: the command slot resets the entries, then the
    // direction slot refills the commands and restores the controls that fit the direction.
    on_cbCmd_currentIndexChanged(0);
    on_cbTxRx_currentIndexChanged(cbTxRx->currentIndex());
}

void DP_AUX_TrigObjWidget::StoreToObject()
{
    DP_AUX_TrigObj *o = m_pCondition;
    if (!o)
        return;
    const bool reply = IsReply();
    const int command = Position(cbCmd);
    const int dataSize = std::max(0, Position(cbDataSize));
    uint16_t summary = 0;
    if (cbCustome->isChecked())
        summary |= kSumRaw;
    summary |= reply ? kSumReply : kSumRequest;
    // The bits go by list position alone, for replies as well. An I2C write request with 3 data
    // bytes ends as 0x0040 | 0x0002 | 0x0300 = 0x0342.
    if (command == 0)
        summary |= kSumFirst;
    else if (command >= 1 && command <= kLastI2c)
        summary |= kSumI2c;
    else if (command == kNativeWrite || command == kNativeRead)
        summary |= kSumNative;
    o->m_fReply = reply;
    o->m_fI2cReply = false;
    auto dataFromEntries = [&](int first) {
        // The second bound keeps the copy inside the 20 bytes when the data starts after the
        // four-byte native header.
        for (int k = 0; k < kShownEntries && first + k < kCompareBytes; ++k) {
            o->m_Values[first + k] = ReadDataByte(m_pData[k]->text());
            o->m_Masks[first + k] = DataMask(m_pData[k]->text());
        }
    };
    if (cbCustome->isChecked()) {
        o->m_iCompareCount = std::min(dataSize, kCompareBytes);
        for (int k = 0; k < o->m_iCompareCount; ++k) {
            o->m_Values[k] = uint8_t(HexValue(m_pData[k]));
            o->m_Masks[k] = 0xFF;
        }
    } else {
        std::fill(std::begin(o->m_Masks), std::end(o->m_Masks), uint8_t(0xFF));
        if (reply) {
            const int kind = std::clamp(command, 0, kReplyKinds - 1);
            // One more than the data size, for the reply command byte at index 0. Its mask 0xF0
            // compares just the high nibble, which holds the reply code.
            o->m_iCompareCount = dataSize + 1;
            o->m_fI2cReply = command >= kFirstI2cReply;
            o->m_Values[0] = kReplyCodes[kind];
            o->m_Masks[0] = 0xF0;
            dataFromEntries(1);
        } else if (command <= kAnyCmd) {
            o->m_iCompareCount = 0;
            std::fill(o->m_Values, o->m_Values + 17, uint8_t(0));
            std::fill(o->m_Masks, o->m_Masks + 17, uint8_t(0));
        } else if (command <= kLastI2c) {
            o->m_iCompareCount = dataSize + 1;
            o->m_Values[0] = uint8_t(HexValue(editCmd));
            o->m_Masks[0] = 0xFF;
            dataFromEntries(1);
        } else {
            const uint32_t address = HexValue(editAddr);
            const int length = std::max(0, Position(cbLen));
            // A native write of 4 bytes to address 0x12345 gives 0x81 0x23 0x45 0x03: the command
            // shares its byte with the top address nibble, and the length byte is one less than
            // the count. With the header, 8 bytes are compared.
            o->m_Values[0] = uint8_t(kCommandCodes[std::min(command, kNativeRead)] | ((address >> 16) & 0x0F));
            o->m_Values[1] = uint8_t(address >> 8);
            o->m_Values[2] = uint8_t(address);
            o->m_Values[3] = uint8_t(HexValue(editLen));
            std::fill(std::begin(o->m_Masks), std::end(o->m_Masks), uint8_t(0));
            std::fill(o->m_Masks, o->m_Masks + kNativeHeader, uint8_t(0xFF));
            dataFromEntries(kNativeHeader);
            o->m_iCompareCount = length + kNativeHeader;
            if (Position(cbAddr) == kAnyAddress) {
                // Any address still compares the command nibble and drops the 20 address bits.
                o->m_Masks[0] = 0xF0;
                o->m_Masks[1] = 0;
                o->m_Masks[2] = 0;
            }
            // The header still counts as 4 bytes here; the zero mask is also how LoadFromObject
            // recognises "Any length".
            if (length == kAnyLength)
                o->m_Masks[3] = 0;
        }
    }
    summary |= uint16_t((dataSize & 0xFF) << kSumDataSizeShift);
    o->m_u16Summary = summary;
}

void DP_AUX_TrigObjWidget::LoadFromObject()
{
    const DP_AUX_TrigObj *o = m_pCondition;
    if (!o)
        return;
    SetDataGridEnabled(false);
    editAddr->hide();
    const uint16_t summary = o->m_u16Summary;
    const int count = std::clamp(o->m_iCompareCount, 0, kCompareBytes);
    const int storedSize = summary >> kSumDataSizeShift;
    if (summary & kSumRaw) {
        cbTxRx->setCurrentIndex((summary & kSumRequest) ? kRequest : kReply);
        cbCustome->setChecked(true);
        // setChecked doesn't emit clicked, so the slot that switches the form to raw bytes is
        // called by hand.
        on_cbCustome_clicked(true);
        cbDataSize->setCurrentIndex(std::min(storedSize, kRawDataSizes));
        on_cbDataSize_currentIndexChanged(cbDataSize->currentIndex());
        // The compared bytes come back into their entries, so an unchanged condition stores
        // the same bytes again.
        for (int k = 0; k < kEntries; ++k)
            m_pData[k]->setText(k < count ? Hex(o->m_Values[k], 2) : QStringLiteral("XX"));
        HideHiddenControls();
        return;
    }
    if (cbCustome->isChecked()) {
        cbCustome->setChecked(false);
        on_cbCustome_clicked(false);
    }
    if (!(summary & kSumRequest)) {
        cbTxRx->setCurrentIndex(kReply);
        int kind = 0;
        // The last match wins, so 0x00 finds the I2C ACK at position 4; without m_fI2cReply it is
        // turned back into the AUX ACK at 0. A value with no match also reads as position 0.
        for (int k = 0; k < kReplyKinds; ++k)
            if (kReplyCodes[k] == o->m_Values[0])
                kind = k;
        if (kind == kI2cAck && !o->m_fI2cReply)
            kind = 0;
        cbCmd->setCurrentIndex(kind);
        // Called even if the position didn't change, as no signal comes then. It resets the
        // entries, so the data is filled in further down.
        on_cbCmd_currentIndexChanged(kind);
        // A reply compares its command byte and at most 16 data bytes.
        const int dataSize = std::clamp(count - 1, 0, kRequestDataSizes);
        cbDataSize->setCurrentIndex(dataSize);
        on_cbDataSize_currentIndexChanged(dataSize);
        for (int k = 0; k < kShownEntries; ++k)
            m_pData[k]->setText(k < dataSize ? EntryText(o->m_Values[k + 1], o->m_Masks[k + 1])
                                             : QStringLiteral("XX"));
        HideHiddenControls();
        return;
    }
    cbTxRx->setCurrentIndex(kRequest);
    int command = kAnyCmd;
    if (count > 0) {
        // Starts at 1 because "Any CMD" shares code 0x00 with "I2C Write" and has already been
        // ruled out by the count.
        for (int k = 1; k <= kNativeRead; ++k)
            if (kCommandCodes[k] == o->m_Values[0])
                command = k;
        // A native command byte may carry address bits in its low nibble, so 0x81 matches no table
        // code and is recognised by its high nibble 8.
        if ((o->m_Values[0] >> 4) == 0x8)
            command = kNativeWrite;
        else if ((o->m_Values[0] >> 4) == 0x9)
            command = kNativeRead;
    }
    // Either branch runs the command slot: setCurrentIndex signals only a real change, so an equal
    // position needs the direct call.
    if (cbCmd->currentIndex() != command)
        cbCmd->setCurrentIndex(command);
    else
        on_cbCmd_currentIndexChanged(command);
    const bool native = command == kNativeWrite || command == kNativeRead;
    // Puts the 20 bits together again: 0x81 0x23 0x45 gives 0x12345.
    const uint32_t address = uint32_t(o->m_Values[0] & 0x0F) << 16 | uint32_t(o->m_Values[1]) << 8 | o->m_Values[2];
    const int listed = DpAuxAddressIndex(address);
    if (listed >= 0) {
        cbAddr->setCurrentIndex(listed + 1);
        editAddr->setText(Hex(address, 5));
    } else if (native) {
        // An address that isn't in the list goes to "Customize" with its digits open for editing.
        cbAddr->setCurrentIndex(m_iAddrCount);
        editAddr->setText(Hex(address, 5));
        editAddr->show();
        editAddr->setEnabled(true);
    }
    if (native) {
        // Undoes the store: a compare count of 8 less the 4 header bytes is length 4, unless the
        // length byte is masked out.
        const int length = o->m_Masks[3] == 0 ? kAnyLength : std::clamp(count - kNativeHeader, 0, 16);
        if (cbLen->currentIndex() != length)
            cbLen->setCurrentIndex(length);
        else
            on_cbLen_currentIndexChanged(length);
        cbDataSize->hide();
    } else if (command != kAnyCmd) {
        const int dataSize = std::clamp(count - 1, 0, kRequestDataSizes);
        cbDataSize->setCurrentIndex(dataSize);
        on_cbDataSize_currentIndexChanged(dataSize);
    }
    const int first = native ? kNativeHeader : 1;
    // Comes after the command, length and size choices, since the command slot would overwrite the
    // text with "XX".
    for (int k = 0; k < kShownEntries; ++k)
        m_pData[k]->setText(EntryText(o->m_Values[first + k], o->m_Masks[first + k]));
    for (int k = kShownEntries; k < kEntries; ++k)
        m_pData[k]->setText(QStringLiteral("XX"));
    // Done after the address lookup, which has selected an item from the stored bytes even when
    // their masks exclude them.
    if (o->m_Masks[1] == 0 && o->m_Masks[2] == 0)
        cbAddr->setCurrentIndex(kAnyAddress);
    if (command == kNativeRead)
        EnableEntriesBelow(0);
    HideHiddenControls();
}

void DP_AUX_TrigObjWidget::ResetFields()
{
    // Resets the form only; the condition keeps its values until StoreToObject runs.
    cbTxRx->setCurrentIndex(kRequest);
    cbCmd->setCurrentIndex(kAnyCmd);
    SetDataGridEnabled(false);
}
