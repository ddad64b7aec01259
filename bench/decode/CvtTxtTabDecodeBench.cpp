// The bus text plug-in on an 8-bit bus at 10 MS/s: a new value every 20 samples with a skewed
// bit among them (dense), and one every 20,000 samples (sparse); group 1 of a table in the
// host's data folder, with a gap of 200 ns (2 samples) and texts for every value.
#include "bench/decode/DecodeBench.h"

#include <QFile>

namespace {

constexpr uint64_t kRate = 10000000;

Capture textBus(int64_t hold)
{
    std::vector<LevelChange> changes;
    uint32_t value = 0;
    uint32_t x = 0x9E3779B9u;
    for (int64_t t = 10; t < kBenchSamples - hold - 10; t += hold) {
        x = x * 1664525u + 1013904223u;
        const uint32_t next = (x >> 24) ^ (value == (x >> 24) ? 1u : 0u);
        for (int c = 0; c < 8; ++c)
            if (((next ^ value) >> c) & 1)
                changes.push_back({t + (c == 7 ? 1 : 0), c, bool((next >> c) & 1)}); // bit 7 a sample late
        value = next;
    }
    return Capture::FromLevels(changes, kBenchSamples);
}

void textConfigure(DecodeHost &host)
{
    host.DefaultSettings();
    QByteArray table = "[Ch_1]\n0,1,2,3,4,5,6,7,\n[Gap Time_1]\n200ns,\n[Para_1]\n";
    for (int v = 0; v < 256; ++v)
        table += QByteArray::number(v) + ",Value " + QByteArray::number(v) + "," + QByteArray::number(v % 16) + "\n";
    QFile f(host.DataFolder() + "CvtBusTab.txt");
    if (f.open(QIODevice::WriteOnly))
        f.write(table);
}

const QStringList kTextSigrok{"-P", "parallel:d0=0:d1=1:d2=2:d3=3:d4=4:d5=5:d6=6:d7=7", "-A", "parallel=items"};

DecodeCase textCase(const char *density, int64_t hold)
{
    DecodeCase c{"dec_text_table", density, kRate, 0xFF, [hold] { return textBus(hold); }, textConfigure, kTextSigrok};
    c.sigrokAbortsAtExit = true;
    return c;
}

const bool textRegistered = RegisterDecodeCase(textCase("dense", 20)) && RegisterDecodeCase(textCase("sparse", 20000));

} // namespace
