#pragma once
// The MCTP module's capture-word reader: the I3C reader's frame walk, with its own EmitRecord
// that classifies each transfer by the address tables, decodes the MCTP framing and header of
// transfers to MCTP endpoints, checks the PEC and reassembles packets into messages. Packet
// records go to the first table, message records (before the packet that ends them) to the
// second.
//
// The detail pane reads the SPDM sizes and the address tables on the GUI thread while a decode
// runs on the worker; both are published under a lock and read as one snapshot.

#include "apps/mixscope/protocol/modules/i3c/cPAI3C_FWData.h"
#include "apps/mixscope/protocol/modules/mctp/MctpReassembly.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/SpdmDetail.h"

#include "common/mctp/MctpOemFields.h"

#include <QMutex>

#include <array>
#include <cstdint>
#include <set>

class cMCTPParam;
class cMCTPStat;

struct MctpAddressSnapshot
{
    std::array<uint8_t, 128> slave{};   // MCTP endpoints of the address file
    std::array<uint8_t, 256> role{};    // every address the file lists
    int32_t binding = 1;
};

class cPAMCTP_FWData : public cPAI3C_FWData
{
public:
    cPAMCTP_FWData(PAProtocolSession *session, int columnCount);
    ~cPAMCTP_FWData() override;

    void EmitRecord() override;

    // Capture start: the I3C reader's per-capture state, the address file written from the
    // settings and read back, the per-address kinds, the OEM definitions and the SPDM sizes.
    void PrepareCapture(int64_t length, bool waveform);
    // The per-capture tables emptied (messages in progress, expanded rows, the counter).
    void ResetMctp();

    void SetBinding(int32_t binding);
    int32_t Binding() const { return m_iBinding; }

    SpdmSizeState SpdmSnapshot() const;
    MctpAddressSnapshot AddressSnapshot() const;
    const mctp::OemFieldMap &OemFields() const { return m_oem; }

    // The rows whose message detail is shown in full (GUI thread).
    bool ToggleExpandedRow(int64_t row);
    bool IsExpanded(int64_t row) const;

    const MctpReassembly &Reassembly() const { return m_reassembly; }
    uint64_t MessageCounter() const { return m_u64Messages; }

private:
    cMCTPParam *mctpParam() const;
    cMCTPStat *packetStat() const;
    cMCTPStat *messageStat() const;
    void loadAddressTables();
    void emitMessage(const MctpMessageContext &c);

    int32_t m_iBinding = 1;
    uint8_t m_slaveMap[128] = {};
    uint8_t m_kindMap[128] = {};
    int32_t m_raw[4] = {256, 2, 1, 1};
    SpdmSizeState m_spdm;
    MctpReassembly m_reassembly;
    std::set<int64_t> m_expanded;
    uint64_t m_u64Messages = 0;
    mctp::OemFieldMap m_oem;
    std::vector<MctpMessageContext> m_closed;
    std::vector<uint8_t> m_bytes;   // the current transfer's byte values
    mutable QMutex m_shareLock;
    MctpAddressSnapshot m_shared;
};

// The capture-file path of the address file and the OEM file in the settings folder.
QString MctpAddressFilePath();
QString MctpOemFilePath();
