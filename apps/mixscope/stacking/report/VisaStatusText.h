#pragma once
// Names of the VISA status codes, as the connection report shows them.

#include <cstdint>

struct VisaStatusEntry
{
    int32_t code;
    const char *text; // up to 511 characters
};

constexpr int kVisaStatusTextRows = 102;
constexpr int32_t kStatusNotSupportedDevice = -1; // an instrument answered, but as no known model
constexpr int32_t kStatusTextEnd = -2;

extern const VisaStatusEntry VisaStatusText[kVisaStatusTextRows];
