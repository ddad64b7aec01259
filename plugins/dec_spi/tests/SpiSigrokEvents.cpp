#include "plugins/dec_spi/tests/SpiSigrokEvents.h"

#include "testing/sigrok/SigrokCli.h"

#include <gtest/gtest.h>

namespace SpiSigrok {

std::ostream &operator<<(std::ostream &os, const Word &w)
{
    return os << std::hex << w.value << std::dec << "@" << w.pos;
}

std::vector<Word> SigrokWords(const QStringList &input, const QString &decoder, const QString &line)
{
    const SigrokResult run = RunSigrokDecoder(input, decoder, "spi=" + line + "-data");
    EXPECT_TRUE(run.ok) << run.error.toStdString();
    std::vector<Word> words;
    for (const auto &[value, start] : SigrokHexValues(run))
        words.push_back({value, start});
    return words;
}

std::vector<Word> OurWords(const std::vector<uint32_t> &codes, const std::vector<int64_t> &pos, int bits, int line)
{
    std::vector<Word> words;
    const bool wide = bits > 32;
    const size_t step = wide ? 5 : 3;
    for (size_t i = 0; i < codes.size();) {
        if (codes[i] == 1 && i + step <= codes.size()) {
            const size_t at = i + 1 + (wide ? 2 : 1) * size_t(line);
            const uint64_t v = wide ? (uint64_t(codes[at]) | uint64_t(codes[at + 1]) << 32) : codes[at];
            words.push_back({v, pos[i]});
            i += step;
        } else {
            ++i;
        }
    }
    return words;
}

std::vector<Word> ValuesOnly(std::vector<Word> w)
{
    for (Word &x : w)
        x.pos = 0;
    return w;
}

std::vector<Word> From(const std::vector<Word> &w, int64_t first)
{
    std::vector<Word> out;
    for (const Word &x : w)
        if (x.pos >= first)
            out.push_back(x);
    return out;
}

} // namespace SpiSigrok
