// The protocol engines of the simulated analysers' firmware over the bus traffic of their logic
// inputs (SimBusTraffic.h), so that a protocol-analyser window on them lists the traffic's
// transfers: run as protocol analysers, their engines see the traffic on channels 0-6 at its
// rates at 50 MHz (a step is 160 ns) and every other channel idle high, sample it at the rate of
// the capture, and frame it as the instrument's engines do, in the capture words each protocol
// module's parser reads:
//   I2C  (the clause block of the I2C family: SCL, SDA at bytes 8-9; at 50 MHz or less) a word
//        for each START, repeated START and STOP and for each byte with its ACK bit (narrow trace
//        words; with the levels recorded, the lines in bits 17-18 and a word at each change)
//   UART (byte 185 = 0x20: Tx, Rx at 8-9, samples a bit at 139, data bits, parity and stop bits
//        at 145-147, idle low at bit 7 of 138) a word as each character's last stop bit ends,
//        with its parity or stop-bit error, and an idle word once a line has stayed idle for a
//        character's time (wide records; levels in bits 22-23)
//   SPI  (byte 191 = 8: CLK, CS, SDI, SDO at 8-11, chip select active high at bit 7 of 137, the
//        falling clock edge at bit 6, data bits at 142) a word as the chip select goes active and
//        inactive and for each SDI/SDO word pair, the first bit on the wire highest (wide; levels
//        in bits 19-22)
//   CAN  (bytes 137-138 = 1 << n and 127: the line at 8, samples a nominal bit at 139 and to the
//        sample point at 141) the start of frame, then a word a frame byte as the frame's fields
//        complete (identifier, length code, data, CRC field, the acknowledge slot with the end
//        mark), a CRC that does not check flagged (wide; the line in bit 16)
// Time passes on the bus between the words in gap words, so that the stream, at the simulated
// analyser's pace, carries about as much bus time as passes on its clock. Other configurations
// run no engine here (the idle bus of SimInstruments.h).
#pragma once

#include "sim/analyser/SimCapture.h"

#include <cstddef>
#include <cstdint>

namespace sim {

enum class SimEngineKind { None, I2C, UART, SPI, CAN };

// The engine a module's configuration block (the bytes behind the parameter block's header,
// zero-padded) selects at a sample period of 5 x clockUnits ns. The modules that share an engine
// get its words: SMBus and PMBus the I2C engine's, Modbus the UART receivers'.
SimEngineKind simEngineKind(const uint8_t *config, size_t length, uint64_t clockUnits);

// The capture words of a run configured so, word i counted from the run's start (a run starting
// at word 0 starts the engine afresh): the engine of instrument `device` watches the traffic
// from the step 125 x device on (1000 samples at 50 MHz, as its logic inputs run ahead). Empty
// for a configuration that selects no engine.
SimCapture::Pattern simProtocolEngine(const SimCapture::ProtocolSetup &setup, int device);

} // namespace sim
