/*
 * Builds eSPI traffic for tests. Exchange frames a request and its response as bytes, Transaction
 * turns those bytes into capture words, and the words collect in the stream held by BusWords. The
 * two capture builders chain these steps, so the order of their calls is the order of the traffic.
 */
#include "apps/mixscope/protocol/modules/espi/tests/eSPIBusWords.h"

#include "apps/mixscope/protocol/modules/espi/cPAeSPI_FWData.h"
#include "common/crc/Crc8.h"

namespace espitest {

Bytes WithCrc(Bytes b)
{
    b.push_back(Crc8::Espi(b.data(), b.size()));
    return b;
}

Bytes Exchange(const Bytes &request, const Bytes &response, int waits)
{
    // The two CRCs cover different spans: the first the request alone, the second the response
    // with its status, but not the turn-around or wait bytes. Request 25 with response 08 and no
    // waits gives seven bytes: 25, CRC, FF, 08, 0F, 03, CRC.
    Bytes out = WithCrc(request);
    out.push_back(0xFF);
    for (int i = 0; i < waits; ++i)
        out.push_back(0x0F);
    Bytes body = response;
    body.push_back(0x0F);
    body.push_back(0x03);
    body = WithCrc(body);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

BusWords &BusWords::Word(uint32_t data, bool trigger)
{
    stream.AddWide(4, trigger, data);
    return *this;
}

BusWords &BusWords::Transaction(const Bytes &bytes, uint32_t extra)
{
    for (uint8_t b : bytes)
        Word(eSPIWord::Byte(b) | extra);
    return Word(eSPIWord::End() | extra);
}

BusWords DemoCapture()
{
    BusWords w;
    w.Word(eSPIWord::End());
    w.Transaction(Exchange({0x25}, {0x08}));
    w.Transaction(Exchange({0x21, 0x00, 0x08}, {0x08, 0x07, 0x00, 0x00, 0x80}));
    w.Transaction(Exchange({0x44, 0x00, 0x80, 0x5A}, {0x08}));
    w.Transaction(Exchange({0x04, 0x00, 0x02, 0x71}, {0x08}));
    w.Word(eSPIWord::kNoError | eSPIWord::kAlert);
    return w;
}

namespace {

Bytes counting(uint8_t from, int n)
{
    Bytes b;
    for (int i = 0; i < n; ++i)
        b.push_back(uint8_t(from + i));
    return b;
}

// A header (cycle type, tag, 12-bit length) and its data, after the byte that precedes it: the
// opcode of a request, the response byte of a completion.
Bytes packet(uint8_t first, uint8_t cycle, uint8_t tag, uint16_t length, const Bytes &data = {})
{
    // The top four bits of the length share a byte with the tag: tag 2 and length 49 give 20 31.
    Bytes b{first, cycle, uint8_t(tag << 4 | length >> 8), uint8_t(length)};
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

} // namespace

BusWords RpmcCapture()
{
    Bytes op1{0x9B, 0x03, 0x00, 0x00};
    const Bytes tag = counting(0xA0, 12);
    op1.insert(op1.end(), tag.begin(), tag.end());
    const Bytes signature = counting(0x40, 32);
    op1.insert(op1.end(), signature.begin(), signature.end());
    Bytes read{0x80};
    read.insert(read.end(), tag.begin(), tag.end());
    read.insert(read.end(), {0x00, 0x00, 0x00, 0x05});
    const Bytes answer = counting(0x60, 32);
    read.insert(read.end(), answer.begin(), answer.end());

    BusWords w;
    w.Word(eSPIWord::End());
    const uint8_t putFlashNp = 0x0A, getFlashC = 0x0B, accept = 0x08;
    w.Transaction(Exchange(packet(putFlashNp, 0x23, 1, uint16_t(op1.size()), op1), {accept}));
    // This request carries no data, yet its length is 49, the number of bytes asked for. Tag 2
    // returns in the completion below and pairs the two.
    w.Transaction(Exchange(packet(putFlashNp, 0x24, 2, uint16_t(read.size())), {accept}));
    w.Transaction(Exchange({getFlashC}, packet(accept, 0x0F, 2, uint16_t(read.size()), read)));
    return w;
}

} // namespace espitest
