/*
 * Shows the I2C trigger condition as editable fields and turns the fields back into the trigger
 * block. LoadFromStruct remembers the data object and its addressing mode and fills the controls;
 * StoreToStruct relies on that mode for the address width, so a change of mode needs a new load
 * before the next store. Edits stay in the controls and in two equality flags until they are
 * stored. Meanwhile a checker watches the five pattern fields, and its errors are summed and
 * passed on through sig_Valid.
 */
#include "apps/scopeapp/ev/i2c/EVI2C_Trigger.h"

#include "apps/scopeapp/ev/i2c/EVI2C_Struct.h"
#include "core/triggers/clause/cEditValueChecker.h"

#include "ui_EVI2C_Trigger.h"

#include <QButtonGroup>

using namespace i2cev;

namespace {

// Any mode other than 0 and 1 is taken as 10 bits.
int triggerWidthOfMode(int mode)
{
    return mode == 0 ? 7 : mode == 1 ? 8 : 10;
}

QIcon triggerCompareIcon(bool equal)
{
    return QIcon(equal ? QStringLiteral(":/EquIcon/res/EquIcon/WZK_EQU.png")
                       : QStringLiteral(":/EquIcon/res/EquIcon/WZK_NEQ.png"));
}

// "---" 0, ACK 1, NACK 2 from a care bit and a NACK bit.
int triggerAckIndex(bool care, bool nack)
{
    // Without the care bit the NACK bit is ignored, whatever it holds.
    return !care ? 0 : nack ? 2 : 1;
}

} // namespace

EVI2C_Trigger::EVI2C_Trigger(VirtualEVStruct *data, QWidget *parent)
    : VirtualTriggerSettings_EV(data, parent), ui(new Ui::EVI2C_Trigger), m_data(data),
      m_checker(new cEditValueChecker(this))
{
    ui->setupUi(this);
    m_checker->RemoveAll();
    // Only a starting width; LoadFromStruct registers the field again with the width of the actual
    // mode.
    m_checker->AddEdit(ui->edAddress, 7);
    for (QLineEdit *e : {ui->edValue_1, ui->edValue_2, ui->edValue_3, ui->edValue_4})
        m_checker->AddEdit(e, 8);
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(ui->raAnyOfs);
    group->addButton(ui->raFixedOfs);
    connect(m_checker, &cEditValueChecker::sig_EditValueErr, this, &EVI2C_Trigger::on_EditValueErr);
    refreshIcons();
}

EVI2C_Trigger::~EVI2C_Trigger() = default;

void EVI2C_Trigger::on_edAddress_textChanged(const QString &) {}

void EVI2C_Trigger::on_bnAddrEqual_clicked()
{
    // Only the flag and its icon change here; the block sees it at the next StoreToStruct.
    m_addrEqual = !m_addrEqual;
    refreshIcons();
}

void EVI2C_Trigger::on_bnDataEqual_clicked()
{
    m_dataEqual = !m_dataEqual;
    refreshIcons();
}

void EVI2C_Trigger::on_raAnyOfs_clicked()
{
    refreshEnabling();
}

void EVI2C_Trigger::on_raFixedOfs_clicked()
{
    refreshEnabling();
}

void EVI2C_Trigger::on_EditValueErr(QObject *entry, bool error)
{
    const QObject *entries[] = {ui->edAddress, ui->edValue_1, ui->edValue_2, ui->edValue_3, ui->edValue_4};
    for (int i = 0; i < 5; ++i)
        if (entries[i] == entry)
            m_errors[i] = error ? 1 : 0;
    // The sum is the number of fields in error, so listeners get 0 when all five are valid and 2
    // when two are not.
    m_errorTotal = m_errors[0] + m_errors[1] + m_errors[2] + m_errors[3] + m_errors[4];
    emit sig_Valid(m_errorTotal);
}

// Reads the frame filter through m_data, which must therefore point to a live I2C struct. The
// direction can be chosen only while no filter is set, and the offset only in fixed-offset mode.
void EVI2C_Trigger::refreshEnabling()
{
    const auto *bus = static_cast<const EVI2C_Struct *>(m_data);
    ui->cbWR->setEnabled(bus->busParams[kFrameFilter] == 0);
    ui->spOfs->setEnabled(!ui->raAnyOfs->isChecked());
    m_checker->CheckAll();
}

void EVI2C_Trigger::refreshIcons()
{
    ui->bnAddrEqual->setIcon(triggerCompareIcon(m_addrEqual));
    ui->bnDataEqual->setIcon(triggerCompareIcon(m_dataEqual));
}

// Writes each trigger field from the controls. LoadFromStruct undoes the same packing, so the two
// must be changed together.
void EVI2C_Trigger::StoreToStruct(VirtualEVStruct *data)
{
    uint8_t *t = static_cast<EVI2C_Struct *>(data)->triggerParams.get();
    int width = 8;
    switch (m_addressMode) {
    case 0: width = 7; t[kAddressBytes] = 1; break;
    case 1: width = 8; t[kAddressBytes] = 1; break;
    case 2: width = 10; t[kAddressBytes] = 2; break;
    default: break;
    }
    uint32_t value = 0, mask = 0;
    patternBits(ui->edAddress->text(), width, value, mask);
    const int wr = ui->cbWR->currentIndex(); // 0 "---", 1 Read, 2 Write
    // The direction takes bit 0 below a 7-bit address: 0x50 with Write gives value 0xA0 and, fully
    // compared, mask 0xFF. With "---" the mask bit stays 0.
    if (width == 7) {
        value = value << 1 | uint32_t(wr == 1);
        mask = mask << 1 | uint32_t(wr != 0);
    }
    // Lowest byte first, which suits the 7-bit and 8-bit forms; their second and third bytes come
    // out 0.
    for (int i = 0; i < 3; ++i) {
        t[kAddressValue + i] = uint8_t(value >> (8 * i));
        t[kAddressMask + i] = uint8_t(mask >> (8 * i));
    }
    // A 10-bit address goes out with its high part first, so the first two bytes just written are
    // replaced. 0x123 becomes 0xF0 | 1 << 1 = 0xF2, then 0x23. The prefix bits are always
    // compared.
    if (width == 10) {
        t[kAddressValue + 1] = uint8_t(value);
        t[kAddressMask + 1] = uint8_t(mask);
        t[kAddressValue] = uint8_t(0xF0 | ((value >> 8) & 3) << 1);
        t[kAddressMask] = uint8_t(0xF8 | ((mask >> 8) & 3) << 1);
        // Write sets just the mask bit, as its value bit is 0.
        if (wr != 0) {
            t[kAddressMask] |= 1;
            if (wr == 1)
                t[kAddressValue] |= 1;
        }
    }
    t[kAddrAckValue] = uint8_t(ui->cbAddrACK->currentIndex() == 2);
    t[kAddrAckCare] = uint8_t(ui->cbAddrACK->currentIndex() != 0);

    const QLineEdit *values[] = {ui->edValue_1, ui->edValue_2, ui->edValue_3, ui->edValue_4};
    const QComboBox *acks[] = {ui->cbDataACK_1, ui->cbDataACK_2, ui->cbDataACK_3, ui->cbDataACK_4};
    // Cleared first because the loop below only adds bits.
    t[kDataByteNack] = 0;
    t[kDataByteAckCare] = 0;
    for (int n = 0; n < 4; ++n) {
        uint32_t v = 0, m = 0;
        patternBits(values[n]->text(), 8, v, m);
        t[kDataValue + n] = uint8_t(v);
        t[kDataMask + n] = uint8_t(m);
        // The first data byte uses bit 3 and the fourth bit 0.
        const int bit = 3 - n;
        if (acks[n]->currentIndex() == 2)
            t[kDataByteNack] |= uint8_t(1u << bit);
        if (acks[n]->currentIndex() != 0)
            t[kDataByteAckCare] |= uint8_t(1u << bit);
    }
    // The JSON export reads this copy of the acknowledge bits, the page itself the other one.
    t[kDataAckValue] = t[kDataByteNack];
    t[kDataAckCare] = t[kDataByteAckCare];
    uint8_t flags = uint8_t(t[kFlags] & ~0x07);
    // Bit 2 is address equality, bit 1 data equality and bit 0 the fixed offset. Both equal with
    // any offset gives 6, as in triggerDefaults.
    flags |= uint8_t(m_addrEqual << 2 | m_dataEqual << 1 | int(ui->raFixedOfs->isChecked()));
    t[kFlags] = flags;
    t[kOffsetByte] = ui->raFixedOfs->isChecked() ? uint8_t(ui->spOfs->value()) : 0;
}

void EVI2C_Trigger::LoadFromStruct(VirtualEVStruct *data)
{
    m_data = data;
    auto *bus = static_cast<EVI2C_Struct *>(data);
    const uint8_t *b = bus->busParams.get();
    const uint8_t *t = bus->triggerParams.get();
    const bool usable = validCodes(bus->lines, 2);
    ui->lbTriggerOff->setVisible(!usable);
    ui->gbTriggerSettings->setEnabled(usable);
    for (QWidget *w : {static_cast<QWidget *>(ui->btnOverwrite), static_cast<QWidget *>(ui->btnCancel),
                       static_cast<QWidget *>(ui->lbOverwrite), ui->wdOverwrite})
        w->hide();

    m_addressMode = b[kAddressMode];
    ui->cbWR->setEnabled(b[kFrameFilter] == 0);
    // The bit width is given when a field is registered, so a new mode means taking the address
    // field out and adding it again.
    m_checker->RemoveEdit(ui->edAddress);
    m_checker->AddEdit(ui->edAddress, uint8_t(triggerWidthOfMode(m_addressMode)));
    // With 8-bit addressing the direction is bit 0 of the typed address, so a separate choice
    // would contradict it.
    ui->lbRW->setVisible(m_addressMode != 1);
    ui->cbWR->setVisible(m_addressMode != 1);

    if (bus->fSettingsDefault) {
        // Untouched defaults: only the trigger controls follow the channel rule.
        setEnabled(true);
        SetDefaults();
    } else {
        setEnabled(usable);
        // The reverse of the store: mask bit 0 clear is "---", otherwise a value bit of 1 is Read
        // and 0 is Write.
        auto wrIndex = [&] { return !(t[kAddressMask] & 1) ? 0 : (t[kAddressValue] & 1) ? 1 : 2; };
        uint32_t value = uint32_t(t[kAddressValue]) | uint32_t(t[kAddressValue + 1]) << 8 |
                         uint32_t(t[kAddressValue + 2]) << 16;
        uint32_t mask = uint32_t(t[kAddressMask]) | uint32_t(t[kAddressMask + 1]) << 8 |
                        uint32_t(t[kAddressMask + 2]) << 16;
        int width = 7;
        switch (m_addressMode) {
        case 0:
            ui->cbWR->setCurrentIndex(wrIndex());
            // Drops the direction bit, so 0xA1 shows as address 0x50.
            value >>= 1;
            mask >>= 1;
            break;
        case 1: width = 8; break;
        case 2:
            width = 10;
            ui->cbWR->setCurrentIndex(wrIndex());
            // The joined value above has the wrong byte order for 10 bits, so it is rebuilt: 0xF2
            // and 0x23 give 0x123.
            value = uint32_t((t[kAddressValue] >> 1) & 3) << 8 | t[kAddressValue + 1];
            mask = uint32_t((t[kAddressMask] >> 1) & 3) << 8 | t[kAddressMask + 1];
            break;
        default: break;
        }
        ui->edAddress->setText(patternText(value, mask, width));
        ui->cbAddrACK->setCurrentIndex(triggerAckIndex(t[kAddrAckCare] & 1, t[kAddrAckValue] & 1));
        // The shift binds tighter than &, so this picks out bit 2 alone.
        m_addrEqual = t[kFlags] >> 2 & 1;
        m_dataEqual = t[kFlags] >> 1 & 1;
        QLineEdit *values[] = {ui->edValue_1, ui->edValue_2, ui->edValue_3, ui->edValue_4};
        QComboBox *acks[] = {ui->cbDataACK_1, ui->cbDataACK_2, ui->cbDataACK_3, ui->cbDataACK_4};
        for (int n = 0; n < 4; ++n) {
            values[n]->setText(patternText(t[kDataValue + n], t[kDataMask + n], 8));
            const int bit = 3 - n;
            acks[n]->setCurrentIndex(triggerAckIndex(t[kDataByteAckCare] >> bit & 1, t[kDataByteNack] >> bit & 1));
        }
        if (t[kFlags] & 1)
            ui->raFixedOfs->setChecked(true);
        else
            ui->raAnyOfs->setChecked(true);
        ui->spOfs->setValue(t[kOffsetByte]);
    }
    // Comes after the address text is set in either branch, since a chosen target replaces it;
    // target 0x50 shows as "50h".
    if (b[kAnalysisTarget] == 3)
        ui->edAddress->setText(QString::number(b[kTargetAddress], 16) + QLatin1Char('h'));
    // setChecked emits no clicked signal, so the radio button slots have not run and the enabling
    // is brought up to date here.
    refreshEnabling();
    refreshIcons();
}

// Resets the controls only and leaves the trigger block alone. It follows the bus parameters in
// m_data, so the frame filter and the analysed target still shape the result.
void EVI2C_Trigger::SetDefaults()
{
    const auto *bus = static_cast<const EVI2C_Struct *>(m_data);
    const uint8_t *b = bus->busParams.get();
    const uint8_t *t = bus->triggerParams.get();
    const int mode = b[kAddressMode];
    // Two hex digits cover 7 and 8 bits; 10 bits need three.
    ui->edAddress->setText(mode <= 1 ? QStringLiteral("XXh") : QStringLiteral("XXXh"));
    if (b[kAnalysisTarget] == 3)
        ui->edAddress->setText(QString::number(b[kTargetAddress], 16) + QLatin1Char('h'));
    // Filter and list number the directions the other way round: filter 1 selects entry 2, Write,
    // and filter 2 selects entry 1, Read.
    switch (b[kFrameFilter]) {
    case 0: ui->cbWR->setCurrentIndex(0); break;
    case 1: ui->cbWR->setCurrentIndex(2); break;
    case 2: ui->cbWR->setCurrentIndex(1); break;
    default: break;
    }
    // The direction control is hidden with 8-bit addressing, so under a filter the address is
    // taken from the block, direction bit included. This also replaces a target address set above.
    if ((b[kFrameFilter] == 1 || b[kFrameFilter] == 2) && mode == 1)
        ui->edAddress->setText(patternText(t[kAddressValue], t[kAddressMask], 8));
    ui->cbAddrACK->setCurrentIndex(0);
    for (QLineEdit *e : {ui->edValue_1, ui->edValue_2, ui->edValue_3, ui->edValue_4})
        e->setText(QStringLiteral("XXh"));
    for (QComboBox *c : {ui->cbDataACK_1, ui->cbDataACK_2, ui->cbDataACK_3, ui->cbDataACK_4})
        c->setCurrentIndex(0);
    m_addrEqual = true;
    m_dataEqual = true;
    ui->raAnyOfs->setChecked(true);
    refreshEnabling();
    refreshIcons();
}
