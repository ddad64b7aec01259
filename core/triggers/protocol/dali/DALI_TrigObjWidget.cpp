/*
 * Builds the condition editor in code and turns choices in its lists into values and masks for the
 * address, data and opcode entries. A choice runs downwards from frame type to address kind to
 * address to data and opcode, because filling an emptied list selects its item 0 and fires the
 * next handler. The hexadecimal entries are the result: StoreToObject reads the bytes from them
 * and keeps the list positions beside them. Code that sets several lists must therefore follow
 * that order and write the entries last.
 */
#include "core/triggers/protocol/dali/DALI_TrigObjWidget.h"

#include "core/triggers/protocol/dali/DALI_CommandTables.h"
#include "core/triggers/protocol/dali/DALI_TrigObj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

using namespace jx::triggers::dali;

namespace {

constexpr int kPart102 = 0;
// Positions in the address-kind list. Position 3 is a response in part 102 but a special command
// in part 103, so a kind has a meaning only together with IsPart103().
constexpr int kShortAddress = 0;
constexpr int kGroupAddress = 1;
constexpr int kBroadcast = 2;
constexpr int kResponse = 3;           // part 102 only
constexpr int kSpecial102 = 4;
constexpr int kSpecial103 = 3;
// A closing any item follows the numbered ones, so its position equals their count: short
// addresses are 0-63 and 64 means any.
constexpr int kAnyShort = 64;
constexpr int kAnyGroup = 16;
constexpr int kAnyOfByte = 256;        // the closing any item of a 256-value list
constexpr int kDeviceInstance = 254;   // instance byte 0xFE: the device commands follow

QString Hex2(int n)
{
    return QStringLiteral("%1").arg(n, 2, 16, QLatin1Char('0')).toUpper();
}

void SetPair(QLineEdit *value, QLineEdit *mask, const QString &a, const QString &b)
{
    value->setText(a);
    mask->setText(b);
}

// "format" with %1 = 0 .. count - 1, then the closing item when there is one.
void FillNumbered(QComboBox *box, const QString &format, int count, const QString &closing = QString())
{
    // Gathered and added in one call: an empty box then selects item 0 with the whole list in
    // place, and the connected handler runs before addItems returns.
    QStringList items;
    items.reserve(count + 1);
    for (int n = 0; n < count; ++n)
        items << format.arg(n);
    if (!closing.isEmpty())
        items << closing;
    box->addItems(items);
}

// An item's position is its table row, from which the handlers compute the byte. Rows without a
// name are still listed, as a number and "_", so a table with 147 codes can fill 256 positions and
// keep the closing item at 256.
void FillTable(QComboBox *box, DaliCommandTable table, int rows, const QString &closing = QString())
{
    QStringList items;
    items.reserve(rows + 1);
    for (int n = 0; n < rows; ++n)
        items << DaliListItem(table, n);
    if (!closing.isEmpty())
        items << closing;
    box->addItems(items);
}

// At most two hexadecimal digits, upper case.
void FilterHexByte(QLineEdit *edit, const QString &text)
{
    static const QRegularExpression kNotHex(QStringLiteral("[^abcdefABCDEF0123456789]"));
    // For example "g1af" loses the g, is cut to "1a" and becomes "1A". setText fires the text
    // handler again, but that second pass finds nothing to change, so the recursion ends.
    QString kept = text;
    kept.remove(kNotHex);
    kept = kept.left(2).toUpper();
    if (kept != text)
        edit->setText(kept);
}

uint8_t HexByte(const QLineEdit *edit)
{
    bool ok = false;
    const uint value = edit->text().toUInt(&ok, 16);
    return ok ? uint8_t(value) : 0;
}

// Selects item 0 and runs the handler even when it was already there.
void GoToFirst(QComboBox *box, void (DALI_TrigObjWidget::*handler)(int), DALI_TrigObjWidget *editor)
{
    // setCurrentIndex sends no signal when the index stays the same, so the handler is called by
    // hand in that case.
    if (box->currentIndex() == 0)
        (editor->*handler)(0);
    else
        box->setCurrentIndex(0);
}

} // namespace

// The steps depend on their order: widgets with their object names first, then the connections
// made from those names, then the first list. Adding the frame types last selects "102" through
// the connected handler, which fills the address and data lists and their entries.
DALI_TrigObjWidget::DALI_TrigObjWidget(DALI_TrigObj *condition, QWidget *parent)
    : QWidget(parent)
    , m_pCondition(condition)
{
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QMetaObject::connectSlotsByName(this);
    cbDALIType->addItems(DALI_FrameTypes());
}

void DALI_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("DALI_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    resize(484, 596);
    const QFont arial(QStringLiteral("Arial"), 9);
    setFont(arial);
    auto *grid = new QGridLayout(this);

    auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto *choices = new QGridLayout;
    cbDALIType = static_cast<QComboBox *>(named(new QComboBox(this), "cbDALIType"));
    cbCustome = static_cast<QCheckBox *>(named(new QCheckBox(tr("Custome"), this), "cbCustome"));
    cbDALICMDType = static_cast<QComboBox *>(named(new QComboBox(this), "cbDALICMDType"));
    cbArc = static_cast<QCheckBox *>(named(new QCheckBox(tr("Arc power"), this), "cbArc"));
    labelAddr = static_cast<QLabel *>(named(new QLabel(tr("Address byte"), this), "labelAddr"));
    cbAddr = static_cast<QComboBox *>(named(new QComboBox(this), "cbAddr"));
    labelData = static_cast<QLabel *>(named(new QLabel(tr("Data byte"), this), "labelData"));
    cbData = static_cast<QComboBox *>(named(new QComboBox(this), "cbData"));
    labelOpcode = static_cast<QLabel *>(named(new QLabel(tr("Opcode byte"), this), "labelOpcode"));
    cbOpcode = static_cast<QComboBox *>(named(new QComboBox(this), "cbOpcode"));
    choices->addWidget(cbDALIType, 0, 0);
    choices->addWidget(cbCustome, 0, 1);
    choices->addWidget(cbDALICMDType, 1, 0);
    choices->addWidget(cbArc, 1, 1);
    choices->addWidget(labelAddr, 2, 0, 1, 2);
    choices->addWidget(cbAddr, 3, 0, 1, 2);
    choices->addWidget(labelData, 4, 0, 1, 2);
    choices->addWidget(cbData, 5, 0, 1, 2);
    choices->addWidget(labelOpcode, 6, 0, 1, 2);
    choices->addWidget(cbOpcode, 7, 0, 1, 2);
    choices->setColumnStretch(0, 1);
    grid->addLayout(choices, 0, 0);

    gbData = static_cast<QGroupBox *>(named(new QGroupBox(tr("Data (8 bits)"), this), "gbData"));
    auto *entries = new QGridLayout(gbData);
    struct Cell
    {
        QLabel *&label;
        const char *labelName;
        const char *text;
        QLineEdit *&edit;
        const char *editName;
    };
    const Cell cells[] = {
        {label_4, "label_4", QT_TR_NOOP("Address byte"), editAddr, "editAddr"},
        {labelCData, "labelCData", QT_TR_NOOP("Data byte"), editData, "editData"},
        {labelCOpcode, "labelCOpcode", QT_TR_NOOP("Opcode byte"), editOpcode, "editOpcode"},
        {label, "label", QT_TR_NOOP("Address byte Mask"), editAddrMask, "editAddrMask"},
        {label_2, "label_2", QT_TR_NOOP("Data byte Mask"), editDataMask, "editDataMask"},
        {label_3, "label_3", QT_TR_NOOP("Opcode byte mask"), editOpcodeMask, "editOpcodeMask"},
    };
    int column = 0;
    int row = 0;
    for (const Cell &cell : cells) {
        cell.label = static_cast<QLabel *>(named(new QLabel(tr(cell.text), gbData), cell.labelName));
        cell.edit = static_cast<QLineEdit *>(named(new QLineEdit(gbData), cell.editName));
        cell.edit->setAlignment(Qt::AlignCenter);
        cell.edit->setFont(arial);
        entries->addWidget(cell.label, row, column);
        entries->addWidget(cell.edit, row + 1, column);
        // The first three cells put labels in row 0 and entries in row 1. After the third, column
        // returns to 0 and row becomes 2, so the masks fill rows 2 and 3 under their value bytes.
        if (++column == 3) {
            column = 0;
            row = 2;
        }
    }
    grid->addWidget(gbData, 1, 0);

    auto *flags = new QVBoxLayout;
    const struct
    {
        QCheckBox *&box;
        const char *name;
    } flagBoxes[] = {
        {cbDataNot, "cbDataNot"}, {cbAuxPtn, "cbAuxPtn"}, {cbAuxMask, "cbAuxMask"},
        {cbBackFrame, "cbBackFrame"}, {cbDataRange, "cbDataRange"},
    };
    // The flag boxes show their own names: what they select is the firmware's.
    for (const auto &flag : flagBoxes) {
        flag.box = new QCheckBox(QLatin1String(flag.name), this);
        flag.box->setObjectName(QLatin1String(flag.name));
        flags->addWidget(flag.box);
    }
    grid->addLayout(flags, 2, 0);
    grid->setRowStretch(3, 1);
}

// With nothing selected the index is -1, which counts as part 102 here.
bool DALI_TrigObjWidget::IsPart103() const
{
    return cbDALIType->currentIndex() == 1;
}

int DALI_TrigObjWidget::SelectorBit() const
{
    return cbArc->isChecked() ? 0 : 1;
}

void DALI_TrigObjWidget::SetDataRowHidden(bool hidden)
{
    for (QWidget *w : {static_cast<QWidget *>(cbData), static_cast<QWidget *>(labelData),
                       static_cast<QWidget *>(labelCData), static_cast<QWidget *>(editData)})
        w->setHidden(hidden);
}

void DALI_TrigObjWidget::SetOpcodeRowHidden(bool hidden)
{
    for (QWidget *w : {static_cast<QWidget *>(cbOpcode), static_cast<QWidget *>(labelOpcode),
                       static_cast<QWidget *>(labelCOpcode), static_cast<QWidget *>(editOpcode)})
        w->setHidden(hidden);
}

void DALI_TrigObjWidget::FillCommandData()
{
    FillTable(cbData, DALI_102Commands, 256, tr("Any command"));
}

void DALI_TrigObjWidget::FillDeviceCommands()
{
    FillTable(cbOpcode, DALI_103DeviceCommands, 256, tr("Any DALI_103 command"));
}

// Refilling the kind list selects its item 0, which runs the kind handler and through it the
// address and data handlers before addItems returns. The opcode row is shown for part 103, the arc
// power box for part 102.
void DALI_TrigObjWidget::on_cbDALIType_currentIndexChanged(int index)
{
    if (index >= 0) {
        cbDALICMDType->clear();
        const bool part103 = index != kPart102;
        SetOpcodeRowHidden(!part103);
        cbArc->setVisible(!part103);
        cbDALICMDType->addItems(DALI_AddressKinds(part103));
    }
    // The kind handler has just enabled lists again, so custom mode has to disable them here,
    // after the cascade.
    if (cbCustome->isChecked())
        for (QComboBox *box : {cbDALICMDType, cbAddr, cbData, cbOpcode})
            box->setEnabled(false);
}

// Rebuilds the lists that depend on the kind; each refill runs the handler of the refilled list,
// which writes the matching entries. Part 102 returns from its own branch, since its kind 3 is not
// that of part 103.
void DALI_TrigObjWidget::on_cbDALICMDType_currentIndexChanged(int kind)
{
    if (kind < 0)
        return;
    if (!IsPart103()) {
        cbAddr->setEnabled(true);
        cbData->setEnabled(true);
        cbOpcode->setEnabled(false);
        cbArc->show();
        switch (kind) {
        case kShortAddress:
        case kGroupAddress:
        case kBroadcast:
            SetDataRowHidden(false);
            cbArc->show();
            // Clearing first makes the new item 0 a change of selection, so the address entry is
            // rewritten even if the old position was 0 too.
            cbAddr->clear();
            if (kind == kShortAddress)
                FillNumbered(cbAddr, tr("Short Address = %1"), 64, tr("Any Short Address"));
            else if (kind == kGroupAddress)
                FillNumbered(cbAddr, tr("Group Address = %1"), 16, tr("Any Group Address"));
            else
                cbAddr->addItem(QString::number(254));
            cbData->clear();
            FillCommandData();
            break;
        // A response is a single byte: it is picked in the address list and goes into the address
        // entry, so the data row and the arc power box are hidden.
        case kResponse:
            SetDataRowHidden(true);
            cbArc->hide();
            cbAddr->clear();
            FillNumbered(cbAddr, QStringLiteral("%1"), 256, tr("Any Resp."));
            cbData->setEnabled(false);
            break;
        case kSpecial102:
            SetDataRowHidden(false);
            cbArc->hide();
            cbAddr->clear();
            FillTable(cbAddr, DALI_102SpecialCommands, 48);
            cbData->clear();
            FillNumbered(cbData, tr("value = %1"), 256);
            break;
        default:
            break;
        }
        cbAddr->setCurrentIndex(0);
        cbData->setCurrentIndex(0);
        return;
    }
    for (QComboBox *box : {cbAddr, cbData, cbOpcode})
        box->setEnabled(true);
    SetDataRowHidden(false);
    SetOpcodeRowHidden(false);
    on_cbArc_toggled(false);
    cbAddr->clear();
    cbData->clear();
    cbOpcode->clear();
    // The address list last: its first item refills the data and opcode lists for that
    // address, so they end as the address handler leaves them.
    if (kind == kSpecial103) {
        FillTable(cbData, DALI_103SpecialCommands, 256);
        FillNumbered(cbOpcode, QStringLiteral("%1"), 256);
        cbAddr->addItems({QStringLiteral("C1"), QStringLiteral("C5"), QStringLiteral("C7"), QStringLiteral("C9")});
        on_cbData_currentIndexChanged(0);
        return;
    }
    FillNumbered(cbData, tr("value = %1"), 256, tr("Any value"));
    FillTable(cbOpcode, DALI_103InstanceCommands, 256, tr("Any command"));
    if (kind == kShortAddress)
        FillNumbered(cbAddr, tr("Short Address = %1"), 64, tr("Any Short Address"));
    else if (kind == kGroupAddress)
        FillNumbered(cbAddr, tr("Group Address = %1"), 16, tr("Any Group Address"));
    else if (kind == kBroadcast)
        cbAddr->addItem(QString::number(254));
}

// Bit 0 of the address byte is the selector, the address sits above it, and bit 7 is set for
// groups and broadcast. With selector 1, short address 5 gives 2 * 5 + 1 = 0x0B and group 3 gives
// 0x80 + 6 + 1 = 0x87. Part 103 addresses other than the special commands are written here as
// well.
void DALI_TrigObjWidget::WriteForwardAddress(int kind, int index)
{
    const int s = SelectorBit();
    if (kind == kShortAddress) {
        // Mask 81 compares bit 7, clear for a short address, and the selector, so bits 1-6 may
        // hold any address from 0 to 63.
        if (index == kAnyShort)
            SetPair(editAddr, editAddrMask, Hex2(s), QStringLiteral("81"));
        else
            SetPair(editAddr, editAddrMask, Hex2(2 * index + s), QStringLiteral("FF"));
    } else if (kind == kGroupAddress) {
        // Mask E1 compares the top three bits, 100 for a group, and the selector, leaving bits 1-4
        // open for groups 0-15.
        if (index == kAnyGroup)
            SetPair(editAddr, editAddrMask, Hex2(0x80 + s), QStringLiteral("E1"));
        else
            SetPair(editAddr, editAddrMask, Hex2(0x80 + 2 * index + s), QStringLiteral("FF"));
    } else if (kind == kBroadcast) {
        SetPair(editAddr, editAddrMask, Hex2(0xFE + s), QStringLiteral("FF"));
    }
}

// Writes the address entry for the chosen item. For part 103 it also refills the data and opcode
// lists, whose content depends on the address, so a new address puts both back to item 0.
void DALI_TrigObjWidget::on_cbAddr_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    const int kind = cbDALICMDType->currentIndex();
    if (!IsPart103()) {
        if (kind == kResponse) {
            if (index == kAnyOfByte)
                SetPair(editAddr, editAddrMask, QStringLiteral("00"), QStringLiteral("00"));
            else
                SetPair(editAddr, editAddrMask, Hex2(index), QStringLiteral("FF"));
            SetPair(editData, editDataMask, QStringLiteral("FF"), QStringLiteral("FF"));
            SetPair(editOpcode, editOpcodeMask, QStringLiteral("FF"), QStringLiteral("FF"));
        } else if (kind == kSpecial102) {
            SetPair(editAddr, editAddrMask, Hex2(0x81 + 2 * index), QStringLiteral("FF"));
        } else {
            WriteForwardAddress(kind, index);
        }
        return;
    }
    cbData->clear();
    cbOpcode->clear();
    if (kind != kSpecial103) {
        WriteForwardAddress(kind, index);
        FillNumbered(cbData, tr("value = %1"), 256, tr("Any value"));
        FillTable(cbOpcode, DALI_103InstanceCommands, 256, tr("Any DALI_103 command"));
        return;
    }
    // The special address byte decides what the next two bytes mean, so C1, C5, C7 and C9 each get
    // their own pair of lists. The pair for C1 has no any items.
    switch (index) {
    case 0:
        FillTable(cbData, DALI_103SpecialCommands, 256);
        FillNumbered(cbOpcode, QStringLiteral("%1"), 256);
        break;
    case 1:
        FillNumbered(cbData, tr("DIRECT WRITE MEMORY (offset = %1)"), 256, tr("Any DIRECT WRITE MEMORY offset"));
        FillNumbered(cbOpcode, tr("data = %1"), 256, tr("Any data value"));
        break;
    case 2:
        FillNumbered(cbData, tr("DTR1 = %1"), 256, tr("Any DTR1 value"));
        FillNumbered(cbOpcode, tr("DTR0 = %1"), 256, tr("Any DTR0 value"));
        break;
    case 3:
        FillNumbered(cbData, tr("DTR2 = %1"), 256, tr("Any DTR2 value"));
        FillNumbered(cbOpcode, tr("DTR1 = %1"), 256, tr("Any DTR1 value"));
        break;
    default:
        return;
    }
    SetPair(editAddr, editAddrMask, cbAddr->itemText(index), QStringLiteral("81"));
    SetPair(editData, editDataMask, QStringLiteral("00"), QStringLiteral("FF"));
    SetPair(editOpcode, editOpcodeMask, QStringLiteral("00"), QStringLiteral("FF"));
}

// The position is the byte value, so item 5 gives 05 with mask FF, while the closing item 256
// gives mask 00, which compares no bit. Commands, arc power levels, instance bytes and special
// command data all pass through here.
void DALI_TrigObjWidget::on_cbData_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    const bool instanceData = IsPart103() && cbDALICMDType->currentIndex() != kSpecial103;
    if (index == kAnyOfByte) {
        SetPair(editData, editDataMask, QStringLiteral("00"), QStringLiteral("00"));
    } else if (instanceData && index == kDeviceInstance) {
        // Instance byte 0xFE addresses the device itself, so the opcode list is swapped for the
        // device commands. The refill selects item 0, whose handler sets the opcode entry to 00
        // with mask FF.
        SetPair(editData, editDataMask, QStringLiteral("FE"), QStringLiteral("FF"));
        cbOpcode->clear();
        FillDeviceCommands();
    } else {
        SetPair(editData, editDataMask, Hex2(index), QStringLiteral("FF"));
    }
}

void DALI_TrigObjWidget::on_cbOpcode_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    if (!IsPart103())
        SetPair(editOpcode, editOpcodeMask, QStringLiteral("FF"), QStringLiteral("FF"));
    else if (index == kAnyOfByte)
        SetPair(editOpcode, editOpcodeMask, QStringLiteral("00"), QStringLiteral("00"));
    else
        SetPair(editOpcode, editOpcodeMask, Hex2(index), QStringLiteral("FF"));
}

void DALI_TrigObjWidget::on_cbArc_toggled(bool checked)
{
    // The selector bit of the address has changed.
    on_cbAddr_currentIndexChanged(cbAddr->currentIndex());
    // Both forms of the list hold 256 values and a closing any item, so the position carries over:
    // command 5 becomes arc power level 5. It is saved before clear resets it to -1.
    const int item = cbData->currentIndex();
    cbData->clear();
    if (checked)
        FillNumbered(cbData, tr("Arc power level = %1"), 256, tr("Any arc power"));
    else
        FillCommandData();
    cbData->setCurrentIndex(item);
}

// Custom mode locks the lists and opens the value entries for typing. Leaving it puts the lists
// below the frame type back to item 0, because typed bytes need not match a list item.
void DALI_TrigObjWidget::on_cbCustome_toggled(bool checked)
{
    for (QWidget *w : {static_cast<QWidget *>(cbDALICMDType), static_cast<QWidget *>(cbAddr),
                       static_cast<QWidget *>(cbData), static_cast<QWidget *>(cbOpcode), static_cast<QWidget *>(cbArc)})
        w->setEnabled(!checked);
    const int kind = cbDALICMDType->currentIndex();
    cbArc->setVisible(cbDALIType->currentIndex() == kPart102 && kind <= kBroadcast);
    for (QLineEdit *edit : {editAddr, editData, editOpcode})
        edit->setEnabled(checked);
    if (checked) {
        for (QLineEdit *mask : {editAddrMask, editDataMask, editOpcodeMask})
            mask->setText(QStringLiteral("FF"));
        // The response kind may have hidden the data row, whose entry is needed for typing.
        SetDataRowHidden(false);
        return;
    }
    // The kind goes first because its handler refills the address and data lists. It also disables
    // the opcode list again for part 102, which the loop above had enabled.
    GoToFirst(cbDALICMDType, &DALI_TrigObjWidget::on_cbDALICMDType_currentIndexChanged, this);
    GoToFirst(cbAddr, &DALI_TrigObjWidget::on_cbAddr_currentIndexChanged, this);
    GoToFirst(cbData, &DALI_TrigObjWidget::on_cbData_currentIndexChanged, this);
    GoToFirst(cbOpcode, &DALI_TrigObjWidget::on_cbOpcode_currentIndexChanged, this);
    // Unticking a ticked box runs on_cbArc_toggled, which returns the selector to 1 and the data
    // list to commands.
    cbArc->setChecked(false);
    if (cbDALIType->currentIndex() < 0)
        cbDALIType->setCurrentIndex(0);
    if (cbDALICMDType->currentIndex() < 0)
        cbDALICMDType->setCurrentIndex(0);
}

void DALI_TrigObjWidget::on_editAddr_textChanged(const QString &text)
{
    FilterHexByte(editAddr, text);
}

void DALI_TrigObjWidget::on_editData_textChanged(const QString &text)
{
    FilterHexByte(editData, text);
}

void DALI_TrigObjWidget::on_editOpcode_textChanged(const QString &text)
{
    FilterHexByte(editOpcode, text);
}

// Takes the bytes from the entries and not from the lists, so typed and picked values are stored
// the same way. A list without a selection stores position -1; without a condition nothing
// happens.
void DALI_TrigObjWidget::StoreToObject()
{
    DALI_TrigObj *o = m_pCondition;
    if (!o)
        return;
    o->m_fAuxPtn = cbAuxPtn->isChecked();
    o->m_fAuxMask = cbAuxMask->isChecked();
    o->m_fBackFrame = cbBackFrame->isChecked();
    o->m_fDataNot = cbDataNot->isChecked();
    o->m_fDataRange = cbDataRange->isChecked();
    o->m_u8AddrValue = HexByte(editAddr);
    o->m_u8AddrMask = HexByte(editAddrMask);
    o->m_u8DataValue = HexByte(editData);
    o->m_u8DataMask = HexByte(editDataMask);
    o->m_u8OpcodeValue = HexByte(editOpcode);
    o->m_u8OpcodeMask = HexByte(editOpcodeMask);
    o->m_iFrameType = cbDALIType->currentIndex();
    o->m_iAddressKind = cbDALICMDType->currentIndex();
    o->m_iAddressItem = cbAddr->currentIndex();
    o->m_iDataItem = cbData->currentIndex();
    o->m_iOpcodeItem = cbOpcode->currentIndex();
    o->m_fArcPower = cbArc->isChecked();
    o->m_fCustom = cbCustome->isChecked();
}

// Sets the lists in the order of the cascade, because a handler refills the lists after it and
// would undo a position set too early.
void DALI_TrigObjWidget::LoadFromObject()
{
    const DALI_TrigObj *o = m_pCondition;
    if (!o)
        return;
    cbAuxPtn->setChecked(o->m_fAuxPtn);
    cbAuxMask->setChecked(o->m_fAuxMask);
    cbBackFrame->setChecked(o->m_fBackFrame);
    cbDataNot->setChecked(o->m_fDataNot);
    cbDataRange->setChecked(o->m_fDataRange);
    // Clearing and refilling makes the frame type signal even when the stored type is the one
    // already shown, so the dependent lists are rebuilt.
    cbDALIType->clear();
    cbDALIType->addItems(DALI_FrameTypes());
    cbDALIType->setCurrentIndex(o->m_iFrameType);
    cbDALICMDType->setCurrentIndex(o->m_iAddressKind);
    cbArc->setChecked(o->m_fArcPower);
    // In part 103 this refills the data and opcode lists, so their positions must follow. For an
    // instance frame, data position 254 in turn swaps in the device commands before the opcode
    // position is set.
    cbAddr->setCurrentIndex(o->m_iAddressItem);
    cbData->setCurrentIndex(o->m_iDataItem);
    cbOpcode->setCurrentIndex(o->m_iOpcodeItem);
    // Ticking the box sets all three masks to FF, so the stored masks have to be written after it.
    cbCustome->setChecked(o->m_fCustom);
    // The stored bytes, whatever the handlers wrote on the way.
    editAddr->setText(Hex2(o->m_u8AddrValue));
    editData->setText(Hex2(o->m_u8DataValue));
    editOpcode->setText(Hex2(o->m_u8OpcodeValue));
    editAddrMask->setText(Hex2(o->m_u8AddrMask));
    editDataMask->setText(Hex2(o->m_u8DataMask));
    editOpcodeMask->setText(Hex2(o->m_u8OpcodeMask));
}

// Goes from the top list down, then runs the frame type handler by hand, since an index that was
// already 0 sends no signal. That cascade rewrites the address entry to 01 and the data entry to
// 00, both with mask FF, even over typed values.
void DALI_TrigObjWidget::ResetFields()
{
    for (QComboBox *box : {cbDALIType, cbDALICMDType, cbAddr, cbData, cbOpcode})
        box->setCurrentIndex(0);
    cbArc->setChecked(false);
    cbCustome->setChecked(false);
    // Comes after both boxes are unticked: a ticked arc power box would give address 00, and a
    // ticked custom box would leave the lists disabled.
    on_cbDALIType_currentIndexChanged(0);
}
