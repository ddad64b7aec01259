/*
 * Moves the trigger block of an EVSPMI_Struct to and from the page's widgets. A load turns the
 * value and mask pairs into pattern texts and then hands the entries to the checker; a store
 * parses the texts back into values and masks. Both take the data width from the command code, 7
 * bits for 0x80 and 8 otherwise, and between them the command slot keeps the checker at the width
 * a store would use.
 */
#include "apps/scopeapp/ev/spmi/EVSPMI_Trigger.h"

#include "apps/scopeapp/ev/spmi/EVSPMI_Struct.h"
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
using namespace spmiev;

namespace Ui {

class EVSPMI_Trigger : public EvMipiTriggerForm
{
    // The form's texts are the page's: lupdate files them under its name too.
    Q_DECLARE_TR_FUNCTIONS(EVSPMI_Trigger)

public:
    void setupUi(QWidget *page)
    {
        // Sixteen data bytes in four named grids spaced apart; the fixed offset on a row of its own.
        static const char *const grids[4] = {"gridLayout", "gridLayout_2", "gridLayout_3", "gridLayout_4"};
        static const Shape shape = {"EVSPMI_Trigger", 683, 395,
                                    {{"wdRegAddr", "lbRegAddr", "leRegAddr"},
                                     {"wdRegAddrUpper", "lbRegAddrUpper", "leRegAddrUpper"}},
                                    16, false, "verticalLayout_2", "verticalLayout_3", "horizontalLayout_4", grids,
                                    "wdFixedOffset", 16, 8};
        build(page, shape,
              {tr("Form"), tr("Command Sequence"), tr("Type:"), tr("Slave Address:"),
               {tr("Register Address:"), tr("Register Address (Upper):")}, tr("Data"), tr("Any Offset"),
               tr("Fixed Offset"), tr("Byte(s)"), tr("Data %1")});
    }
};

} // namespace Ui

namespace {

// The register fields: the address, and its upper part the page keeps hidden.
constexpr int kAddress = 0, kUpper = 1;

// "Register 0 Write" carries 7 data bits; every other command whole bytes.
int spmiDataWidth(int code) { return code == 0x80 ? 7 : 8; }

} // namespace

EVSPMI_Trigger::EVSPMI_Trigger(VirtualEVStruct *data, QWidget *parent)
    : EvMipiTriggerPage(data, parent), ui(new Ui::EVSPMI_Trigger)
{
    ui->setupUi(this);
    // The combo's rows have to stay in CommandTypes() order: the slot and StoreToStruct use the
    // combo index as an index into that table.
    startForm(ui.get(), CommandTypes(), kCommandTypes);
    // EV_SPMI_TRIGGER has no field for a data offset or an upper register address, so a store
    // would drop whatever was entered here.
    ui->raAnyOffset->setVisible(false);
    ui->wdFixedOffset->setVisible(false);
    ui->wdRegister[kUpper]->setVisible(false);
}

EVSPMI_Trigger::~EVSPMI_Trigger() = default;

void EVSPMI_Trigger::on_cbCmdType_currentIndexChanged(int iIndex)
{
    // Before the first load the checker watches nothing, and the load sets the widths itself.
    if (!m_watching || iIndex < 0 || iIndex >= kCommandTypes)
        return;
    const uint8_t width = uint8_t(spmiDataWidth(CommandTypes()[iIndex].code));
    // An entry is watched at one width, so it is taken out and added again. CheckAll then judges
    // the unchanged texts anew: "FFh" is fine at 8 bits and an error at 7.
    for (QLineEdit *e : ui->dataEntries()) {
        m_checker->RemoveEdit(e);
        m_checker->AddEdit(e, width);
    }
    m_checker->CheckAll();
}

void EVSPMI_Trigger::LoadFromStruct(VirtualEVStruct *data)
{
    const EV_SPMI_TRIGGER &t = *static_cast<EVSPMI_Struct *>(data)->pTrigger;
    // A mask of 0 compares no bit, so the code says nothing and row 0 is shown.
    if (t.commandMask == 0) {
        ui->cbCmdType->setCurrentIndex(0);
    } else {
        // A code no entry carries keeps the current selection.
        const int index = ui->cbCmdType->findData(int(t.commandCode));
        if (index >= 0)
            ui->cbCmdType->setCurrentIndex(index);
    }
    ui->leSlaveAddr->setText(patternText(t.slaveAddressValue, t.slaveAddressMask, 4));
    ui->leRegister[kAddress]->setText(patternText(t.registerAddressValue, t.registerAddressMask, 16));
    const int width = spmiDataWidth(t.commandCode);
    for (int j = 0; j < 16; ++j)
        ui->leData[j]->setText(patternText(t.dataValue[j], t.dataMask[j], width));
    // A page can be loaded again, so the checker's list is emptied before the entries are added at
    // the new width.
    m_checker->RemoveAll();
    m_checker->AddEdit(ui->leSlaveAddr, 4);
    m_checker->AddEdit(ui->leRegister[kAddress], 16);
    for (QLineEdit *e : ui->dataEntries())
        m_checker->AddEdit(e, uint8_t(width));
    m_watching = true;
    m_checker->CheckAll();
}

void EVSPMI_Trigger::StoreToStruct(VirtualEVStruct *data)
{
    EV_SPMI_TRIGGER &t = *static_cast<EVSPMI_Struct *>(data)->pTrigger;
    // A combo without a selection has index -1 and is stored as row 0.
    const int index = ui->cbCmdType->currentIndex() >= 0 ? ui->cbCmdType->currentIndex() : 0;
    t.commandCode = CommandTypes()[index].code;
    t.commandMask = CommandTypes()[index].mask;
    uint32_t value = 0, mask = 0;
    patternBits(ui->leSlaveAddr->text(), 4, value, mask);
    t.slaveAddressValue = uint8_t(value);
    t.slaveAddressMask = uint8_t(mask);
    patternBits(ui->leRegister[kAddress]->text(), 16, value, mask);
    t.registerAddressValue = uint16_t(value);
    t.registerAddressMask = uint16_t(mask);
    // Taken from the code just stored: under 0x80 "7Fh" gives mask 0x7F, not 0xFF.
    const int width = spmiDataWidth(t.commandCode);
    for (int j = 0; j < 16; ++j) {
        patternBits(ui->leData[j]->text(), width, value, mask);
        t.dataValue[j] = uint8_t(value);
        t.dataMask[j] = uint8_t(mask);
    }
}

// Changes the widgets; the struct keeps its patterns until the next StoreToStruct. The texts have
// one X per hex digit: one for 4 bits, four for 16.
void EVSPMI_Trigger::SetDefaults()
{
    ui->leSlaveAddr->setText(QStringLiteral("Xh"));
    ui->leRegister[kAddress]->setText(QStringLiteral("XXXXh"));
    setDataDefaults();
}
