#pragma once
// The WAVE form every audio decoder writes: a 68-byte header with an extensible format chunk
// directly followed by the data chunk, the samples packed behind it, the time-stamped name in
// the host's data folder and the save in one write. The same image is what playback is handed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t kWaveHeaderBytes = 68;

struct WaveFormat {
    uint16_t channels = 1;    // samples per frame
    uint32_t rate = 0;        // frames per second
    int bytesPerSample = 2;   // 1..4
    uint32_t channelMask = 0; // speaker positions (0: none)
    uint16_t validBits = 0;   // 0: the container width (8 x bytes per sample)
};

// Bytes per sample for a decoder's sample width in bits (1..32): ceil(width / 8).
inline int WaveBytesFor(int widthBits) { return widthBits <= 8 ? 1 : widthBits <= 16 ? 2 : widthBits <= 24 ? 3 : 4; }

// Fills the 68 header bytes for a data chunk of dataSize bytes.
void BuildWaveHeader(uint8_t *header, const WaveFormat &format, uint32_t dataSize);

class WaveImage
{
public:
    // An image with room for `samples` samples (header included); earlier content is dropped.
    void Begin(const WaveFormat &format, size_t samples);
    // Appends the low bytes of one sample, least significant first; false once the room is full.
    bool Append(uint32_t value)
    {
        if (m_used + size_t(m_bytes) > m_data.size())
            return false;
        for (int i = 0; i < m_bytes; ++i)
            m_data[m_used++] = uint8_t(value >> (8 * i));
        return true;
    }
    // Writes the header for the samples appended so far.
    void Seal();
    void Free();

    const uint8_t *Data() const { return m_data.data(); }
    // Header and samples appended so far.
    size_t Size() const { return m_used; }
    uint32_t DataSize() const { return uint32_t(m_used - (m_used ? kWaveHeaderBytes : 0)); }
    bool Empty() const { return m_used <= kWaveHeaderBytes; }
    const WaveFormat &Format() const { return m_format; }

private:
    std::vector<uint8_t> m_data;
    size_t m_used = 0;
    int m_bytes = 2;
    WaveFormat m_format;
};

struct WaveStamp {
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};
// The local date and time now, as the programs' clock gives it.
WaveStamp WaveStampNow();

// folder (exactly as the host gave it, no separator added) + prefix + "YYYYMMDD_hhmmss_" + the
// milliseconds without leading zeros + ".WAV". The name has no length limit of its own: a name
// the file system refuses fails at the save like any file that cannot be created.
std::string MakeWaveFileName(const std::string &folder, const std::string &prefix, const WaveStamp &stamp);
// The same in the data folder the host passed with SetMsgInfo type 0 (empty when none was sent),
// stamped now or with the stamp of files written together.
std::string MakeWaveFileNameInDataFolder(const std::string &prefix);
std::string MakeWaveFileNameInDataFolder(const std::string &prefix, const WaveStamp &stamp);

// Creates (or truncates) the file and writes the whole image with one write; false when the file
// cannot be created or the write falls short.
bool WriteWaveFile(const std::string &path, const uint8_t *bytes, size_t size);
