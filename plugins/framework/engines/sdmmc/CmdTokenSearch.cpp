/*
 * Rebuilds a CMD token from edge times by trial. SearchCmdToken picks a reference edge and an
 * offset, SampleCmdToken reads the bits at those instants through CmdLevelAt, and CmdTokenPasses
 * judges the bytes. The first accepted reading ends the search, and each try overwrites the whole
 * token.
 */
#include "plugins/framework/engines/sdmmc/CmdTokenSearch.h"

#include "common/crc/CrcSdBus.h"

#include <algorithm>

namespace sdmmc {

bool CmdLevelAt(const int64_t *edges, int count, int64_t t)
{
    if (count <= 0 || t < edges[0] || t > edges[count - 1])
        return true;
    // upper_bound counts an edge at t itself as passed: with edges 10 and 20, t = 10 gives n = 1
    // (low) and t = 20 gives n = 2 (high).
    const int n = int(std::upper_bound(edges, edges + count, t) - edges);
    return (n % 2) == 0;
}

void SampleCmdToken(const CmdTokenEdges &token, int reference, int offset, uint8_t *out)
{
    const int bytes = token.bits / 8;
    std::fill(out, out + bytes, uint8_t(0));
    const int n = token.clockEdgeCount;
    const int64_t period = n >= 2 ? token.clockEdges[n - 1] - token.clockEdges[n - 2] : 1;
    for (int b = 0; b < token.bits; ++b) {
        const int idx = reference + b;
        int64_t at;
        // With 49 clock edges and reference 2, bit 47 needs index 49, which is laid one period
        // after the last edge. Without clock edges, bit b is read at sample b.
        if (n == 0)
            at = b;
        else if (idx < n)
            at = token.clockEdges[idx];
        else
            at = token.clockEdges[n - 1] + int64_t(idx - (n - 1)) * period;
        if (CmdLevelAt(token.cmdEdges, token.cmdEdgeCount, at + offset))
            out[b / 8] = uint8_t(out[b / 8] | (0x80 >> (b % 8)));
    }
}

bool CmdTokenPasses(const uint8_t *data, int bits)
{
    const int bytes = bits / 8;
    if (!(data[bytes - 1] & 1))
        return false;
    if (data[0] == 0x3F) {
        if (bits == kLongToken)
            return CrcSdBus::Crc7EndByte(data + 1, 15) == data[16];
        return data[5] == 0xFF;
    }
    if (data[0] >= 0x80)
        return false;
    if (bits == kLongToken)
        return CrcSdBus::Crc7EndByte(data + 1, 15) == data[16];
    return CrcSdBus::Crc7EndByte(data, 5) == data[5];
}

CmdTokenMatch SearchCmdToken(const CmdTokenEdges &token, int maxOffset)
{
    CmdTokenMatch m;
    m.bytes = token.bits / 8;
    const int perReference = 2 * maxOffset + 1;
    for (int r = 0; r < 3; ++r) {
        for (int n = 0; n < perReference; ++n) {
            const int s = AttemptOffset(n);
            SampleCmdToken(token, kReferenceOrder[r], s, m.data);
            if (CmdTokenPasses(m.data, token.bits)) {
                m.passed = true;
                m.reference = kReferenceOrder[r];
                m.offset = s;
                m.attempt = n;
                return m;
            }
        }
    }
    // For maxOffset of 0 or more this repeats the very first try, so it fails again and only
    // restores that reading's bytes.
    SampleCmdToken(token, kReferenceOrder[3], 0, m.data);
    m.passed = CmdTokenPasses(m.data, token.bits);
    m.reference = kReferenceOrder[3];
    m.offset = 0;
    m.attempt = 0;
    return m;
}

} // namespace sdmmc
