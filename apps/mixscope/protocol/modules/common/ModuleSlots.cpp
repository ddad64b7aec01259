/*
 * Reports PCAP support as a constant, without looking at the session.
 */
#include "apps/mixscope/protocol/modules/common/ModuleSlots.h"

uint32_t PAPcapCapabilities(PAProtocolSession *) { return kPACapabilityPcap; }
