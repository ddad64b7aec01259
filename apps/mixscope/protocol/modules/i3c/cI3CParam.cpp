/*
 * Keeps the I3C settings in one byte block and derives two others from it: the hardware block,
 * copied to the caller's buffer, and the firmware block, built inside the object. SetDefaults ties
 * the channels to the extended-port byte, which both builders read again when they run. The custom
 * static addresses are not in the settings block: they come from a side file that is read anew for
 * each hardware block. Both builders start from zeroed memory because they set their options by
 * OR-ing bits in.
 */
#include "apps/mixscope/protocol/modules/i3c/cI3CParam.h"

#include "apps/mixscope/protocol/session/ClauseFwBlockHolder.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"

#include <QFile>

#include <cstring>

namespace B = PAParamBlock;
namespace P = I3CParamBlock;

// Index 1 has to stay 10 MHz, because SetDefaults stores index 1 and the rate 10000000 side by
// side.
const int64_t kI3CSampleRates[3] = {4000000, 10000000, 200000000};

QString I3CCustomStaticAddrPath()
{
    // The file name is appended without a separator, so the folder string has to bring its own. An
    // empty folder gives an empty path, which the reader takes as no file.
    const QString folder = PASettingsFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("I3C_CustomStaticAddr.bin");
}

QString I3CStatAddrPath()
{
    const QString folder = PASettingsFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("I3C_StatAddr.bin");
}

std::vector<uint8_t> ReadI3CCustomStaticAddresses(int limit)
{
    std::vector<uint8_t> out;
    const QString path = I3CCustomStaticAddrPath();
    if (path.isEmpty())
        return out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    // The file is a user's list of a few addresses; anything past 64 KiB is not an address list.
    const QByteArray bytes = f.read(65536);
    for (char c : bytes) {
        const uint8_t b = uint8_t(c);
        if (b < 0x08 || b > 0x77)
            continue;
        // Only accepted bytes count towards the limit, and duplicates are kept. With limit 6 the
        // bytes 05 10 20 30 78 40 50 60 70 give 10 20 30 40 50 60.
        out.push_back(b);
        if (limit > 0 && int(out.size()) >= limit)
            break;
    }
    return out;
}

// The base gets the address of m_block before that member is zeroed, so the defaults can only be
// written in the constructor body.
cI3CParam::cI3CParam() : cProtocolParam(m_block, P::kSize)
{
    SetDefaults();
    SetFwBlockHolder(std::make_unique<ClauseFwBlockHolder>(P::kFwTrigType));
}

cI3CParam::~cI3CParam() = default;

void cI3CParam::SetDefaults()
{
    ResetHeader(m_block, P::kSize, true);
    m_block[P::kColumnLayout] = 2;
    m_block[B::kLaSideCapture] = 1;
    const bool ext = ExtPort();
    // The mask names the same channels: 0xC000 is bits 14 and 15, while 0x0FFF leaves channels 0
    // to 11 to choose from.
    B::Put<int32_t>(m_block, P::kScl, ext ? 14 : 0);
    B::Put<int32_t>(m_block, P::kSda, ext ? 15 : 1);
    B::Put<uint16_t>(m_block, P::kExtPortChMask, ext ? 0xC000 : 0x0FFF);
    B::Put<int32_t>(m_block, P::kRateIndex, 1);
    B::Put<int64_t>(m_block, B::kSampleRate, 10000000);
    SetSampleRate(10000000);
    B::Put<uint16_t>(m_block, B::kThreshold134, 900);
    B::Put<uint16_t>(m_block, B::kThreshold2, 900);
    B::Put<int32_t>(m_block, P::kMarker, 5);
}

bool cI3CParam::LoadParam(const uint8_t *stored)
{
    if (!stored) {
        SetDefaults();
        return true;
    }
    return cProtocolParam::LoadParam(stored);
}

bool cI3CParam::GetSummary(char *buffer, int size)
{
    // WriteSummaryByte is not told the size, so a buffer too short for two bytes has to be turned
    // away here.
    if (!buffer || size < 2)
        return false;
    return WriteSummaryByte(buffer, m_block[P::kExtPort]);
}

int cI3CParam::GetHwConfig(uint8_t *buffer, int size, char *tag, int)
{
    // The tag is written even when the buffer is then refused, and needs room for four characters,
    // the ending zero included.
    if (tag)
        std::memcpy(tag, "I3C", 4);
    if (!buffer || size < P::kHwConfigSize)
        return 0;
    uint8_t hw[P::kHwConfigSize] = {};
    hw[0] = 1;
    B::Put<uint32_t>(hw, 1, 0);
    B::Put<uint32_t>(hw, 5, 0x76543210u);
    B::Put<uint32_t>(hw, 9, 8);
    hw[129] = 1;
    // Bit 0 is set in every block; options A and C together give 1 + 4 + 128 = 0x85.
    uint16_t options = 1;
    if (m_block[P::kOptionA])
        options |= 1u << 2;
    if (m_block[P::kOptionB])
        options |= 1u << 5;
    if (m_block[P::kOptionC])
        options |= 1u << 7;
    B::Put<uint16_t>(hw, 130, options);
    const bool ext = ExtPort();
    // This block numbers the extended port's channels 9 and 10, whereas the firmware block and the
    // settings use 14 and 15.
    B::Put<uint16_t>(hw, 132, uint16_t(ext ? 9 : B::Get<int32_t>(m_block, P::kScl)));
    B::Put<uint16_t>(hw, 134, uint16_t(ext ? 10 : B::Get<int32_t>(m_block, P::kSda)));
    B::Put<uint16_t>(hw, 388, 2);
    const std::vector<uint8_t> addresses = ReadI3CCustomStaticAddresses(P::kMaxHwAddresses);
    const uint32_t n = uint32_t(addresses.size());
    if (n > 0) {
        // The address count goes into the top byte: six addresses make 0x06080000. Without
        // addresses these fields stay zero.
        B::Put<uint32_t>(hw, 13, B::Get<uint32_t>(hw, 13) | n << 24 | 0x00080000u);
        for (uint32_t i = 0; i < n; ++i) {
            // Each address takes two 32-bit fields, eight bytes in all. The sixth starts at 57 and
            // ends at 64, well before the byte at 129.
            const int at = int(8 * i);
            B::Put<uint32_t>(hw, 17 + at, B::Get<uint32_t>(hw, 17 + at) | 0x00030000u);
            B::Put<uint32_t>(hw, 21 + at, B::Get<uint32_t>(hw, 21 + at) | uint32_t(addresses[i]) << 16);
        }
    }
    std::memcpy(buffer, hw, sizeof hw);
    return 1;
}

int cI3CParam::BuildFwConfig()
{
    std::memset(m_params, 0, sizeof m_params);
    std::memset(m_condition, 0, sizeof m_condition);
    std::memset(m_fw, 0, sizeof m_fw);
    const bool ext = ExtPort();
    const uint8_t channels[2] = {uint8_t(ext ? 14 : B::Get<int32_t>(m_block, P::kScl)),
                                 uint8_t(ext ? 15 : B::Get<int32_t>(m_block, P::kSda))};
    if (m_block[P::kOptionB])
        m_params[7] |= 0x80;
    // Bit 4 is set whatever the triggers are; CRC and read NACK together make 0x19.
    m_params[8] = 0x10;
    if (m_block[P::kCrcErr])
        m_params[8] |= 0x08;
    if (m_block[P::kParityErr])
        m_params[8] |= 0x04;
    if (m_block[P::kPreambleErr])
        m_params[8] |= 0x02;
    if (m_block[P::kReadNack])
        m_params[8] |= 0x01;
    // TE0 is the top bit and TE5 is 0x04, so the two together give 0x84.
    for (int i = 0; i < 6; ++i)
        if (m_block[P::kTe0 + i])
            m_params[9] |= uint8_t(0x80 >> i);
    const bool packet = m_block[P::kPacketOn] != 0;
    m_iConditions = 0;
    if (packet) {
        std::memcpy(m_condition, m_block + P::kPacket, P::kPacketSize);
        // The masks clear bits 2 to 4 of byte 0 and bits 3 and 7 of byte 7, in the copy only; the
        // settings block keeps what was stored.
        m_condition[0] &= 0xE3;
        m_condition[7] &= 0x77;
        m_iConditions = 1;
    }
    ClauseFwBlockHolder *holder = FwBlockHolder();
    if (!holder)
        return 0;
    const int length = BuildClauseFwBlock(*holder, m_fw, sizeof m_fw, channels, 2, m_params, m_condition,
                                          m_iConditions, (m_block[P::kRemapFlags] & 1) != 0);
    // The sign depends on the packet trigger alone, and a length of 0 stays 0 with either sign.
    return packet ? length : -length;
}
