#pragma once
// The SPI module's reader of the capture words: the instrument deserialises SDI and SDO itself
// and hands one word per data word (SDI in the low byte, SDO in the high byte) and per
// chip-select edge. The data words of one chip-select frame are collected into two lanes, and
// each frame (or each wrap length of it) becomes two records, SDI then SDO.

#include "apps/mixscope/protocol/capture/cPAFWData.h"

#include <QString>

#include <cstdint>

class cSPIParam;
class cSPIStat;

// The engine's capture word (the inverse of the layout; for tests, simulations and benches).
namespace SPIWord {
constexpr uint32_t kFrameEnd = 1u << 16;     // chip select went inactive
constexpr uint32_t kFrameStart = 1u << 17;   // chip select went active
constexpr uint32_t kData = 1u << 18;         // a data word is present
inline uint32_t Data(uint32_t sdi, uint32_t sdo) { return kData | (sdi & 0xFF) | (sdo & 0xFF) << 8; }
} // namespace SPIWord

class cPASPI_FWData : public cPAFWData
{
public:
    // Room for the longest wrap (1024 words) with some to spare.
    static constexpr int kLaneSize = 1048;

    cPASPI_FWData(PAProtocolSession *session, int columnCount);
    ~cPASPI_FWData() override;

    // Always true.
    bool ParseWord() override;
    // The two records of the pending frame; nothing without words.
    void EmitRecord() override;

    // Capture start: the core's preparation, the record number of the statistics, and the
    // frame state cleared.
    void StartCapture(int64_t length, bool waveform);
    // Finishes the pending frame: bit reversal for LSB first, the ASCII texts, the records.
    void FlushFrame();

    static int RunProtocolDecode(PAProtocolSession *session, const uint8_t *data, int64_t length, int phase);

    // The fields of the current capture word.
    uint32_t m_data = 0, m_frameEnd = 0, m_frameStart = 0, m_dataValid = 0, m_common = 0;

    int32_t Pending() const { return m_iCount; }
    bool FrameSeen() const { return m_bFrameSeen != 0; }
    int ColumnCount() const { return m_iColumns; }

private:
    cSPIParam *Param() const;
    cSPIStat *Stat() const;

    int m_iColumns;
    int32_t m_iCount = 0;           // data words of the pending frame
    // Each reader owns its lanes, so that two windows decoding at once never mix their frames.
    uint8_t m_sdi[kLaneSize] = {};
    uint8_t m_sdo[kLaneSize] = {};
    uint8_t m_bFrameSeen = 0;       // a frame start was seen in this capture
    QString m_asciiSdi, m_asciiSdo;
    uint64_t m_u64RecordTime = 0;   // the time of the pending frame's first data word (ps)
};

// "SDI" for 0, "SDO" for 1, else empty.
QString SPIRecordTypeName(int type);
