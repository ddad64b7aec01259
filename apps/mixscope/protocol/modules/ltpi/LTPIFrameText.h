#pragma once
// What an LTPI frame says by itself: its CRC-8 in both forms, its type, names and information
// text, the link-speed table and the names of the tunneled channels.

#include <QString>

#include <cstdint>

// Frame types (the filter's and the statistics' numbering).
enum LTPIFrameType : int {
    kLTPILinkDetect = 0, kLTPILinkSpeed, kLTPIAdvertise, kLTPIConfigure, kLTPIAccept, kLTPIDefaultIo,
    kLTPIDefaultData, kLTPIUnknown
};

struct LTPIFrameClass
{
    QString frame, subtype;
    int type = kLTPIUnknown;
};

struct LTPISpeed
{
    int mhz;
    const char *text;
};
extern const LTPISpeed kLTPISpeedTable[9];

// Byte 15 against the CRC-8 of bytes 1..14 in the given form.
bool LTPICheckCrc(bool reflected, const uint8_t frame[16]);
uint8_t LTPIFrameCrc(bool reflected, const uint8_t frame[16]);
LTPIFrameClass LTPIClassifyFrame(const uint8_t frame[16]);
QString LTPIFrameInfoText(const uint8_t frame[16], int type);
// "BC 00 21 ..." (upper-case digits).
QString LTPIHexBytes(const uint8_t frame[16]);
// The speed nearest to mhz by ratio; -1 for 0 or less.
int LTPINearestSpeed(double mhz);
// "I2C0".."I2C5", "GPIO", "UART0", "UART1"; "?" otherwise.
QString LTPIChannelName(int channel);
// "Link Detect" .. "Default Data", "Unknown/OEM" for 7 and above.
QString LTPIFrameTypeName(int type);
// The bits that changed between old and new: "bit0↑ bit2↑", or "changed 0x01FF" for more than
// eight of them; empty when none did.
QString LTPIBitChangeText(uint32_t now, uint32_t old);
