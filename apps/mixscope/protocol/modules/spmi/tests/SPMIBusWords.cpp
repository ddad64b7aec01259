/*
 * Writes SPMI command sequences as capture words, so that tests can feed a reader without an
 * instrument. Sequence emits the parts in bus order and sends each one through Word, which appends
 * to a single stream. Both return the object, so calls can be chained and later sequences follow
 * earlier ones.
 */
#include "apps/mixscope/protocol/modules/spmi/tests/SPMIBusWords.h"

#include "apps/mixscope/protocol/modules/spmi/cPASPMI_FWData.h"

namespace spmitest {

uint32_t CommandWord(uint8_t address, uint8_t command, bool badParity)
{
    // The parity bit makes the number of ones odd: address 3 and command 0x45 have 2 + 3 = 5, so
    // it is 0. badParity inverts it.
    const uint32_t ones = uint32_t(__builtin_popcount(command) + __builtin_popcount(address & 0xF));
    const uint32_t parity = ((ones & 1u) ? 0u : 1u) ^ (badParity ? 1u : 0u);
    return SPMIWord::kFrame | uint32_t(command) << 1 | parity;
}

BusWords &BusWords::Word(uint32_t data, bool trigger)
{
    stream.AddWide(4, trigger, data);
    return *this;
}

BusWords &BusWords::Sequence(Arbitration arb, uint8_t address, uint8_t command, const std::vector<uint8_t> &frames,
                             bool badCommandParity, int ack, bool end, bool trigger)
{
    if (arb.kind != Arbitration::None) {
        Word(SPMIWord::kTransferStart);
        if (arb.kind == Arbitration::Master) {
            Word(SPMIWord::kMasterArb | (arb.value & 0xFu));
        } else {
            // The slave address sits in field bits 7, 5, 3 and 1.
            const uint32_t a = arb.value & 0xFu;
            // Address 7 (0111) sets bits 5, 3 and 1, which is 0x2A.
            Word(SPMIWord::kSlaveArb | (a >> 3 & 1) << 7 | (a >> 2 & 1) << 5 | (a >> 1 & 1) << 3 | (a & 1) << 1);
        }
    }
    Word(SPMIWord::kSequenceStart);
    Word(SPMIWord::kFrame | (address & 0xFu));
    Word(CommandWord(address, command, badCommandParity), trigger);
    for (uint8_t f : frames)
        Word(SPMIWord::Frame(f));
    // Any value from 0 up is sent as a frame; DemoCapture passes 2 for a refused command.
    if (ack >= 0)
        Word(SPMIWord::Ack(uint32_t(ack)));
    if (end)
        Word(SPMIWord::kSequenceEnd);
    return *this;
}

BusWords DemoCapture()
{
    BusWords w;
    const Arbitration mpl0{Arbitration::Master, 1};
    w.Sequence(mpl0, 3, 0x45, {0xA5});                          // Register Write of 05
    w.Sequence(mpl0, 3, 0x65, {0x5A});                          // Register Read of 05
    w.Sequence({Arbitration::Slave, 7}, 7, 0x01, {0x12, 0xBE, 0xEF});   // Extended Register Write
    w.Sequence(mpl0, 2, 0x85, {});                              // Register 0 Write of 05
    w.Sequence(mpl0, 4, 0x10, {}, false, 2);                    // Reset, not acknowledged
    return w;
}

} // namespace spmitest
