// An instrument's text replies as the stacking drivers read them: numbers (real and integer
// readings), the Hameg/Rohde & Schwarz waveform header fields, the LeCroy state register and
// the fields of a LeCroy waveform descriptor. Besides not crashing: the readings stop inside
// the text, and a header's point count is what its third field reads as.
#include "apps/mixscope/stacking/dso/HAMEGDso.h"
#include "apps/mixscope/stacking/dso/LeCroyDso2.h"

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The drivers read replies as NUL-terminated texts of at most their buffer's size.
    std::string text(reinterpret_cast<const char *>(data), size > 8191 ? 8191 : size);
    text.resize(std::strlen(text.c_str()));
    const char *reply = text.c_str();
    VisaStackDso::RealReading(reply);
    VisaStackDso::IntegerReading(reply);
    int64_t points = 0, width = 0;
    HamegFamilyDso::HeaderFields(reply, &points, &width);
    const size_t first = text.find(','), second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos && points != -1)
        std::abort();
    if (second != std::string::npos && points != VisaStackDso::IntegerReading(reply + second + 1))
        std::abort();
    LeCroyDso2::StateValue(reply);
    for (const char *key : {"PNTS_PER_SCREEN", "VERTICAL_GAIN", "VERTICAL_OFFSET", "HORIZ_INTERVAL", "HORIZ_OFFSET"})
        LeCroyDso2::DescriptorValue(reply, key);
    return 0;
}
