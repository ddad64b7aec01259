#pragma once
// UART characters as both decoders give them, for the comparisons with sigrok-cli: sigrok's
// rx-data annotations and bit-rate guess, and the values of our data records.

#include "testing/decodehost/PluginHostFixture.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace UartSigrok {

struct Character {
    uint32_t value;
    int64_t position;
};

// sigrok's characters; decoder is the whole -P text ("uart:rx=TX:baudrate=4800").
std::vector<Character> SigrokCharacters(const QStringList &input, const QString &decoder);

// sigrok's guess of the bit rate on one channel (0 when it gives none).
double SigrokBitRate(const QStringList &input, const QString &channel);

// A data record (not a start or stop record) and its value.
bool IsDataRecord(uint32_t code);
uint32_t DataValue(uint32_t code);

// Our data records as characters. With start and stop bits shown, a data record sits after its
// start bit, where sigrok places the character.
std::vector<Character> OurCharacters(const std::vector<Record> &records);

} // namespace UartSigrok
