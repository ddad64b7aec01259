// The waveform and picture bodies that the standard-mode, EV and power-sequence getters share:
// each export makes its own mode and readiness checks and then calls one of these.
#pragma once

#include <cstdint>

class DsoAPICore;

namespace exports {
int32_t WaveformCount(DsoAPICore *c, int32_t channel);
int32_t WaveformDbl(DsoAPICore *c, int32_t channel, double *buffer, int32_t bufferBytes);
int32_t WaveformInt(DsoAPICore *c, int32_t channel, int32_t *buffer, int32_t bufferBytes);
int32_t WaveformRaw(DsoAPICore *c, int32_t channel, char *buffer, int32_t bufferBytes, double *zeroCode,
                    double *offset, double *gain);
bool WaveformPicture(DsoAPICore *c, const char *path, int32_t width, int32_t height);
} // namespace exports
