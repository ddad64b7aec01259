// The protocol settings archive of a protocol-analyser window's section
// (PAProtocolSettingsSet::Load) on any bytes. The first byte picks the compress mode and how
// many of four protocol ids the set holds; the rest is the stream. A refused stream must leave
// the set as it was; an accepted one must save bytes that load again and save the same.
#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "common/stream/jXDataStream.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>

namespace {

const uint32_t kIds[] = {2240, 2330, 2000, 0x0210044C};

void fill(PAProtocolSettingsSet &set, int count)
{
    for (int i = 0; i < count; ++i)
        set.SetId(i, kIds[i]);
}

QByteArray saved(const PAProtocolSettingsSet &set)
{
    QByteArray bytes;
    jXDataStream s(&bytes, QIODevice::WriteOnly);
    if (!set.Save(s) || !s.finish())
        std::abort();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const bool compress = (data[0] & 1) != 0;
    const int count = 1 + ((data[0] >> 1) & 3);
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));

    PAProtocolSettingsSet set(nullptr, count);
    fill(set, count);
    const QByteArray before = saved(set);
    jXDataStream in(&bytes, QIODevice::ReadOnly);
    in.setCompressMode(compress);
    if (!set.Load(in)) {
        if (saved(set) != before)
            std::abort(); // a refused stream changed the set
        return 0;
    }
    for (uint32_t id : kIds) {
        (void)set.ParamBlockSize(id);
        (void)set.FindExtraBlock(id, 0);
        (void)set.FindExtraBlock(id, 1);
    }
    QByteArray once = saved(set);
    PAProtocolSettingsSet again(nullptr, count);
    fill(again, count);
    jXDataStream back(&once, QIODevice::ReadOnly);
    if (!again.Load(back) || saved(again) != once)
        std::abort();
    return 0;
}
