// The EV specification tables against data files typed from their definitions, and the block
// selections their readers make.
#include "common/tables/ev/EvLimitText.h"
#include "common/tables/ev/EvParamSpec.h"
#include "testing/python/TableCsv.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The column order must match the order of the cells pushed for each row in the test below.
const QStringList kHeader = {"block", "pos", "enable", "symbol", "description", "min", "max", "disp_unit", "kind",
                             "min_editable", "max_editable", "visible"};

// Writes each table to a CSV named after its function, then has Python compare the whole directory
// with the data files in one run, so a limit changed in a table must be changed in its data file
// as well.
TEST(EvSpecTables, EveryRowOfEveryBusMatchesItsDataFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int t = 0; t < kEVSpecTableCount; ++t) {
        const EVSpecNamedTable &named = EVSpecTables()[t];
        const EVSpecTable table = named.table();
        // Fatal, because the lines below divide by blockSize.
        ASSERT_GT(table.blockSize, 0) << named.name;
        // blockCount() rounds down, so row() could never reach the rows of a partial last block.
        EXPECT_EQ(table.rowCount % table.blockSize, 0) << named.name;
        std::vector<QStringList> rows;
        for (int i = 0; i < table.rowCount; ++i) {
            const EV_PARAM_SPEC &r = table.rows[i];
            // The uint8_t flags promote to int, so QString::number writes them as digits. With 14
            // rows to a block, row 17 becomes block 1, position 3.
            rows.push_back({QString::number(i / table.blockSize), QString::number(i % table.blockSize),
                            QString::number(r.bEnable), r.strSymbol, r.strDescription, r.strMin, r.strMax,
                            QString::number(r.iDispUnit), QString::number(r.iValueKind),
                            QString::number(r.bMinEditable), QString::number(r.bMaxEditable),
                            QString::number(r.bVisible)});
        }
        ASSERT_TRUE(jxtest::WriteTableCsv(dir.path(), QString::fromLatin1(named.name), kHeader, rows));
    }
    const jxtest::PythonRun run = jxtest::CompareTableCsv("common/tables/ev/tests/data", dir.path());
    EXPECT_TRUE(run.ok()) << run << "\n" << run.out.constData();
    // The output must also report 28 tables, so a comparison that covered fewer does not pass. The
    // number is a literal and has to follow kEVSpecTableCount.
    EXPECT_NE(run.out.indexOf("tables=28"), -1) << run.out.constData();
}

struct TableSize
{
    EVSpecTable (*table)();
    int rows;
    int blockSize;
};

TEST(EvSpecTables, RowAndBlockCounts)
{
    const TableSize sizes[] = {
        {EVSpec_I2C_Freq, 6, 1},    {EVSpec_I2C_Time, 132, 22},  {EVSpec_I2C_Volt, 96, 16},
        {EVSpec_SPI_Freq, 4, 1},    {EVSpec_SPI_Time, 56, 14},   {EVSpec_SPI_Volt, 8, 2},
        {EVSpec_UART_Freq, 1, 1},   {EVSpec_UART_Tolerance, 1, 1}, {EVSpec_UART_Time, 5, 5},
        {EVSpec_UART_Volt, 4, 4},   {EVSpec_RFFE_Freq, 4, 1},    {EVSpec_RFFE_Time, 128, 32},
        {EVSpec_RFFE_Volt, 8, 2},   {EVSpec_I3C_Freq, 18, 3},    {EVSpec_I3C_Time, 312, 52},
        {EVSpec_I3C_Volt, 12, 2},   {EVSpec_SMBUS_Freq, 5, 1},   {EVSpec_SMBUS_Time, 80, 16},
        {EVSpec_SMBUS_Volt, 20, 4}, {EVSpec_PDM_Freq, 1, 1},     {EVSpec_PDM_Time, 24, 8},
        {EVSpec_PDM_Volt, 4, 4},    {EVSpec_I2S_Freq, 1, 1},     {EVSpec_I2S_Time, 12, 12},
        {EVSpec_I2S_Volt, 2, 2},    {EVSpec_SPMI_Freq, 2, 1},    {EVSpec_SPMI_Time, 14, 7},
        {EVSpec_SPMI_Volt, 4, 2},
    };
    for (const TableSize &s : sizes) {
        const EVSpecTable t = s.table();
        EXPECT_EQ(t.rowCount, s.rows);
        EXPECT_EQ(t.blockSize, s.blockSize);
        EXPECT_EQ(t.row(t.blockCount(), 0), nullptr);
        // In a table of several blocks a row does exist at this index, the first of block 1, so
        // null shows that the position is checked against the block and not just against the
        // table.
        EXPECT_EQ(t.row(0, t.blockSize), nullptr);
    }
}

// Compares field by field, as EV_PARAM_SPEC defines no equality; a field added to the struct must
// be added here too, or its differences go unnoticed. Two empty lists count as equal, so a match
// alone does not show that the blocks exist.
bool sameRows(const QList<EV_PARAM_SPEC> &a, const QList<EV_PARAM_SPEC> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const EV_PARAM_SPEC &x = a[i];
        const EV_PARAM_SPEC &y = b[i];
        if (x.bEnable != y.bEnable || x.strSymbol != y.strSymbol || x.strDescription != y.strDescription ||
            x.strMin != y.strMin || x.strMax != y.strMax || x.iDispUnit != y.iDispUnit ||
            x.iValueKind != y.iValueKind || x.bMinEditable != y.bMinEditable || x.bMaxEditable != y.bMaxEditable ||
            x.bVisible != y.bVisible)
            return false;
    }
    return true;
}

// Counts bVisible alone: a row may be shown but not tested, or enabled but hidden.
int shownRows(const QList<EV_PARAM_SPEC> &rows)
{
    int n = 0;
    for (const EV_PARAM_SPEC &r : rows)
        n += r.bVisible ? 1 : 0;
    return n;
}

TEST(EvSpecTables, I2CCustomizedSpeedIsTheFastModeRowForRow)
{
    constexpr int kFast = 1, kCustomized = 5;
    for (EVSpecTable (*get)() : {EVSpec_I2C_Freq, EVSpec_I2C_Time, EVSpec_I2C_Volt}) {
        const EVSpecTable t = get();
        EXPECT_TRUE(sameRows(t.block(kCustomized), t.block(kFast)));
    }
    // The limit table's row counts per mode; hidden rows keep their positions.
    const int timing[] = {15, 15, 15, 16, 16, 15};
    const int voltage[] = {14, 14, 14, 14, 16, 14};
    // The blocks hold 22 timing and 16 voltage rows, so mode 0 hides seven and two of them, while
    // mode 4 shows all 16 voltage rows.
    for (int m = 0; m < 6; ++m) {
        EXPECT_EQ(shownRows(EVSpec_I2C_Time().block(m)), timing[m]) << m;
        EXPECT_EQ(shownRows(EVSpec_I2C_Volt().block(m)), voltage[m]) << m;
    }
    EXPECT_EQ(EVSpec_I2C_Time().row(0, 15)->strSymbol, "t<sub>rCL1</sub>");
    const EVBlockLimits hs = EVLimitsOfBlock(EVSpec_I2C_Time(), 3);
    // Times are held in picoseconds, so 160000 is 160 ns.
    EXPECT_EQ(hs.minimum[4], 160000);
    EXPECT_EQ(hs.maximum[4], 70000); // the standard's figure, kept as given
}

TEST(EvSpecTables, SPIDefaultsComeFromTheFourWireBlockWhateverTheType)
{
    // The settings data always reads block 0; the 3-wire block would give 10 ns and no SDO rows.
    const EVBlockLimits time = EVLimitsOfBlock(EVSpec_SPI_Time(), 0);
    const EVBlockLimits freq = EVLimitsOfBlock(EVSpec_SPI_Freq(), 0);
    const EVBlockLimits volt = EVLimitsOfBlock(EVSpec_SPI_Volt(), 0);
    // Limits in base units: picoseconds, but tenths of a percent for the duty cycle at position 8,
    // where 45 % reads as 450.
    struct Expected
    {
        int pos;
        int64_t min;
        int64_t max; // -1: no limit
        bool noMin;
    };
    const Expected rows[] = {{0, 10000, -1, false},  {1, 20000, -1, false},  {2, 0, -1, true},
                             {3, 5000, -1, false},   {4, 5000, -1, false},   {5, 0, -1, true},
                             {6, 50000, -1, false},  {7, 50000, -1, false},  {8, 450, 550, false},
                             {9, 50000, -1, false},  {10, 100000, -1, false}, {11, 50000, -1, false},
                             {12, 0, 20000, true},   {13, 0, 20000, true}};
    // A missing minimum is still compared, since "X" reads as 0. A missing maximum is checked
    // through its mask bit only, because -1 is a marker of this list and not a value the reader
    // returns.
    for (const Expected &e : rows) {
        EXPECT_EQ(time.minimum[e.pos], e.min) << e.pos;
        EXPECT_EQ(bool(time.noMinMask >> e.pos & 1), e.noMin) << e.pos;
        EXPECT_EQ(bool(time.noMaxMask >> e.pos & 1), e.max < 0) << e.pos;
        if (e.max >= 0) {
            EXPECT_EQ(time.maximum[e.pos], e.max) << e.pos;
        }
    }
    // Fourteen rows give 0x3FFF; clearing bits 2 and 5 (0x24) leaves 0x3FDB.
    EXPECT_EQ(time.enableMask, 0x3FDBu); // positions 2 and 5 start disabled
    EXPECT_EQ(freq.minimum[0], 0);
    EXPECT_EQ(freq.maximum[0], 10000000);
    EXPECT_EQ(volt.minimum, (QVector<int64_t>{-300000, 2310000}));
    EXPECT_EQ(volt.maximum, (QVector<int64_t>{990000, 3600000}));
    // A type without SDO hides positions 3 to 5 and one without CS hides 9 to 11, three rows each:
    // 14, 14 - 3, 14 - 3 and 14 - 6.
    const int shown[] = {14, 11, 11, 8};
    for (int type = 0; type < 4; ++type)
        EXPECT_EQ(shownRows(EVSpec_SPI_Time().block(type)), shown[type]) << type;
    // The 3-wire type also disables the SDO setup and hold rows: 0x3FFF without bits 2 to 5 (0x3C)
    // is 0x3FC3.
    EXPECT_EQ(EVLimitsOfBlock(EVSpec_SPI_Time(), 1).enableMask, 0x3FC3u);
}

TEST(EvSpecTables, UARTDefaultMasks)
{
    const EVBlockLimits time = EVLimitsOfBlock(EVSpec_UART_Time(), 0);
    // Positions 0 to 3 have "X" on both sides, which gives 0x0F. The bit time at position 4 lacks
    // only the maximum, so bit 4 joins noMaxMask alone, and it is the one enabled row (0x10).
    EXPECT_EQ(time.noMinMask, 0x0Fu);
    EXPECT_EQ(time.noMaxMask, 0x1Fu);
    EXPECT_EQ(time.enableMask, 0x10u);
    EXPECT_EQ(time.minimum[4], 271000);
    const EVBlockLimits tolerance = EVLimitsOfBlock(EVSpec_UART_Tolerance(), 0);
    EXPECT_EQ(tolerance.minimum[0], -5);
    EXPECT_EQ(tolerance.maximum[0], 5);
    EXPECT_EQ(tolerance.enableMask, 0x01u);
    const EVBlockLimits volt = EVLimitsOfBlock(EVSpec_UART_Volt(), 0);
    EXPECT_EQ(volt.enableMask, 0x0Fu);
    // The 0 V bounds of the two peak rows are real limits, so their bits stay clear although "X"
    // would read as 0 too.
    EXPECT_EQ(volt.noMinMask | volt.noMaxMask, 0u);
    EXPECT_EQ(volt.minimum, (QVector<int64_t>{-5500000, 4500000, 0, -5500000}));
    EXPECT_EQ(EVLimitsOfBlock(EVSpec_UART_Freq(), 0).maximum[0], 3686400);
}

TEST(EvSpecTables, RFFEAndI3CEnablePatternsByMode)
{
    // 0xFF00 covers bits 8 to 15, while 0xBF00 lacks bit 14, so the last range keeps position 14
    // on where the third turns it off.
    const uint64_t rffe[] = {
        0xFFFFFFFFull & ~0x300ull,                                  // Standard: 8, 9 off
        0xFFFFFFFFull,                                              // 1/2 Sub-Rate: all on
        0xFFFFFFFFull & ~(0xFF00ull | 1ull << 24 | 1ull << 25 | 1ull << 28 | 1ull << 29),
        0xFFFFFFFFull & ~(0xBF00ull | 1ull << 24 | 1ull << 25 | 1ull << 28 | 1ull << 29),
    };
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(EVLimitsOfBlock(EVSpec_RFFE_Time(), m).enableMask, rffe[m]) << m;
        // In RFFE timing a row is hidden exactly when it is disabled; the I3C and PDM tables do
        // not keep to this.
        for (int p = 0; p < 32; ++p)
            EXPECT_EQ(EVSpec_RFFE_Time().row(m, p)->bVisible, EVSpec_RFFE_Time().row(m, p)->bEnable) << m << p;
    }
    EXPECT_EQ(EVLimitsOfBlock(EVSpec_RFFE_Freq(), 0).minimum[0], 32000);
    EXPECT_EQ(EVLimitsOfBlock(EVSpec_RFFE_Freq(), 2).minimum[0], 26000000);

    // I3C: SDR, HDR-DDR and Customized test the same set; the ternary modes add 47-51; HDR-BT
    // swaps the clock and adds 45, 46.
    const uint64_t all = (1ull << 52) - 1;
    // Of 52 positions, five single ones and the seven from 45 to 51 are cleared, which leaves 40
    // tested rows.
    const uint64_t base = all & ~(1ull << 19 | 1ull << 20 | 1ull << 27 | 1ull << 33 | 1ull << 34 | 0x7Full << 45);
    const uint64_t timing[] = {base, base, base | 0x1Full << 47, base | 0x1Full << 47, base | 3ull << 45, base};
    // Each frequency block has three rows with one enabled: mask 2 is position 1, and mask 4, for
    // HDR-BT, is position 2.
    const uint64_t freq[] = {2, 2, 2, 2, 4, 2};
    for (int m = 0; m < 6; ++m) {
        EXPECT_EQ(EVLimitsOfBlock(EVSpec_I3C_Time(), m).enableMask, timing[m]) << m;
        EXPECT_EQ(EVLimitsOfBlock(EVSpec_I3C_Freq(), m).enableMask, freq[m]) << m;
        EXPECT_EQ(EVSpec_I3C_Time().row(m, 27)->bVisible, 1) << m; // listed, not tested
        EXPECT_EQ(EVSpec_I3C_Time().row(m, 27)->bEnable, 0) << m;
    }
    const EVBlockLimits sdr = EVLimitsOfBlock(EVSpec_I3C_Time(), 0);
    // Position 7 is enabled in SDR although neither side has a limit, so an enable bit alone does
    // not mean there is a bound to test.
    EXPECT_EQ(sdr.noMinMask >> 7 & 1, 1u);
    EXPECT_EQ(sdr.noMaxMask >> 7 & 1, 1u);
    // Position 46 is disabled in SDR, yet its maximum is read: EVLimitsOfBlock parses enabled and
    // disabled rows alike.
    EXPECT_EQ(sdr.maximum[46], 1024);
    EXPECT_EQ(sdr.minimum[5], 580000);
}

TEST(EvSpecTables, SMBusPagesNeverShowTheHighSpeedBlock)
{
    constexpr int kSMBus = 8, kI2C = 0;
    const EVSpecTable time = EVSpec_SMBUS_Time();
    // Indexed by settings value: 3 shares block 2, 4 keeps its own block, and 5 and 6 lie above
    // the last class and fall back to 0.
    const int pageBlock[] = {0, 1, 2, 2, 4, 0, 0};
    for (int value = 0; value < 7; ++value)
        EXPECT_EQ(EVSpecPageBlock(kSMBus, value, time), pageBlock[value]) << value;
    // Only SMBus remaps value 3; I2C keeps block 3, and 9 and -1 lie outside its six blocks.
    EXPECT_EQ(EVSpecPageBlock(kI2C, 3, EVSpec_I2C_Time()), 3);
    EXPECT_EQ(EVSpecPageBlock(kI2C, 9, EVSpec_I2C_Time()), 0);
    EXPECT_EQ(EVSpecPageBlock(kI2C, -1, EVSpec_I2C_Time()), 0);
    EXPECT_EQ(EVLimitsOfBlock(EVSpec_SMBUS_Freq(), 0).minimum[0], 10000);
    const EVBlockLimits c0 = EVLimitsOfBlock(time, 0);
    EXPECT_EQ(c0.maximum[6], 50000000);
    // 10 ms in picoseconds does not fit in 32 bits, hence the 64-bit limits.
    EXPECT_EQ(c0.maximum[15], 10000000000LL);
    EXPECT_EQ(EVLimitsOfBlock(EVSpec_SMBUS_Volt(), 0).minimum[1], 1350000);
}

TEST(EvSpecTables, PDMI2SAndSPMIHiddenRows)
{
    // PDM mode 0 hides the falling-edge delays but keeps them enabled: all eight bits set.
    const EVSpecTable pdm = EVSpec_PDM_Time();
    EXPECT_EQ(EVLimitsOfBlock(pdm, 0).enableMask, 0xFFu);
    // No position equals -1, so mode 2 is expected to hide nothing.
    const int hidden[3][2] = {{5, 7}, {4, 6}, {-1, -1}};
    for (int m = 0; m < 3; ++m) {
        for (int p = 0; p < 8; ++p) {
            const bool shouldHide = p == hidden[m][0] || p == hidden[m][1];
            EXPECT_EQ(pdm.row(m, p)->bVisible, shouldHide ? 0 : 1) << m << p;
            if (shouldHide) {
                // Both texts must be "X", so a hidden row that stays enabled carries no limit.
                EXPECT_EQ(pdm.row(m, p)->strMin + pdm.row(m, p)->strMax, "XX");
            }
        }
    }
    // I2S duty cycles: off, percent, no limits, in place; ten rows shown.
    const EVSpecTable i2s = EVSpec_I2S_Time();
    EXPECT_EQ(shownRows(i2s.block(0)), 10);
    for (int p : {6, 9}) {
        EXPECT_EQ(i2s.row(0, p)->iValueKind, kEVKindPercent);
        EXPECT_EQ(i2s.row(0, p)->bEnable, 0);
    }
    // SPMI: the two device types differ at every timing position but the hold time.
    const EVSpecTable spmi = EVSpec_SPMI_Time();
    // Checks both ways: position 6 must have the same two texts in both types, and at every other
    // position at least one text must differ.
    for (int p = 0; p < 7; ++p)
        EXPECT_EQ(spmi.row(0, p)->strMin == spmi.row(1, p)->strMin && spmi.row(0, p)->strMax == spmi.row(1, p)->strMax,
                  p == 6)
            << p;
    EXPECT_EQ(EVLimitsOfBlock(EVSpec_PDM_Volt(), 0).minimum[0], -300000);
    EXPECT_EQ(EVLimitsOfBlock(EVSpec_PDM_Freq(), 0).maximum[0], 3072000);
}

TEST(EvSpecTables, ALimitPagesCopyChangesNoOtherReader)
{
    EVSpecWorkingTable copy = CopyEVSpecTable(EVSpec_I3C_Time());
    // Fatal, because the pointers from row() are dereferenced next without a null check.
    ASSERT_EQ(copy.rows.size(), 312);
    copy.row(0, 5)->strMin = QStringLiteral("606.55 ns");
    copy.row(0, 19)->bEnable = 1;
    EXPECT_EQ(copy.block(0).at(5).strMin, "606.55 ns");
    // Fetches the shared table again after the edits, so a write that had reached its rows would
    // show here.
    EXPECT_EQ(EVSpec_I3C_Time().row(0, 5)->strMin, "580 ns");
    EXPECT_EQ(EVSpec_I3C_Time().row(0, 19)->bEnable, 0);
    // Six blocks of 52 rows fill indexes 0 to 311, so block 6 would start at 312, just past the
    // last row.
    EXPECT_EQ(copy.row(6, 0), nullptr);
    EXPECT_EQ(copy.row(-1, 0), nullptr);
}

} // namespace
