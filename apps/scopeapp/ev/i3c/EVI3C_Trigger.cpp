/*
 * Moves the packet trigger between the page's controls and the four bytes of pTrigger.
 * LoadFromStruct fills the controls and StoreToStruct writes them back; bit 1 of the flags byte
 * selects the CCC trigger and bit 0 means that the code does not matter. The radio button slots
 * enable the entry that belongs to the choice. m_checker reports address errors to
 * on_EditValueErr, which keeps m_iErrorCnt and passes it on through sig_Valid. The address field
 * is handed to the checker in LoadFromStruct, so a load must come before the error count means
 * anything.
 */
#include "apps/scopeapp/ev/i3c/EVI3C_Trigger.h"

#include "apps/scopeapp/ev/i3c/EVI3C_Struct.h"
#include "core/triggers/clause/cEditValueChecker.h"

#include "ui_EVI3C_Trigger.h"

using namespace i3cev;

namespace {

// The common command codes the trigger offers, in list order.
const char *const kTriggerCommandCodes[] = {
    "00h, ENEC (Broadcast)", "01h, DISEC (Broadcast)", "02h, ENTAS0 (Broadcast)", "03h, ENTAS1 (Broadcast)",
    "04h, ENTAS2 (Broadcast)", "05h, ENTAS3 (Broadcast)", "06h, RSTDAA (Broadcast)", "07h, ENTDAA (Broadcast)",
    "08h, DEFSLVS (Broadcast)", "09h, SETMWL (Broadcast)", "0Ah, SETMRL (Broadcast)", "0Bh, ENTTM (Broadcast)",
    "0Ch, SETBUSCON (Broadcast)", "12h, ENDXFER (Broadcast)", "20h, ENTHDR0 (Broadcast)",
    "21h, ENTHDR1 (Broadcast)", "22h, ENTHDR2 (Broadcast)", "23h, ENTHDR3 (Broadcast)", "24h, ENTHDR4 (Broadcast)",
    "25h, ENTHDR5 (Broadcast)", "26h, ENTHDR6 (Broadcast)", "27h, ENTHDR7 (Broadcast)",
    "28h, SETXTIME (Broadcast)", "29h, SETAASA (Broadcast)", "2Ah, RSTACT (Broadcast)", "2Bh, DEFGRPA (Broadcast)",
    "2Ch, RSTGRPA (Broadcast)", "2Dh, MLANE (Broadcast)", "7Fh, MIPI Vendor Extension (Broadcast)",
    "80h, ENEC (Direct)", "81h, DISEC (Direct)", "82h, ENTAS0 (Direct)", "83h, ENTAS1 (Direct)",
    "84h, ENTAS2 (Direct)", "85h, ENTAS3 (Direct)", "86h, RSTDAA (Direct)", "87h, SETDASA (Direct)",
    "88h, SETNEWDA (Direct)", "89h, SETMWL (Direct Set)", "8Ah, SETMRL (Direct Set)", "8Bh, GETMWL (Direct Get)",
    "8Ch, GETMRL (Direct Get)", "8Dh, GETPID (Direct Get)", "8Eh, GETBCR (Direct Get)", "8Fh, GETDCR (Direct Get)",
    "90h, GETSTATUS (Direct Get)", "91h, GETACCCR (Direct Get)", "92h, ENDXFER (Direct)",
    "93h, SETBRGTGT (Direct Set)", "94h, GETMXDS (Direct Get)", "95h, GETCAPS (Direct Get)",
    "96h, SETROUTE (Direct)", "97h, D2DXFER (Direct)", "98h, SETXTIME (Direct)", "99h, GETXTIME (Direct)",
    "9Ah, RSTACT (Direct)", "9Bh, SETGRPA (Direct)", "9Ch, RSTGRPA (Direct)", "9Dh, MLANE (Direct)",
};

} // namespace

EVI3C_Trigger::EVI3C_Trigger(VirtualEVStruct *data, QWidget *parent)
    : VirtualTriggerSettings_EV(data, parent), ui(new Ui::EVI3C_Trigger), m_checker(new cEditValueChecker(this))
{
    ui->setupUi(this);
    connect(m_checker, &cEditValueChecker::sig_EditValueErr, this, &EVI3C_Trigger::on_EditValueErr);
    fillCommandCodes();
    m_iErrorCnt = 0;
}

EVI3C_Trigger::~EVI3C_Trigger() = default;

void EVI3C_Trigger::fillCommandCodes()
{
    ui->raTrigAddress->setChecked(true);
    ui->cbCCCCode->setEnabled(false);
    ui->cbCCCCode->addItem(QStringLiteral("XXh, Any"));
    // The item data is the code itself, read from the first two hex digits: "81h, DISEC (Direct)"
    // gives 0x81. "XXh, Any" at index 0 carries no data, and load and store recognise it by that
    // index.
    for (const char *text : kTriggerCommandCodes)
        ui->cbCCCCode->addItem(QLatin1String(text), QString::fromLatin1(text, 2).toInt(nullptr, 16));
}

void EVI3C_Trigger::on_raTrigAddress_clicked()
{
    ui->leTrigAddress->setEnabled(true);
    ui->cbCCCCode->setEnabled(false);
    m_checker->CheckAll();
}

void EVI3C_Trigger::on_raCCCCode_clicked()
{
    ui->leTrigAddress->setEnabled(false);
    ui->cbCCCCode->setEnabled(true);
    // A faulty address left in the disabled field would keep the page invalid, so it is replaced
    // by the pattern that matches everything and the count is cleared.
    if (m_iErrorCnt == 1) {
        ui->leTrigAddress->setText(QStringLiteral("XXh"));
        m_iErrorCnt = 0;
        emit sig_Valid(0);
    }
    m_checker->CheckAll();
}

void EVI3C_Trigger::on_EditValueErr(QObject *, bool error)
{
    m_iErrorCnt = error ? 1 : 0;
    emit sig_Valid(m_iErrorCnt);
}

void EVI3C_Trigger::SetDefaults()
{
    ui->leTrigAddress->setText(QStringLiteral("XXh"));
    ui->cbCCCCode->setCurrentIndex(0);
    ui->leTrigAddress->setEnabled(true);
    ui->cbCCCCode->setEnabled(false);
    ui->raTrigAddress->setChecked(true);
    m_checker->CheckAll();
}

void EVI3C_Trigger::LoadFromStruct(VirtualEVStruct *data)
{
    // The cast is unchecked: data must be an EVI3C_Struct.
    auto *bus = static_cast<EVI3C_Struct *>(data);
    const uint8_t *t = bus->pTrigger.get();
    const bool available = validCodes(bus->lines, 2);
    ui->lbTriggerOff->setVisible(!available);
    setEnabled(available);
    const bool ccc = t[kTriggerFlags] & 2;
    ui->raCCCCode->setChecked(ccc);
    ui->raTrigAddress->setChecked(!ccc);
    ui->cbCCCCode->setEnabled(ccc);
    ui->leTrigAddress->setEnabled(!ccc);
    // The bytes hold the address one bit up, above the read/write bit. Value 0xA0 and mask 0xE0
    // halve to 0x50 and 0x70, shown as "5Xh".
    ui->leTrigAddress->setText(patternText(t[kAddressValue] / 2u, t[kAddressMask] / 2u, 7));
    m_checker->RemoveAll();
    m_checker->AddEdit(ui->leTrigAddress, 7);
    m_checker->CheckAll();
    if (t[kTriggerFlags] & 1) {
        ui->cbCCCCode->setCurrentIndex(0);
    } else {
        // A code the list does not hold keeps the shown choice.
        const int index = ui->cbCCCCode->findData(int(t[kCccCode]));
        // findData returns -1 for a code that is not listed.
        if (index > 0)
            ui->cbCCCCode->setCurrentIndex(index);
    }
}

void EVI3C_Trigger::StoreToStruct(VirtualEVStruct *data)
{
    uint8_t *t = static_cast<EVI3C_Struct *>(data)->pTrigger.get();
    if (ui->raCCCCode->isChecked())
        t[kTriggerFlags] |= 2;
    else if (ui->raTrigAddress->isChecked())
        t[kTriggerFlags] &= uint8_t(~2u);
    const int index = ui->cbCCCCode->currentIndex();
    if (ui->raCCCCode->isChecked() && index != 0) {
        // A CCC follows the broadcast address 7Eh, its read/write bit compared too.
        t[kAddressValue] = 0xFC;
        t[kAddressMask] = 0xFF;
    } else {
        // This also serves the CCC trigger with "Any" chosen, although the address field is
        // disabled then.
        uint32_t value = 0, mask = 0;
        patternBits(ui->leTrigAddress->text(), 7, value, mask);
        t[kAddressValue] = uint8_t(value * 2);
        // Doubling leaves bit 0 of the mask clear, so reads and writes both match.
        t[kAddressMask] = uint8_t(mask * 2);
    }
    // The code is stored in address mode too, so the list choice survives a switch of trigger
    // type. With "Any" the old code byte stays and bit 0 overrides it.
    if (index != 0) {
        t[kTriggerFlags] &= uint8_t(~1u);
        t[kCccCode] = uint8_t(ui->cbCCCCode->itemData(index).toInt());
    } else {
        t[kTriggerFlags] |= 1;
    }
}
