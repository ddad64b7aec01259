/* An outside program of the scope SDK, in plain C: it initialises, checks the defaults,
 * captures from the simulated scope, reads millivolts and raw codes, converts the codes, shuts
 * down and does it all again. Each round writes round<N>.txt into the folder given:
 *   trigger <picoseconds from the record centre, as uDsoSDKReadExRaw gives it>
 *   gain <channel 0 V per code> <channel 1 V per code>
 *   then one line per sample: <ch0 mV> <ch1 mV>
 * Exit code 0 when every step succeeded; a message on stderr otherwise. */
#include "libs/scopehw/sdk/ScopeSdk.h"
#include "libs/scopehw/sdk/tests/SdkSimBench.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#define L 10000

static int fail(const char *what)
{
    fprintf(stderr, "%s failed: error %d\n", what, (int)uDsoSDKGetErrorCode());
    return 1;
}

static int round_trip(const char *folder, int n)
{
    static double mv[4 * L], again[L];
    static uint16_t raw[4 * L];
    double probe[4] = {1, 1, 1, 1}, centres[4], offsets[4], gains[4];
    uint32_t mask = 0;
    uint64_t rate = 0;
    int32_t points = 0, bits = 0, voltDiv = 0, trigger = 0;
    uint32_t position = 0;
    char path[4096];
    FILE *out;
    int j, k, polls = 0;

    if (uDsoSDKInit() != 1)
        return fail("uDsoSDKInit");
    if (!uDsoSDKGetSampleRate(&rate) || !uDsoSDKGetRecordLength(&points) || !uDsoSDKGetHwBit(&bits)
        || !uDsoSDKGetVoltDiv(0, &voltDiv) || !uDsoSDKGetVoltPos(0, &position))
        return fail("the getters");
    if (rate != 10000000u || points != L || bits != 8 || voltDiv != 100000 || position != 8000) {
        fprintf(stderr, "defaults %llu %d %d %d %u\n", (unsigned long long)rate, points, bits, voltDiv, position);
        return 1;
    }
    if (!uDsoSDKCaptureEx())
        return fail("uDsoSDKCaptureEx");
    while (!uDsoSDKDataReady())
        if (++polls > 1000)
            return fail("uDsoSDKDataReady");
    if (!uDsoSDKReadDbl_mv(0, &mask, mv, probe))
        return fail("uDsoSDKReadDbl_mv");
    if ((mask & 0xF) != 0xC) {
        fprintf(stderr, "channel mask %x\n", mask);
        return 1;
    }
    if (!uDsoSDKReadExRaw(0, &mask, raw, centres, offsets, gains, &trigger))
        return fail("uDsoSDKReadExRaw");
    for (k = 0; k < 2; ++k) {
        if (!uDsoSDKRawToDbl_mv(raw + k * L, again, L, centres[k], offsets[k], gains[k], 0.0, 1.0))
            return fail("uDsoSDKRawToDbl_mv");
        for (j = 0; j < L; ++j)
            if (fabs(again[j] - mv[k * L + j]) > 1e-9) {
                fprintf(stderr, "channel %d sample %d: %f from the codes, %f read\n", k, j, again[j], mv[k * L + j]);
                return 1;
            }
    }
    snprintf(path, sizeof path, "%s/round%d.txt", folder, n);
    out = fopen(path, "w");
    if (!out)
        return 1;
    fprintf(out, "trigger %d\ngain %.17g %.17g\n", (int)trigger, gains[0], gains[1]);
    for (j = 0; j < L; ++j)
        fprintf(out, "%.17g %.17g\n", mv[j], mv[L + j]);
    fclose(out);
    if (!uDsoSDKShutdown())
        return fail("uDsoSDKShutdown");
    return 0;
}

int main(int argc, char **argv)
{
    int result;
    if (argc < 2) {
        fprintf(stderr, "usage: sdk_c_client <folder>\n");
        return 2;
    }
    SdkSimStart(1);
    result = round_trip(argv[1], 1);
    if (result == 0)
        result = round_trip(argv[1], 2);
    SdkSimStop();
    return result;
}
