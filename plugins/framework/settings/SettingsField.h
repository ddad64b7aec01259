#pragma once
// One field of a plug-in's settings in the host's _PLUGINCFG: a run of bits in one of the
// settings words (dwSettings[0..31]) or in the decoder flags word (wDecoderFlags), with its name,
// its default and the values it may take. A plug-in declares its fields once, as constants and a
// table in its *Settings.h; its dialog loads and stores its controls through them (FieldBinder),
// its decoder reads its set-up through them, and the framework's tests walk the table.
//
// Get and Set touch only the field's own bits: every bit a plug-in does not declare stays as the
// host or an older dialog left it.

#include "common/plugin/PluginContract.h"

#include <cstddef>
#include <cstdint>

// The word index that names wDecoderFlags (offset 404) instead of a settings word.
constexpr uint8_t kDecoderFlagsWord = 32;

class SettingsField
{
public:
    enum Option : uint8_t {
        kNone = 0,
        // The plug-in's defaults leave the field as it is (WriteFieldDefaults skips it).
        kNotDefaulted = 0x1,
        // The dialog does not give back every value the field held when it opened: it derives the
        // field from other controls, keeps it only while another control allows it, or sets it on
        // every store. The dialog round trip skips it.
        kDialogDerived = 0x2,
        // Another reading of bits that other fields hold (an older layout of the same word): it
        // may overlap them, and the defaults leave it to them.
        kOtherReading = 0x4,
    };

    // A field of `width` bits from bit `shift` of word `word`, taking lo..hi (all values of its
    // width unless given).
    constexpr SettingsField(const char *name, uint8_t word, uint8_t shift, uint8_t width, uint32_t defaultValue,
                            uint32_t lo = 0, uint32_t hi = ~0u, uint8_t options = kNone)
        : m_name(name), m_word(word), m_shift(shift), m_width(width), m_default(defaultValue), m_lo(lo),
          m_hi(hi < Ones(width) ? hi : Ones(width)), m_options(options)
    {
    }

    constexpr const char *Name() const { return m_name; }
    constexpr uint8_t Word() const { return m_word; }
    constexpr uint8_t Shift() const { return m_shift; }
    constexpr uint8_t Width() const { return m_width; }
    constexpr uint32_t Default() const { return m_default; }
    constexpr uint32_t Lowest() const { return m_lo; }
    constexpr uint32_t Highest() const { return m_hi; }
    constexpr bool Has(Option o) const { return (m_options & o) != 0; }
    // The field's bits in its word.
    constexpr uint32_t Mask() const { return Ones(m_width) << m_shift; }
    constexpr bool InFlagsWord() const { return m_word == kDecoderFlagsWord; }

    // The field's value in a word, and the word with the field replaced by a value (bits of the
    // value beyond the field's width are dropped).
    constexpr uint32_t From(uint32_t word) const { return (word >> m_shift) & Ones(m_width); }
    constexpr uint32_t Into(uint32_t word, uint32_t value) const
    {
        return (word & ~Mask()) | ((value & Ones(m_width)) << m_shift);
    }
    // The field's value alone at its place, for packing a word from zero.
    constexpr uint32_t At(uint32_t value) const { return Into(0, value); }

    // In the host's _PLUGINCFG, or in any copy of its settings with the same two members
    // (wDecoderFlags, dwSettings[32]), such as the export layer's PluginSettingsV2.
    template <typename Block>
    uint32_t Get(const Block *cfg) const
    {
        return From(WordOf(cfg));
    }
    template <typename Block>
    void Set(Block *cfg, uint32_t value) const
    {
        const uint32_t word = Into(WordOf(cfg), value);
        if (InFlagsWord())
            cfg->wDecoderFlags = uint16_t(word);
        else
            cfg->dwSettings[m_word] = word;
    }
    template <typename Block>
    uint32_t WordOf(const Block *cfg) const
    {
        return InFlagsWord() ? uint32_t(cfg->wDecoderFlags) : cfg->dwSettings[m_word];
    }

    static constexpr uint32_t Ones(uint8_t width) { return width >= 32 ? ~0u : (1u << width) - 1u; }

private:
    const char *m_name;
    uint8_t m_word, m_shift, m_width;
    uint32_t m_default, m_lo, m_hi;
    uint8_t m_options;
};

// A field read and written as a T (bool, an integer or an enumeration).
template <typename T>
class TypedField : public SettingsField
{
public:
    using SettingsField::SettingsField;

    template <typename Block>
    T get(const Block *cfg) const
    {
        return T(Get(cfg));
    }
    template <typename Block>
    void set(Block *cfg, T value) const
    {
        Set(cfg, uint32_t(value));
    }
    T from(uint32_t word) const { return T(From(word)); }
    constexpr T defaultValue() const { return T(Default()); }
};

// A plug-in's table: its fields in one array.
struct FieldTable {
    const SettingsField *fields;
    size_t count;

    const SettingsField *begin() const { return fields; }
    const SettingsField *end() const { return fields + count; }
};

template <size_t N>
constexpr FieldTable MakeFieldTable(const SettingsField (&fields)[N])
{
    return {fields, N};
}

// One word packed from the defaults of the table's fields in it (from zero).
template <size_t N>
constexpr uint32_t DefaultWord(const SettingsField (&fields)[N], uint8_t word)
{
    uint32_t packed = 0;
    for (const SettingsField &f : fields)
        if (f.Word() == word && !f.Has(SettingsField::kOtherReading))
            packed = f.Into(packed, f.Default());
    return packed;
}

// Puts every field's default into the block (fields marked kNotDefaulted or kOtherReading stay as
// they are).
template <typename Block>
void WriteFieldDefaults(Block *cfg, FieldTable table)
{
    for (const SettingsField &field : table)
        if (!field.Has(SettingsField::kNotDefaulted) && !field.Has(SettingsField::kOtherReading))
            field.Set(cfg, field.Default());
}
