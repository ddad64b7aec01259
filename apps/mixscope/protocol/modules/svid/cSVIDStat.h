#pragma once
// The SVID module's statistics: the bus root "SVID Bus", then per regulator address (in order of
// first appearance) its entry with the Error and NAK answers as children, followed by the six
// commands that matter (the three SetVID kinds with the target voltages met, SetRegADR,
// SetRegDAT, GetReg), each with its count and record numbers.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <cstdint>

class cSVIDStat : public cProtocolStat
{
public:
    static constexpr uint32_t kVoltageKey = 2000;
    static constexpr uint32_t kCommandKey = 1000;   // + the command code

    explicit cSVIDStat(PAProtocolSession *session);
    ~cSVIDStat() override;

    void ResetTree() override;
    void ResetCounters() override { m_iRecord = 0; }

    // One record: address, command, payloads, acknowledge code and the voltage it sets (the
    // SetVID target or a VID_MAX value; -1 none).
    void CountFrame(int address, int command, int master, int slave, int ack, double volts);

    int32_t m_iRecord = 0;         // the number the next record gets (kept by the reader)
    int32_t m_iAddressCount = 0;
    int32_t m_iAddressIndex = 0;   // the current address entry

private:
    void countCommand(int command);
    void countAck(int ack);
    void appendAddress(int address, int command, double volts);
};
