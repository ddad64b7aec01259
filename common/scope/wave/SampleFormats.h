// The packing of each sample-format code in a device's transfer buffer: one table for the
// views, the hardware library's post-processing and the SDK read-out.
#pragma once

#include <cstdint>

// Analog samples of one channel in normal acquisitions: frames of frameBytes repeat through the
// buffer; the channel has samplesPerFrame samples in each, `step` bytes apart from `offset`.
struct AnalogSampleLayout
{
    int frameBytes = 4;
    int samplesPerFrame = 4;
    int step = 1;
    int offset = 0;
    int width = 8; // bits: 8 or 16
};

// lowerEnabled: channels with a lower number (over all devices) whose code is above 0;
// position: the channel's place within its device. Codes without a layout of their own get
// the 4-byte, 4-sample, 8-bit layout.
AnalogSampleLayout AnalogLayoutOf(int code, int lowerEnabled, int position);

// Roll-mode frames: analog samples of `bits` each, `channels` of them, then the digital bits,
// in frames of frameBits.
struct RollSampleFormat
{
    int bits = 0;
    int channels = 0;
    int frameBits = 0;
};
// False for a code without a roll layout.
bool RollFormatOf(int code, RollSampleFormat *format);

// Digital samples of normal acquisitions (codes 56 to 79): frames of frameBits whose second
// half, from digitalOffset, holds 2^subShift sub-samples. frameBits 0: no digital layout.
struct DigitalSampleLayout
{
    int frameBits = 0;
    int digitalOffset = 0;
    int subShift = 0;
};
DigitalSampleLayout DigitalLayoutOf(int code, int64_t digitalSampleRate);
