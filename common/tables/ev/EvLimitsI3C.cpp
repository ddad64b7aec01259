// The MIPI I3C bus-standard limit tables, one block per speed mode: 0 SDR, 1 HDR-DDR, 2 HDR-TSL,
// 3 HDR-TSP, 4 HDR-BT, 5 Customized Speed. The texts are those of the default configuration
// (1.8 V, a pure bus, legacy devices in Fast Mode) in every block; only which rows are tested
// and shown differs by mode. Timing positions 0-15 are the legacy I2C timing, 16-30 open drain,
// 31-51 push-pull.
#include "common/tables/ev/EvParamSpec.h"

// A row: on (enabled and shown), symbol subscript, description, minimum, maximum, iDispUnit,
// value kind.
#define ROW(on, sym, desc, mn, mx, du, kind) {on, sym, desc, mn, mx, du, kind, 1, 1, on}
// Builds a timing row shown with display unit 1, which suits limits written in ns, and with value
// kind 2, the kind of the time rows here. The subscript is joined to the text around it by literal
// concatenation, so sub has to be a string literal and cannot be a variable. T(1, "LOW", ...)
// gives the symbol t with LOW as its subscript.
#define T(on, sub, desc, mn, mx) ROW(on, "t<sub>" sub "</sub>", desc, mn, mx, 1, 2)
// Differs from T only in display unit 2, used for the rows whose limits are written in us, such as
// the 1.3 us bus free time. When a limit text moves from ns to us, the row has to move from T to
// TU as well.
#define TU(on, sub, desc, mn, mx) ROW(on, "t<sub>" sub "</sub>", desc, mn, mx, 2, 2)

// bt: HDR-BT (its clock and the hand-off and block-delay rows); ts: the ternary-symbol modes.
#define I3C_FREQ_BLOCK(bt)                                                                                  \
    ROW(0, "f<sub>SCL</sub>", "SCL Clock Frequency when communicating with I2C Legacy Devices", "0 MHz",    \
        "0.4 MHz", 2, 0),                                                                                   \
    ROW(!(bt), "f<sub>SCL_PP</sub>", "SCL Clock Frequency", "0.01 MHz", "12.9 MHz", 2, 0),                  \
    ROW(bt, "f<sub>BT_FREQ</sub>", "HDR-BT SCL Clock Frequency", "0.01 MHz", "12.9 MHz", 2, 0)

// Lists the 52 timing rows of one mode in a fixed order, because a row is identified by its
// position: LOW, DIG_L, HIGH and DIG_H each occur twice, at 2 to 5 for legacy timing and at 31,
// 32, 35 and 36 for push-pull. bt switches positions 45 and 46, ts switches 47 to 51, and the
// mixed-bus rows are off in every mode. The overlap row at 27 is spelled out since ROW would give
// its enabled and shown flags the same value. Comments in here need the block form, as a line
// comment would swallow the continued lines after it.
#define I3C_TIME_BLOCK(bt, ts)                                                                              \
    T(1, "SU_STA", "Setup Time for a Repeated START", "600 ns", "X"),                                       \
    T(1, "HD_STA", "Hold Time for a (Repeated) START", "600 ns", "X"),                                      \
    T(1, "LOW", "SCL Clock Low Period", "1300 ns", "X"),                                                    \
    T(1, "DIG_L", "SCL Clock Low Period as seen at the receiver", "1320 ns", "X"),                          \
    T(1, "HIGH", "SCL Clock High Period", "600 ns", "X"),                                                   \
    T(1, "DIG_H", "SCL Clock High Period as seen at the receiver", "580 ns", "X"),                          \
    T(1, "SU_DAT", "Data Setup Time", "100 ns", "X"),                                                       \
    T(1, "HD_DAT", "Data Hold Time", "X", "X"),                                                             \
    T(1, "rCL", "SCL Signal Rise Time", "20 ns", "300 ns"),                                                 \
    T(1, "fCL", "SCL Signal Fall Time", "6.55 ns", "300 ns"),                                               \
    T(1, "rDA", "SDA Signal Rise Time", "20 ns", "300 ns"),                                                 \
    T(1, "rDA_OD", "SDA Signal Rise Time (Open Drain)", "20 ns", "300 ns"),                                 \
    T(1, "fDA", "SDA Signal Fall Time", "6.55 ns", "300 ns"),                                               \
    T(1, "SU_STO", "Setup Time for STOP", "600 ns", "X"),                                                   \
    TU(1, "BUF", "Bus Free Time Between a STOP and a START", "1.3 us", "X"),                                \
    T(1, "SPIKE", "Pulse Width of Spikes that Spike Filter Must Suppress", "0 ns", "50 ns"),                \
    T(1, "LOW_OD", "SCL Clock Low Period in Open Drain Mode", "200 ns", "X"),                               \
    T(1, "DIG_OD_L", "SCL Clock Low Period as seen at the receiver in Open Drain Mode", "200 ns", "X"),     \
    T(1, "HIGH_INIT", "High Period of SCL Clock (for First Broadcast Address)", "200 ns", "X"),             \
    T(0, "HIGH_OD_MIXED", "SCL Clock High Period (for Mixed Bus) in Open Drain Mode", "X", "41 ns"),        \
    T(0, "DIG_OD_H_MIXED", "SCL Clock High Period (for Mixed Bus) as seen at the receiver in Open Drain Mode", \
      "X", "53 ns"),                                                                                        \
    T(1, "HIGH_OD", "SCL Clock High Period (for Pure Bus) in Open Drain Mode", "24 ns", "X"),               \
    T(1, "DIG_OD_H", "SCL Clock High Period (for Pure Bus) as seen at the receiver in Open Drain Mode",     \
      "32 ns", "X"),                                                                                        \
    T(1, "fDA_OD", "SDA Data Fall Time in Open Drain Mode", "X", "12 ns"),                                  \
    T(1, "SU_OD", "SDA Data Setup Time During Open Drain Mode", "3 ns", "X"),                               \
    T(1, "CAS", "Clock After START (S) Condition", "38.4 ns", "X"),                                         \
    T(1, "CBP", "Clock Before STOP (P) Condition", "19.2 ns", "X"),                                         \
    /* listed in every mode, not tested by default */                                                       \
    {0, "t<sub>CRHPOverlap</sub>", "Active Controller to Secondary Controller Overlap time during handoff", \
     "200 ns", "X", 1, 2, 1, 1, 1},                                                                         \
    TU(1, "AVAL", "Bus Available Condition", "1 us", "X"),                                                  \
    TU(1, "IDLE", "Bus Idle Condition", "200 us", "X"),                                                     \
    TU(1, "NEWCRLock", "Time Internal Where New Controller Not Driving SDA Low", "1 us", "X"),              \
    T(1, "LOW", "SCL Clock Low Period in Push-Pull Mode", "24 ns", "X"),                                    \
    T(1, "DIG_L", "SCL Clock Low Period as seen at the receiver in Push-Pull Mode", "32 ns", "X"),          \
    T(0, "HIGH_MIXED", "SCL Clock High Period (for Mixed Bus) in Push-Pull Mode", "24 ns", "X"),            \
    T(0, "DIG_H_MIXED", "SCL Clock High Period (for Mixed Bus) as seen at the receiver in Push-Pull Mode",  \
      "32 ns", "45 ns"),                                                                                    \
    T(1, "HIGH", "SCL Clock High Period (for Pure Bus) in Push-Pull Mode", "24 ns", "X"),                   \
    T(1, "DIG_H", "SCL Clock High Period (for Pure Bus) as seen at the receiver in Push-Pull Mode", "32 ns", \
      "X"),                                                                                                 \
    T(1, "SCO", "Clock in to Data Out for Target", "X", "20 ns"),                                           \
    T(1, "CR_PP", "SCL Clock Rise Time in Push-Pull Mode", "X", "12 ns"),                                   \
    T(1, "CF_PP", "SCL Clock Fall Time in Push-Pull Mode", "X", "12 ns"),                                   \
    T(1, "HD_PP_Controller", "SDA Signal Data Hold in Push-Pull Mode (Controller)", "15 ns", "X"),          \
    T(1, "HD_PP_Target", "SDA Signal Data Hold in Push-Pull Mode (Target)", "0 ns", "X"),                   \
    T(1, "SU_PP", "SDA Signal Data Setup in Push-Pull Mode", "3 ns", "X"),                                  \
    T(1, "CASr", "Clock After Repeated START (Sr) Condition", "19.2 ns", "X"),                              \
    T(1, "CBSr", "Clock Before Repeated START (Sr) Condition", "19.2 ns", "X"),                             \
    TU(bt, "BT_HO", "Controller to Target Hand Off Delay", "X", "10 us"),                                   \
    ROW(bt, "t<sub>BT_DBD</sub>", "Delay Bytes during Read (for Data Block Delay mechanism)", "X",          \
        "1024 bytes", 0, 3),                                                                                \
    T(ts, "EDGE", "Edge-to-Edge Period", "32 ns", "X"),                                                     \
    T(ts, "SKEW", "Allow Difference Between Signals for 'Simultaneous' Change", "X", "12.8 ns"),            \
    T(ts, "EYE", "Stable Condition Between Signals", "12 ns", "X"),                                         \
    T(ts, "SYMBOL", "Time Between Successive Symbols", "32 ns", "X"),                                       \
    T(ts, "CLOCK", "Symbol Clock", "77.5 ns", "X")

// The texts are fixed results for a 1.8 V supply: -0.18 V, 0.54 V, 1.26 V and 1.98 V are -0.1,
// 0.3, 0.7 and 1.1 times 1.8 V. Nothing here recomputes them, so another default supply means
// editing all four by hand.
#define I3C_VOLT_BLOCK                                                                                      \
    ROW(1, "V<sub>Low</sub>", "Low-level Voltage", "-0.18 V", "0.54 V", 2, 1),                              \
    ROW(1, "V<sub>High</sub>", "High-level Voltage", "1.26 V", "1.98 V", 2, 1)

// Hands out the frequency rows of all six modes as one flat array with its row count and block
// length. The array is static, so it outlives the call and the returned table can go on referring
// to it.
EVSpecTable EVSpec_I3C_Freq()
{
    // The place of a block in this list is its mode number, so only the fifth one, mode 4, passes
    // 1. There the general clock row is off and the HDR-BT clock row is on; in the other five it
    // is the reverse. The legacy clock row is off in all of them.
    static const EV_PARAM_SPEC rows[] = {
        I3C_FREQ_BLOCK(0), I3C_FREQ_BLOCK(0), I3C_FREQ_BLOCK(0),
        I3C_FREQ_BLOCK(0), I3C_FREQ_BLOCK(1), I3C_FREQ_BLOCK(0),
    };
    // The count comes out as 18, and 3 is the length of one block. Mode m therefore starts at row
    // 3 x m: HDR-BT begins at row 12 and its own clock limit is row 14.
    return {rows, int(sizeof rows / sizeof rows[0]), 3};
}

// The row for mode m and position p is 52 x m + p. The HDR-BT hand-off delay, position 45 of mode
// 4, is row 4 x 52 + 45 = 253.
EVSpecTable EVSpec_I3C_Time()
{
    // Both arguments are 0 for SDR, HDR-DDR and Customized Speed, which leaves positions 45 to 51
    // off there. Since a switched-off row still takes up its slot, all blocks have equal length
    // and the same position means the same parameter in every mode.
    static const EV_PARAM_SPEC rows[] = {
        I3C_TIME_BLOCK(0, 0), // SDR
        I3C_TIME_BLOCK(0, 0), // HDR-DDR
        I3C_TIME_BLOCK(0, 1), // HDR-TSL
        I3C_TIME_BLOCK(0, 1), // HDR-TSP
        I3C_TIME_BLOCK(1, 0), // HDR-BT
        I3C_TIME_BLOCK(0, 0), // Customized Speed
    };
    // The count follows the array (6 x 52 = 312), but the block length is a literal. A row added
    // to I3C_TIME_BLOCK or taken out of it needs 52 changed too, or every block after the first
    // would be read from the wrong row.
    return {rows, int(sizeof rows / sizeof rows[0]), 52};
}

// The voltage limits do not depend on the speed mode, yet they are repeated for each one so that a
// mode number selects a block here just as it does in the frequency and timing tables.
EVSpecTable EVSpec_I3C_Volt()
{
    // Each name expands to two rows separated by a comma and without a trailing one, so the commas
    // between the names complete the list.
    static const EV_PARAM_SPEC rows[] = {I3C_VOLT_BLOCK, I3C_VOLT_BLOCK, I3C_VOLT_BLOCK,
                                         I3C_VOLT_BLOCK, I3C_VOLT_BLOCK, I3C_VOLT_BLOCK};
    // Gives 12 rows in blocks of 2: for mode m, row 2 x m is the low level and row 2 x m + 1 the
    // high level.
    return {rows, int(sizeof rows / sizeof rows[0]), 2};
}

#undef ROW
#undef T
#undef TU
#undef I3C_FREQ_BLOCK
#undef I3C_TIME_BLOCK
#undef I3C_VOLT_BLOCK
