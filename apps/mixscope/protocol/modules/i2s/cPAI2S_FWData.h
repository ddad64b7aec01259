#pragma once
// The I2S module's reader of the capture words: the engine delivers each sample word as bytes of
// 8 data bits (earlier bits higher, the last partial byte in its low bits), each byte with the
// channel it belongs to, and a flag at every word-select edge. One record per complete sample
// word. Word-select edges are counted to learn their spacing; an edge that comes far too early or
// too late drops the partial word and starts the learning again.

#include "apps/mixscope/protocol/capture/cPAFWData.h"

#include <cstdint>

class cI2SParam;
class cI2SStat;

// The engine's capture word.
namespace I2SWord {
constexpr uint32_t kByteMask = 0xFF;       // bits 7..0: data byte
constexpr uint32_t kChannel = 1u << 8;     // channel of the data byte
constexpr uint32_t kWsEdge = 1u << 9;      // word-select edge
constexpr uint32_t kByteValid = 1u << 10;  // the data byte is valid
// The 16-bit field in bits 27..12 is taken into the reader but not interpreted.
} // namespace I2SWord

class cPAI2S_FWData : public cPAFWData
{
public:
    cPAI2S_FWData(PAProtocolSession *session, int columnCount);

    // Always true.
    bool ParseWord() override;
    void EmitRecord() override;

    // Capture start: the core's preparation, the decoder reset and a new statistics tree.
    void StartCapture(int64_t length, bool waveform);

    // The fields of the current capture word.
    uint32_t m_byte = 0, m_channel = 0, m_wsEdge = 0, m_byteValid = 0, m_extra = 0;

    int32_t Count() const { return m_iCount; }
    int64_t WsPeriod() const { return m_i64WsPeriod; }
    int32_t WsEdges() const { return m_iWsEdges; }

private:
    cI2SParam *Param() const;
    cI2SStat *Stat() const;

    int m_iColumns;
    int32_t m_iCount = 0;            // bytes collected for the current sample word
    uint32_t m_uValue = 0;           // the sample word being assembled
    int32_t m_iBitCount = 0;         // bits counted for it, 8 a byte
    int32_t m_iSampleChannel = 0;    // channel of the last data byte
    uint64_t m_u64LastWordStart = 0; // start of the last emitted sample word (ps)
    int64_t m_i64WsPeriod = 0;       // learned distance of word-select edges (ps); 0 not learned
    int32_t m_iWsEdges = -1;         // edges since the last resynchronisation; -1 after a reset
    uint64_t m_u64WordStart = 0;     // start of the current sample word: its first byte (ps)
};
