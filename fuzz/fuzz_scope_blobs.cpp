// The oscilloscope's acquisition stream and the EV settings and power-sequence blobs. The first
// byte picks the reader, the rest is its input. A refused acquisition leaves an empty record;
// an accepted one holds buffers as large as it says, and its views read inside them.
#include "common/scope/ev/EvSettings.h"
#include "common/scope/ev/PowerSeqList.h"
#include "common/scope/wave/LogicWaves.h"
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/WaveRecords.h"
#include "common/stream/jXDataStream.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    return 0;
}

namespace {

void ReadAcquisition(QByteArray bytes)
{
    jXDataStream s(&bytes, QIODevice::ReadOnly);
    WAVE_DATA w;
    double progress = 0;
    if (!w.ReadFrom(s, &progress)) {
        if (!w.buffers.isEmpty() || w.dataPresent || w.recordLength != 0)
            std::abort();
        return;
    }
    for (int i = 0; i < w.buffers.size(); ++i)
        if (w.buffers[i] && int64_t(w.buffers[i]->size()) != w.bufferSizes[i] + kWaveBufferPadding)
            std::abort();
    // Whatever the stream said, the views stay inside the buffers (the sanitizers watch).
    for (int ch = 0; ch < 4; ++ch) {
        std::unique_ptr<WaveBase> analog(w.CreateWave(ch));
        std::unique_ptr<LaWaveBase> logic(w.CreateLaChWave(ch));
        std::unique_ptr<LaBusWaveBase> bus(w.CreateLaBusWave({ch, 0}));
        const int n = analog ? std::min(analog->GetLength(), 4096) : 0;
        for (int i = -2; i < n + 2; ++i)
            (void)analog->GetSample(i);
        for (int64_t i = 0; logic && bus && i < std::min<int64_t>(logic->GetLength(), 4096); ++i)
            (void)(logic->GetBit(i) + bus->GetValue(i));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    switch (data[0] % 3) {
    case 0:
        ReadAcquisition(bytes);
        break;
    case 1: {
        EV_SETTINGS s;
        if (DeserializeEVSettings(s, bytes)) {
            EV_SETTINGS again;
            if (!DeserializeEVSettings(again, SerializeEVSettings(s)))
                std::abort();
        }
        break;
    }
    default: {
        QList<PowerSeqItem> out = {PowerSeqItem()};
        if (!DeserializePowerSeqList(out, bytes) && out.size() != 1)
            std::abort();
        break;
    }
    }
    return 0;
}
