#include "apps/mixscope/protocol/modules/bissc/tests/BissCBusWords.h"

#include "apps/mixscope/protocol/modules/bissc/cPABissC_FWData.h"

namespace bissctest {

namespace {

void bitsOf(std::vector<int> &out, uint32_t v, int n)
{
    for (int i = n - 1; i >= 0; --i)
        out.push_back(int(v >> i & 1));
}

} // namespace

std::vector<uint32_t> RegisterWords(int id, int address, int status, const std::vector<uint8_t> &data, int idl,
                                    bool longIdl)
{
    std::vector<int> cdm{1}, cds;
    bitsOf(cdm, uint32_t(id), 3);
    bitsOf(cdm, uint32_t(address), 7);
    bitsOf(cdm, 0, 4);
    cdm.push_back(0);
    cdm.push_back(1);
    bitsOf(cds, uint32_t(idl), 8);
    cds.push_back(longIdl ? 1 : 0);
    bitsOf(cds, 0, 7);
    bitsOf(cds, uint32_t(status), 2);
    std::vector<uint32_t> w{BissCWord::Cycle(1, 0)};
    for (int k = 1; k <= 18; ++k)
        w.push_back(BissCWord::Cycle(k <= 17 ? cdm[size_t(k - 1)] : 0, cds[size_t(k - 1)]));
    if (status != 1 && status != 2)
        return w;
    const bool read = status == 2;
    for (size_t i = 0; i < data.size(); ++i) {
        const int more = i + 1 < data.size() ? 1 : 0;
        std::vector<int> bits;
        bitsOf(bits, data[i], 8);
        if (read) {
            w.push_back(BissCWord::Cycle(0, 0));
            for (int b : bits)
                w.push_back(BissCWord::Cycle(0, b));
            for (int k = 0; k < 4; ++k)
                w.push_back(BissCWord::Cycle(0, 0));
        } else {
            if (i > 0)
                w.push_back(BissCWord::Cycle(0, 1));
            for (int b : bits)
                w.push_back(BissCWord::Cycle(b, 1));
            for (int k = 0; k < (i > 0 ? 4 : 5); ++k)
                w.push_back(BissCWord::Cycle(0, 1));
        }
        w.push_back(BissCWord::Cycle(more, read ? 0 : 1));
    }
    return w;
}

std::vector<uint32_t> CommandWords(int commandId, int command, bool broadcast, int ida, int idl, bool longIdl)
{
    std::vector<int> cdm{0}, cds;
    bitsOf(cdm, uint32_t(commandId), 8);
    bitsOf(cdm, uint32_t(command), 2);
    bitsOf(cdm, 0, 4);
    if (broadcast) {
        cdm.push_back(1);
        cdm.push_back(1);
    } else {
        bitsOf(cdm, 0x201, 10);
    }
    bitsOf(cds, uint32_t(idl), 8);
    cds.push_back(longIdl ? 1 : 0);
    bitsOf(cds, 0, 7);
    if (!broadcast) {
        bitsOf(cds, uint32_t(ida), 8);
        cds.push_back(0);
    }
    cds.resize(cdm.size(), 0);
    std::vector<uint32_t> w{BissCWord::Cycle(1, 0)};
    for (size_t k = 0; k < cdm.size(); ++k)
        w.push_back(BissCWord::Cycle(cdm[k], cds[k]));
    return w;
}

BusWords &BusWords::Add(const std::vector<uint32_t> &words)
{
    for (uint32_t word : words)
        stream.AddWide(1, false, word);
    stream.AddWide(1, false, BissCWord::Cycle(0, 0));
    stream.AddWide(1, false, BissCWord::Cycle(0, 0));
    return *this;
}

BusWords &BusWords::Word(uint32_t data, bool trigger)
{
    stream.AddWide(1, trigger, data);
    return *this;
}

BusWords DemoCapture()
{
    BusWords w;
    w.Add(RegisterWords(3, 0x12, 1, {0xA5}));
    w.Add(RegisterWords(1, 0x05, 2, {0x11, 0x22, 0x33}));
    w.Add(CommandWords(0x9C, 3, true, 0, 0x12));
    w.Add(CommandWords(0x40, 1, false, 0x3C, 0x21));
    w.Add(RegisterWords(2, 0x20, 3));
    return w;
}

} // namespace bissctest
