#pragma once
// Microwire EEPROM traffic as both decoders give it, for the comparisons with sigrok-cli: our
// records and sigrok's eeprom93xx annotations as the same texts.

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/sigrok/SigrokCli.h"

#include <QStringList>

#include <vector>

namespace MicrowireSigrok {

// Our records as the texts eeprom93xx gives the same fields ("Read word", "Address: 0x0015").
QStringList OurTexts(const std::vector<Record> &records);

// eeprom93xx's texts from a run with "-A eeprom93xx", without its warnings about short transfers.
QStringList SigrokTexts(const SigrokResult &result);

} // namespace MicrowireSigrok
