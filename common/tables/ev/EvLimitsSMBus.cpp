// The SMBus bus-standard limit tables, one block per speed class: 0 100 kHz, 1 400 kHz, 2 1 MHz,
// 3 high speed (3.4 MHz), 4 customized. The limit pages never show block 3 (EVSpecPageBlock);
// it stays in the table for the automation library's tests, which hold the same rows.
#include "common/tables/ev/EvParamSpec.h"

// There is no on argument as in the I3C rows: every SMBus timing row is enabled and shown. The
// display unit is given row by row and has to fit the limit text, 1 for ns and 2 for us. The SCL
// rise time, for instance, is 1 us with unit 2 at 100 kHz but 300 ns with unit 1 at 400 kHz.
#define T(sub, desc, mn, mx, du) {1, "t<sub>" sub "</sub>", desc, mn, mx, du, 2, 1, 1, 1}
// The cumulative clock-extend rows test a maximum only.
#define TEXT(sub, desc, mx) {1, "t<sub>" sub "</sub>", desc, "X", mx, 3, 2, 0, 1, 1}
// Voltage rows have value kind 1 where the timing rows have 2, and display unit 2 goes with limits
// written in V.
#define V(sub, desc, mn, mx) {1, "V<sub>" sub "</sub>", desc, mn, mx, 2, 1, 1, 1, 1}

// Each speed class has a single frequency row, so the class number is the row number.
EVSpecTable EVSpec_SMBUS_Freq()
{
    // The high-speed row is the one in MHz, with display unit 2; the others use unit 1 and kHz,
    // which is why the 1 MHz class is written as 1000 kHz. The symbol varies too, with SMB, SCLH
    // and SCL as subscripts, so a row cannot be found by one common symbol.
    static const EV_PARAM_SPEC rows[] = {
        {1, "f<sub>SMB</sub>", "SMBus operating frequency", "10 kHz", "100 kHz", 1, 0, 1, 1, 1},
        {1, "f<sub>SMB</sub>", "SMBus operating frequency", "10 kHz", "400 kHz", 1, 0, 1, 1, 1},
        {1, "f<sub>SMB</sub>", "SMBus operating frequency", "10 kHz", "1000 kHz", 1, 0, 1, 1, 1},
        {1, "f<sub>SCLH</sub>", "SCLH clock frequency", "0 MHz", "3.4 MHz", 2, 0, 1, 1, 1},
        {1, "f<sub>SCL</sub>", "SCL clock frequency", "0 kHz", "400 kHz", 1, 0, 1, 1, 1},
    };
    // Yields 5 rows in blocks of 1.
    return {rows, int(sizeof rows / sizeof rows[0]), 1};
}

// The row for class c and position p is 16 x c + p. The clock low period is position 5, so its 1
// MHz limit of 0.5 us is row 2 x 16 + 5 = 37.
EVSpecTable EVSpec_SMBUS_Time()
{
    // The order of the 16 parameters is the same in every block, though their symbols are not: the
    // rise time of SCL is rCL or rCLH, the last two rows end in TEXT and CEXT or in SEXT and MEXT,
    // and the customized block drops the commas. Position is therefore the only key that holds
    // across classes. The high-speed block has to keep its place even where it is not displayed,
    // since without it the customized rows would start at 48 instead of 64. X marks a side without
    // a limit; the bus free time at high speed has it on both sides.
    static const EV_PARAM_SPEC rows[] = {
        // 100 kHz
        T("HD,STA", "Hold time(repeated) START condition", "4 us", "X", 2),
        T("SU,STA", "Set-up time for a repeated START condition", "4.7 us", "X", 2),
        T("HD,DAT", "Data hold time", "0 ns", "X", 1),
        T("SU,DAT", "Data Set-up time", "250 ns", "X", 1),
        T("SU,STO", "Set-up time for STOP condition", "4 us", "X", 2),
        T("LOW", "Low Period of the SCL Clock", "4.7 us", "X", 2),
        T("HIGH", "High Period of the SCL Clock", "4 us", "50 us", 2),
        T("rCL", "Rise time of SCL signal", "X", "1 us", 2),
        T("fCL", "Fall time of SCL signal", "X", "300 ns", 1),
        T("rDA", "Rise time of SDA signal", "X", "1 us", 2),
        T("fDA", "Fall time of SDA signal", "X", "300 ns", 1),
        T("BUF", "Bus free time between a STOP and START condition", "4.7 us", "X", 2),
        T("VD,DAT", "Data valid time", "X", "3.45 us", 2),
        T("VD,ACK", "Data valid acknowledge time", "X", "3.45 us", 2),
        TEXT("LOW,TEXT", "Cumulative clock low extend time (target device)", "25 ms"),
        TEXT("LOW,CEXT", "Cumulative clock low extend time (controller device)", "10 ms"),
        // 400 kHz
        T("HD,STA", "Hold time(repeated) START condition", "0.6 us", "X", 2),
        T("SU,STA", "Set-up time for a repeated START condition", "0.6 us", "X", 2),
        T("HD,DAT", "Data hold time", "0 ns", "X", 1),
        T("SU,DAT", "Data Set-up time", "100 ns", "X", 1),
        T("SU,STO", "Set-up time for STOP condition", "0.6 us", "X", 2),
        T("LOW", "Low Period of the SCL Clock", "1.3 us", "X", 2),
        T("HIGH", "High Period of the SCL Clock", "0.6 us", "50 us", 2),
        T("rCL", "Rise time of SCL signal", "X", "300 ns", 1),
        T("fCL", "Fall time of SCL signal", "X", "300 ns", 1),
        T("rDA", "Rise time of SDA signal", "X", "300 ns", 1),
        T("fDA", "Fall time of SDA signal", "X", "300 ns", 1),
        T("BUF", "Bus free time between a STOP and START condition", "1.3 us", "X", 2),
        T("VD,DAT", "Data valid time", "X", "0.9 us", 2),
        T("VD,ACK", "Data valid acknowledge time", "X", "0.9 us", 2),
        TEXT("LOW,TEXT", "Cumulative clock low extend time (target device)", "25 ms"),
        TEXT("LOW,CEXT", "Cumulative clock low extend time (controller device)", "10 ms"),
        // 1 MHz
        T("HD,STA", "Hold time(repeated) START condition", "0.26 us", "X", 2),
        T("SU,STA", "Set-up time for a repeated START condition", "0.26 us", "X", 2),
        T("HD,DAT", "Data hold time", "0 ns", "X", 1),
        T("SU,DAT", "Data Set-up time", "50 ns", "X", 1),
        T("SU,STO", "Set-up time for STOP condition", "0.26 us", "X", 2),
        T("LOW", "Low Period of the SCL Clock", "0.5 us", "X", 2),
        T("HIGH", "High Period of the SCL Clock", "0.26 us", "50 us", 2),
        T("rCL", "Rise time of SCL signal", "X", "120 ns", 1),
        T("fCL", "Fall time of SCL signal", "X", "120 ns", 1),
        T("rDA", "Rise time of SDA signal", "X", "120 ns", 1),
        T("fDA", "Fall time of SDA signal", "X", "120 ns", 1),
        T("BUF", "Bus free time between a STOP and START condition", "0.5 us", "X", 2),
        T("VD,DAT", "Data valid time", "X", "0.45 us", 2),
        T("VD,ACK", "Data valid acknowledge time", "X", "0.45 us", 2),
        TEXT("LOW,TEXT", "Cumulative clock low extend time (target device)", "25 ms"),
        TEXT("LOW,CEXT", "Cumulative clock low extend time (controller device)", "10 ms"),
        // high speed: the I2C High Speed rows
        T("HD,STA", "Hold time(repeated) START condition", "160 ns", "X", 1),
        T("SU,STA", "Set-up time for a repeated START condition", "160 ns", "X", 1),
        T("HD,DAT", "Data hold time", "0 ns", "X", 1),
        T("SU,DAT", "Data Set-up time", "10 ns", "X", 1),
        T("SU,STO", "Set-up time for STOP condition", "160 ns", "70 ns", 1),
        T("LOW", "Low Period of the SCL Clock", "160 ns", "X", 1),
        T("HIGH", "High Period of the SCL Clock", "60 ns", "X", 1),
        T("rCLH", "Rise time of SCLH signal", "10 ns", "40 ns", 1),
        T("fCLH", "Fall time of SCLH signal", "10 ns", "40 ns", 1),
        T("rDAH", "Rise time of SDAH signal", "10 ns", "80 ns", 1),
        T("fDAH", "Fall time of SDAH signal", "10 ns", "80 ns", 1),
        T("BUF", "Bus free time between a STOP and START condition", "X", "X", 1),
        T("VD,DAT", "Data valid time", "X", "X", 1),
        T("VD,ACK", "Data valid acknowledge time", "X", "X", 1),
        TEXT("LOW,SEXT", "Cumulative clock low extend time (slave device)", "25 ms"),
        TEXT("LOW,MEXT", "Cumulative clock low extend time (master device)", "10 ms"),
        // customized: the I2C Fast Mode rows, subscripts without commas
        T("HDSTA", "Hold time(repeated) START condition", "0.6 us", "X", 2),
        T("SUSTA", "Set-up time for a repeated START condition", "0.6 us", "X", 2),
        T("HDDAT", "Data hold time", "X", "X", 2),
        T("SUDAT", "Data Set-up time", "100 ns", "X", 1),
        T("SUSTO", "Set-up time for STOP condition", "0.6 us", "X", 2),
        T("LOW", "Low Period of the SCL Clock", "1.3 us", "X", 2),
        T("HIGH", "High Period of the SCL Clock", "0.6 us", "X", 2),
        T("rCL", "Rise time of SCL signal", "20 ns", "300 ns", 1),
        T("fCL", "Fall time of SCL signal", "20 ns", "300 ns", 1),
        T("rDA", "Rise time of SDA signal", "20 ns", "300 ns", 1),
        T("fDA", "Fall time of SDA signal", "20 ns", "300 ns", 1),
        T("BUF", "Bus free time between a STOP and START condition", "1.3 us", "X", 2),
        T("VDDAT", "Data valid time", "X", "0.9 us", 2),
        T("VDACK", "Data valid acknowledge time", "X", "0.9 us", 2),
        TEXT("LOW,SEXT", "Cumulative clock low extend time (slave device)", "25 ms"),
        TEXT("LOW,MEXT", "Cumulative clock low extend time (master device)", "10 ms"),
    };
    // The count is 5 x 16 = 80. The 16 does not follow the array, so a parameter added to the
    // table has to be added to all five blocks and this number raised with it.
    return {rows, int(sizeof rows / sizeof rows[0]), 16};
}

// Used for the 100 kHz, 400 kHz and 1 MHz classes. The low level has only an upper limit, 0.8 V,
// and the high level runs from 1.35 V up to the 3.3 V supply. These are fixed thresholds, whereas
// the 2.97 V in the Max row is 0.9 x 3.3 V.
#define SMBUS_VOLT_LOW_SPEED                                                                        \
    V("Low", "Low-level bus voltage (VIL,MAX)", "X", "0.8 V"),                                      \
    V("High", "High-level bus voltage (VIH,MIN to VDD)", "1.35 V", "3.3 V"),                        \
    V("Max", "Max input voltage", "2.97 V", "3.64 V"),                                              \
    V("Min", "Min input voltage", "-0.33 V", "0.33 V")
// Serves the customized class as well as high speed, despite its name. Its 0.99 V limit for the
// low level is 0.3 x 3.3 V, in contrast to the fixed 0.8 V of the slower classes. The Max and Min
// rows are the same in both macros, so a change to one of them belongs in both places.
#define SMBUS_VOLT_HIGH_SPEED                                                                       \
    V("Low", "Low-level input voltage", "-0.5 V", "0.99 V"),                                        \
    V("High", "High-level input voltage", "2.31 V", "2.31 V"),                                      \
    V("Max", "Max input voltage", "2.97 V", "3.64 V"),                                              \
    V("Min", "Min input voltage", "-0.33 V", "0.33 V")

// Hands out four levels per class in the order Low, High, Max, Min, from a static array that stays
// in place after the return.
EVSpecTable EVSpec_SMBUS_Volt()
{
    // The order follows the class numbers: three blocks with the fixed thresholds, then high speed
    // and customized. Giving the customized class levels of its own means replacing the last name
    // only, as changing the macro would alter high speed too.
    static const EV_PARAM_SPEC rows[] = {SMBUS_VOLT_LOW_SPEED, SMBUS_VOLT_LOW_SPEED, SMBUS_VOLT_LOW_SPEED,
                                         SMBUS_VOLT_HIGH_SPEED, SMBUS_VOLT_HIGH_SPEED};
    // Gives 20 rows in blocks of 4, so the customized class starts at row 16 and its Max row is
    // 18.
    return {rows, int(sizeof rows / sizeof rows[0]), 4};
}

#undef T
#undef TEXT
#undef V
#undef SMBUS_VOLT_LOW_SPEED
#undef SMBUS_VOLT_HIGH_SPEED
