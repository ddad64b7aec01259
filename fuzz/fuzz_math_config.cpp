// The math plug-in's "JxMath.txt" on any bytes, read as a decode and the dialog read it: the
// current layout from the data folder and from memory, and the legacy layout. Whatever loads
// saves and loads the same; every item read parses and evaluates; a legacy file's counts stay
// within its tables.
#include "fuzz/FuzzSupport.h"
#include "plugins/dec_math/MathConfigFile.h"
#include "plugins/dec_math/MathEvaluator.h"
#include "plugins/framework/export/MsgStore.h"

#include "common/plugin/PluginExports.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void evaluateEach(const std::vector<std::string> &items)
{
    const MathEval::Value values[MathEval::kOperands] = {{-1, 64}, {1, 1}, {INT64_MIN, 64}, {3, 8}, {64, 8}, {65, 8}};
    for (const std::string &item : items) {
        const MathEval::Slots parsed = MathEval::Parse(item);
        if (parsed.l1.size() > 31 || parsed.opFirst.size() > 7 || parsed.f.size() > 31 || parsed.opOuter.size() > 7)
            std::abort();
        for (uint32_t mode = 0; mode < 5; ++mode) {
            const MathEval::Result r = MathEval::Evaluate(parsed, values, mode);
            if (r.width < 0 || r.width > 64)
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::QuietQt();
    const std::string bytes(reinterpret_cast<const char *>(data), size);

    std::vector<MathConfigure> list;
    int code = -1, value = 0;
    const bool ok = MathFile::ParseConfigures(bytes, list, code, value);
    if (ok != (code == MathFile::kSuccess) || code < 0 || code > MathFile::kSuccess)
        std::abort();
    if (MathFile::ConfigureErrorText(code, value).isEmpty())
        std::abort();
    for (const MathConfigure &c : list)
        evaluateEach(c.items);
    if (ok) {
        // What loads saves and loads the same.
        const std::string saved = MathFile::FormatConfigures(list);
        std::vector<MathConfigure> again;
        int code2 = -1, value2 = 0;
        if (!MathFile::ParseConfigures(saved, again, code2, value2) || again.size() != list.size() ||
            MathFile::FormatConfigures(again) != saved)
            std::abort();
        // And through the data folder, as the decode reads it.
        const std::string path = fuzz::ScratchPath(MathFile::kFileName);
        const std::string folder = path.substr(0, path.size() - std::strlen(MathFile::kFileName));
        StoreMsgInfo(kMsgDataFolder, folder.c_str());
        if (MathFile::ConfigurePath() != path || !MathFile::SaveConfigures(path, list))
            std::abort();
        std::vector<MathConfigure> fromFile;
        if (!MathFile::LoadConfigures(path, fromFile, code2, value2) || MathFile::FormatConfigures(fromFile) != saved)
            std::abort();
    }

    MathFile::Legacy legacy;
    if (MathFile::ParseLegacy(bytes, legacy, code, value)) {
        if (legacy.labels.size() > 256 || legacy.from > 15 || legacy.to > 15 || legacy.resultColour > 15 ||
            legacy.conditionColour > 15 || legacy.constantText.size() > 63)
            std::abort();
        evaluateEach(legacy.items);
        for (const ChannelGroupRecord &r : legacy.labels)
            if (r.name[sizeof r.name - 1] != 0)
                std::abort();
    }
    bool hex = false, decimal = false;
    MathFile::ParseConstant(bytes.substr(0, 80), hex, decimal);
    return 0;
}
