#pragma once
// The texts of the IO-Link report: the speed class, the names of the message fields, the direct
// parameter page and the ISDU indexes as the Interpretation column reads them, and the check
// sums of IEC 61131-9.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace IOLink {

// The six-bit check sum of a message's octets (seed 52h, the octets XORed, the check bits of
// CKT or CKS taken as 0 by the caller, compressed from eight bits to six).
uint8_t Checksum6(const uint8_t *octets, size_t count);
// The same with the six check bits of octets[checkOctet] taken as 0.
uint8_t Checksum6(const uint8_t *octets, size_t count, size_t checkOctet);

// "COM1", "COM2", "COM3" or "COMx" for a detected bit rate.
const char *SpeedClass(double bitRate);

// A process data descriptor octet's length (ProcessDataIn and ProcessDataOut).
int PdLength(uint8_t descriptor);

extern const char *const kChannelNames[4];   // "Process", "Page", "Diagnosis", "ISDU"
extern const char *const kTypeNames[4];      // "Type 0" ...
extern const char *const kStateNames[4];     // "Startup", "Pre-Operate", "Operate", ""

// ISDU service kinds 0-9 (0 and past 9: "Reserved"), from a master's or a device's I-Service.
enum IsduKind { kNoKind = 0, kNoService = 1, kWriteRequest = 2, kReadRequest = 3, kWriteResponseMinus = 4,
                kWriteResponsePlus = 5, kReadResponsePlus = 6, kReadResponseMinus = 7, kIdle = 8, kBusy = 9 };
const char *IsduKindText(int kind);
int MasterIsduKind(int service);
int DeviceIsduKind(int service);
// The index octets of a request by its I-Service: 1, 2 (index, subindex) or 3 (two index octets,
// subindex); 0 for a service without an index. Its text: "(8_Index)" ... or empty.
int IndexOctets(int service);
const char *IndexFormatText(int service);

// The event qualifier's texts.
extern const char *const kEventTypes[4];
extern const char *const kEventModes[4];
extern const char *const kEventInstances[8];
extern const char *const kEventSources[2];

// The Interpretation column of a direct parameter page octet, by its address (0-31).
std::string DirectParameterText(int address, uint8_t value);
// The Interpretation column of an ISDU transfer's payload, by its index and subindex; empty for an
// index without one.
std::string IsduIndexText(int index, int subindex, const std::vector<uint8_t> &payload);

} // namespace IOLink
