#pragma once
// Slot functions that several module rows fill alike and that the core leaves empty by default.
// (The parameter-block copy, the hardware configuration, the decode preparation and the filter
// preparation are the core's own defaults in PAProtocolTable.)

#include <cstdint>

class PAProtocolSession;

// Capability word of the modules whose records can be saved as PCAP and PCAPNG files (bit 1).
constexpr uint32_t kPACapabilityPcap = 2;
uint32_t PAPcapCapabilities(PAProtocolSession *session);
