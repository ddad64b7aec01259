// The SPI bus-standard limit tables, one block per SPI type of the bus record: 0 4-wire, 1 3-wire,
// 2 3-wire without CS, 3 2-wire without CS. The types without SDO or CS lines keep those rows,
// hidden and disabled, at their positions. The settings data takes block 0 whatever the type.
#include "common/tables/ev/EvParamSpec.h"

#define TROW(en, sub, desc, mn, mx, kind, du, vis) {en, "t<sub>" sub "</sub>", desc, mn, mx, du, kind, 1, 1, vis}

EVSpecTable EVSpec_SPI_Freq()
{
    static const EV_PARAM_SPEC rows[] = {
        {1, "f<sub>SCLK</sub>", "SCLK Clock Frequency", "0 MHz", "10 MHz", 2, 0, 1, 1, 1},
        {1, "f<sub>SCLK</sub>", "SCLK Clock Frequency", "0 MHz", "10 MHz", 2, 0, 1, 1, 1},
        {1, "f<sub>SCLK</sub>", "SCLK Clock Frequency", "0 MHz", "10 MHz", 2, 0, 1, 1, 1},
        {1, "f<sub>SCLK</sub>", "SCLK Clock Frequency", "0 MHz", "10 MHz", 2, 0, 1, 1, 1},
    };
    return {rows, int(sizeof rows / sizeof rows[0]), 1};
}

// sdi/SDI: the data-in line's name (SDA on the 3-wire and 2-wire buses); holdMin: position 1's
// minimum; sdo: the type has the SDO line; cs: the type has CS; csText: position 11's words.
#define SPI_TIME_BLOCK(sdi, SDI, holdMin, sdo, cs, csText)                                          \
    TROW(1, "SU," sdi, SDI " Setup Time", "10 ns", "X", 2, 1, 1),                                  \
    TROW(1, "HD," sdi, SDI " Hold Time", holdMin, "X", 2, 1, 1),                                   \
    TROW(0, "DIO", SDI " Output Delay Time", "X", "X", 2, 1, 1),                                   \
    TROW(sdo, "SU,SDO", "SDO Setup Time", "5 ns", "X", 2, 1, sdo),                                 \
    TROW(sdo, "HD,SDO", "SDO Hold Time", "5 ns", "X", 2, 1, sdo),                                  \
    TROW(0, "D", "SDO Output Delay Time", "X", "X", 2, 1, sdo),                                    \
    TROW(1, "HIGH", "SCLK Clock High Time", "50 ns", "X", 2, 1, 1),                                \
    TROW(1, "LOW", "SCLK Clock Low Time", "50 ns", "X", 2, 1, 1),                                  \
    TROW(1, "DUTY", "SCLK Duty Cycle", "45 %", "55 %", 4, 0, 1),                                   \
    TROW(cs, "SU,CS", "CS Chip Select Setup Time", "50 ns", "X", 2, 1, cs),                        \
    TROW(cs, "HD,CS", "CS Chip Select Hold Time", "100 ns", "X", 2, 1, cs),                        \
    TROW(cs, "CS", csText, "50 ns", "X", 2, 1, cs),                                                \
    TROW(1, "CLKr", "SCLK Clock Rise Time", "X", "20 ns", 2, 1, 1),                                \
    TROW(1, "CLKf", "SCLK Clock Fall Time", "X", "20 ns", 2, 1, 1)

EVSpecTable EVSpec_SPI_Time()
{
    static const EV_PARAM_SPEC rows[] = {
        SPI_TIME_BLOCK("SDI", "SDI", "20 ns", 1, 1, "Chip Select Deselect time"),   // 4-wire
        SPI_TIME_BLOCK("SDA", "SDA", "10 ns", 0, 1, "CS Chip Select Deselect Time"), // 3-wire
        SPI_TIME_BLOCK("SDI", "SDI", "10 ns", 1, 0, "CS Chip Select Deselect Time"), // 3-wire without CS
        SPI_TIME_BLOCK("SDA", "SDA", "10 ns", 0, 0, "CSChip Select Deselect Time"),  // 2-wire without CS
    };
    return {rows, int(sizeof rows / sizeof rows[0]), 14};
}

#define SPI_VOLT_BLOCK                                                                              \
    {1, "V<sub>Low</sub>", "Low-level Voltage", "-0.3 V", "0.99 V", 2, 1, 1, 1, 1},                \
    {1, "V<sub>High</sub>", "High-level Voltage", "2.31 V", "3.6 V", 2, 1, 1, 1, 1}

EVSpecTable EVSpec_SPI_Volt()
{
    static const EV_PARAM_SPEC rows[] = {SPI_VOLT_BLOCK, SPI_VOLT_BLOCK, SPI_VOLT_BLOCK, SPI_VOLT_BLOCK};
    return {rows, int(sizeof rows / sizeof rows[0]), 2};
}

#undef TROW
#undef SPI_TIME_BLOCK
#undef SPI_VOLT_BLOCK
