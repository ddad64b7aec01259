/*
 * Builds a link as a list of BCLK edges, each holding the SYNC level and the data bits sampled
 * there. The writing methods append edges in call order and note the expected records by edge
 * index. Build turns the edges into level changes and Records turns the notes into positions; both
 * go through EdgeAt, so capture and expectation share one time base.
 */
#include "plugins/dec_hdaudio/tests/HdaLinkGenerator.h"

namespace HdaGen {

void Link::Idle(int edges)
{
    for (int i = 0; i < edges; ++i)
        m_edges.push_back({});
}

void Link::SyncPulse(int edges, uint32_t data)
{
    if (edges == 8)
        Expect(0x00FF0000u, m_edges.size());
    for (int i = 0; i < edges; ++i) {
        Edge e;
        e.sync = true;
        // On SDI only odd edges carry data, so bits that fall on even edges are dropped, not
        // delayed.
        if (i < 7 && carriesData(m_edges.size()))
            e.data = uint8_t((data >> (6 - i)) & 1);
        m_edges.push_back(e);
    }
}

void Link::SyncPattern(uint32_t pattern)
{
    for (int i = 7; i >= 0; --i) {
        Edge e;
        e.sync = (pattern >> i) & 1;
        m_edges.push_back(e);
    }
}

void Link::StreamTag(uint32_t tag)
{
    if (m_sdo) {
        Expect(0x000E0001u, m_edges.size());
        // The tag begins four edges after the preamble. Tag 5 gives record 0x00050002 and SYNC
        // pattern 0xE5.
        Expect((tag & 0xF) << 16 | 2u, m_edges.size() + 4);
    }
    SyncPattern(0xE0 | (tag & 0xF));
}

size_t Link::NextDataEdge() const
{
    size_t k = m_edges.size();
    while (!carriesData(k))
        ++k;
    return k;
}

// Pads with an empty edge where needed, so it lands on the index NextDataEdge gave just before.
size_t Link::dataEdge()
{
    while (!carriesData(m_edges.size()))
        m_edges.push_back({});
    m_edges.push_back({});
    return m_edges.size() - 1;
}

void Link::Bits(uint64_t value, int bits)
{
    const int lines = m_sdo ? 1 : m_lines;
    for (int left = bits; left > 0; left -= lines) {
        // The reference holds only until the next dataEdge call, which can move the vector's
        // storage.
        Edge &e = m_edges[dataEdge()];
        for (int l = 0; l < lines && left - l > 0; ++l)
            if (left - 1 - l < 64 && ((value >> (left - 1 - l)) & 1))
                e.data = uint8_t(e.data | 1 << l);
    }
}

void Link::field(uint32_t code, uint32_t value, int bits)
{
    // Must come before Bits, which moves the next data edge on.
    Expect((value & 0xFFFF) << 16 | code, NextDataEdge());
    Bits(value, bits);
}

void Link::Command(uint32_t cad, uint32_t nid, uint32_t verb, uint32_t payload, uint32_t reserved)
{
    field(7, reserved & 0xFF, 8);
    field(8, cad & 0xF, 4);
    field(9, nid & 0xFF, 8);
    // Both forms come to 40 bits: 8 + 4 + 8, then 12 + 8 or 4 + 16.
    if (verb > 0xF) {
        // A 12-bit verb ID: one record for all twelve bits, at the first of them.
        field(11, verb & 0xFFF, 12);
        field(12, payload & 0xFF, 8);
    } else {
        field(10, verb & 0xF, 4);
        field(12, payload & 0xFFFF, 16);
    }
}

void Link::Response(bool valid, bool unsol, uint32_t response, uint32_t reserved)
{
    field(3, valid ? 1 : 0, 1);
    field(4, unsol ? 1 : 0, 1);
    field(5, reserved & 3, 2);
    // The Response record and the raw word with all 32 bits, at one position.
    const size_t at = NextDataEdge();
    Expect((response & 0xFFFF) << 16 | 6u, at);
    Expect(response, at);
    Bits(response, 32);
}

void Link::PacketHeader(uint32_t tag, uint32_t length)
{
    field(13, tag & 0xF, 4);
    field(14, length & 0x3F, 6);
}

void Link::Samples(const std::vector<uint8_t> &bytes)
{
    for (uint8_t b : bytes)
        field(15, b, 8);
}

Capture Link::Build() const
{
    std::vector<LevelChange> changes;
    bool sync = false, clock = false;
    uint8_t data = 0;
    for (size_t k = 0; k < m_edges.size(); ++k) {
        const int64_t at = EdgeAt(k);
        // With a half of 4, edge 0 is at sample 10 and its levels are set at 8. This stays after
        // the previous edge, so the changes come out in time order.
        const int64_t set = at - m_half / 2;
        if (m_edges[k].sync != sync) {
            sync = m_edges[k].sync;
            changes.push_back({set, kSync, sync});
        }
        for (int l = 0; l < 4; ++l)
            if (((m_edges[k].data ^ data) >> l) & 1)
                changes.push_back({set, kData0 + l, ((m_edges[k].data >> l) & 1) != 0});
        data = m_edges[k].data;
        clock = !clock;
        changes.push_back({at, kBclk, clock});
    }
    uint8_t initial[16] = {};
    initial[0] = uint8_t(1 << kRst);
    return Capture::FromLevels(changes, EdgeAt(m_edges.size()) + m_half, initial);
}

std::vector<std::pair<uint32_t, int64_t>> Link::Records() const
{
    std::vector<std::pair<uint32_t, int64_t>> r;
    for (const auto &e : m_expected)
        r.emplace_back(e.first, EdgeAt(e.second));
    return r;
}

} // namespace HdaGen
