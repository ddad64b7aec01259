#pragma once
// The decoder template of the one-signal plug-ins on the generic export layer: one decoder
// object per plug-in with its two result stores, the decode range, the kept report handle and
// the settings view of the call in progress. It runs the layer's Analysis and report entries in
// a fixed order (reset, data check, options, range, cursor, publish; report open and finish
// with the handle kept), so that a plug-in on it provides only its options, its decode loop,
// its labels, its report rows and its dialog.
//
// The first four settings words are packed option words: dwOptions (bits 0-3 the From index,
// bits 4-7 the To index of the decode range, the rest the plug-in's), dwColorsLow and
// dwColorsHigh (4-bit colour indexes of label kinds 0-7 and 8-15) and dwOptionValue (one free
// 32-bit value).

#include "plugins/framework/export/ExportLayer.h"
#include "plugins/framework/samples/SampleStore.h"
#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace tmpl {

enum Word : int { kOptions = 0, kColorsLow = 1, kColorsHigh = 2, kOptionValue = 3 };

constexpr uint32_t FieldMask(int width) { return width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1u; }

// The field of `width` bits at `shift`.
constexpr uint32_t GetField(uint32_t word, int shift, int width) { return (word >> shift) & FieldMask(width); }

// Clears the field and puts in the value's low bits: a value too wide loses its high bits and
// never reaches a neighbouring field.
constexpr uint32_t WithField(uint32_t word, int shift, int width, uint32_t value)
{
    const uint32_t mask = FieldMask(width) << shift;
    return (word & ~mask) | ((value << shift) & mask);
}
inline void SetField(uint32_t &word, int shift, int width, uint32_t value) { word = WithField(word, shift, width, value); }

inline uint32_t &OptionWord(PluginSettingsV2 &s, Word w) { return s.dwSettings[w]; }
inline uint32_t OptionWord(const PluginSettingsV2 &s, Word w) { return s.dwSettings[w]; }

// The template's own fields: From and To in the option word, and the colour of label kind k in
// nibble k of the two colour words.
constexpr TypedField<uint32_t> kFromField{"From", kOptions, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kToField{"To", kOptions, 4, 4, 0, 0, 6};
constexpr int kColourKindCount = 16;
constexpr SettingsField kKindColourFields[kColourKindCount] = {
    {"kind 0 colour", kColorsLow, 0, 4, 0},    {"kind 1 colour", kColorsLow, 4, 4, 0},
    {"kind 2 colour", kColorsLow, 8, 4, 0},    {"kind 3 colour", kColorsLow, 12, 4, 0},
    {"kind 4 colour", kColorsLow, 16, 4, 0},   {"kind 5 colour", kColorsLow, 20, 4, 0},
    {"kind 6 colour", kColorsLow, 24, 4, 0},   {"kind 7 colour", kColorsLow, 28, 4, 0},
    {"kind 8 colour", kColorsHigh, 0, 4, 0},   {"kind 9 colour", kColorsHigh, 4, 4, 0},
    {"kind 10 colour", kColorsHigh, 8, 4, 0},  {"kind 11 colour", kColorsHigh, 12, 4, 0},
    {"kind 12 colour", kColorsHigh, 16, 4, 0}, {"kind 13 colour", kColorsHigh, 20, 4, 0},
    {"kind 14 colour", kColorsHigh, 24, 4, 0}, {"kind 15 colour", kColorsHigh, 28, 4, 0}};

inline uint32_t FromIndex(const PluginSettingsV2 &s) { return kFromField.get(&s); }
inline uint32_t ToIndex(const PluginSettingsV2 &s) { return kToField.get(&s); }
inline void SetRange(PluginSettingsV2 &s, uint32_t from, uint32_t to)
{
    kFromField.set(&s, from);
    kToField.set(&s, to);
}

// Colour index of label kind 0-15.
inline int32_t KindColour(const PluginSettingsV2 &s, int kind)
{
    if (kind < 0 || kind >= kColourKindCount)
        return 0;
    return int32_t(kKindColourFields[kind].Get(&s));
}
inline void SetKindColour(PluginSettingsV2 &s, int kind, uint32_t colour)
{
    if (kind >= 0 && kind < kColourKindCount)
        kKindColourFields[kind].Set(&s, colour);
}

// The decode range a From and a To index pick: From 0 the buffer start, To 0 one past the
// capture's end, 1-6 the cursors T, A-E. An index above 6 reads as 0. The sample cursor clamps
// both to the host's range.
void ResolveRange(const PluginSettingsV2 &s, int64_t *first, int64_t *last);

// Word `index` of the channel map in decimal, index 0 the short name.
int32_t ChannelNameOf(const PluginSettingsV2 &s, const char *shortName, int32_t index, char *text, int32_t size);

// The column-suffix of a number base: "(h)", "(d)", "(o)", "(b)", "(a)".
const char *RadixSuffix(uint32_t radix);

} // namespace tmpl

class TemplateDecoder
{
public:
    TemplateDecoder() = default;
    virtual ~TemplateDecoder();
    TemplateDecoder(const TemplateDecoder &) = delete;
    TemplateDecoder &operator=(const TemplateDecoder &) = delete;

    // The layer's Analysis entry: refresh the widths, reset the stores, run the analyse routine,
    // finish and publish both stores; the record count.
    int32_t DecAnalysis(PluginSettingsV2 *settings, int64_t **positions, uint32_t **codes);
    // The layer's report entry: close the kept mapping, open the report, the plug-in's rows,
    // finish and keep the new handle.
    void DecReport(PluginSettingsV2 *settings, const int64_t *positions, const uint32_t *codes, int32_t n);

    int64_t RecordCount() const { return PosStore.Count(); }

protected:
    // Step 3.4: the decode range the From and To indexes pick (tmpl::ResolveRange).
    virtual void ResolveRange(const PluginSettingsV2 &s, int64_t *first, int64_t *last) { tmpl::ResolveRange(s, first, last); }
    // Step 1: the column-width list from the options (nothing by default).
    virtual void RefreshWidths(const PluginSettingsV2 &) {}
    // Step 3.3: the options into the object; false refuses the decode (a channel or a rate the
    // decoder cannot use), leaving the stores empty.
    virtual bool ReadOptions(const PluginSettingsV2 &settings) = 0;
    // Step 3.5: the decode loop over the open cursor.
    virtual void Run() = 0;
    // The report's columns, colours and rows, after the report opened.
    virtual void WriteReport(const int64_t *positions, const uint32_t *codes, int32_t n) = 0;

    // One record; false when the stores refused it.
    bool Append(int64_t position, uint32_t code)
    {
        const bool a = PosStore.Append(position) >= 0;
        const bool b = CodeStore.Append(code) >= 0;
        return a && b;
    }

    // The channel guard: a channel of the sample word that the host offers.
    bool ChannelUsable(int32_t channel) const;

    SampleStore<uint32_t> CodeStore;
    SampleStore<int64_t> PosStore;
    ReportHandle hReportMap;
    int64_t i64RangeStart = 0;
    int64_t i64RangeEnd = 0;
    PluginSettingsV2 *pSettings = nullptr;
};
