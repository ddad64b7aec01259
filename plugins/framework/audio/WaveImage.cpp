/*
 * Builds a complete WAVE file in memory, names it and saves it. Begin allocates zeroed room for
 * header and samples and places the write position behind the header; Append in the class fills
 * it, and Seal writes the header last, because its size fields depend on how much was appended.
 * WriteWaveFile knows nothing of the image: the caller passes bytes and length, and Size() rather
 * than the allocated room is the length that matches the sealed header.
 */
#include "plugins/framework/audio/WaveImage.h"

#include "core/seams/ProgramClock.h"
#include "plugins/framework/export/MsgStore.h"

#include <QDateTime>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Stores byte by byte, least significant first, so the result does not depend on the machine's
// byte order.
void put16(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void put32(uint8_t *p, uint32_t v)
{
    put16(p, v);
    put16(p + 2, v >> 16);
}

} // namespace

void BuildWaveHeader(uint8_t *h, const WaveFormat &f, uint32_t dataSize)
{
    static const uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                              0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    const int bytes = f.bytesPerSample < 1 ? 1 : f.bytesPerSample > 4 ? 4 : f.bytesPerSample;
    const uint16_t align = uint16_t(f.channels * bytes); // 16-bit, as the field holds it
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 68 - 8 = 60, plus the data.
    put32(h + 4, 60 + dataSize);
    std::memcpy(h + 8, "WAVE", 4);
    std::memcpy(h + 12, "fmt ", 4);
    put32(h + 16, 40);
    put16(h + 20, 0xFFFE);
    put16(h + 22, f.channels);
    put32(h + 24, f.rate);
    // Bytes per second: stereo 16-bit at 48000 gives align 4 and 192000 here.
    put32(h + 28, f.rate * align);
    put16(h + 32, align);
    put16(h + 34, uint32_t(8 * bytes));
    put16(h + 36, 22);
    put16(h + 38, f.validBits ? f.validBits : uint32_t(8 * bytes));
    put32(h + 40, f.channelMask);
    std::memcpy(h + 44, kPcmSubFormat, 16);
    std::memcpy(h + 60, "data", 4);
    put32(h + 64, dataSize);
}

void WaveImage::Begin(const WaveFormat &format, size_t samples)
{
    m_format = format;
    m_bytes = format.bytesPerSample < 1 ? 1 : format.bytesPerSample > 4 ? 4 : format.bytesPerSample;
    m_format.bytesPerSample = m_bytes;
    // The vector's size is the limit Append tests against, so it must not change until the next
    // Begin.
    m_data.assign(kWaveHeaderBytes + samples * size_t(m_bytes), 0);
    m_used = kWaveHeaderBytes;
}

void WaveImage::Seal()
{
    // After Free or before Begin there is no room for a header, and nothing is written.
    if (m_data.size() >= kWaveHeaderBytes)
        BuildWaveHeader(m_data.data(), m_format, DataSize());
}

void WaveImage::Free()
{
    m_data.clear();
    // clear() alone would keep the memory allocated.
    m_data.shrink_to_fit();
    m_used = 0;
}

WaveStamp WaveStampNow()
{
    // Read once, so date and time belong to the same instant even around midnight.
    const QDateTime now = programClock().currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return WaveStamp{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
}

std::string MakeWaveFileName(const std::string &folder, const std::string &prefix, const WaveStamp &s)
{
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%d%02d%02d_%02d%02d%02d_%d.WAV", s.year, s.month, s.day, s.hour, s.minute,
                  s.second, s.millisecond);
    return folder + prefix + stamp;
}

std::string MakeWaveFileNameInDataFolder(const std::string &prefix)
{
    return MakeWaveFileNameInDataFolder(prefix, WaveStampNow());
}

std::string MakeWaveFileNameInDataFolder(const std::string &prefix, const WaveStamp &stamp)
{
    char folder[261] = {};
    // Without a folder the name stays relative to the working directory.
    if (!GetMsgInfo(0, folder))
        folder[0] = 0;
    folder[260] = 0;
    return MakeWaveFileName(folder, prefix, stamp);
}

bool WriteWaveFile(const std::string &path, const uint8_t *bytes, size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    size_t done = 0;
    // A short write is continued from where it stopped; an error ends the loop, and done < size
    // then reports failure.
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n <= 0)
            break;
        done += size_t(n);
    }
    const bool closed = ::close(fd) == 0;
    return done == size && closed;
}
