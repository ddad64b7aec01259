/*
 * Keeps one constant table of USB packet identifiers and searches it from the top by line pattern
 * or by PID byte. The results point into that table, so callers may compare them by address and
 * must not free them. Nothing here changes after start-up, so calls need no order.
 */
#include "plugins/framework/usb/UsbPid.h"

namespace UsbPid {

// ListedIndex returns row numbers, so the first ten rows must keep this order.
const PidEntry kPids[] = {
    {kSof, 0xA5, "SOF", PidClass::kStartOfFrame},
    {kSetup, 0x2D, "SETUP", PidClass::kToken},
    {kIn, 0x69, "IN", PidClass::kToken},
    {kOut, 0xE1, "OUT", PidClass::kToken},
    {kData0, 0xC3, "DATA0", PidClass::kData},
    {kData1, 0x4B, "DATA1", PidClass::kData},
    {kAck, 0xD2, "ACK", PidClass::kHandshake},
    {kNak, 0x5A, "NAK", PidClass::kHandshake},
    {kStall, 0x1E, "STALL", PidClass::kHandshake},
    {kPre, 0x3C, "PRE", PidClass::kSpecial},
    {kExt, 0xF0, "EXT", PidClass::kToken},
    // The SYNC's last byte read as if it were a PID: never a packet's identifier.
    {kSync, 0x80, "SYNC", PidClass::kSync},
};
const int kPidCount = int(sizeof kPids / sizeof kPids[0]);

const char *CodeName(uint8_t code)
{
    static const char *const kNames[16] = {"RESERVED", "OUT",   "ACK",     "DATA0", "PING",  "SOF",
                                           "NYET",     "DATA2", "SPLIT",   "IN",    "NAK",   "DATA1",
                                           "PRE/ERR",  "SETUP", "STALL",   "MDATA"};
    return kNames[code & 15];
}

const PidEntry *FromPattern(uint8_t pattern)
{
    for (const PidEntry &e : kPids)
        if (e.pattern == pattern)
            return &e;
    return nullptr;
}

const PidEntry *FromPidByte(uint8_t pidByte)
{
    for (const PidEntry &e : kPids)
        if (e.pidByte == pidByte)
            return &e;
    return nullptr;
}

// Stops after the listed ten, so EXT and SYNC give -1 although FromPattern finds them.
int ListedIndex(uint8_t pattern)
{
    for (int i = 0; i < kListedCount; ++i)
        if (kPids[i].pattern == pattern)
            return i;
    return -1;
}

// For ACK, 0xD2 after K, the bits 0,1,0,0,1,0,1,1 give levels 1,1,0,1,1,0,0,0, which is 0xD8.
uint8_t LevelsOfByte(uint8_t byte, int previous)
{
    uint8_t levels = 0;
    int level = previous & 1;
    for (int i = 0; i < 8; ++i) {
        if (!((byte >> i) & 1))
            level ^= 1;
        levels = uint8_t(levels << 1 | level);
    }
    return levels;
}

} // namespace UsbPid
