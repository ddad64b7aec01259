/*
 * Turns the output of two decoders into lists of equal texts, so that a test can compare them
 * entry by entry. Both functions keep the order of their input and drop what the other side has no
 * text for.
 */
#include "plugins/dec_microwire/tests/MicrowireSigrokEvents.h"

namespace MicrowireSigrok {

QStringList OurTexts(const std::vector<Record> &records)
{
    QStringList texts;
    for (const Record &r : records) {
        // The top byte is the kind and the low 24 bits the value: 0xDF000015 gives "Address:
        // 0x0015".
        const uint32_t kind = r.first >> 24, value = r.first & 0xFFFFFF;
        switch (kind) {
        case 0xD0: texts << "Read word"; break;
        case 0xC0: texts << "Write word"; break;
        case 0xB0: texts << "Erase word"; break;
        case 0x70: texts << "Write enable"; break;
        case 0x80: texts << "Write disable"; break;
        case 0x90: texts << "Erase all memory"; break;
        case 0xA0: texts << "Write all memory"; break;
        case 0xDF:
        case 0xCF:
        case 0xBF: texts << QString::asprintf("Address: 0x%04x", value); break;
        case 0xDE:
        case 0xCE:
        case 0xAF: texts << QString::asprintf("Data: 0x%04x", value); break;
        default: break;
        }
    }
    return texts;
}

QStringList SigrokTexts(const SigrokResult &result)
{
    QStringList texts;
    // The decoder name is matched by its start, so a name with an instance number after it passes
    // too.
    for (const SigrokAnnotation &a : result.annotations)
        // Its warnings about short transfers have no counterpart among the values.
        if (a.decoder.startsWith("eeprom93xx") && !a.text.startsWith("Not enough"))
            texts << a.text;
    return texts;
}

} // namespace MicrowireSigrok
