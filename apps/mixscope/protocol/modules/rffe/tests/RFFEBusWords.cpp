#include "apps/mixscope/protocol/modules/rffe/tests/RFFEBusWords.h"

#include "apps/mixscope/protocol/modules/rffe/cPARFFE_FWData.h"

namespace rffetest {

BusWords &BusWords::Word(uint32_t data, bool trigger)
{
    stream.AddWide(4, trigger, data);
    return *this;
}

BusWords &BusWords::Sequence(uint8_t sa, const std::vector<uint8_t> &bytes, bool end, bool trigger)
{
    Word(RFFEWord::Address(sa));
    for (size_t i = 0; i < bytes.size(); ++i)
        Word(RFFEWord::Byte(bytes[i]), trigger && i == 0);
    if (end)
        Word(RFFEWord::kSeqEnd);
    return *this;
}

BusWords DemoCapture()
{
    BusWords w;
    w.Sequence(5, {0x5C, 0xAB});                 // Register Write of PM_TRIG
    w.Sequence(5, {0x7C, 0x85});                 // Register Read of PM_TRIG
    w.Sequence(0xB, {0x21, 0x1E, 0x34, 0x5A});   // Extended Register Read of 0x1E, 0x1F
    w.Sequence(0xF, {0x19, 0x2D, 0x0F, 0x81});   // Masked Write
    w.Word(RFFEWord::Error(1));                  // a parity error outside a sequence
    return w;
}

} // namespace rffetest
