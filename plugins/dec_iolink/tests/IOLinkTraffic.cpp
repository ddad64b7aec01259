/*
 * Turns exchanges into UART characters on one line generator and keeps what was sent for the tests
 * to compare with. Add() builds a master message and, if wanted, the reply, completes their check
 * octets and appends the characters to the line. WakeUp() and Octets() write to the same line but
 * leave nothing in the list of sent exchanges.
 */
#include "plugins/dec_iolink/tests/IOLinkTraffic.h"

#include <algorithm>

namespace IOLinkTest {

// For A1 00 the XOR is 0x52 ^ 0xA1 = 0xF3. Its four pairs hold equal bits, so D0-D3 are 0; the
// even and the odd bits have three ones each, so D4 and D5 are set and the result is 0x30.
uint8_t Checksum6(const std::vector<uint8_t> &octets)
{
    uint8_t c = 0x52;
    for (uint8_t o : octets)
        c ^= o;
    // Each pair of neighbouring bits folded into one (D0-D3), the even and the odd bits into D4, D5.
    uint8_t out = 0;
    for (int k = 0; k < 4; ++k)
        out = uint8_t(out | (((c >> (2 * k + 1)) ^ (c >> (2 * k))) & 1) << k);
    out = uint8_t(out | __builtin_parity(c & 0x55u) << 4 | __builtin_parity(c & 0xAAu) << 5);
    return out;
}

namespace {

UartLineFormat com(double bitRate, uint64_t sampleRate, bool idleHigh)
{
    UartLineFormat f;
    f.sampleRate = sampleRate;
    f.bitRate = bitRate;
    f.dataBits = 8;
    f.parity = 2;
    f.stopBits = 1;
    f.idleHigh = idleHigh;
    return f;
}

bool listed(const std::vector<size_t> &list, size_t i) { return std::find(list.begin(), list.end(), i) != list.end(); }

} // namespace

// m_line is built from m_format, which works because the class declares m_format first.
IOLinkTraffic::IOLinkTraffic(double bitRate, uint64_t sampleRate, int32_t channel, bool idleHigh)
    : m_format(com(bitRate, sampleRate, idleHigh)), m_line(m_format, channel, 0)
{
}

// The returned reference points into m_sent and lasts until the next Add(), which may move the
// elements.
const SentExchange &IOLinkTraffic::Add(const Exchange &e)
{
    SentExchange sent;
    std::vector<uint8_t> master = {e.mc, uint8_t(e.type << 6)};
    master.insert(master.end(), e.master.begin(), e.master.end());
    // The sum is taken while the check bits are still 0. The mask keeps cktXor away from the type
    // bits.
    master[1] = uint8_t(master[1] | ((Checksum6(master) ^ e.cktXor) & 0x3F));
    for (size_t i = 0; i < master.size(); ++i) {
        UartChar c;
        c.value = master[i];
        c.gapBits = i == 0 ? e.cycleGapBits : e.charGapBits;
        c.badParity = listed(e.badParity, i);
        m_line.Add(c);
        sent.masterStarts.push_back(m_line.StartOf(m_line.Count() - 1));
    }
    sent.masterOctets = master;
    if (e.reply) {
        std::vector<uint8_t> device = e.device;
        // CKS goes in with its flags before the sum is taken, because the flags count in it.
        device.push_back(uint8_t((e.event ? 0x80 : 0) | (e.pdInvalid ? 0x40 : 0)));
        device.back() = uint8_t(device.back() | ((Checksum6(device) ^ e.cksXor) & 0x3F));
        for (size_t i = 0; i < device.size(); ++i) {
            UartChar c;
            c.value = device[i];
            c.gapBits = i == 0 ? e.responseGapBits : e.charGapBits;
            c.badParity = listed(e.badDeviceParity, i);
            m_line.Add(c);
            sent.deviceStarts.push_back(m_line.StartOf(m_line.Count() - 1));
        }
        sent.deviceOctets = device;
    }
    m_sent.push_back(sent);
    return m_sent.back();
}

void IOLinkTraffic::WakeUp(double bits, double gapBits) { m_line.AddBreak(bits, gapBits); }

void IOLinkTraffic::Octets(const std::vector<uint8_t> &octets, double gapBits, double charGapBits)
{
    for (size_t i = 0; i < octets.size(); ++i) {
        UartChar c;
        c.value = octets[i];
        c.gapBits = i == 0 ? gapBits : charGapBits;
        m_line.Add(c);
    }
}

} // namespace IOLinkTest
