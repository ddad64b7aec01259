/*
 * Translates a sample-format code into positions: byte steps for normal analog samples, bit-packed
 * frames for roll mode, and the digital half of mixed frames. The three lookups are independent,
 * and a code that one of them lacks gets that lookup's own fallback: a default layout, false with
 * a cleared format, or zeros.
 */
#include "common/scope/wave/SampleFormats.h"

AnalogSampleLayout AnalogLayoutOf(int code, int e, int p)
{
    // Codes 56 to 79 carry digital samples in the second half of each frame, so the analog
    // step is half of what the frame would give.
    struct Row { int frame, samples, step, offsetKind, width; }; // offsetKind 0: 0, 1: e, 2: p
    static const Row rows[] = {
        {4, 4, 1, 0, 8},  {4, 2, 2, 1, 8},  {4, 1, 4, 2, 8},    // 50-52
        {8, 4, 2, 0, 16}, {8, 2, 4, 1, 16}, {8, 1, 8, 2, 16},   // 53-55
    };
    // Each row serves four codes whose analog packing is the same: code 62 gives (62 - 56) / 4 =
    // 1, the second row.
    static const Row mixed[] = {
        {8, 4, 1, 0, 8},  {8, 2, 2, 1, 8},  {8, 1, 4, 2, 8},    // 56-59, 60-63, 64-67
        {16, 4, 2, 0, 16}, {16, 2, 4, 1, 16}, {16, 1, 8, 2, 16}, // 68-71, 72-75, 76-79
    };
    const Row *row = nullptr;
    if (code >= 50 && code <= 55)
        row = &rows[code - 50];
    else if (code >= 56 && code <= 79)
        row = &mixed[(code - 56) / 4];
    AnalogSampleLayout layout;
    if (!row)
        return layout;
    layout.frameBytes = row->frame;
    layout.samplesPerFrame = row->samples;
    layout.step = row->step;
    layout.width = row->width;
    const int unit = row->width / 8;
    // Code 54 with e = 1 gives 2 * 1 = 2, so the samples lie at bytes 2, 6, 10 and so on. Frames
    // with one sample per channel use p, a slot that does not move when other channels are
    // switched.
    layout.offset = row->offsetKind == 1 ? unit * e : row->offsetKind == 2 ? unit * p : 0;
    return layout;
}

bool RollFormatOf(int code, RollSampleFormat *format)
{
    struct Row { int first, last, bits, channels, frameBits; };
    // The ranges do not overlap, so row order does not matter. Code 68 leaves 28 - 12 = 16 bits of
    // each frame for digital data.
    static const Row rows[] = {
        {50, 50, 8, 1, 8},    {51, 51, 8, 2, 16},   {86, 86, 8, 3, 24},   {52, 52, 8, 4, 32},
        {56, 59, 8, 1, 24},   {92, 92, 8, 3, 24},   {60, 63, 8, 2, 32},   {64, 67, 8, 4, 48},
        {53, 53, 12, 1, 12},  {54, 54, 12, 2, 24},  {55, 55, 12, 4, 48},  {68, 71, 12, 1, 28},
        {72, 75, 12, 2, 40},  {76, 79, 12, 4, 64},  {87, 87, 12, 3, 36},  {93, 93, 12, 3, 52},
        {88, 88, 16, 1, 16},  {89, 89, 16, 2, 32},  {90, 90, 16, 3, 48},  {91, 91, 16, 4, 64},
    };
    for (const Row &r : rows) {
        if (code >= r.first && code <= r.last) {
            *format = {r.bits, r.channels, r.frameBits};
            return true;
        }
    }
    *format = {};
    return false;
}

DigitalSampleLayout DigitalLayoutOf(int code, int64_t digitalSampleRate)
{
    if (code >= 56 && code <= 67)
        return {64, 4, (code - 56) % 4};
    if (code >= 68 && code <= 79) {
        // k from 1 to 3 gives shifts 2 to 4, so code 70 has 2^3 = 8 sub-samples. For k = 0 the
        // sample rate decides between 1 and 2.
        const int k = (code - 68) % 4;
        return {128, 8, k == 0 ? (digitalSampleRate >= 250000000 ? 1 : 0) : k + 1};
    }
    return {};
}
