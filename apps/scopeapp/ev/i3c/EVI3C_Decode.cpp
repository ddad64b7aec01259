/*
 * Shows the device list of the bus block as a two-column table and writes it back. The table is
 * the working copy: loading fills it from the block, the buttons add or remove rows, and storing
 * reads the row texts again. In the block, a shared word holds the device count in its top byte,
 * and each device takes an entry of two 32-bit words, flags first and the address second. The
 * running count exists to switch the Add button.
 */
#include "apps/scopeapp/ev/i3c/EVI3C_Decode.h"

#include "apps/scopeapp/ev/i3c/EVI3C_Device.h"
#include "apps/scopeapp/ev/i3c/EVI3C_Struct.h"
#include "core/seams/ModalDialogs.h"

#include "ui_EVI3C_Decode.h"

#include <QStandardItemModel>

using namespace i3cev;

namespace {

// Upper-casing turns the suffix into H as well, so it is put back: 0x5A goes from 5ah to 5AH to
// 5Ah.
QString deviceAddressText(uint32_t address)
{
    return QStringLiteral("%1h").arg(address & 0xFF, 2, 16, QLatin1Char('0')).toUpper().replace(
        QLatin1String("H"), QLatin1String("h"));
}

} // namespace

EVI3C_Decode::EVI3C_Decode(VirtualEVStruct *data, QWidget *parent)
    : VirtualDecodeSettings_EV(data, parent), ui(new Ui::EVI3C_Decode), m_pDeviceModel(new QStandardItemModel(0, 2, this))
{
    ui->setupUi(this);
    m_pDeviceModel->setHorizontalHeaderLabels({QStringLiteral("Device Type"), QStringLiteral("Static Address")});
    ui->tbList->setModel(m_pDeviceModel);
    ui->tbList->setColumnWidth(0, 200);
    ui->tbList->setColumnWidth(1, 200);
}

EVI3C_Decode::~EVI3C_Decode() = default;

void EVI3C_Decode::appendRow(const QString &type, const QString &address)
{
    m_pDeviceModel->appendRow({new QStandardItem(type), new QStandardItem(address)});
}

void EVI3C_Decode::SetDefaults()
{
    m_pDeviceModel->removeRows(0, m_pDeviceModel->rowCount());
    m_iDeviceCount = 0;
    ui->btnAddDevice->setEnabled(true);
}

void EVI3C_Decode::LoadFromStruct(VirtualEVStruct *data)
{
    const uint8_t *b = static_cast<EVI3C_Struct *>(data)->pBus.get();
    // The stored count is held to the entries the block has room for.
    m_iDeviceCount = qMin<int>(get<uint32_t>(b, kDeviceWord) >> 24, kMaxDevices);
    m_pDeviceModel->removeRows(0, m_pDeviceModel->rowCount());
    for (int i = 0; i < m_iDeviceCount; ++i) {
        // The second word of an entry has the type in its top byte, 0 for I2C, and the address in
        // the byte below. Another type is shown as an empty name.
        const uint32_t word = get<uint32_t>(b, kDeviceEntries + 8 * i + 4);
        appendRow((word >> 24) == 0 ? QStringLiteral("I2C") : QString(), deviceAddressText(word >> 16));
    }
    ui->btnAddDevice->setEnabled(m_iDeviceCount < kMaxListed);
}

// Reads, changes and writes back each word, so bits this page does not own are kept. Entries past
// the last row are left as they are; the count tells a reader where to stop.
void EVI3C_Decode::StoreToStruct(VirtualEVStruct *data)
{
    uint8_t *b = static_cast<EVI3C_Struct *>(data)->pBus.get();
    put<int32_t>(b, kDecoderTag, kDecoderTagValue);
    const int rows = qMin(m_pDeviceModel->rowCount(), kMaxDevices);
    uint32_t deviceWord = get<uint32_t>(b, kDeviceWord);
    deviceWord = (deviceWord & 0x00FFFFFFu) | uint32_t(rows) << 24;
    // Bit 19 says whether there are devices at all and must agree with the count in the top byte.
    if (rows > 0)
        deviceWord |= 1u << 19;
    else
        deviceWord &= ~(1u << 19);
    put<uint32_t>(b, kDeviceWord, deviceWord);
    for (int i = 0; i < rows; ++i) {
        const int at = kDeviceEntries + 8 * i;
        uint32_t flags = get<uint32_t>(b, at);
        uint32_t word = get<uint32_t>(b, at + 4);
        const bool i2c = m_pDeviceModel->item(i, 0)->text().compare(QLatin1String("I2C"), Qt::CaseInsensitive) == 0;
        flags = i2c ? flags | 1u << 16 : flags & ~(1u << 16);
        uint32_t value = 0, mask = 0;
        // The cell text is parsed again as a 7-bit pattern: 50h gives 0x50, which lands in bits 16
        // to 23 of the word.
        VirtualTriggerSettings_EV::patternBits(m_pDeviceModel->item(i, 1)->text(), 7, value, mask);
        word = (word & ~0x00FF0000u) | (value & 0xFF) << 16;
        flags |= 1u << 17;
        put<uint32_t>(b, at, flags);
        put<uint32_t>(b, at + 4, word);
    }
}

// The count is taken from the table whether or not the dialog was accepted, and Add is switched
// off once eight rows are listed.
void EVI3C_Decode::on_btnAddDevice_clicked()
{
    I3CDeviceConfig config;
    EVI3C_Device dialog(&config, this);
    if (modalDialogs().execDialog(dialog) == QDialog::Accepted) {
        appendRow(config.deviceType == 0 ? QStringLiteral("I2C") : QString(),
                  deviceAddressText(uint32_t(config.staticAddress)));
    }
    m_iDeviceCount = m_pDeviceModel->rowCount();
    if (m_iDeviceCount > kMaxListed - 1)
        ui->btnAddDevice->setEnabled(false);
}

void EVI3C_Decode::on_btnDeleteDevice_clicked()
{
    const QModelIndex current = ui->tbList->currentIndex();
    if (!current.isValid())
        return;
    m_pDeviceModel->removeRow(current.row());
    m_iDeviceCount = m_pDeviceModel->rowCount();
    // Tested rather than assumed, because a loaded list may be longer than eight and still be full
    // after one removal.
    if (m_iDeviceCount < kMaxListed)
        ui->btnAddDevice->setEnabled(true);
}
