#pragma once
// The SoundWire register map as the report names it: for a Read or Write command, the register's
// name with its address and up to eight lines that break the data byte into its fields. A small
// memory per device keeps what a later access combines with (the high bytes of the identifiers,
// the sample interval's low byte per port and bank, the address pages); it lasts as long as the
// decoder and is never cleared between decodes.

#include <cstdint>
#include <string>
#include <vector>

struct RegisterModel {
    uint32_t manufacturerHigh[16] = {};
    uint32_t partHigh[16] = {};
    uint32_t intervalLow[2][16][16] = {}; // bank, device, port
    uint32_t page1[16] = {}, page2[16] = {};
    bool page1Set[16] = {}, page2Set[16] = {};

    void Clear() { *this = RegisterModel(); }
};

struct RegisterText {
    std::string name;               // empty: no name (the caller's cleared buffer stays)
    std::vector<std::string> lines; // at most 8
};

// device: the command's 4-bit device address; write: the access is a Write (else a Read).
RegisterText DescribeRegister(RegisterModel &model, uint32_t device, bool write, uint32_t address, uint32_t data);
