#include "sim/analyser/SimIdentity.h"

#include <cstring>

namespace sim {

namespace {
uint16_t wordSum(const PA_EEP_COPY &copy)
{
    uint16_t words[16];
    std::memcpy(words, &copy, sizeof words);
    uint32_t sum = 0;
    for (uint16_t w : words)
        sum += w;
    return static_cast<uint16_t>(sum);
}
} // namespace

void sealCopy(PA_EEP_COPY &copy)
{
    copy.tag = ACQLINK_EEP_COPY_TAG;
    copy.check = 0;
    copy.check = static_cast<uint16_t>(ACQLINK_EEP_COPY_SUM - wordSum(copy));
}

bool copyValid(const PA_EEP_COPY &copy)
{
    return copy.tag == ACQLINK_EEP_COPY_TAG && wordSum(copy) == ACQLINK_EEP_COPY_SUM;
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
