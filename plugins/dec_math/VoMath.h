#pragma once
// The math channel: one expression item over the capture's labels, evaluated at the range start
// and again wherever one of its operands changes value. Each result is three records at one
// position (status and width, the high and the low 32 bits of the result); an end record
// (MathCfg::kEnd) closes the run. The expression comes from the configure file in the data
// folder, read again by every decode; settings of an earlier version read its legacy layout.

#include "plugins/dec_math/MathEvaluator.h"
#include "plugins/framework/export/HostGroupList.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace MathEval {

// One operand as the walk reads it: the capture channels of its bits, least significant first.
struct OperandSource {
    bool filled = false; // the slot holds a name
    int width = 0;       // 0 for a name that matches no label
    int32_t channels[64] = {};
    int shift = -1; // channels[k] == shift + k for every k (the common bus): read with one shift
};

// The operand of a label record (kind 0 one channel, else a bus of the channels before the first
// byte 0xFE or 0xFF, at most 64; a byte with its top bit set ends the list).
OperandSource SourceOf(const ChannelGroupRecord &label, bool invertBits);
// The slot's operand: the last label of that name (exact, case-sensitive); width 0 for none.
OperandSource Resolve(const std::string &name, const ChannelGroupRecord *labels, int count, bool invertBits);
// The operand's value in a 16-byte sample word (channel c: bit c mod 8 of byte c div 8).
int64_t ValueOf(const OperandSource &source, const uint8_t *word);

// The text of a normal result in a radix: 0 hexadecimal "0x..h" masked to the width's digits,
// 1 decimal, 2 binary (the lowest width bits and 'b').
std::string ResultText(uint64_t result, int width, int radix);
// The same into text (room for kResultChars); returns its length, no terminator.
constexpr int kResultChars = 72;
int ResultChars(char *text, uint64_t result, int width, int radix);
// DataConv's radix (decimal, else hexadecimal, else binary when any other option bit is set)
// and the report's (hexadecimal, decimal, binary, else hexadecimal).
int LabelRadix(uint16_t flags);
int ReportRadix(uint16_t flags);

} // namespace MathEval

class CVoMath : public PluginDecoder
{
public:
    ~CVoMath() override;

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override;

    // The walk over [first, last] for one item; false when the host asked to stop (the stores
    // are then empty).
    bool Evaluate(_PLUGINCFG *cfg, const std::string &item, const ChannelGroupRecord *labels, int count,
                  int64_t first, int64_t last, uint32_t condition, int64_t constant);

    const std::string &Title() const { return m_title; }

private:
    bool runLegacy(_PLUGINCFG *cfg);

    bool m_legacy = false;
    std::string m_title;            // the item's first 63 characters: the report's column title
    int64_t m_reportStart = 0, m_reportEnd = 0;
};
