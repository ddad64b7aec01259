#pragma once
// The detail lines under an eSPI transaction: status bits, configuration-register fields, virtual
// wires, EC/KBC port traffic, OOB (tunnelled SMBus) messages and RPMC flash operations. Each
// source gives its own list of lines; line i of the report carries line i of every source.

#include <cstdint>
#include <string>
#include <vector>

namespace Espi {

struct DetailCell {
    int column;
    std::string text;
    int pair;
};
using DetailLine = std::vector<DetailCell>;
using DetailLines = std::vector<DetailLine>;

// The EC/KBC port access of a transaction.
struct EcKbcRecord {
    bool valid = false;
    bool read = false;      // the host read the value
    uint32_t command = 0;   // the last command byte written to port 64h or 66h
    uint32_t port = 0;
    uint32_t value = 0;
};

// What the report pass collects for the detail lines of one transaction, and the accumulators
// that live through the pass.
struct DetailState {
    // Virtual-wire pair.
    bool wireValid = false;
    bool wireHasData = false;
    uint8_t wireIndex = 0, wireData = 0;
    // OOB packet bytes.
    bool oobCollect = false, oobPut = false;
    std::vector<uint8_t> oob;
    // RPMC.
    bool rpmcCollect = false, rpmcOp1 = false;
    int rpmcDevice = 0;
    bool op2Expected[4] = {}, fullCompletion[4] = {};
    int awaitedReads = 0;
    int lastOp1Type = 0;
    std::vector<uint8_t> rpmc;

    void EmptyAccumulators()
    {
        wireValid = wireHasData = false;
        oobCollect = rpmcCollect = false;
        oob.clear();
        rpmc.clear();
    }
};

// printf-style text of at most 255 characters, in the C locale's number forms.
std::string FormatText(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Names of the 16 status bits (empty for the unnamed ones).
const char *StatusBitName(int bit);

DetailLines StatusLines(uint32_t status);
// The register holding the address, its name and its fields; nothing outside the register map.
DetailLines ConfigurationLines(uint32_t address, uint32_t value);
// Nothing for an index the wire table does not name.
DetailLines VirtualWireLines(uint8_t index, uint8_t data);
DetailLines EcKbcLines(const EcKbcRecord &record);
DetailLines OobLines(const std::vector<uint8_t> &bytes, bool putOob);
// The OP1 command (op1) or OP2 completion in `bytes` for the device's state; updates it.
DetailLines RpmcLines(DetailState &state);

// The accumulators at a cycle-type record (its extra flags; -1 for none found).
void OnCycleType(DetailState &state, int32_t extraFlags, bool putOob);
void OnDataByte(DetailState &state, uint8_t byte);

} // namespace Espi
