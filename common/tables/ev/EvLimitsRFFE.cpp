// The MIPI RFFE bus-standard limit tables, one block per frequency range: 0 Standard, 1 Standard
// 1/2 Sub-Rate, 2 Extended, 3 Extended 1/2 Sub-Rate. Timing positions 0-17 are the full-speed
// group, 18-31 the half-speed data response (HSDR) group; a position a range does not test is
// off (neither enabled nor shown) and keeps its place.
#include "common/tables/ev/EvParamSpec.h"

// The symbol and description of each timing position, the same in every range.
#define P0 "t<sub>SCLKOH</sub>", "Clock Output High Time"
// Each P macro stands for two initializers, the symbol and the description, with a comma between
// them. Its number is the position of the row within a block, so the number and the place in the
// table have to stay in step.
#define P1 "t<sub>SCLKOL</sub>", "Clock Output Low Time"
#define P2 "t<sub>SCLKOTR</sub>", "Clock Output Transition (Rise/Fall) Time"
// The input minimum is longer than the output minimum in every range, for example 12.9 ns against
// 10.8 ns in Standard and 6 ns against 4.7 ns in Extended, so the limits of P0 and P1 cannot be
// reused for P3 and P4.
#define P3 "t<sub>SCLKIH</sub>", "Clock Input High Time"
#define P4 "t<sub>SCLKIL</sub>", "Clock Input Low Time"
#define P5 "t<sub>SCLKITR</sub>", "Clock Input Transition (Rise/Fall) Time"
#define P6 "t<sub>SKEW_M</sub>", "SDATA Skew Relative to SCLK, BOM Master Output"
#define P7 "t<sub>SDATAOTR_M</sub>", "SDATA Output Transition (Rise/Fall) Time, BOM Master"
// The full-speed read response, P8 and P9, is on only in the Standard 1/2 Sub-Rate block. The
// other three keep its limit texts in rows that are off.
#define P8 "t<sub>PD_S_Rd</sub>", "Time for Read Data Output Valid from SCLK Rising Edge - Slave"
#define P9 "t<sub>SDATAOTR_S_Rd</sub>", "Read SDATA Output Transition (Rise/Fall) Time - Slave"
#define P10 "t<sub>PD_S_sR</sub>", "Time for sRead Data Output Valid from SCLK Rising Edge - Slave"
#define P11 "t<sub>SDATAOTR_S_sR</sub>", "sRead SDATA Output Transition (Rise/Fall) Time - Slave"
#define P12 "t<sub>SU_M_Rd</sub>", "SDATA Setup Time, with respect to SCLK Output - BOM - Read"
#define P13 "t<sub>H_M_Rd</sub>", "SDATA Hold Time, with respect to SCLK Output - BOM - Read"
#define P14 "t<sub>SU_M_sR</sub>", "SDATA Setup Time, with respect to SCLK Output - BOM - sRead"
#define P15 "t<sub>H_M_sR</sub>", "SDATA Hold Time, with respect to SCLK Output - BOM - sRead"
// P16 and P17 are on in every range with the same minimums, 2.25 ns setup and 6.25 ns hold; they
// do not scale with the clock.
#define P16 "t<sub>SU_S</sub>", "SDATA Setup Time, with respect to SCLK Input - Slave (or non-BOM)"
#define P17 "t<sub>H_S</sub>", "SDATA Hold Time, with respect to SCLK Input - Slave (or non-BOM)"
// The half-speed group starts here and repeats most of the full-speed one: P18 to P23 match P0 to
// P5, and P24 to P31 match P8 to P15. P6, P7, P16 and P17 have no half-speed counterpart, which is
// why the offset changes from 18 to 16 along the way.
#define P18 "t<sub>SCLKOH_HSDR</sub>", "(HSDR) Clock Output High Time"
#define P19 "t<sub>SCLKOL_HSDR</sub>", "(HSDR) Clock Output Low Time"
#define P20 "t<sub>SCLKOTR_HSDR</sub>", "(HSDR) Clock Output Transition (Rise/Fall) Time"
#define P21 "t<sub>SCLKIH_HSDR</sub>", "(HSDR) Clock Input High Time"
#define P22 "t<sub>SCLKIL_HSDR</sub>", "(HSDR) Clock Input Low Time"
#define P23 "t<sub>SCLKITR_HSDR</sub>", "(HSDR) Clock Input Transition (Rise/Fall) Time"
// On only in the two Standard ranges, with maximums of 25 ns and 55 ns.
#define P24 "t<sub>PD_S_Rd_HSDR</sub>", "(HSDR) Time for Read Data Output Valid from SCLK Rising Edge - Slave"
#define P25 "t<sub>SDATAOTR_S_Rd_HSDR</sub>", "(HSDR) Read SDATA Output Transition (Rise/Fall) Time - Slave"
// Unlike the half-speed read row P24, this sRead row is on in every range. Its maximum is 60 ns,
// 135 ns, 25 ns and 25 ns in block order.
#define P26 "t<sub>PD_S_sR_HSDR</sub>", "(HSDR) Time for sRead Data Output Valid from SCLK Rising Edge - Slave"
#define P27 "t<sub>SDATAOTR_S_sR_HSDR</sub>", "(HSDR) sRead SDATA Output Transition (Rise/Fall) Time - Slave"
#define P28 "t<sub>SU_M_Rd_HSDR</sub>", "(HSDR) SDATA Setup Time, with respect to SCLK Output - BOM - Read"
#define P29 "t<sub>H_M_Rd_HSDR</sub>", "(HSDR) SDATA Hold Time, with respect to SCLK Output - BOM - Read"
#define P30 "t<sub>SU_M_sR_HSDR</sub>", "(HSDR) SDATA Setup Time, with respect to SCLK Output - BOM - sRead"
#define P31 "t<sub>H_M_sR_HSDR</sub>", "(HSDR) SDATA Hold Time, with respect to SCLK Output - BOM - sRead"

// A timing row: position, minimum, maximum, on (enabled and shown).
#define ON(p, mn, mx) {1, p, mn, mx, 1, 2, 1, 1, 1}
// Differs from ON in the first and last values, enabled and shown, both 0 here. The limit texts
// are still stored. P8 is taken as one macro argument and only then expands into its two fields;
// handing p on to a further macro with fixed parameters would split it at its comma and break the
// argument count.
#define OFF(p, mn, mx) {0, p, mn, mx, 1, 2, 1, 1, 0}

// One row per range, so the range number is also the row number.
EVSpecTable EVSpec_RFFE_Freq()
{
    // The 1/2 Sub-Rate rows keep the lower limit of their full-rate range and lower only the upper
    // one: 26 MHz becomes 13 MHz, and 52 MHz becomes 39 MHz. A clock of 26 MHz sits on the edge of
    // three of these windows, so a frequency alone does not tell which range is meant.
    static const EV_PARAM_SPEC rows[] = {
        {1, "f<sub>SCLK</sub>", "SCLK Frequency", "0.032 MHz", "26 MHz", 2, 0, 1, 1, 1},
        {1, "f<sub>SCLK</sub>", "SCLK Frequency", "0.032 MHz", "13 MHz", 2, 0, 1, 1, 1},
        {1, "f<sub>SCLK</sub>", "SCLK Frequency", "26 MHz", "52 MHz", 2, 0, 1, 1, 1},
        {1, "f<sub>SCLK</sub>", "SCLK Frequency", "26 MHz", "39 MHz", 2, 0, 1, 1, 1},
    };
    // With a block length of 1, the count of 4 equals the number of ranges.
    return {rows, int(sizeof rows / sizeof rows[0]), 1};
}

// The row for range r and position p is 32 x r + p. The sRead valid time at half speed in the
// Extended range is row 2 x 32 + 26 = 90, with a maximum of 25 ns.
EVSpecTable EVSpec_RFFE_Time()
{
    // Every block lists P0 to P31 in order, four to a line, so eight lines make a block. To stop
    // testing a parameter in one range, turn its ON into OFF; deleting the entry would shift every
    // row after it, in this block and in the later ones. X fills the side of a row that has no
    // limit, and both sides of some rows that are off.
    static const EV_PARAM_SPEC rows[] = {
        // Standard Frequency Range
        ON(P0, "10.8 ns", "X"), ON(P1, "10.8 ns", "X"), ON(P2, "3.5 ns", "6.5 ns"), ON(P3, "12.9 ns", "X"),
        ON(P4, "12.9 ns", "X"), ON(P5, "2.3 ns", "4.3 ns"), ON(P6, "0 ns", "10 ns"), ON(P7, "3.5 ns", "6.5 ns"),
        OFF(P8, "X", "25 ns"), OFF(P9, "2.1 ns", "15 ns"), ON(P10, "X", "25 ns"), ON(P11, "2.1 ns", "15 ns"),
        ON(P12, "2.75 ns", "X"), ON(P13, "6.75 ns", "X"), ON(P14, "6.75 ns", "X"), ON(P15, "0 ns", "X"),
        ON(P16, "2.25 ns", "X"), ON(P17, "6.25 ns", "X"), ON(P18, "28.1 ns", "X"), ON(P19, "28.1 ns", "X"),
        ON(P20, "3.5 ns", "6.5 ns"), ON(P21, "30.2 ns", "X"), ON(P22, "30.2 ns", "X"), ON(P23, "2.3 ns", "4.3 ns"),
        ON(P24, "X", "25 ns"), ON(P25, "2.1 ns", "15 ns"), ON(P26, "X", "60 ns"), ON(P27, "2.1 ns", "15 ns"),
        ON(P28, "3.75 ns", "X"), ON(P29, "6.75 ns", "X"), ON(P30, "6.75 ns", "X"), ON(P31, "0 ns", "X"),
        // Standard Frequency Range - 1/2 Sub-Rate
        ON(P0, "24.6 ns", "X"), ON(P1, "24.6 ns", "X"), ON(P2, "3.5 ns", "10 ns"), ON(P3, "27.9 ns", "X"),
        ON(P4, "27.9 ns", "X"), ON(P5, "2.3 ns", "6.7 ns"), ON(P6, "0 ns", "10 ns"), ON(P7, "3.5 ns", "10 ns"),
        ON(P8, "X", "25 ns"), ON(P9, "2.1 ns", "15 ns"), ON(P10, "X", "25 ns"), ON(P11, "2.1 ns", "15 ns"),
        ON(P12, "3.75 ns", "X"), ON(P13, "6.75 ns", "X"), ON(P14, "6.75 ns", "X"), ON(P15, "0 ns", "X"),
        ON(P16, "2.25 ns", "X"), ON(P17, "6.25 ns", "X"), ON(P18, "59.2 ns", "X"), ON(P19, "59.2 ns", "X"),
        ON(P20, "3.5 ns", "10 ns"), ON(P21, "62.5 ns", "X"), ON(P22, "62.5 ns", "X"), ON(P23, "2.3 ns", "6.7 ns"),
        ON(P24, "X", "55 ns"), ON(P25, "2.1 ns", "15 ns"), ON(P26, "X", "135 ns"), ON(P27, "2.1 ns", "15 ns"),
        ON(P28, "3.75 ns", "X"), ON(P29, "6.75 ns", "X"), ON(P30, "6.75 ns", "X"), ON(P31, "0 ns", "X"),
        // Extended Frequency Range
        ON(P0, "4.7 ns", "X"), ON(P1, "4.7 ns", "X"), ON(P2, "2.1 ns", "4 ns"), ON(P3, "6 ns", "X"),
        ON(P4, "6 ns", "X"), ON(P5, "1.4 ns", "2.7 ns"), ON(P6, "0 ns", "4 ns"), ON(P7, "2.1 ns", "4 ns"),
        OFF(P8, "X", "25 ns"), OFF(P9, "2.1 ns", "15 ns"), OFF(P10, "X", "25 ns"), OFF(P11, "2.1 ns", "15 ns"),
        OFF(P12, "X", "X"), OFF(P13, "X", "X"), OFF(P14, "X", "X"), OFF(P15, "X", "X"),
        ON(P16, "2.25 ns", "X"), ON(P17, "6.25 ns", "X"), ON(P18, "13.3 ns", "X"), ON(P19, "13.3 ns", "X"),
        ON(P20, "2.1 ns", "4 ns"), ON(P21, "14.6 ns", "X"), ON(P22, "14.6 ns", "X"), ON(P23, "1.4 ns", "2.7 ns"),
        OFF(P24, "X", "25 ns"), OFF(P25, "2.1 ns", "15 ns"), ON(P26, "X", "25 ns"), ON(P27, "2.1 ns", "15 ns"),
        OFF(P28, "X", "X"), OFF(P29, "X", "X"), ON(P30, "6.75 ns", "X"), ON(P31, "0 ns", "X"),
        // Extended Frequency Range - 1/2 Sub-Rate
        ON(P0, "7.5 ns", "X"), ON(P1, "7.5 ns", "X"), ON(P2, "2.1 ns", "4 ns"), ON(P3, "8.8 ns", "X"),
        ON(P4, "8.8 ns", "X"), ON(P5, "1.4 ns", "2.7 ns"), ON(P6, "0 ns", "4 ns"), ON(P7, "2.1 ns", "4 ns"),
        OFF(P8, "X", "25 ns"), OFF(P9, "2.1 ns", "15 ns"), OFF(P10, "X", "25 ns"), OFF(P11, "2.1 ns", "15 ns"),
        OFF(P12, "X", "X"), OFF(P13, "X", "X"), ON(P14, "6.75 ns", "X"), OFF(P15, "X", "X"),
        ON(P16, "2.25 ns", "X"), ON(P17, "6.25 ns", "X"), ON(P18, "19.1 ns", "X"), ON(P19, "19.1 ns", "X"),
        ON(P20, "2.1 ns", "4 ns"), ON(P21, "20.3 ns", "X"), ON(P22, "20.3 ns", "X"), ON(P23, "1.4 ns", "2.7 ns"),
        OFF(P24, "X", "25 ns"), OFF(P25, "2.1 ns", "15 ns"), ON(P26, "X", "25 ns"), ON(P27, "2.1 ns", "15 ns"),
        OFF(P28, "X", "X"), OFF(P29, "X", "X"), ON(P30, "6.75 ns", "X"), ON(P31, "0 ns", "X"),
    };
    // The array holds 4 x 32 = 128 rows. The count is computed, while 32 is fixed by the number of
    // P macros and has to be changed together with them.
    return {rows, int(sizeof rows / sizeof rows[0]), 32};
}

// The level windows 0 to 0.2 x VIO and 0.8 x VIO to VIO for VIO = 1.8 V, in every range.
#define RFFE_VOLT_BLOCK                                                                     \
    {1, "V<sub>Low</sub>", "Low-Level Voltage", "0 V", "0.36 V", 2, 1, 1, 1, 1},           \
    {1, "V<sub>High</sub>", "High-Level Voltage", "1.44 V", "1.8 V", 2, 1, 1, 1, 1}

// All ranges share the same two levels; the block is repeated so that the range number works as an
// index here too.
EVSpecTable EVSpec_RFFE_Volt()
{
    // RFFE_VOLT_BLOCK expands to two rows, so the four names make eight.
    static const EV_PARAM_SPEC rows[] = {RFFE_VOLT_BLOCK, RFFE_VOLT_BLOCK, RFFE_VOLT_BLOCK, RFFE_VOLT_BLOCK};
    // Range r has its low level at row 2 x r and its high level at the row after it.
    return {rows, int(sizeof rows / sizeof rows[0]), 2};
}

#undef P0
#undef P1
#undef P2
#undef P3
#undef P4
#undef P5
#undef P6
#undef P7
#undef P8
#undef P9
#undef P10
#undef P11
#undef P12
#undef P13
#undef P14
#undef P15
#undef P16
#undef P17
#undef P18
#undef P19
#undef P20
#undef P21
#undef P22
#undef P23
#undef P24
#undef P25
#undef P26
#undef P27
#undef P28
#undef P29
#undef P30
#undef P31
#undef ON
#undef OFF
#undef RFFE_VOLT_BLOCK
