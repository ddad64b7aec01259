// jXDataStream reading any bytes, plain and compressed: a script at the end of the input picks
// the typed reads (and switches between the modes), the rest is the stream. A read may fail
// with a status; it must never throw, abort or allocate what the bytes cannot back.
#include "common/stream/jXDataStream.h"
#include "fuzz/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const bool compressFirst = in.ConsumeBool();
    std::vector<uint8_t> script = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(1, 48));
    std::vector<char> rest = in.ConsumeRemainingBytes<char>();
    QByteArray bytes(rest.data(), int(rest.size()));

    jXDataStream s(&bytes, QIODevice::ReadOnly);
    s.setCompressMode(compressFirst);
    for (uint8_t op : script) {
        switch (op % 16) {
        case 0: { qint8 v; s >> v; break; }
        case 1: { qint16 v; s >> v; break; }
        case 2: { qint32 v; s >> v; break; }
        case 3: { qint64 v; s >> v; break; }
        case 4: { double v; s >> v; break; }
        case 5: { bool v; s >> v; break; }
        case 6: { char *v = nullptr; s >> v; delete[] v; break; }
        case 7: { QVariant v; s >> v; break; }
        case 8: { QRect v; s >> v; break; }
        case 9: { QString v; s >> v; break; }
        case 10: { QByteArray v; s >> v; break; }
        case 11: {
            std::vector<char> raw(size_t(op >> 4) * 64 + 1);
            s.readRawData(raw.data(), int(raw.size()));
            break;
        }
        case 12: s.setCompressMode(!s.compressMode()); break;
        case 13: s.atEnd(); break;
        case 14: s.resetStatus(); break;
        default: { QVariant a, b; s >> a >> b; break; }
        }
    }
    return 0;
}
