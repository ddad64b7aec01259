/*
 * Turns raw AUX command values into display names by table lookup, masking the value first so that
 * no input can index past a table. The returned strings are static, so callers neither free nor
 * copy them.
 */
#include "plugins/dec_dpaux/DpAuxTexts.h"

namespace DpAux {

const char *NativeRequestName(uint32_t command)
{
    return (command & 1) ? "Native Read" : "Native Write";
}

const char *I2cRequestName(uint32_t command)
{
    static const char *const names[8] = {"I2C Write",     "I2C Read",      "Write Status_Request",
                                         "Reserved",      "I2C Write MOT", "I2C Read MOT",
                                         "I2C Write Status_Request MOT", "I2C Reserved MOT"};
    return names[command & 7];
}

const char *NativeReplyName(uint32_t command)
{
    static const char *const names[4] = {"AUX ACK", "AUX NACK", "AUX DEFER", "Reserved"};
    return names[command & 3];
}

const char *I2cReplyName(uint32_t command)
{
    // The low two bits decide first: a nonzero pair gives the AUX name whatever the upper bits
    // hold, so 5 is AUX NACK. With them zero, the upper two bits pick the I2C name, so 8 is I2C
    // DEFER.
    static const char *const names[16] = {"I2C ACK",   "AUX NACK", "AUX DEFER", "Reserved", "I2C NACK", "AUX NACK",
                                          "AUX DEFER", "Reserved", "I2C DEFER", "AUX NACK", "AUX DEFER", "Reserved",
                                          "Reserved",  "AUX NACK", "AUX DEFER", "Reserved"};
    return names[command & 15];
}

} // namespace DpAux
