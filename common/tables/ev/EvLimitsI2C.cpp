// The I2C bus-standard limit tables: six speed modes (Standard, Fast, Fast Plus, High Speed, Ultra
// Fast, Customized), one frequency row, 22 timing rows and 16 voltage rows each. Customized
// Speed carries the Fast Mode rows. The odd rows (High Speed position 4 with its maximum below
// its minimum, the equal High-level input limits) are the standard's figures as the automation
// library's tests hold them too. The Standard Mode data hold time has the minimum of an I2C-bus
// device, 0 ns (as in the SMBus tables); 5 us binds only CBUS-compatible masters, and would fail
// every conforming bus.
#include "common/tables/ev/EvParamSpec.h"

// Timing row: enable, subscript, description, minimum, maximum, iDispUnit, editable, shown.
#define TROW(en, sub, desc, mn, mx, du, mned, mxed, vis) {en, "t<sub>" sub "</sub>", desc, mn, mx, du, 2, mned, mxed, vis}
// Voltage row, with the argument order of TROW but without its display unit and edit flags: these
// are fixed here at 2 and at 1, 1, so both limits of a voltage row can be edited. The 1 between
// them equals kEVKindVoltage, as the fixed 2 in TROW equals kEVKindTime; ParseEVLimit needs the
// right kind, because it looks for the unit word only in that kind's list. The symbol is joined
// from adjacent string literals, so sub has to be a literal and not a variable: "CLK,OL" becomes
// "V<sub>CLK,OL</sub>".
#define VROW(en, sub, desc, mn, mx, vis) {en, "V<sub>" sub "</sub>", desc, mn, mx, 2, 1, 1, 1, vis}

// One clock frequency row per speed mode, so the row index is also the mode index: 0 is Standard
// and 5 is Customized. The rows are written out without a macro because the table is short; their
// fields follow the order given for TROW, with 0, the value of kEVKindFrequency, where timing rows
// have 2. The order of the modes must stay the same as in the timing and voltage tables, or a mode
// would be paired with the limits of another.
EVSpecTable EVSpec_I2C_Freq()
{
    // The minimum "0 kHz" is a real limit of zero and not the same as "X": ParseEVLimit returns 0
    // for both, and only its noLimit flag tells them apart. Each text carries its own unit, so the
    // two limits of a row may differ in it, as in the Ultra Fast row with "0 kHz" and "5 MHz".
    // Read as a frequency, "3.4 MHz" loses its unit word, gets the multiplier 1000 * 1000 and
    // becomes 3,400,000 Hz. The last row repeats the 400 kHz of Fast Mode, matching the Fast Mode
    // timing rows that Customized Speed uses.
    static const EV_PARAM_SPEC rows[] = {
        {1, "f<sub>SCL</sub>", "SCL clock frequency", "0 kHz", "100 kHz", 1, 0, 1, 1, 1},
        {1, "f<sub>SCL</sub>", "SCL clock frequency", "0 kHz", "400 kHz", 1, 0, 1, 1, 1},
        {1, "f<sub>SCL</sub>", "SCL clock frequency", "0 kHz", "1000 kHz", 1, 0, 1, 1, 1},
        {1, "f<sub>SCLH</sub>", "SCLH clock frequency", "0 MHz", "3.4 MHz", 2, 0, 1, 1, 1},
        {1, "f<sub>SCL</sub>", "SCL clock frequency", "0 kHz", "5 MHz", 1, 0, 1, 1, 1},
        {1, "f<sub>SCL</sub>", "SCL clock frequency", "0 kHz", "400 kHz", 1, 0, 1, 1, 1},
    };
    // The row count comes from the array itself, 6 here, so it follows when rows are added or
    // removed. The last number is the count of rows per speed mode and is written by hand; the
    // total divided by it has to give the six modes. The array is static so that its address
    // outlives the call.
    return {rows, int(sizeof rows / sizeof rows[0]), 1};
}

// The Fast Mode block, which Customized Speed repeats.
#define I2C_FAST_BLOCK                                                                                      \
    TROW(1, "HD,STA", "Hold time(repeated) START condition", "0.6 us", "X", 2, 1, 1, 1),                    \
    TROW(1, "SU,STA", "Set-up time for a repeated START condition", "0.6 us", "X", 2, 1, 1, 1),             \
    TROW(1, "HD,DAT", "Data hold time", "X", "X", 2, 1, 1, 1),                                              \
    TROW(1, "SU,DAT", "Data Set-up time", "100 ns", "X", 1, 1, 1, 1),                                       \
    TROW(1, "SU,STO", "Set-up time for STOP condition", "0.6 us", "X", 2, 1, 1, 1),                         \
    TROW(1, "LOW", "Low Period of the SCL Clock", "1.3 us", "X", 2, 1, 1, 1),                               \
    TROW(1, "HIGH", "High Period of the SCL Clock", "0.6 us", "X", 2, 1, 1, 1),                             \
    TROW(1, "rCL", "Rise time of SCL signal", "20 ns", "300 ns", 1, 1, 1, 1),                               \
    TROW(1, "fCL", "Fall time of SCL signal", "20 ns", "300 ns", 1, 1, 1, 1),                               \
    TROW(1, "rDA", "Rise time of SDA signal", "20 ns", "300 ns", 1, 1, 1, 1),                               \
    TROW(1, "fDA", "Fall time of SDA signal", "20 ns", "300 ns", 1, 1, 1, 1),                               \
    TROW(1, "BUF", "Bus free time between a STOP and START condition", "1.3 us", "X", 2, 1, 1, 1),          \
    TROW(1, "VD,DAT", "Data valid time", "X", "0.9 us", 2, 1, 1, 1),                                        \
    TROW(1, "VD,ACK", "Data valid acknowledge time", "X", "0.9 us", 2, 1, 1, 1),                            \
    TROW(0, "CLK_STRETCH", "Clock extend time", "X", "25 ms", 3, 0, 1, 1),                                  \
    TROW(0, "rCL1", "First rising edge time of SCL signal after Sr and after ACK bit", "X", "1 us", 2, 1, 1, 0), \
    TROW(0, "HD,DAT(Target)", "Data hold time(Target)", "X", "X", 2, 1, 1, 0),                              \
    TROW(0, "SU,DAT(Target)", "Data Set-up time(Target)", "100 ns", "X", 1, 1, 1, 0),                       \
    TROW(0, "VD,DAT(Target)", "Data valid time(Target)", "X", "0.9 us", 2, 1, 1, 0),                        \
    TROW(0, "VD,ACK(Target)", "Data valid acknowledge time(Target)", "X", "0.9 us", 2, 1, 1, 0),            \
    TROW(0, "rDA(Target)", "Rise time of SDA signal(Target)", "20 ns", "300 ns", 1, 1, 1, 0),               \
    TROW(0, "fDA(Target)", "Fall time of SDA signal(Target)", "20 ns", "300 ns", 1, 1, 1, 0)

// Six blocks of 22 timing rows in one flat array, one block per speed mode. Row r of mode m is at
// m * 22 + r, so High Speed, mode 3, starts at 66 and its STOP set-up time is at 66 + 4 = 70. A
// position means the same quantity in each block, even where the symbol differs, as "rCL" and
// "rCLH" do at position 7. A row that a mode does not test therefore stays in place with enable 0;
// leaving it out would shift the rows after it and the blocks of the later modes.
EVSpecTable EVSpec_I2C_Time()
{
    // Enable and shown are separate flags. CLK_STRETCH is off but shown in each mode, with a
    // minimum that cannot be edited; the "(Target)" rows are off and hidden throughout; rCL1 is
    // enabled only in High Speed. A row may have "X" on both sides, like the Fast Mode data hold
    // time, and then sets no limit until one is entered. Times are read in picoseconds: "0.26 us"
    // gives 0.26 * 1000 * 1000 = 260,000, and "25 ms" gives 25,000,000,000, which needs more than
    // 32 bits. I2C_FAST_BLOCK has no trailing comma, so the comma after each use is required.
    static const EV_PARAM_SPEC rows[] = {
        // Standard Mode
        TROW(1, "HD,STA", "Hold time(repeated) START condition", "4 us", "X", 2, 1, 1, 1),
        TROW(1, "SU,STA", "Set-up time for a repeated START condition", "4.7 us", "X", 2, 1, 1, 1),
        TROW(1, "HD,DAT", "Data hold time", "0 ns", "X", 1, 1, 1, 1),
        TROW(1, "SU,DAT", "Data Set-up time", "250 ns", "X", 1, 1, 1, 1),
        TROW(1, "SU,STO", "Set-up time for STOP condition", "4 us", "X", 2, 1, 1, 1),
        TROW(1, "LOW", "Low Period of the SCL Clock", "4.7 us", "X", 2, 1, 1, 1),
        TROW(1, "HIGH", "High Period of the SCL Clock", "4 us", "X", 2, 1, 1, 1),
        TROW(1, "rCL", "Rise time of SCL signal", "X", "1 us", 2, 1, 1, 1),
        TROW(1, "fCL", "Fall time of SCL signal", "X", "300 ns", 1, 1, 1, 1),
        TROW(1, "rDA", "Rise time of SDA signal", "X", "1 us", 2, 1, 1, 1),
        TROW(1, "fDA", "Fall time of SDA signal", "X", "300 ns", 1, 1, 1, 1),
        TROW(1, "BUF", "Bus free time between a STOP and START condition", "4.7 us", "X", 2, 1, 1, 1),
        TROW(1, "VD,DAT", "Data valid time", "X", "3.45 us", 2, 1, 1, 1),
        TROW(1, "VD,ACK", "Data valid acknowledge time", "X", "3.45 us", 2, 1, 1, 1),
        TROW(0, "CLK_STRETCH", "Clock extend time", "X", "25 ms", 3, 0, 1, 1),
        TROW(0, "rCL1", "First rising edge time of SCL signal after Sr and after ACK bit", "X", "1 us", 2, 1, 1, 0),
        TROW(0, "HD,DAT(Target)", "Data hold time(Target)", "0 ns", "X", 1, 1, 1, 0),
        TROW(0, "SU,DAT(Target)", "Data Set-up time(Target)", "250 ns", "X", 1, 1, 1, 0),
        TROW(0, "VD,DAT(Target)", "Data valid time(Target)", "X", "3.45 us", 2, 1, 1, 0),
        TROW(0, "VD,ACK(Target)", "Data valid acknowledge time(Target)", "X", "3.45 us", 2, 1, 1, 0),
        TROW(0, "rDA(Target)", "Rise time of SDA signal(Target)", "X", "1 us", 2, 1, 1, 0),
        TROW(0, "fDA(Target)", "Fall time of SDA signal(Target)", "X", "300 ns", 1, 1, 1, 0),
        // Fast Mode
        I2C_FAST_BLOCK,
        // Fast Mode Plus
        TROW(1, "HD,STA", "Hold time(repeated) START condition", "0.26 us", "X", 2, 1, 1, 1),
        TROW(1, "SU,STA", "Set-up time for a repeated START condition", "0.26 us", "X", 2, 1, 1, 1),
        TROW(1, "HD,DAT", "Data hold time", "X", "X", 2, 1, 1, 1),
        TROW(1, "SU,DAT", "Data Set-up time", "50 ns", "X", 1, 1, 1, 1),
        TROW(1, "SU,STO", "Set-up time for STOP condition", "0.26 us", "X", 2, 1, 1, 1),
        TROW(1, "LOW", "Low Period of the SCL Clock", "0.5 us", "X", 2, 1, 1, 1),
        TROW(1, "HIGH", "High Period of the SCL Clock", "0.26 us", "X", 2, 1, 1, 1),
        TROW(1, "rCL", "Rise time of SCL signal", "X", "120 ns", 1, 1, 1, 1),
        TROW(1, "fCL", "Fall time of SCL signal", "X", "120 ns", 1, 1, 1, 1),
        TROW(1, "rDA", "Rise time of SDA signal", "X", "120 ns", 1, 1, 1, 1),
        TROW(1, "fDA", "Fall time of SDA signal", "X", "120 ns", 1, 1, 1, 1),
        TROW(1, "BUF", "Bus free time between a STOP and START condition", "0.5 us", "X", 2, 1, 1, 1),
        TROW(1, "VD,DAT", "Data valid time", "X", "0.45 us", 2, 1, 1, 1),
        TROW(1, "VD,ACK", "Data valid acknowledge time", "X", "0.45 us", 2, 1, 1, 1),
        TROW(0, "CLK_STRETCH", "Clock extend time", "X", "25 ms", 3, 0, 1, 1),
        TROW(0, "rCL1", "First rising edge time of SCL signal after Sr and after ACK bit", "X", "1 us", 2, 1, 1, 0),
        TROW(0, "HD,DAT(Target)", "Data hold time(Target)", "X", "X", 2, 1, 1, 0),
        TROW(0, "SU,DAT(Target)", "Data Set-up time(Target)", "50 ns", "X", 1, 1, 1, 0),
        TROW(0, "VD,DAT(Target)", "Data valid time(Target)", "X", "0.45 us", 2, 1, 1, 0),
        TROW(0, "VD,ACK(Target)", "Data valid acknowledge time(Target)", "X", "0.45 us", 2, 1, 1, 0),
        TROW(0, "rDA(Target)", "Rise time of SDA signal(Target)", "X", "120 ns", 1, 1, 1, 0),
        TROW(0, "fDA(Target)", "Fall time of SDA signal(Target)", "X", "120 ns", 1, 1, 1, 0),
        // High Speed Mode
        TROW(1, "HD,STA", "Hold time(repeated) START condition", "160 ns", "X", 1, 1, 1, 1),
        TROW(1, "SU,STA", "Set-up time for a repeated START condition", "160 ns", "X", 1, 1, 1, 1),
        TROW(1, "HD,DAT", "Data hold time", "0 ns", "X", 1, 1, 1, 1),
        TROW(1, "SU,DAT", "Data Set-up time", "10 ns", "X", 1, 1, 1, 1),
        TROW(1, "SU,STO", "Set-up time for STOP condition", "160 ns", "70 ns", 1, 1, 1, 1),
        TROW(1, "LOW", "Low Period of the SCL Clock", "160 ns", "X", 1, 1, 1, 1),
        TROW(1, "HIGH", "High Period of the SCL Clock", "60 ns", "X", 1, 1, 1, 1),
        TROW(1, "rCLH", "Rise time of SCLH signal", "10 ns", "40 ns", 1, 1, 1, 1),
        TROW(1, "fCLH", "Fall time of SCLH signal", "10 ns", "40 ns", 1, 1, 1, 1),
        TROW(1, "rDAH", "Rise time of SDAH signal", "10 ns", "80 ns", 1, 1, 1, 1),
        TROW(1, "fDAH", "Fall time of SDAH signal", "10 ns", "80 ns", 1, 1, 1, 1),
        TROW(1, "BUF", "Bus free time between a STOP and START condition", "X", "X", 1, 1, 1, 1),
        TROW(1, "VD,DAT", "Data valid time", "X", "X", 1, 1, 1, 1),
        TROW(1, "VD,ACK", "Data valid acknowledge time", "X", "X", 1, 1, 1, 1),
        TROW(0, "CLK_STRETCH", "Clock extend time", "X", "25 ms", 3, 0, 1, 1),
        TROW(1, "rCL1", "First rising edge time of SCL signal after Sr and after ACK bit", "10 ns", "40 ns", 2, 1, 1, 1),
        TROW(0, "HD,DAT(Target)", "Data hold time(Target)", "0 ns", "X", 2, 1, 1, 0),
        TROW(0, "SU,DAT(Target)", "Data Set-up time(Target)", "10 ns", "X", 1, 1, 1, 0),
        TROW(0, "VD,DAT(Target)", "Data valid time(Target)", "X", "X", 2, 1, 1, 0),
        TROW(0, "VD,ACK(Target)", "Data valid acknowledge time(Target)", "X", "X", 2, 1, 1, 0),
        TROW(0, "rDAH(Target)", "Rise time of SDAH signal(Target)", "10 ns", "80 ns", 1, 1, 1, 0),
        TROW(0, "fDAH(Target)", "Fall time of SDAH signal(Target)", "10 ns", "80 ns", 1, 1, 1, 0),
        // Ultra Fast Mode
        TROW(1, "HD,STA", "Hold time(repeated) START condition", "50 ns", "X", 1, 1, 1, 1),
        TROW(1, "SU,STA", "Set-up time for a repeated START condition", "50 ns", "X", 1, 1, 1, 1),
        TROW(1, "HD,DAT", "Data hold time", "10 ns", "X", 1, 1, 1, 1),
        TROW(1, "SU,DAT", "Data Set-up time", "30 ns", "X", 1, 1, 1, 1),
        TROW(1, "SU,STO", "Set-up time for STOP condition", "50 ns", "X", 1, 1, 1, 1),
        TROW(1, "LOW", "Low Period of the SCL Clock", "50 ns", "X", 1, 1, 1, 1),
        TROW(1, "HIGH", "High Period of the SCL Clock", "50 ns", "X", 1, 1, 1, 1),
        TROW(1, "rCL", "Rise time of SCL signal", "X", "50 ns", 1, 1, 1, 1),
        TROW(1, "fCL", "Fall time of SCL signal", "X", "50 ns", 1, 1, 1, 1),
        TROW(1, "rDA", "Rise time of SDA signal", "X", "50 ns", 1, 1, 1, 1),
        TROW(1, "fDA", "Fall time of SDA signal", "X", "50 ns", 1, 1, 1, 1),
        TROW(1, "BUF", "Bus free time between a STOP and START condition", "80 ns", "X", 1, 1, 1, 1),
        TROW(1, "VD,DAT", "Data valid time", "10 ns", "X", 1, 1, 1, 1),
        TROW(0, "VD,ACK", "Data valid acknowledge time", "X", "X", 1, 1, 1, 1),
        TROW(0, "CLK_STRETCH", "Clock extend time", "X", "25 ms", 3, 0, 1, 1),
        TROW(0, "rCL1", "First rising edge time of SCL signal after Sr and after ACK bit", "10 ns", "40 ns", 2, 1, 1, 1),
        TROW(0, "HD,DAT(Target)", "Data hold time(Target)", "0 ns", "X", 2, 1, 1, 0),
        TROW(0, "SU,DAT(Target)", "Data Set-up time(Target)", "10 ns", "X", 1, 1, 1, 0),
        TROW(0, "VD,DAT(Target)", "Data valid time(Target)", "X", "X", 2, 1, 1, 0),
        TROW(0, "VD,ACK(Target)", "Data valid acknowledge time(Target)", "X", "X", 2, 1, 1, 0),
        TROW(0, "rDA(Target)", "Rise time of SDA signal(Target)", "10 ns", "80 ns", 1, 1, 1, 0),
        TROW(0, "fDA(Target)", "Fall time of SDA signal(Target)", "10 ns", "80 ns", 1, 1, 1, 0),
        // Customized Speed
        I2C_FAST_BLOCK,
    };
    // The array holds 6 * 22 = 132 rows. The 22 is not checked against the blocks: a row added to
    // one mode alone would give 133 and move the start of the modes after it. A new timing row
    // therefore goes into each written-out block and into I2C_FAST_BLOCK, which serves two modes,
    // at the same position, and this number is raised with it.
    return {rows, int(sizeof rows / sizeof rows[0]), 22};
}

// One voltage block: the symbols of positions 2 and 3, and the High-level output rows (13, 15),
// which only the Ultra Fast block tests and shows.
#define I2C_VOLT_BLOCK(sub2, sub3, ohOn, ohMin)                                                 \
    VROW(1, "CLK,Low", "Clock Low-level input voltage", "-0.5 V", "0.99 V", 1),                 \
    VROW(1, "CLK,High", "Clock High-level input voltage", "2.31 V", "2.31 V", 1),               \
    VROW(1, sub2, "Data Low-level input voltage", "-0.5 V", "0.99 V", 1),                       \
    VROW(1, sub3, "Data High-level input voltage", "2.31 V", "2.31 V", 1),                      \
    VROW(1, "CLK,Max", "Clock Max input voltage", "2.97 V", "3.64 V", 1),                       \
    VROW(1, "CLK,Min", "Clock Min input voltage", "-0.33 V", "0.33 V", 1),                      \
    VROW(1, "DAT,Max", "Data Max input voltage", "2.97 V", "3.64 V", 1),                        \
    VROW(1, "DAT,Min", "Data Min input voltage", "-0.33 V", "0.33 V", 1),                       \
    VROW(1, "CLK,nL", "Clock Margin Low voltage", "0.33 V", "X", 1),                            \
    VROW(1, "CLK,nH", "Clock Margin High voltage", "0.66 V", "X", 1),                           \
    VROW(1, "DAT,nL", "Data Margin Low voltage", "0.33 V", "X", 1),                             \
    VROW(1, "DAT,nH", "Data Margin High voltage", "0.66 V", "X", 1),                            \
    VROW(1, "CLK,OL", "Clock Low-level output voltage", "0 V", "0.4 V", 1),                     \
    VROW(ohOn, "CLK,OH", "Clock High-level output voltage", ohMin, "X", ohOn),                  \
    VROW(1, "DAT,OL", "Data Low-level output voltage", "0 V", "0.4 V", 1),                      \
    VROW(ohOn, "DAT,OH", "Data High-level output voltage", ohMin, "X", ohOn)

// Six blocks of 16 voltage rows, in the mode order of the timing table. The blocks come from one
// macro, so a changed limit or a new row reaches all modes at once, and the modes can differ only
// in what the macro takes as arguments: two symbols and the High-level output rows. A figure that
// should differ for a single mode needs a further argument, not an edit inside the block.
EVSpecTable EVSpec_I2C_Volt()
{
    // The limits are fixed texts, not worked out from a measured supply. Several agree with the
    // I2C fractions of 3.3 V: 0.3 * 3.3 = 0.99 V for the Low level, 0.7 * 3.3 = 2.31 V for the
    // High level, and 0.1 and 0.2 of it, 0.33 V and 0.66 V, for the margins. The third argument
    // fills both enable and shown, so the High-level output rows are tested and visible together
    // or not at all; where it is 0, their minimum is "X". ParseEVLimit reads voltages in
    // microvolts: "-0.5 V" is -500,000 and "2.9 V" is 2,900,000.
    static const EV_PARAM_SPEC rows[] = {
        I2C_VOLT_BLOCK("DAT,Low", "DAT,High", 0, "X"), // Standard
        I2C_VOLT_BLOCK("DAT,Low", "DAT,High", 0, "X"), // Fast
        I2C_VOLT_BLOCK("Low", "High", 0, "X"),         // Fast Plus
        I2C_VOLT_BLOCK("DAT,Low", "DAT,High", 0, "X"), // High Speed
        I2C_VOLT_BLOCK("DAT,Low", "DAT,High", 1, "2.9 V"), // Ultra Fast
        I2C_VOLT_BLOCK("DAT,Low", "DAT,High", 0, "X"), // Customized
    };
    // Gives 96 rows in blocks of 16. The 16 has to match the number of VROW lines in
    // I2C_VOLT_BLOCK: with a seventeenth line the total would become 102, and a block size left at
    // 16 would put Fast Mode one row too early.
    return {rows, int(sizeof rows / sizeof rows[0]), 16};
}

#undef TROW
#undef VROW
#undef I2C_FAST_BLOCK
#undef I2C_VOLT_BLOCK
