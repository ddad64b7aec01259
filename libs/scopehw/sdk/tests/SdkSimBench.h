/* Simulated scopes for a C program in this process: the test side of the C client, in a small
 * library of its own so that the client itself stays plain C. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Plugs `count` scopes (serials ZS-C001 ...) with calibration records that describe them; channel
 * 0 carries a 0.3 V sine of 10 kHz, channel 1 a 0.15 V sine of 20 kHz. Returns the count. */
__attribute__((visibility("default"))) int32_t SdkSimStart(int32_t count);
__attribute__((visibility("default"))) void SdkSimStop(void);

#ifdef __cplusplus
}
#endif
