#pragma once
// One analog channel of a mixed-signal capture, as the converters and the stacked-oscilloscope
// fetch hand it to the capture controller, which owns it from then on.

#include <cstdint>
#include <vector>

struct AnalogChannelData {
  double zeroLevel = 0.0;
  double offset = 0.0;
  double scale = 0.0;
  double reserved = 0.0;
  int32_t probeFactor = 0;
  int16_t channelByte = 0;
  int16_t inputFlags = 0;   // coupling and bandwidth code of a stacked oscilloscope
  int64_t sampleCount = 0;
  int32_t triggerSample = 0;
  int64_t samplePeriodPs = 0;
  std::vector<int16_t> samples; // empty for a slot outside the captured channels
  int32_t sourceValue = 0;      // frame offset of the channel, or the oscilloscope's brand
  int32_t flags = 0;            // bit 0: the converter's range end was reached

  static constexpr int32_t kFlagClipped = 0x1;
};
