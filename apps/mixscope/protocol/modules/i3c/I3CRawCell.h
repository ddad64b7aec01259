#pragma once
// The RAW cell of an I3C record: the core's kind-3 cell (bytes 0-4: 3 and the word, preamble,
// parity and T-bit counts; byte 5: 1, the one-buffer data cell) over the frame's raw data:
// frame count (2 bytes, high first), frame type, phase, CCC code (FFh none), the n words (low
// byte each), one symbol per word, and per word the flag byte (bit 2 preamble, bit 1 parity,
// bit 0 T-bit). The counts are single bytes, so a frame keeps at most 255 words in the cell.

#include <QByteArray>

#include <cstdint>

struct I3CFrameSlot;

constexpr int kI3CRawMaxWords = 255;

QByteArray I3CBuildRawCell(const I3CFrameSlot &slot);

// A RAW cell read within its own length: a loaded project can hold any bytes, so every list is
// cut to what the cell really carries.
struct I3CRawView
{
    bool valid = false;     // at least the 5 header bytes
    int n = 0, np = 0, npar = 0, nt = 0;
    int frameCount = 0, type = 0, phase = 0, code = 0xFF;
    // The lists as far as the cell holds them.
    const uint8_t *words = nullptr;
    int wordCount = 0;
    const uint8_t *symbols = nullptr;
    int symbolCount = 0;
    const uint8_t *flags = nullptr;
    int flagCount = 0;
};

// cell: the whole cell (byte 0 the kind byte).
I3CRawView I3CReadRawCell(const QByteArray &cell);
