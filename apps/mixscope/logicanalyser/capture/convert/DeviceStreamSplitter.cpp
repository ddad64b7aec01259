/*
 * Turns one instrument's raw word stream into a logic file and four lane files. Split first spools
 * everything the source delivers, because the trailer that fixes the data limit, the trigger and
 * the pattern phase sits at the very end. A second pass over the raw file then sends each 32-bit
 * word to the logic file or the lanes, as the repeating pattern says. Open sets that layout and
 * creates the output files; Split calls it with the stored settings if it has not run. The output
 * files are left open for reading.
 */
#include "apps/mixscope/logicanalyser/capture/convert/DeviceStreamSplitter.h"

#include "apps/mixscope/logicanalyser/capture/convert/SeriesCaptureSplitter.h"
#include "apps/mixscope/logicanalyser/capture/engine/LaConversionSource.h"

#include <QtEndian>

#include <algorithm>

namespace {

// 16-bit samples into a file through a buffer of fixed size.
class SampleWriter
{
public:
    SampleWriter(QFile &file, int64_t bytes) : file_(file), buffer_(static_cast<size_t>(bytes)) {}
    ~SampleWriter() { flush(); }
    void put(uint16_t v)
    {
        qToLittleEndian<quint16>(v, buffer_.data() + fill_);
        fill_ += 2;
        // Flushes as soon as another sample would not fit, so put always finds room for its two
        // bytes, given a buffer of at least two.
        if (fill_ + 2 > buffer_.size())
            flush();
    }
    void flush()
    {
        if (fill_ > 0)
            file_.write(buffer_.data(), static_cast<qint64>(fill_));
        fill_ = 0;
    }

private:
    QFile &file_;
    std::vector<char> buffer_;
    size_t fill_ = 0;
};

} // namespace

void DeviceStreamSplitter::Open(const std::vector<int32_t> &pattern, int laPerWord, int dsoPerWord, uint16_t laMask,
                                uint32_t analogMask)
{
    // The pattern must never be empty, since the phase is taken modulo its size. The single 0
    // makes every word a logic word.
    m_Pattern = pattern.empty() ? std::vector<int32_t>{0} : pattern;
    m_iLaPerWord = std::clamp(laPerWord, 1, 16);
    m_iDsoPerWord = std::clamp(dsoPerWord, 1, 4);
    m_u16LaMask = laMask;
    m_u32AnalogMask = analogMask;
    if (!m_La) {
        m_La = std::make_unique<SpoolFile>();
        m_La->openWrite();
    }
    for (auto &lane : m_Lanes) {
        if (!lane) {
            lane = std::make_unique<SpoolFile>();
            lane->openWrite();
        }
    }
}

bool DeviceStreamSplitter::Split(LaConversionSource &source, int index, char *buffer, uint64_t bufferSize)
{
    m_iIndex = index;
    m_fTrigValid = false;
    m_i64TrigOffset = 0;
    m_fClipped = {};
    if (!m_La)
        Open(m_Pattern, m_iLaPerWord, m_iDsoPerWord, m_u16LaMask, m_u32AnalogMask);
    if (!m_Raw)
        m_Raw = std::make_unique<SpoolFile>();
    if (!m_Raw->openWrite())
        return false;
    QFile &raw = m_Raw->file();
    bool more = buffer && bufferSize > 0;
    while (more) {
        quint64 len = bufferSize;
        more = source.ReadDeviceData(index, buffer, &len);
        len = std::min<quint64>(len, bufferSize);
        if (len == 0)
            break;
        raw.write(buffer, static_cast<qint64>(len));
    }
    raw.close();
    if (!m_Raw->openRead())
        return false;

    const int64_t size = raw.size();
    // Without a usable trailer the whole file counts as data, and the trigger stays invalid at
    // offset 0.
    m_i64DataLimit = size;
    int64_t validEnd = -1; // the end of valid data, when the trailer gives it
    if (size >= 16 && raw.seek(size - 16)) {
        char t[16];
        if (raw.read(t, 16) == 16 && qFromLittleEndian<quint32>(t + 12) == SeriesCaptureSplitter::kTrailerMark) {
            const int64_t E = size - 16;
            // The trailer counts 32-bit words backwards from its own start. In a file of 1040
            // bytes E is 1024, and a first word of 5 puts the end of valid data at 1024 - 6 * 4 =
            // 1000.
            const int64_t valid = E - (static_cast<int64_t>(qFromLittleEndian<quint32>(t)) + 1) * 4;
            const int64_t trigger = E - (static_cast<int64_t>(qFromLittleEndian<quint32>(t + 4)) + 1) * 4;
            // Words that point outside the data make the trailer invalid.
            if (valid >= 0 && trigger >= 0) {
                m_i64DataLimit = E;
                m_i64TrigOffset = trigger;
                m_fTrigValid = true;
                validEnd = valid;
                // With this bit set, what follows the valid end is left out of the split, so a
                // trigger beyond it is moved to the end and marked invalid.
                if (static_cast<uint8_t>(t[11]) & 1) {
                    m_i64DataLimit = valid;
                    if (m_i64TrigOffset > valid) {
                        m_i64TrigOffset = valid;
                        m_fTrigValid = false;
                    }
                }
            }
        }
    }
    const int64_t t = static_cast<int64_t>(m_Pattern.size());
    const int64_t P = 4 * t;
    size_t phase = 0;
    // Example with 3 pattern entries (P = 12) and validEnd = 1000: h = 1000 - 1008 = -8, so the
    // first word has phase 2. The 250 words up to the valid end then bring the phase back to 0. A
    // valid end that is a multiple of P gives h = -P and phase 0.
    if (validEnd >= 0) {
        // The pattern period ends exactly at the end of valid data.
        const int64_t h = validEnd - P * (validEnd / P + 1);
        if (h < 0)
            phase = static_cast<size_t>(((-h + 3) / 4) % t);
    }

    SampleWriter la(m_La->file(), kLaWriteBuffer);
    std::vector<std::unique_ptr<SampleWriter>> lanes;
    std::array<bool, 4> enabled{};
    for (int k = 0; k < 4; ++k) {
        lanes.push_back(std::make_unique<SampleWriter>(m_Lanes[static_cast<size_t>(k)]->file(), kLaneWriteBuffer));
        // Each instrument owns four mask bits, so instrument 1 uses bits 4 to 7. The test against
        // 32 comes first because a shift by the full width or more is undefined.
        enabled[static_cast<size_t>(k)] = 4 * index + k < 32 && (m_u32AnalogMask >> (4 * index + k) & 1) != 0;
    }
    const int shift = 32 / m_iLaPerWord;
    std::vector<char> in(static_cast<size_t>(kReadBuffer));
    raw.seek(0);
    int64_t pos = 0;
    while (pos + 4 <= m_i64DataLimit) {
        const int64_t want = std::min<int64_t>(kReadBuffer, (m_i64DataLimit - pos) / 4 * 4);
        const qint64 got = raw.read(in.data(), want);
        if (got < 4)
            break;
        for (qint64 at = 0; at + 4 <= got; at += 4) {
            uint32_t word = qFromLittleEndian<quint32>(in.data() + at);
            if (m_Pattern[phase] == 0) {
                for (int s = 0; s < m_iLaPerWord; ++s) {
                    la.put(static_cast<uint16_t>(word & m_u16LaMask));
                    // One sample per word makes the shift 32, which C++ leaves undefined on a
                    // 32-bit value, hence the explicit 0. With two samples, 0xABCD1234 yields
                    // 0x1234 first and then 0xABCD, each under the mask.
                    word = shift >= 32 ? 0 : word >> shift;
                }
            } else {
                // Bytes are dealt from the lowest up to the enabled lanes only; a disabled lane
                // uses none. With lanes 0 and 2 on and two samples per word, bytes 0 and 2 go to
                // lane 0, bytes 1 and 3 to lane 2. The limit of 4 stops a larger layout from
                // reading past the word.
                int byte = 0;
                for (int s = 0; s < m_iDsoPerWord; ++s)
                    for (int k = 0; k < 4 && byte < 4; ++k) {
                        if (!enabled[static_cast<size_t>(k)])
                            continue;
                        const uint8_t code = static_cast<uint8_t>(word >> (8 * byte++));
                        // Clipping is judged on the raw code, though both end codes stay end codes
                        // after the inversion.
                        if (code == 0 || code == 255)
                            m_fClipped[static_cast<size_t>(k)] = true;
                        lanes[static_cast<size_t>(k)]->put(static_cast<uint16_t>(255 - code));
                    }
            }
            phase = (phase + 1) % m_Pattern.size();
        }
        pos += got;
    }
    // The writers must be flushed before openRead closes and reopens their files read-only. Their
    // destructors run later and then find nothing left to write.
    la.flush();
    m_La->openRead();
    for (int k = 0; k < 4; ++k) {
        lanes[static_cast<size_t>(k)]->flush();
        m_Lanes[static_cast<size_t>(k)]->openRead();
    }
    return true;
}
