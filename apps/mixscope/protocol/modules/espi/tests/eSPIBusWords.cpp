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

} // namespace espitest
