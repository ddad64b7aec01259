// The math channel plug-in: its descriptor, its labels and the exports made from them.
#include "plugins/dec_math/CMathDlg.h"
#include "plugins/dec_math/MathSettings.h"
#include "plugins/dec_math/VoMath.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>

namespace {

using namespace MathCfg;

// With kCfgRecordList set, the value leads to a result's record list and the label is built from
// its words; without it, the value is tested as a record code itself and just the end bit matters.
// When no case matches, no text is put and colour 0 is applied.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    int colour = 0;
    if (cfg->dwFlags & kCfgRecordList) {
        const LabelCode listed = LabelCodeOf(cfg, value);
        const uint32_t *list = listed.valid ? RecordListOf<uint32_t>(cfg, value) : nullptr;
        if (list && listed.count >= 3) {
            // The words sit in the order CVoMath::Evaluate appends them: status, high half, low
            // half.
            const uint32_t status = list[1];
            const uint64_t result = uint64_t(list[2]) << 32 | list[3];
            const bool brief = (cfg->dwFlags & kCfgValueOnly) != 0;
            // A failed result stores its bare status, so the error codes are compared whole. A
            // normal status also carries the width and maybe kConditionHolds, so it has to be
            // tested by its bit.
            if (status == kDivByZero) {
                PutLabel(text, size, brief ? "Err" : "Error: Divided by 0.");
                colour = 14;
            } else if (status == kOverflow) {
                PutLabel(text, size, brief ? "OF" : "Warning: Overflow");
                colour = 10;
            } else if (status == kUnderflow) {
                PutLabel(text, size, brief ? "UF" : "Warning: Underflow.");
                colour = 10;
            } else if (status & kNormal) {
                colour = status & kConditionHolds ? ConditionColour(cfg) : ResultColour(cfg);
                PutLabel(text, size,
                         MathEval::ResultText(result, int(status & kWidthMask), MathEval::LabelRadix(cfg->wDecoderFlags)));
            }
        }
    } else if (uint32_t(value) & kEnd) {
        PutLabel(text, size, "Idle");
        return 0; // the end record keeps the colours as they were
    }
    SetPaletteLabel(cfg, colour, 24);
    return 1;
}

bool channelName(const _PLUGINCFG *, int32_t index, char *text, int32_t size)
{
    // Index 0 gives "Label-A" and index 1 "Label-B". Other indexes, a null buffer or a size below
    // 1 are refused before anything is written.
    if (index < 0 || index > 1 || !text || size <= 0)
        return false;
    std::snprintf(text, size_t(size), "%s", index == 0 ? "Label-A" : "Label-B");
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 2;
    d.secondary = 64;
    d.name = "Math";
    d.widths = ColumnWidthList{150};
    d.writeDefaults = &WriteDefaults;
    d.configDialog = &RunConfigDialog<CMathDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kMathPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kMathPlugin, CVoMath, SEARCH_PATTERN)
