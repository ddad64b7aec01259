// The UART (RS232) bus-standard limit tables: no speed modes, each table one block. The first four
// timing rows carry no limits and start disabled; the bit-time row tests a lower bound only.
#include "common/tables/ev/EvParamSpec.h"

EVSpecTable EVSpec_UART_Freq()
{
    static const EV_PARAM_SPEC rows[] = {
        {1, "f<sub>Baud</sub>", "Actual measured baud rate", "0 Hz", "3.6864 MHz", 2, 0, 1, 1, 1},
    };
    return {rows, 1, 1};
}

EVSpecTable EVSpec_UART_Tolerance()
{
    static const EV_PARAM_SPEC rows[] = {
        {1, "f<sub>UART</sub>", "Baud rate for UART", "-0.5 %", "0.5 %", 0, 4, 1, 1, 1},
    };
    return {rows, 1, 1};
}

EVSpecTable EVSpec_UART_Time()
{
    static const EV_PARAM_SPEC rows[] = {
        {0, "t<sub>r</sub>", "Edge rise time", "X", "X", 2, 2, 1, 1, 1},
        {0, "t<sub>f</sub>", "Edge fall time", "X", "X", 2, 2, 1, 1, 1},
        {0, "t<sub>high</sub>", "High time", "X", "X", 2, 2, 1, 1, 1},
        {0, "t<sub>low</sub>", "Low time", "X", "X", 2, 2, 1, 1, 1},
        {1, "T<sub>Bit</sub>", "Bit time (one bit period)", "271 ns", "X", 1, 2, 1, 1, 1},
    };
    return {rows, 5, 5};
}

EVSpecTable EVSpec_UART_Volt()
{
    static const EV_PARAM_SPEC rows[] = {
        {1, "V<sub>Low</sub>", "Low-level input voltage", "-5.5 V", "-4.5 V", 2, 1, 1, 1, 1},
        {1, "V<sub>High</sub>", "High-level input voltage", "4.5 V", "5.5 V", 2, 1, 1, 1, 1},
        {1, "V<sub>Max</sub>", "Peak high voltage", "0 V", "5.5 V", 2, 1, 1, 1, 1},
        {1, "V<sub>Min</sub>", "Peak low voltage", "-5.5 V", "0 V", 2, 1, 1, 1, 1},
    };
    return {rows, 4, 4};
}

