#include "sim/analyser/SimIdentity.h"

#include <cstring>

namespace sim {

namespace {
// The maker's seal over a copy as stored: its sixteen little-endian 16-bit words, check word
// included, add up to ACQLINK_EEP_COPY_SUM, carries dropped.
uint16_t storedWordSum(const PA_EEP_COPY &copy)
{
    uint8_t bytes[sizeof copy];
    std::memcpy(bytes, &copy, sizeof bytes);
    unsigned sum = 0;
    for (size_t i = 0; i < sizeof bytes; i += 2)
        sum += static_cast<unsigned>(bytes[i]) | static_cast<unsigned>(bytes[i + 1]) << 8;
    return static_cast<uint16_t>(sum & 0xFFFFu);
}
} // namespace

void sealCopy(PA_EEP_COPY &copy)
{
    copy.tag = ACQLINK_EEP_COPY_TAG;
    copy.check = 0;
    copy.check = static_cast<uint16_t>((ACQLINK_EEP_COPY_SUM - storedWordSum(copy)) & 0xFFFFu);
}

bool copyValid(const PA_EEP_COPY &copy)
{
    return copy.tag == ACQLINK_EEP_COPY_TAG && storedWordSum(copy) == ACQLINK_EEP_COPY_SUM;
}

PA_EEP_IDENTITY makeIdentity(uint32_t modelId, const std::string &serial, uint32_t calA, uint32_t calB,
                             uint32_t calC, uint32_t calD)
{
    PA_EEP_IDENTITY r;
    std::memset(&r, 0, sizeof r);
    r.magic = ACQLINK_EEP_MAGIC;
    r.storage = 0;
    r.calA = calA;
    r.calB = calB;
    r.calC = calC;
    r.calD = calD;
    r.modelId = modelId;
    std::strncpy(r.identity, serial.c_str(), sizeof r.identity - 1);
    for (auto &c : r.copy) {
        c.calA = calA;
        c.calB = calB;
        c.modelId = modelId;
        std::memcpy(c.identity, r.identity, sizeof c.identity);
        sealCopy(c);
    }
    return r;
}

std::vector<uint8_t> identityBytes(const PA_EEP_IDENTITY &record)
{
    std::vector<uint8_t> bytes(256, 0);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

} // namespace sim
