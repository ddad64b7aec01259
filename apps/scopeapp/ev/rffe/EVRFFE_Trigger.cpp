/*
 * Builds the form of the RFFE trigger settings page and moves its contents to and from the trigger
 * record of the bus struct. The selected command type drives the rest: its index picks which
 * fields are enabled, and its code picks how many bits the lower register address and the data
 * bytes may hold. Loading sets the type with the combo's signals blocked, fills the texts, runs
 * the type-change handler by hand and then rebuilds the checker's list of edits. Storing reads
 * enabled fields alone, so text left in a disabled one reaches the record as mask 0.
 */
#include "apps/scopeapp/ev/rffe/EVRFFE_Trigger.h"

#include "apps/scopeapp/ev/rffe/EVRFFE_Struct.h"
#include "common/triggers/BitPattern.h"
#include "core/triggers/clause/cEditValueChecker.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <cstring>

using jx::triggers::BitPattern;
using namespace rffeev;

namespace Ui {

class EVRFFE_Trigger : public EvMipiTriggerForm
{
    // The form's texts are the page's: lupdate files them under its name too.
    Q_DECLARE_TR_FUNCTIONS(EVRFFE_Trigger)

public:
    void setupUi(QWidget *page)
    {
        // Eight data bytes in two grids, the style's spacing, no layout names.
        static const Shape shape = {"EVRFFE_Trigger", 594, 397,
                                    {{"wdRegAddrLower", "lbRegAddrLower", "leRegAddrLower"},
                                     {"wdRegAddrUpper", "lbRegAddrUpper", "leRegAddrUpper"}},
                                    8, true};
        // The shape is static and built once, but tr runs on each call, so the texts follow the
        // language in force when the page is created.
        build(page, shape,
              {tr("Form"), tr("Command Sequence"), tr("Type:"), tr("Slave Address:"),
               {tr("Register Address (Lower):"), tr("Register Address (Upper):")}, tr("Data"), tr("Any Offset"),
               tr("Fixed Offset"), tr("Byte(s)"), tr("Data %1")});
    }
};

} // namespace Ui

namespace {

// The register fields: the address's lower and upper byte.
constexpr int kLower = 0, kUpper = 1;

// Which fields each command type enables: lower and upper register address, slave address, the
// data bytes it carries.
struct Enabling
{
    bool lower, upper, slave;
    int data;
};
// Indexed by position in CommandTypes(), not by command code, so the two tables must keep the same
// order and length. Row 0 disables everything and also serves an index out of range.
const Enabling kEnabling[kCommandTypes] = {
    {false, false, false, 0}, {true, false, true, 8}, {true, false, true, 1}, {true, false, true, 8},
    {true, false, true, 8},   {true, false, true, 2}, {true, false, true, 2}, {true, false, false, 0},
    {true, false, true, 8},   {true, false, false, 0}, {true, true, true, 8}, {true, true, true, 8},
    {true, false, true, 1},   {true, false, true, 1},  {false, false, true, 1}};

// Codes 0x40 and 0x60 leave 5 bits for the address, so 1Fh fits and 20h is an error.
int lowerWidth(int code) { return code == 0x40 || code == 0x60 ? 5 : 8; }
// Code 0x80 carries 7 data bits: 7Fh fits, 80h does not.
int dataWidth(int code) { return code == 0x80 ? 7 : 8; }

QString entryText(uint8_t value, uint8_t mask, int width)
{
    return QLatin1String(EVPatternText(value, mask, width).c_str());
}

// A disabled field gives value 0, mask 0.
void readPattern(const QLineEdit *edit, int width, uint8_t &value, uint8_t &mask)
{
    value = mask = 0;
    if (edit->isEnabled())
        EVReadPattern(edit->text().toLatin1().constData(), width, value, mask);
}

} // namespace

EVRFFE_Trigger::EVRFFE_Trigger(VirtualEVStruct *data, QWidget *parent)
    : EvMipiTriggerPage(data, parent), ui(new Ui::EVRFFE_Trigger)
{
    ui->setupUi(this);
    startForm(ui.get(), CommandTypes(), kCommandTypes);
}

// Defined here because the header merely forward-declares Ui::EVRFFE_Trigger, and unique_ptr needs
// the complete type to delete it.
EVRFFE_Trigger::~EVRFFE_Trigger() = default;

// Registers the edits whose width depends on the command type again, removing each first so that
// its old width goes. The slave address and the upper register address have fixed widths and stay
// as they are.
void EVRFFE_Trigger::watchTypeWidths()
{
    // With no selection currentData() is an invalid QVariant and toInt() gives 0, for which both
    // widths are 8.
    const int code = ui->cbCmdType->currentData().toInt();
    m_checker->RemoveEdit(ui->leRegister[kLower]);
    for (QLineEdit *e : ui->dataEntries())
        m_checker->RemoveEdit(e);
    m_checker->AddEdit(ui->leRegister[kLower], uint8_t(lowerWidth(code)));
    for (QLineEdit *e : ui->dataEntries())
        m_checker->AddEdit(e, uint8_t(dataWidth(code)));
}

void EVRFFE_Trigger::on_cbCmdType_currentIndexChanged(int iIndex)
{
    const Enabling e = iIndex >= 0 && iIndex < kCommandTypes ? kEnabling[iIndex] : kEnabling[0];
    ui->lbRegister[kLower]->setEnabled(e.lower);
    ui->leRegister[kLower]->setEnabled(e.lower);
    ui->lbRegister[kUpper]->setEnabled(e.upper);
    ui->leRegister[kUpper]->setEnabled(e.upper);
    ui->lbSlaveAddr->setEnabled(e.slave);
    ui->leSlaveAddr->setEnabled(e.slave);
    // Data bytes are enabled from the first one up: a count of 2 leaves indices 0 and 1 on.
    for (int j = 0; j < 8; ++j) {
        ui->lbData[j]->setEnabled(j < e.data);
        ui->leData[j]->setEnabled(j < e.data);
    }
    // The new widths go in before the check, so text already typed is judged by the new type.
    watchTypeWidths();
    m_checker->CheckAll();
}

void EVRFFE_Trigger::on_raAnyOffset_clicked()
{
    // The spin box keeps its number while disabled; StoreToStruct writes 0 as long as this button
    // is checked.
    ui->spOffset->setEnabled(false);
    ui->lbOffsetUnit->setEnabled(false);
}

void EVRFFE_Trigger::on_raFixedOffset_clicked()
{
    ui->spOffset->setEnabled(true);
    ui->lbOffsetUnit->setEnabled(true);
}

void EVRFFE_Trigger::LoadFromStruct(VirtualEVStruct *data)
{
    const EV_RFFE_TRIGGER &t = *static_cast<EVRFFE_Struct *>(data)->pTrigger;
    int index = 0;
    if (t.commandMask != 0) {
        // A code no entry carries keeps the current selection, whose row enables the fields.
        index = ui->cbCmdType->findData(int(t.commandCode));
        if (index < 0)
            index = ui->cbCmdType->currentIndex();
    }
    {
        // Blocked so that the handler does not run on the old texts; it is called directly once
        // the new ones are in.
        const QSignalBlocker block(ui->cbCmdType);
        ui->cbCmdType->setCurrentIndex(index);
    }
    ui->leSlaveAddr->setText(entryText(t.slaveAddressValue, t.slaveAddressMask, 4));
    ui->leRegister[kLower]->setText(entryText(t.registerLowerValue, t.registerLowerMask, lowerWidth(t.commandCode)));
    ui->leRegister[kUpper]->setText(entryText(t.registerUpperValue, t.registerUpperMask, 8));
    const bool fixed = t.flags & kFixedOffset;
    (fixed ? ui->raFixedOffset : ui->raAnyOffset)->setChecked(true);
    ui->spOffset->setEnabled(fixed);
    ui->lbOffsetUnit->setEnabled(fixed);
    ui->spOffset->setValue(fixed ? t.fixedOffset : 0);
    for (int j = 0; j < 8; ++j)
        ui->leData[j]->setText(entryText(t.dataValue[j], t.dataMask[j], dataWidth(t.commandCode)));
    on_cbCmdType_currentIndexChanged(index);
    // The list is built afresh with the slave and upper addresses included, which watchTypeWidths
    // does not add.
    m_checker->RemoveAll();
    m_checker->AddEdit(ui->leSlaveAddr, 4);
    m_checker->AddEdit(ui->leRegister[kLower], uint8_t(lowerWidth(t.commandCode)));
    m_checker->AddEdit(ui->leRegister[kUpper], 8);
    for (QLineEdit *e : ui->dataEntries())
        m_checker->AddEdit(e, uint8_t(dataWidth(t.commandCode)));
    m_checker->CheckAll();
    emit sig_Valid(int(errorBits()));
}

void EVRFFE_Trigger::StoreToStruct(VirtualEVStruct *data)
{
    EV_RFFE_TRIGGER &t = *static_cast<EVRFFE_Struct *>(data)->pTrigger;
    const int index = ui->cbCmdType->currentIndex() >= 0 ? ui->cbCmdType->currentIndex() : 0;
    t.commandCode = CommandTypes()[index].code;
    t.commandMask = CommandTypes()[index].mask;
    readPattern(ui->leSlaveAddr, 4, t.slaveAddressValue, t.slaveAddressMask);
    // Read at 8 bits even for the 5-bit types, so 1Fh is stored with mask 0xFF; the narrower limit
    // is left to the checker.
    readPattern(ui->leRegister[kLower], 8, t.registerLowerValue, t.registerLowerMask);
    readPattern(ui->leRegister[kUpper], 8, t.registerUpperValue, t.registerUpperMask);
    const bool fixed = !ui->raAnyOffset->isChecked();
    t.fixedOffset = fixed ? uint8_t(ui->spOffset->value()) : 0;
    // Index of the last enabled data byte with at least one compared bit. A5h in bytes 1 to 3 and
    // XXh in the others give 2; with no such byte it stays 0.
    int last = 0;
    const int width = dataWidth(t.commandCode);
    for (int j = 0; j < 8; ++j) {
        readPattern(ui->leData[j], width, t.dataValue[j], t.dataMask[j]);
        if (ui->leData[j]->isEnabled() && t.dataMask[j] != 0)
            last = j;
    }
    // Bit 0 is the fixed offset, bits 1 to 3 the last data index, and bits 4 to 7 keep what the
    // record held. Old flags 0xF0 with a fixed offset and last index 2 become 0xF5.
    t.flags = uint8_t((t.flags & 0xF0) | (fixed ? kFixedOffset : 0) | (last << 1));
}

void EVRFFE_Trigger::SetDefaults()
{
    // One don't-care digit covers the 4-bit slave address, two cover a register byte. Disabled
    // fields get the text too, so it is there when a type enables them.
    ui->leSlaveAddr->setText(QStringLiteral("Xh"));
    ui->leRegister[kLower]->setText(QStringLiteral("XXh"));
    ui->leRegister[kUpper]->setText(QStringLiteral("XXh"));
    setDataDefaults();
}
