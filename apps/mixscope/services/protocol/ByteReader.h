#pragma once
// A sequential reader over a byte buffer it does not own, for the protocol-analyser record
// reader that rebuilds a stored record from its serialised bytes. It never swaps bytes: while
// the byte-order flag is false the user reverses every 2-, 4- and 8-byte number it read (the
// record stream stores numbers most significant byte first).

#include <cstdint>

struct ByteReader {
    const uint8_t *data = nullptr;
    int32_t length = 0;
    int32_t position = 0;
    bool littleEndian = false; // the user's byte-order flag; nothing sets it
    bool failed = false;       // a read went past the length

    ByteReader &Init(const void *bytes, int32_t n);
    // Copies n bytes to dest and moves on. A read past the length copies nothing, fills dest
    // with zeros, leaves the position and marks the reader failed, so that a damaged record is
    // refused rather than read from beyond its buffer.
    void Read(void *dest, uint32_t n);
    int32_t Remaining() const { return length - position; }
};
