#pragma once
// The CAN plug-in loaded as a host loads it, over traffic written by can_traffic.py (from
// ISO 11898-1), and its records as short tokens a table can hold: the kind's short label (or
// "U" Unknown, "I" Idle) with ":<value in hex>" for a record followed by its value record at the
// same position.

#include "testing/decodehost/PluginHostFixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct CanTraffic {
    bool ok = false;
    QString error;
    uint64_t rate = 0;
    int64_t end = 0;
    Capture capture;
    std::vector<QJsonObject> frames; // as the generator describes them
    std::vector<std::pair<int64_t, int>> changes;
};

// Runs the generator over a script (see can_traffic.py).
CanTraffic GenerateCan(const QString &scriptJson);

QString CanTokens(const std::vector<Record> &records);

class CanHostTest : public PluginHostFixture
{
protected:
    CanHostTest() : PluginHostFixture("dec_can", 8000000) {}

    // The receive line on channel 0 at a fixed nominal rate (kbit/s), the block as the dialog
    // writes it.
    void SetLine(int source, uint32_t kbps, bool fd = false, bool iso = true, uint32_t dataKbps = 2000)
    {
        _PLUGINCFG &c = host.Cfg();
        uint16_t o = uint16_t(0x21 | source << 1);
        if (fd)
            o |= 0x80;
        if (!iso)
            o |= 0x100;
        o = uint16_t(o | ((dataKbps - 250) / 250) << 9);
        c.wDecoderFlags = o;
        c.dwSettings[0] = kbps << 16 | 1u << 12;
        c.iChannelMap[0] = 0;
    }
    std::vector<Record> DecodeTraffic(const CanTraffic &t) { return Decode(t.capture, t.rate); }
};
