#pragma once
// Writes an HD Audio link as a capture: SYNC on channel 0, BCLK on channel 1, the data lines on
// channels 2 to 5 and RST# (held high, out of reset) on channel 6. BCLK starts low and toggles at
// every edge; SYNC and the data lines change halfway between edges, so each edge samples them.
// SDO carries one bit at every edge, SDI one bit per line at every falling edge (line 0 first),
// fields most significant bit first; SYNC is sampled at every edge: high for eight edges is the
// frame sync, 1110 and four tag bits an outbound stream tag.
//
// The link's frames are written in the order of their fields; each field notes the record the
// decoder gives for it and the edge of its first bit. A test composes frames so that nothing else
// completes (the decoder reads every data edge after a frame sync as a field).

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace HdaGen {

constexpr int kSync = 0, kBclk = 1, kData0 = 2, kRst = 6;

class Link
{
public:
    // lines: SDI data lines (1, 2 or 4); half: samples between two BCLK edges (at least 2).
    explicit Link(bool sdo, int lines = 1, int64_t half = 4) : m_sdo(sdo), m_lines(lines), m_half(half) {}

    // Edges with SYNC and the data lines low.
    void Idle(int edges);
    // SYNC high for `edges` edges, then low; the data bits of the first seven edges come from
    // `data` (most significant of 7 first). Eight edges are a frame sync (noted).
    void SyncPulse(int edges, uint32_t data = 0);
    void FrameSync(uint32_t data = 0) { SyncPulse(8, data); }
    // SYNC 1110 then the tag's four bits; noted as the Preamble and the Stream Tag (SDO).
    void StreamTag(uint32_t tag);
    // Eight SYNC edges of any pattern, nothing noted.
    void SyncPattern(uint32_t pattern);

    // SDO command: 8 reserved bits, CAd, NID, the verb ID (12 bits for 7xx and Fxx, else 4) and
    // its payload (8 or 16 bits).
    void Command(uint32_t cad, uint32_t nid, uint32_t verb, uint32_t payload, uint32_t reserved = 0);
    // SDI response: Valid, Unsol, two reserved bits, the 32-bit response.
    void Response(bool valid, bool unsol, uint32_t response, uint32_t reserved = 0);
    // SDI stream packet header: tag and length.
    void PacketHeader(uint32_t tag, uint32_t length);
    // Sample bytes.
    void Samples(const std::vector<uint8_t> &bytes);
    // Bits with nothing noted (bits past the value's 64 are 0).
    void Bits(uint64_t value, int bits);
    // Notes a record the test works out itself, at data edge `edge` of the link.
    void Expect(uint32_t code, size_t edge) { m_expected.emplace_back(code, edge); }
    // The index the next data bit's edge will have.
    size_t NextDataEdge() const;

    Capture Build() const;
    std::vector<std::pair<uint32_t, int64_t>> Records() const;
    int64_t EdgeAt(size_t edge) const { return m_lead + int64_t(edge) * m_half; }
    size_t Edges() const { return m_edges.size(); }

private:
    struct Edge {
        bool sync = false;
        uint8_t data = 0; // bit i: data line i
    };
    bool carriesData(size_t edge) const { return m_sdo || (edge & 1) != 0; }
    // Writes one field (bits over the lines), noting `code` with `value` at its first edge.
    void field(uint32_t code, uint32_t value, int bits);
    size_t dataEdge(); // appends edges up to and including the next data edge

    bool m_sdo;
    int m_lines;
    int64_t m_half;
    int64_t m_lead = 10;
    std::vector<Edge> m_edges;
    std::vector<std::pair<uint32_t, size_t>> m_expected;
};

} // namespace HdaGen
