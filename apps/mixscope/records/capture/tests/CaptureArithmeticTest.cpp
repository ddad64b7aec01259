// Rate caps, analog group balancing, series slots, rate lists, memory ratio and the
// calibration-record completion (checked against Python's struct).
#include "apps/mixscope/records/capture/CaptureArithmetic.h"
#include "apps/mixscope/records/capture/LaCaptureConfig.h"
#include "testing/python/RunPython.h"

#include <QTemporaryDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(RateCaps, AnalogChannelsCapTheLogicRate) {
  EXPECT_EQ(LaRateCap(0xFFFF, 0), 2000000000u);
  // The highest counted analog channel, bit 15, is enough on its own to bring the cap from 2 GHz
  // down to 200 MHz.
  EXPECT_EQ(LaRateCap(0xFFFF, 0x8000), 200000000u);
  EXPECT_EQ(LaRateCap(0, 0x10000), 2000000000u); // only analog channels 0 to 15 count
  // With mask 0x1 a third argument of 200000000 comes back as 250000000 and one of 5000000000 as
  // 2000000000, so both ends are held. With an empty mask 200000000 passes unchanged.
  EXPECT_EQ(SeriesLaRateCap(0, 0x1, 200000000), 250000000);
  EXPECT_EQ(SeriesLaRateCap(0, 0x0, 200000000), 200000000);
  EXPECT_EQ(SeriesLaRateCap(0, 0x1, 5000000000), 2000000000);
}

TEST(CountBitsTest, CountsAll32) {
  EXPECT_EQ(CountBits(0), 0);
  EXPECT_EQ(CountBits(0xFFFFFFFFu), 32);
  // Bits 0, 8 and 31 are set; the top one would be missed by a count that stops early.
  EXPECT_EQ(CountBits(0x80000101u), 3);
}

struct MaskMap {
  uint32_t in;
  uint32_t out;
};

// Runs one mask pair per test case, so a failure names the single mask that went wrong.
class Balance : public ::testing::TestWithParam<MaskMap> {};

// Channels 0 to 7 and 8 to 15 form the two groups, and the smaller gains unselected channels from
// its highest downwards until the sizes match. 0x0F01 has one against four, so 7, 6 and 5 are
// added: 0x0FE1. In 0x0380 channel 7 is already taken, so 6 is added. A mask with an empty group
// stays as it is.
TEST_P(Balance, FillsTheSmallerGroupFromItsTop) {
  EXPECT_EQ(BalanceAnalogGroups(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Cases, Balance,
                         ::testing::Values(MaskMap{0x0301, 0x0381}, MaskMap{0x00FF, 0x00FF}, MaskMap{0xFF00, 0xFF00},
                                           MaskMap{0x0101, 0x0101}, MaskMap{0x0380, 0x03C0},
                                           MaskMap{0x0F01, 0x0FE1}, MaskMap{0x0000, 0x0000}));

TEST(SeriesSlots, RateDecidesWhichInputsSample) {
  // The same single input marks eight slots at 200 MHz, two at 500 MHz and only itself at 1 GHz.
  EXPECT_EQ(SeriesAnalogSlots(0x0001, 2, 200000000), 0x00FFu);
  EXPECT_EQ(SeriesAnalogSlots(0x0001, 2, 500000000), 0x0003u);
  EXPECT_EQ(SeriesAnalogSlots(0x0001, 2, 1000000000), 0x0001u);
  EXPECT_EQ(SeriesAnalogSlots(0x0000, 2, 200000000), 0x0000u);
  EXPECT_EQ(SeriesAnalogSlots(0x00C9, 2, 400000000), 0x00C9u); // 9 -> 9, 12 -> 12
  // Each hex digit is handled by itself: at 1 GHz only the lowest set bit remains, so C becomes 4
  // and E becomes 2.
  EXPECT_EQ(SeriesAnalogSlots(0x00EC, 2, 1000000000), 0x0024u);
}

TEST(RateLists, AnalogListDependsOnTheFullerGroup) {
  const std::vector<uint64_t> one = AnalogRateList(0x0101);
  // Has to stop the test on an empty list, since front() and back() are undefined on one.
  ASSERT_FALSE(one.empty());
  EXPECT_EQ(one.front(), 200000000u);
  EXPECT_EQ(one.back(), 100000u);
  // The top rate falls with the fuller group's size rounded up to 1, 2, 4 or 8: two channels give
  // 100 MHz, four give 50 MHz, and five already count as eight and give 25 MHz.
  EXPECT_EQ(AnalogRateList(0x0003).front(), 100000000u);
  EXPECT_EQ(AnalogRateList(0x000F).front(), 50000000u);
  EXPECT_EQ(AnalogRateList(0x001F).front(), 25000000u);
  EXPECT_EQ(AnalogRateList(0x001F).size(), 11u);
}

struct NearestCase {
  uint64_t rate;
  uint32_t mask;
  uint64_t expected;
};

class Nearest : public ::testing::TestWithParam<NearestCase> {};

// The cases cover each way a rate can lie against the list: 200000000 is above the top and gets
// the highest, 30000000 falls between two entries and gets 50000000, 10000 is below the bottom and
// gets 20000, and 25000000 is listed and returns itself.
TEST_P(Nearest, TakesTheRateOrTheNextAboveOrTheHighest) {
  EXPECT_EQ(NearestAnalogRate(GetParam().rate, GetParam().mask), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Nearest,
                         ::testing::Values(NearestCase{200000000, 0x0003, 100000000},
                                           NearestCase{30000000, 0x0003, 50000000},
                                           NearestCase{10000, 0x0003, 20000},
                                           NearestCase{25000000, 0x0003, 25000000},
                                           NearestCase{150000, 0x0001, 200000}));

TEST(RateLists, SeriesListsByChannelsPerInstrument) {
  // One channel in the second digit gives 1 GHz, two give 500 MHz and three already drop to 250
  // MHz.
  EXPECT_EQ(SeriesAnalogRateList(0x0010).front(), 1000000000u);
  EXPECT_EQ(SeriesAnalogRateList(0x0010).size(), 15u);
  EXPECT_EQ(SeriesAnalogRateList(0x0030).front(), 500000000u);
  EXPECT_EQ(SeriesAnalogRateList(0x0070).front(), 250000000u);
  EXPECT_EQ(SeriesAnalogRateList(0x0070).back(), 25000u);
  // Mask 0x100 still yields the full logic table, whereas 0x1 shortens it to 16 rates.
  EXPECT_EQ(SeriesLaRateList(0x100), kLaSampleRateTable);
  EXPECT_EQ(SeriesLaRateList(0x1).size(), 16u);
  EXPECT_EQ(NearestSeriesAnalogRate(2000000000, 0x0001), 1000000000u);
  // A rate that is not listed goes up, not down: 60 MHz is answered with 125 MHz.
  EXPECT_EQ(NearestSeriesAnalogRate(60000000, 0x000F), 125000000u);
}

TEST(MemRatio, ByStorageAndChannels) {
  // Each later case with channels changes one argument of one of the first two, so the cause of a
  // changed ratio is clear. The last flag alone moves 18 to 2.5; a second or fifth argument of 1,
  // or a third of 0, brings the ratio to 1.
  EXPECT_DOUBLE_EQ(CalcMemRatio(0xFFFF, 0, 200000000, 100000000, 0, false), 18.0);
  EXPECT_DOUBLE_EQ(CalcMemRatio(0xFFFF, 0, 200000000, 100000000, 0, true), 2.5);
  EXPECT_DOUBLE_EQ(CalcMemRatio(0xFFFF, 1, 200000000, 100000000, 0, false), 1.0);
  EXPECT_DOUBLE_EQ(CalcMemRatio(0xFFFF, 0, 200000000, 100000000, 1, true), 1.0);
  EXPECT_DOUBLE_EQ(CalcMemRatio(0xFFFF, 0, 0, 100000000, 0, false), 1.0);
  // No channel at all: an empty layout occupies what it streams.
  EXPECT_DOUBLE_EQ(CalcMemRatio(0, 0, 200000000, 100000000, 0, false), 1.0);
}

// Fills the two source blocks of 16 floats at offsets 0 and 128 and puts the marker at 256. The
// values, -1.3 to 0.575 and 1000.7 to 1047.2, cover both signs and mostly have no exact float
// form, so a rounding difference in the scaling can show up.
std::vector<uint8_t> CabRecord(uint8_t marker) {
  std::vector<uint8_t> record(kAnalogCabInfoSize, 0);
  for (int i = 0; i < 16; ++i) {
    qToLittleEndian<float>(0.125f * static_cast<float>(i) - 1.3f, record.data() + 4 * i);
    qToLittleEndian<float>(1000.7f + 3.1f * static_cast<float>(i), record.data() + 128 + 4 * i);
  }
  record[256] = marker;
  return record;
}

TEST(CabInfo, OtherMarkerChangesNothing) {
  std::vector<uint8_t> record = CabRecord(0xAB);
  const std::vector<uint8_t> before = record;
  CompleteAnalogCabInfo(record.data());
  EXPECT_EQ(record, before);
}

TEST(CabInfo, PythonReadsTheScaledBlocksAtTheirUnalignedOffsets) {
  std::vector<uint8_t> record = CabRecord(0xAA);
  const std::vector<uint8_t> before = record;
  CompleteAnalogCabInfo(record.data());
  // Everything outside the two result blocks must stay as it was. They hold 16 floats of 4 bytes
  // each, at 257 to 320 and 321 to 384, so the bytes before 257 and from 385 on are compared.
  EXPECT_EQ(std::memcmp(record.data(), before.data(), 257), 0);
  EXPECT_EQ(std::memcmp(record.data() + 385, before.data() + 385, kAnalogCabInfoSize - 385), 0);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile file(dir.filePath("cab.bin"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(reinterpret_cast<const char *>(record.data()), static_cast<qint64>(record.size()));
  // Closing flushes the buffered bytes; Python opens the file by name and could otherwise read it
  // short.
  file.close();
  // Python multiplies as a double and f rounds the product to a float once, so the comparison is
  // exact and also catches a product formed with a float 1.05. With -c the file name arrives as
  // sys.argv[1]. The script prints the number of mismatches, hence the expected "0".
  const char *script =
      "import struct,sys\n"
      "d=open(sys.argv[1],'rb').read()\n"
      "f=lambda x: struct.unpack('<f',struct.pack('<f',x))[0]\n"
      "bad=0\n"
      "for src,dst in ((0,257),(128,321)):\n"
      "  for i in range(16):\n"
      "    x=struct.unpack_from('<f',d,src+4*i)[0]\n"
      "    y=struct.unpack_from('<f',d,dst+4*i)[0]\n"
      "    if y!=f(x*1.05): bad+=1\n"
      "print(bad)\n";
  const jxtest::PythonRun run = jxtest::RunPython({"-c", script, file.fileName()});
  ASSERT_TRUE(run.ok()) << run;
  EXPECT_EQ(run.out.trimmed(), QByteArray("0"));
}

} // namespace
