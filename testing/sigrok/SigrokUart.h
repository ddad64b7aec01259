#pragma once
// The characters Debian's sigrok-cli uart decoder reads from raw samples (one byte a sample,
// channel c = bit c), with their parity verdicts, for the decoders of UART-framed buses; and the
// comparison of a decoder's characters with them.

#include "testing/sigrok/SigrokCli.h"

#include <cstdint>
#include <string>
#include <vector>

struct UartCharacter {
    uint32_t value = 0;
    bool parityError = false;
    int64_t start = 0; // the sample where its start bit begins
    bool operator==(const UartCharacter &o) const
    {
        return value == o.value && parityError == o.parityError && start == o.start;
    }
};

struct SigrokUartRun {
    bool ok = false;
    QString error;
    std::vector<UartCharacter> characters;
};

// uart on rx `channel` at `baud` with the parity option ("none", "odd", "even"), the line
// inverted when `invert`. A character's start is its data annotation's start less a bit.
SigrokUartRun SigrokUartCharacters(const std::vector<uint8_t> &raw, uint64_t sampleRate, int channel, double baud,
                                   const QString &parity, bool invert);

// Empty when both lists hold the same characters with starts at most `slack` samples apart;
// else what differs first.
std::string UartCharactersDiffer(const std::vector<UartCharacter> &ours, const std::vector<UartCharacter> &theirs,
                                 int64_t slack);
