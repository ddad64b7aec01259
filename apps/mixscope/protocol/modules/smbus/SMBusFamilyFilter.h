#pragma once
// The record-filter rules the SMBus family's filters (SMBus, and PMBus on top of it) share: the
// address to show or hide, and the frame's PEC, acknowledgement and direction. Each filter's
// block keeps these fields at its own offsets; the command rules stay with each filter.

#include <cstdint>

class PAReportRecord;

// Offsets of the shared fields in a filter block.
struct SMBusFamilyFilterLayout
{
    int addr, addrNot, addrOn;               // i32, i32, byte
    int write, read;                         // i32: 3 = hide writes, 2 = hide reads
    int validPec, invalidPec, acked, nacked; // bytes
};

// False: the address rule hides a record of this address cell (low byte the address, bit 24 a NAK).
bool SMBusFamilyAddressPasses(const uint8_t *block, const SMBusFamilyFilterLayout &layout, uint32_t address);
// False: the PEC, acknowledgement or direction rules hide the record.
bool SMBusFamilyFramePasses(const uint8_t *block, const SMBusFamilyFilterLayout &layout, const PAReportRecord &record,
                            uint32_t address);
