#pragma once
// DMX512 packets as both decoders give them, for the comparisons with sigrok-cli: sigrok's
// dmx512 break, mark-after-break and slot annotations, its uart decoder's bytes, and our records.

#include "testing/decodehost/PluginHostFixture.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace Dmx512Sigrok {

struct Event {
    QString kind; // "break", "mab", "slot"
    uint32_t value = 0;
    int64_t position = 0;
};

// sigrok's dmx512 annotations: breaks, marks after break and slot values (start code included).
// decoder is the whole -P text ("dmx512:dmx=D0").
std::vector<Event> SigrokEvents(const QStringList &input, const QString &decoder);
// sigrok's uart bytes at 250,000 bit/s, 8N2 (decoder: "uart:rx=D0:baudrate=250000:...").
std::vector<Event> SigrokUartBytes(const QStringList &input, const QString &decoder);
// Our breaks, marks after break and slots.
std::vector<Event> OurEvents(const std::vector<Record> &records);
// Only the slots of a list.
std::vector<Event> Slots(const std::vector<Event> &events);

} // namespace Dmx512Sigrok
