#include "common/format/ScopeNames.h"

#include "common/tables/ScopeTables.h"

#include <QCoreApplication>

namespace dso {

QString TriggerTypeName(int type)
{
    static const char *const standard[] = {"Edge",    "Video",      "Width",      "Runt",
                                           "Pattern", "State",      "Timeout",    "Transition",
                                           "Setup/Hold", "B-Trigger", "B-Event",  "Window"};
    static const char *const protocol[] = {
        "BiSS-C", "CAN 2.0B/CAN FD", "DALI", "DP Aux", "eMMC 4.5", "eSPI", "HID over I2C", "I2C", "I2S",
        "MIPI I3C", "LIN 2.2", "LPC", "MDIO", "MII / RGMII / RMII", "Mini/Micro LED", "Modbus", "PMBus",
        "Profibus", "MIPI RFFE 2.1", "SD 3.0 (SDIO 2.0)", "SENT", "Serial Flash (SPI NAND)", "SMBus",
        "SoundWire", "SPI", "MIPI SPMI 2.0", "SVI2", "DUZ3", "SVID", "UART (RS232)", "USB PD 3.1", "USB 1.1",
        "Edge", "10BASE-T1S"};
    constexpr int kFirstProtocol = 4097;
    if (type >= 0 && type < 12)
        return QLatin1String(standard[type]);
    const int p = type - kFirstProtocol;
    if (p >= 0 && p < int(sizeof(protocol) / sizeof(protocol[0])))
        return QLatin1String(protocol[p]);
    return QString();
}

QString ChannelLabel(int channel, bool prefixed)
{
    if (channel & 0x400)
        return QCoreApplication::translate("ScopeNames", "EXT.");
    if (prefixed)
        return QStringLiteral("CH %1").arg(channel + 1);
    return QString::number(channel + 1);
}

QColor ChannelColor(int channel)
{
    static const int positions[16] = {14, 11, 10, 13, 9, 51, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50};
    return ColourPalette(positions[(channel % 16 + 16) % 16]);
}

QColor PaletteColor(int position) { return ColourPalette(position); }

} // namespace dso
