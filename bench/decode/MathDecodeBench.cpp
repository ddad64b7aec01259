// The math plug-in evaluating "A + B" over two 16-bit buses (A on channels 0-15, B on 16-31) at
// 1 MS/s: one bus or the other changing every few samples (dense) and every 5 ms (sparse), with
// the host's label table and the configure file in its data folder. sigrok has no such decoder.
#include "bench/decode/DecodeBench.h"

#include <QDir>
#include <QFile>

#include <cstring>

namespace {

constexpr uint64_t kRate = 1000000;

Capture buses(int64_t gap)
{
    // The two buses' word at every step, appended as it comes (a list of single-line changes
    // would take gigabytes).
    Capture capture;
    capture.Reserve(size_t(kBenchSamples / (2 + gap)) + 2);
    capture.AppendLow(0, 0);
    uint32_t seed = 1;
    uint32_t a = 0, b = 0;
    for (int64_t at = 1; at < kBenchSamples - gap - 4; at += 2 + gap) {
        seed = seed * 1103515245u + 12345u;
        const bool first = (seed >> 20) & 1;
        const uint32_t value = seed >> 8 & 0xFFFF;
        (first ? a : b) = value;
        capture.AppendLow(at, uint64_t(a) | uint64_t(b) << 16);
    }
    capture.Finish(kBenchSamples);
    return capture;
}

void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 0x29; // settings present, decimal, the configure list
    QFile file(QDir(host.DataFolder()).filePath("JxMath.txt"));
    if (file.open(QIODevice::WriteOnly))
        file.write("-2147483648\n536870913\n268435457\n134217728\n4\n#bench\n1\nA + B\n0\n67108864\n1073741824\n");
    QByteArray table(256 * 112, '\0');
    for (int k = 0; k < 32; ++k) {
        char *entry = table.data() + 112 * k;
        entry[0] = char(k);
        entry[12] = k < 16 ? 'A' : 'B';
        const int32_t kind = k % 16 == 0 ? 2 : k % 16 == 15 ? 9999 : 3;
        std::memcpy(entry + 88, &kind, sizeof kind);
    }
    host.SetLabelTable(table);
}

DecodeCase mathCase(const char *density, int64_t gap)
{
    DecodeCase c{"dec_math", density, kRate, 0xFF, [gap] { return buses(gap); }, configure, {}};
    c.unitSize = 2;
    return c;
}

const bool registered = RegisterDecodeCase(mathCase("dense", 0)) && RegisterDecodeCase(mathCase("sparse", 5000));

} // namespace
