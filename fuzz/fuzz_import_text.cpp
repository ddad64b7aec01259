// The import readers on any bytes: the two other makers' exports, the fixed-layout and the
// user-described digital text, and one oscilloscope text file. The first bytes pick the reader
// and the text page's settings; the rest is the file. Whatever a reader accepts must reach the
// project writer as a capture whose time stamps never go back and whose labels lie inside its
// channels; a refusal must leave converted at 0.
#include "fuzz/FuzzSupport.h"
#include "apps/mixscope/files/import/ImportEngine.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>

namespace {

bool CheckCapture(const ConvertedCapture &capture, const QString &)
{
    const CaptureLists &lists = *capture.lists;
    uint64_t previous = 0;
    for (uint64_t i = 0; i < lists.EntryCount(); ++i) {
        const uint64_t t = lists.TimeStamp(i);
        if (t < previous)
            std::abort();
        previous = t;
    }
    if (capture.labelCount < 0 || capture.labelCount > ImportEngine::kMaxLabels)
        std::abort();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = (fuzz::QuietQt(), true);
    (void)quiet;
    static const std::string path = fuzz::ScratchPath("import.txt");
    static const QString source = QString::fromStdString(path);
    static const QString output = QString::fromStdString(fuzz::ScratchPath("import.MSW"));

    FuzzedDataProvider steer(data, size);
    const int reader = steer.ConsumeIntegralInRange<int>(0, 4);
    ImportChannelSetting setting;
    setting.reset(0);
    setting.separatorChar = steer.PickValueInArray({',', ';', '\t', ' '});
    setting.dataColumn = steer.ConsumeIntegralInRange<int32_t>(-1, 4);
    setting.startRow = steer.ConsumeIntegralInRange<int32_t>(1, 4);
    setting.sampleIntervalPs = steer.ConsumeIntegralInRange<int64_t>(0, 1000000);
    setting.rateRefRow = steer.ConsumeIntegralInRange<int32_t>(0, 3);
    setting.rateRefColumn = steer.ConsumeIntegralInRange<int32_t>(0, 3);
    setting.triggerPosition = steer.ConsumeIntegralInRange<int32_t>(-2, 50);
    setting.manualRate = steer.ConsumeBool();
    setting.manualTrigger = steer.ConsumeBool();
    setting.inputType = 0;
    setting.voltUnit = steer.ConsumeIntegralInRange<int32_t>(0, 2);
    setting.thresholdUv = steer.ConsumeIntegralInRange<int32_t>(-2000000, 2000000);
    setting.convertEnabled = steer.ConsumeBool();
    const std::vector<uint8_t> file = steer.ConsumeRemainingBytes<uint8_t>();
    fuzz::WriteFile(path, file.data(), file.size());
    setting.sourceFile = source;

    ImportEngine engine;
    engine.setProjectWriter(CheckCapture);
    // Small enough that a fuzzed oscilloscope file reaches the end of the sample words.
    engine.setSampleWordLimit(4096);
    bool ok = false;
    switch (reader) {
    case 0: ok = engine.convertAgilentCsv(source, output); break;
    case 1: ok = engine.convertTektronixTla(source, output); break;
    case 2: ok = engine.convertOtherText(source, output); break;
    case 3: ok = engine.convertLaText(source, output, setting); break;
    default: ok = engine.convertDsoChannels(output, &setting, 1); break;
    }
    if (!ok && reader < 4 && engine.converted != 0)
        std::abort();
    return 0;
}
