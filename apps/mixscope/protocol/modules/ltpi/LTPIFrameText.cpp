/*
 * Turns the 16 raw bytes of one LTPI frame into a type number and display text. Byte 0 picks the
 * frame family and byte 1 the frame within it; the resulting type then decides which payload bytes
 * the information text reads, so classification comes first. The functions keep no state between
 * calls, and input they do not know gives a fallback text, an empty string or -1.
 */
#include "apps/mixscope/protocol/modules/ltpi/LTPIFrameText.h"

#include "common/crc/Crc8.h"

#include <QStringList>

#include <cmath>
#include <cstdio>

const LTPISpeed kLTPISpeedTable[9] = {{10, "10MHz"},   {25, "25MHz"},  {50, "50MHz"},
                                      {100, "100MHz"}, {200, "200MHz"}, {500, "500MHz"},
                                      {1000, "1GHz"},  {1200, "1.2GHz"}, {1500, "1.5GHz"}};

uint8_t LTPIFrameCrc(bool reflected, const uint8_t frame[16])
{
    // Starting at frame + 1 leaves byte 0 out of the sum, and a length of 14 stops before byte 15,
    // where the received CRC sits.
    return reflected ? Crc8::Reflected(frame + 1, 14) : Crc8::Espi(frame + 1, 14);
}

bool LTPICheckCrc(bool reflected, const uint8_t frame[16]) { return frame[15] == LTPIFrameCrc(reflected, frame); }

namespace {

QString ltpiHex2(unsigned v, bool upper)
{
    char t[4];
    std::snprintf(t, sizeof t, upper ? "%02X" : "%02x", v & 0xFF);
    return QLatin1String(t);
}

QString ltpiCapabilityKind(uint8_t b)
{
    if (b == 0)
        return QStringLiteral("Default");
    // 1 to 128 is Reserved and 129 to 255 is OEM, so 0x80 is still Reserved and 0x81 is the first
    // OEM value.
    return b <= 128 ? QStringLiteral("Reserved") : QStringLiteral("OEM");
}

QString ltpiDataCommandName(uint8_t c)
{
    static const char *const kNames[5] = {"Memory Read", "Memory Write", "Memory Read Completion",
                                          "Memory Write Completion", "CRC Error"};
    return c < 5 ? QLatin1String(kNames[c]) : QStringLiteral("Cmd 0x") + ltpiHex2(c, false);
}

} // namespace

LTPIFrameClass LTPIClassifyFrame(const uint8_t f[16])
{
    // The type starts as kLTPIUnknown, so the branches that set no type, the OEM operational
    // frames among them, are reported as unknown.
    LTPIFrameClass c;
    switch (f[0]) {
    case 0xBC:
        if (f[1] <= 1) {
            c.frame = f[1] == 0 ? QStringLiteral("Link Detect") : QStringLiteral("Link Speed");
            c.type = f[1] == 0 ? kLTPILinkDetect : kLTPILinkSpeed;
        } else {
            c.frame = QStringLiteral("Unknown");
            c.subtype = QStringLiteral("K28.5");
        }
        break;
    case 0xDC:
        if (f[1] == 0) {
            c.frame = QStringLiteral("Advertise");
            // Advertise has its capability byte at offset 4, behind two platform bytes; Configure
            // and Accept have it at offset 2.
            c.subtype = ltpiCapabilityKind(f[4]);
            c.type = kLTPIAdvertise;
        } else if (f[1] <= 2) {
            c.frame = f[1] == 1 ? QStringLiteral("Configure") : QStringLiteral("Accept");
            c.subtype = ltpiCapabilityKind(f[2]);
            c.type = f[1] == 1 ? kLTPIConfigure : kLTPIAccept;
        } else {
            c.frame = QStringLiteral("Unknown");
            c.subtype = QStringLiteral("K28.6");
        }
        break;
    case 0xFC:
        if (f[1] == 0) {
            c.frame = QStringLiteral("Default I/O");
            c.type = kLTPIDefaultIo;
        } else if (f[1] == 1) {
            c.frame = QStringLiteral("Default Data");
            c.subtype = ltpiDataCommandName(f[5]);
            c.type = kLTPIDefaultData;
        } else {
            c.frame = QStringLiteral("Operational (OEM)");
            c.subtype = QStringLiteral("Subtype 0x") + ltpiHex2(f[1], false);
        }
        break;
    default:
        c.frame = QStringLiteral("Unknown");
        c.subtype = QStringLiteral("0x") + ltpiHex2(f[0], false);
        break;
    }
    return c;
}

QString LTPIFrameInfoText(const uint8_t f[16], int type)
{
    // The type has to come from LTPIClassifyFrame for the same bytes, since the offsets below
    // differ from type to type.
    const auto h = [f](int i) { return ltpiHex2(f[i], true); };
    switch (type) {
    case kLTPILinkDetect:
    case kLTPILinkSpeed:
        // The version is two nibbles of byte 2: 0x21 reads as v2.1.
        return QStringLiteral("v%1.%2  Speed=0x%3").arg(f[2] >> 4).arg(f[2] & 0x0F).arg(h(3));
    case kLTPIAdvertise: return QStringLiteral("Platform=0x%1%2  Cap=0x%3").arg(h(2), h(3), h(4));
    case kLTPIConfigure:
    case kLTPIAccept: return QStringLiteral("Cap=0x%1").arg(h(2));
    // The GPIO word is stored low byte first: bytes 3 and 4 of 34 12 print as 0x1234. The Default
    // Data address below is printed in byte order instead.
    case kLTPIDefaultIo: return QStringLiteral("FrmCnt=%1  LLGPIO=0x%2%3").arg(f[2]).arg(h(4), h(3));
    case kLTPIDefaultData: return QStringLiteral("Tag=0x%1  Addr=0x%2%3%4%5").arg(h(4), h(6), h(7), h(8), h(9));
    default: return QString();
    }
}

QString LTPIHexBytes(const uint8_t f[16])
{
    QStringList parts;
    for (int i = 0; i < 16; ++i)
        parts << ltpiHex2(f[i], true);
    return parts.join(QLatin1Char(' '));
}

int LTPINearestSpeed(double mhz)
{
    // Written as a negated comparison so that NaN is turned away too.
    if (!(mhz > 0))
        return -1;
    int best = -1;
    double bestRatio = 0;
    for (int i = 0; i < 9; ++i) {
        // The ratio is folded to 1 or more, so being too fast and too slow count alike. For 145
        // MHz the ratio is 1.45 to 100 and about 1.38 to 200, so 200MHz wins although 100 is
        // closer by difference.
        double r = mhz / kLTPISpeedTable[i].mhz;
        if (r < 1)
            r = 1 / r;
        if (best < 0 || r < bestRatio) {
            best = i;
            bestRatio = r;
        }
    }
    return best;
}

QString LTPIChannelName(int c)
{
    if (c >= 0 && c <= 5)
        return QStringLiteral("I2C%1").arg(c);
    switch (c) {
    case 6: return QStringLiteral("GPIO");
    case 7: return QStringLiteral("UART0");
    case 8: return QStringLiteral("UART1");
    default: return QStringLiteral("?");
    }
}

QString LTPIFrameTypeName(int t)
{
    static const char *const kNames[7] = {"Link Detect", "Link Speed", "Advertise", "Configure",
                                          "Accept", "Default I/O", "Default Data"};
    return t >= 0 && t < 7 ? QLatin1String(kNames[t]) : QStringLiteral("Unknown/OEM");
}

QString LTPIBitChangeText(uint32_t now, uint32_t old)
{
    // Bits above 15 are ignored. From 0x0001 to 0x0004 the difference is 0x0005, which gives bit0
    // with a down arrow and bit2 with an up arrow.
    const uint32_t c = (now ^ old) & 0xFFFF;
    int k = 0;
    for (int j = 0; j < 16; ++j)
        k += (c >> j) & 1;
    if (k == 0)
        return QString();
    if (k > 8)
        return QStringLiteral("changed 0x") + QStringLiteral("%1").arg(c, 4, 16, QLatin1Char('0')).toUpper();
    QStringList parts;
    for (int j = 0; j < 16; ++j)
        if (c & (1u << j))
            parts << QStringLiteral("bit%1").arg(j) + QChar((now >> j) & 1 ? 0x2191 : 0x2193);
    return parts.join(QLatin1Char(' '));
}
