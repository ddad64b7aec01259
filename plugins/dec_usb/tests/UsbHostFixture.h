#pragma once
// The USB 1.1 plug-in loaded as a host loads it, over traffic written by usb_traffic.py (from the
// bus definition, with crcmod's CRC-16), and its records as short tokens a table can hold:
// "I" Idle, "R" Reset, "U" Unknown, "SYNC", the PID names, "A:15" address, "E:e" endpoint,
// "F:7ff" frame, "V:.." link-power variable, "C5+"/"C5-" and "C16+"/"C16-" with their check,
// "D:3f" data, "Q:<code>" request records, "EOP".

#include "testing/decodehost/PluginHostFixture.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct UsbPacketSpan {
    int64_t syncStart, eopStart, eopEnd;
};

struct UsbTraffic {
    bool ok = false;
    QString error;
    uint64_t rate = 0;
    Capture capture;
    std::vector<UsbPacketSpan> packets;
};

// Runs the generator over a script {"rate", "speed", "events"} (see usb_traffic.py).
UsbTraffic GenerateUsb(const QString &scriptJson);

// The token of one record code.
QString UsbToken(uint32_t code);
QString UsbTokens(const std::vector<Record> &records);

class UsbHostTest : public PluginHostFixture
{
protected:
    UsbHostTest() : PluginHostFixture("dec_usb", 48000000) {}

    // Speed setting 0 low, 1 full, 2 automatic.
    void SetSpeed(uint16_t speed) { host.Cfg().wDecoderFlags = uint16_t((host.Cfg().wDecoderFlags & ~0xF) | speed); }
    void SetRequests(bool on) { host.Cfg().dwSettings[2] = (host.Cfg().dwSettings[2] & ~0xFu) | (on ? 1u : 0u); }

    std::vector<Record> DecodeTraffic(const UsbTraffic &t) { return Decode(t.capture, t.rate); }
};
