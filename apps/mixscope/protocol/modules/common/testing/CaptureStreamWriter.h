#pragma once
// Writes the capture stream a protocol module's reader walks (the instrument's trace words, as
// cPAFWData's converter reads them) from a list of (delta, trigger mark, data word) entries, for
// the module tests, the end-to-end window tests, the fuzz seeds and the benches.
//
// A data record is one 32-bit word: bit 30 the trigger mark, bits 28-24 the sample periods since
// the previous record (0 to 31), bits 23-0 the module's data word. A longer delta is written as
// a gap word (bit 31, the periods in bits 23-0) before the record, which then carries none.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace patest {

struct CaptureEntry
{
    uint64_t delta = 1;      // sample periods since the previous record
    bool trigger = false;    // the record carries the trigger mark
    uint32_t data = 0;       // the module's data word (24 bits; 0 is read as a record without data)
};

class CaptureStreamWriter
{
public:
    static constexpr uint32_t kGap = 0x80000000u;
    static constexpr uint32_t kMark = 0x40000000u;
    static constexpr uint32_t kMaxInlineDelta = 0x1F;
    static constexpr uint32_t kMaxGap = 0xFFFFFF;

    CaptureStreamWriter &Add(uint64_t delta, bool trigger, uint32_t data);
    CaptureStreamWriter &Add(const CaptureEntry &entry) { return Add(entry.delta, entry.trigger, entry.data); }
    CaptureStreamWriter &Add(std::initializer_list<CaptureEntry> entries);
    // Sample periods without a record (gap words only).
    CaptureStreamWriter &Idle(uint64_t periods);
    // Wide records (eight bytes: the header word with the periods and the trigger mark, then the
    // 32-bit data word), as the readers of 32-bit capture words take them; a longer delta goes
    // into wide gap records first.
    CaptureStreamWriter &AddWide(uint64_t delta, bool trigger, uint32_t data);
    CaptureStreamWriter &IdleWide(uint64_t periods);
    void Clear() { m_words.clear(); }

    const std::vector<uint32_t> &Words() const { return m_words; }
    const uint8_t *Data() const { return reinterpret_cast<const uint8_t *>(m_words.data()); }
    int64_t Length() const { return int64_t(m_words.size() * sizeof(uint32_t)); }

    // The whole stream of a list at once.
    static std::vector<uint32_t> Encode(const std::vector<CaptureEntry> &entries);

private:
    std::vector<uint32_t> m_words;
};

} // namespace patest
