// The PDM, I2S and MIPI SPMI bus-standard limit tables. PDM: three decode modes (0 Latch On Rise
// Only, 1 Latch On Fall Only, 2 Stereo) for the timing table, one frequency row and one voltage
// block for all; the data delays of the edge a mode does not latch on stay enabled but hidden.
// I2S: one block, its texts those of a 2.5 MHz SCK. MIPI SPMI: two device types (0 High Speed,
// 1 Low Speed).
#include "common/tables/ev/EvParamSpec.h"

// Timing row: enabled, subscript, description, minimum, maximum, iDispUnit, shown.
#define T(en, sub, desc, mn, mx, du, vis) {en, "t<sub>" sub "</sub>", desc, mn, mx, du, 2, 1, 1, vis}
#define V(sym, desc, mn, mx) {1, sym, desc, mn, mx, 2, 1, 1, 1, 1}

EVSpecTable EVSpec_PDM_Freq()
{
    static const EV_PARAM_SPEC rows[] = {
        {1, "f<sub>CLK</sub>", "Clock frequency", "0 kHz", "3.072 MHz", 1, 0, 1, 1, 1},
    };
    return {rows, 1, 1};
}

// rise: the mode latches on the rising edge (positions 4, 6 in force), fall: on the falling one.
#define PDM_TIME_BLOCK(rise, fall)                                                                  \
    T(1, "LOW", "Low Period of the Clock", "130 ns", "196 ns", 2, 1),                               \
    T(1, "HIGH", "High Period of the Clock", "130 ns", "196 ns", 2, 1),                             \
    T(1, "rCL", "Rise time of CLK signal", "X", "13 ns", 2, 1),                                     \
    T(1, "fCL", "Fall time of CLK signal", "X", "13 ns", 1, 1),                                     \
    T(1, "rDD", "Delay time from Clk edge to Data Rise driven", rise ? "40 ns" : "X", rise ? "80 ns" : "X", 2, rise), \
    T(1, "fDD", "Delay time from Clk edge to Data Fall driven", fall ? "40 ns" : "X", fall ? "80 ns" : "X", 1, fall), \
    T(1, "rDV", "Delay time from Clk edge to Data Rise Valid", "X", rise ? "100 ns" : "X", 2, rise), \
    T(1, "fDV", "Delay time from Clk edge to Data Fall Valid", "X", fall ? "100 ns" : "X", 1, fall)

EVSpecTable EVSpec_PDM_Time()
{
    static const EV_PARAM_SPEC rows[] = {
        PDM_TIME_BLOCK(1, 0), // Latch On Rise Only
        PDM_TIME_BLOCK(0, 1), // Latch On Fall Only
        PDM_TIME_BLOCK(1, 1), // Stereo
    };
    return {rows, int(sizeof rows / sizeof rows[0]), 8};
}

EVSpecTable EVSpec_PDM_Volt()
{
    static const EV_PARAM_SPEC rows[] = {
        V("V<sub>ClkLow</sub>", "Low-level input voltage for clock", "-0.3 V", "0.54 V"),
        V("V<sub>ClkHigh</sub>", "High-level input voltage for clock", "1.26 V", "2.31 V"),
        V("V<sub>DataLow</sub>", "Low-level input voltage for Data", "-0.3 V", "0.54 V"),
        V("V<sub>DataHigh</sub>", "High-level input voltage for Data", "1.26 V", "2.31 V"),
    };
    return {rows, 4, 4};
}

EVSpecTable EVSpec_I2S_Freq()
{
    static const EV_PARAM_SPEC rows[] = {
        {1, "f<sub>SCK</sub>", "SCK Frequency", "2.25 MHz", "2.75 MHz", 2, 0, 1, 1, 1},
    };
    return {rows, 1, 1};
}

EVSpecTable EVSpec_I2S_Time()
{
    static const EV_PARAM_SPEC rows[] = {
        T(1, "HC", "SCK High Period", "140 ns", "X", 1, 1),
        T(1, "LC", "SCK Low Period", "140 ns", "X", 1, 1),
        T(1, "R", "SCK Rise Time", "X", "60 ns", 1, 1),
        T(1, "F", "SCK Fall Time", "X", "60 ns", 1, 1),
        T(1, "d,SCKWS", "SCK-WS Delay Time", "X", "320 ns", 1, 1),
        T(1, "d,SCKSD", "SCK-Data Delay Time", "X", "320 ns", 1, 1),
        // The duty cycles are percentages, neither tested nor shown by default.
        {0, "t<sub>duty,SCK</sub>", "SCK Duty Cycle", "X", "X", 0, 4, 1, 1, 0},
        T(1, "s,WS", "WS Setup Time", "X", "80 ns", 1, 1),
        T(1, "h,WS", "WS Hold Time", "0 ns", "X", 1, 1),
        {0, "t<sub>duty,WS</sub>", "WS Duty Cycle", "X", "X", 0, 4, 1, 1, 0},
        T(1, "s,SD", "Data Setup Time", "X", "80 ns", 1, 1),
        T(1, "h,SD", "Data Hold Time", "0 ns", "X", 1, 1),
    };
    return {rows, 12, 12};
}

EVSpecTable EVSpec_I2S_Volt()
{
    static const EV_PARAM_SPEC rows[] = {
        V("V<sub>Low</sub>", "Low-Level Voltage", "X", "0.4 V"),
        V("V<sub>High</sub>", "High-Level Voltage", "2.4 V", "X"),
    };
    return {rows, 2, 2};
}

EVSpecTable EVSpec_SPMI_Freq()
{
    static const EV_PARAM_SPEC rows[] = {
        {1, "f<sub>SCLK</sub>", "SCLK Frequency", "0.032 MHz", "26 MHz", 2, 0, 1, 1, 1},
        {1, "f<sub>SCLK</sub>", "SCLK Frequency", "0.032 MHz", "15 MHz", 2, 0, 1, 1, 1},
    };
    return {rows, 2, 1};
}

EVSpecTable EVSpec_SPMI_Time()
{
    static const EV_PARAM_SPEC rows[] = {
        // High Speed Device
        T(1, "SCLKOH", "SCLK Output High Time", "12 ns", "X", 1, 1),
        T(1, "SCLKOL", "SCLK Output Low Time", "12 ns", "X", 1, 1),
        T(1, "SCLKOTR", "SCLK Output Transition (Rise/Fall) Time", "2.1 ns", "5.3 ns", 1, 1),
        T(1, "SDATAOTR", "SDATA Output Transition (Rise/Fall) Time", "2.1 ns", "5.3 ns", 1, 1),
        T(1, "D", "SDATA Output Valid Time", "0 ns", "11 ns", 1, 1),
        T(1, "S", "SDATA Setup Time", "1 ns", "X", 1, 1),
        T(1, "H", "SDATA Hold Time", "5 ns", "X", 1, 1),
        // Low Speed Device
        T(1, "SCLKOH", "SCLK Output High Time", "22 ns", "X", 1, 1),
        T(1, "SCLKOL", "SCLK Output Low Time", "22 ns", "X", 1, 1),
        T(1, "SCLKOTR", "SCLK Output Transition (Rise/Fall) Time", "2.1 ns", "8 ns", 1, 1),
        T(1, "SDATAOTR", "SDATA Output Transition (Rise/Fall) Time", "2.1 ns", "8 ns", 1, 1),
        T(1, "D", "SDATA Output Valid Time", "0 ns", "20 ns", 1, 1),
        T(1, "S", "SDATA Setup Time", "2 ns", "X", 1, 1),
        T(1, "H", "SDATA Hold Time", "5 ns", "X", 1, 1),
    };
    return {rows, 14, 7};
}

// The windows 0 to 0.2 x VIO and 0.8 x VIO to VIO for VIO = 1.8 V, for both device types.
#define SPMI_VOLT_BLOCK                                                                             \
    V("V<sub>OL</sub>", "Output Low-Level Voltage (0 to 0.2 x VIO)", "0 V", "0.36 V"),             \
    V("V<sub>OH</sub>", "Output High-Level Voltage (0.8 x VIO to VIO)", "1.44 V", "1.8 V")

EVSpecTable EVSpec_SPMI_Volt()
{
    static const EV_PARAM_SPEC rows[] = {SPMI_VOLT_BLOCK, SPMI_VOLT_BLOCK};
    return {rows, 4, 2};
}

#undef T
#undef V
#undef PDM_TIME_BLOCK
#undef SPMI_VOLT_BLOCK
