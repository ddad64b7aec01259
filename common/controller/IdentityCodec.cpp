#include "common/controller/IdentityCodec.h"

#include <cstring>

namespace jxctl {

namespace {
constexpr char kKey[] = "jx:identity/record-v1";   // 21 characters and the NUL: 22 key bytes
constexpr size_t kKeyLength = sizeof kKey;
constexpr size_t kScrambledFrom = 8;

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

void scrambleIdentity(uint8_t *r)
{
    uint8_t previous = 0;
    for (size_t i = kScrambledFrom; i < sizeof(PA_EEP_IDENTITY); ++i) {
        r[i] = static_cast<uint8_t>(r[i] ^ static_cast<uint8_t>(kKey[(i - kScrambledFrom) % kKeyLength]) ^ previous);
        previous = r[i];
    }
}

void unscrambleIdentity(uint8_t *r)
{
    uint8_t previous = 0;
    for (size_t i = kScrambledFrom; i < sizeof(PA_EEP_IDENTITY); ++i) {
        const uint8_t stored = r[i];
        r[i] = static_cast<uint8_t>(stored ^ static_cast<uint8_t>(kKey[(i - kScrambledFrom) % kKeyLength]) ^ previous);
        previous = stored;
    }
}

bool decodeIdentity(const uint8_t *stored, PA_EEP_IDENTITY &r)
{
    uint8_t bytes[sizeof(PA_EEP_IDENTITY)];
    std::memcpy(bytes, stored, sizeof bytes);
    std::memcpy(&r, bytes, sizeof r);
    if (r.storage != ACQLINK_EEP_SCRAMBLED)
        return true;
    unscrambleIdentity(bytes);
    std::memcpy(&r, bytes, sizeof r);
    return copyValid(r.copy[0]) || copyValid(r.copy[1]);
}

void encodeIdentity(const PA_EEP_IDENTITY &record, uint8_t *stored, bool scrambled)
{
    PA_EEP_IDENTITY r = record;
    r.magic = ACQLINK_EEP_MAGIC;
    r.storage = scrambled ? ACQLINK_EEP_SCRAMBLED : 0;
    sealCopy(r.copy[0]);
    sealCopy(r.copy[1]);
    std::memcpy(stored, &r, sizeof r);
    if (scrambled)
        scrambleIdentity(stored);
}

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

bool applyCopies(PA_EEP_IDENTITY &r)
{
    for (int i = 0; i < 2; ++i) {
        const PA_EEP_COPY c = r.copy[i];
        if (!copyValid(c) || c.calA == 0 || c.calB == 0)
            continue;
        r.calA = c.calA;
        r.calB = c.calB;
        r.modelId = c.modelId;
        std::memcpy(r.identity, c.identity, sizeof c.identity);
        r.copy[1 - i] = c;
        sealCopy(r.copy[0]);
        sealCopy(r.copy[1]);
        return true;
    }
    return false;
}

} // namespace jxctl
