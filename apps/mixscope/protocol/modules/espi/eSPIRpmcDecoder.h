#pragma once
// The RPMC sub-decoder of one eSPI channel: the transaction reader hands it the flags of every
// flash-channel cycle type (an RPMC OP1 or OP2 command with its device, a completion with data,
// a flash read whose completion carries flash data, not RPMC fields) and the data bytes of
// flash-channel packets; at the detail flush it gives the packet's RPMC fields as names and
// values. The per-device state (which OP1 came last, whether an OP2 is open, flash reads still
// outstanding) lives across transactions, since a command and its completion are apart on the bus.

#include "apps/mixscope/protocol/modules/espi/RpmcCollector.h"

#include <QStringList>

#include <cstdint>

class eSPIRpmcDecoder
{
public:
    void PushByte(uint8_t byte) { m_collector.PushByte(byte); }
    bool HasData() const { return m_collector.HasData(); }
    void FeedCycleFlags(uint32_t flags) { m_collector.OnFlashCommand(flags); }
    // Appends the held packet's fields; nothing when the packet shows none.
    void NameAndValueLists(QStringList &names, QStringList &values) { m_collector.Format(names, values); }
    // The end of a packet: the held bytes go, the per-device state stays.
    void Clear() { m_collector.Clear(); }
    // A new capture: nothing of the previous one is outstanding.
    void Restart() { m_collector = RpmcCollector(); }

    const RpmcCollector &Collector() const { return m_collector; }

private:
    RpmcCollector m_collector;
};
