#pragma once
// SPI words as both decoders give them, for the comparisons with sigrok-cli: sigrok's mosi-data
// and miso-data annotations, and the values of our status-1 records.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <ostream>
#include <vector>

namespace SpiSigrok {

struct Word {
    uint64_t value = 0;
    int64_t pos = 0;
    bool operator==(const Word &o) const { return value == o.value && pos == o.pos; }
};

std::ostream &operator<<(std::ostream &os, const Word &w);

// sigrok's words of one line ("mosi" or "miso"), at their first sample.
std::vector<Word> SigrokWords(const QStringList &input, const QString &decoder, const QString &line);

// Our words: the first value (line 0, SDI) or the second (line 1, SDO) of each status-1 record.
std::vector<Word> OurWords(const std::vector<uint32_t> &codes, const std::vector<int64_t> &pos, int bits, int line);

std::vector<Word> ValuesOnly(std::vector<Word> w);

// sigrok decodes a frame already active at the start; we wait for the chip select to change.
std::vector<Word> From(const std::vector<Word> &w, int64_t first);

} // namespace SpiSigrok
