#pragma once
// The I2C conversion-table decoder object: follows the edges of SCL and SDA (no timing
// constants) into START, 7-bit address, direction, acknowledge, data and STOP records, and
// writes a report whose transfers the user's conversion table (I2cCvtTable) explains field by
// field.
//
// Record codes (kind in bits 28-31):
//   0xF idle   0xE START (bit 0: repeated)   0xD address (bits 0-6)   0xC direction (1 read)
//   0xB acknowledge (1 NACK)   0x9 / 0xA data write / read (bits 16-27 the byte's index in the
//   transfer, saturated at 4095; bits 0-7 the byte)   0x2 close of the last acknowledge before a
//   STOP   0x8 STOP; clock-stretch mode: 0 between long SCL low phases, then the phase's length.
// Record i begins at position i and lasts until record i + 1 begins; the last record is the idle
// record at the range end. An acknowledge's record is written once the clock after it proves to
// be a data clock; a STOP on that clock takes the acknowledge's slot (a master's NACK after its
// last read byte: the close record up to SDA's fall, then the STOP).

#include "plugins/dec_i2c_table/I2cCvtTable.h"

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class SampleCursor;

class VoI2C_CvtTab : public PluginDecoder
{
public:
    static constexpr uint32_t kIdle = 0xF0000000u;
    static constexpr uint32_t kStop = 0x80000000u;
    static constexpr uint32_t kClose = 0x20000000u;
    static constexpr uint32_t kMaxIndex = 0xFFF;

    static uint32_t DataCode(uint32_t kind, uint32_t index, uint32_t byte)
    {
        return kind | ((index < kMaxIndex ? index : kMaxIndex) << 16) | (byte & 0xFF);
    }
    // The decoded range: the start and end choices of word 0, swapped when given backwards.
    static void Range(const _PLUGINCFG *cfg, int64_t *first, int64_t *last);

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override;
    int32_t DecodeRoutine(_PLUGINCFG *cfg) override;

    const I2cCvtTable &Table() const { return m_table; }

private:
    // False when the table is on and does not load: nothing is decoded.
    bool decode(_PLUGINCFG *cfg);
    void writeReport(ReportWriter *w, _PLUGINCFG *cfg);

    I2cCvtTable m_table;
};
