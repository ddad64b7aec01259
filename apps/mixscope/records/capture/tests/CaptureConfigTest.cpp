// The configuration record: a fresh record, whole-record comparison and the conversions the
// controller applies when it fills a record and takes one back.
#include "apps/mixscope/records/capture/LaCaptureConfig.h"

#include <gtest/gtest.h>

namespace {

TEST(CaptureConfig, FreshRecordIsAllZero) {
  const LaCaptureConfig config;
  // Differs from a fresh record only in that its thresholds are set to 0 explicitly, so equality
  // shows that they start at 0. The lines below sample other fields.
  const LaCaptureConfig zero = [] {
    LaCaptureConfig c;
    std::fill(std::begin(c.i64Threshold_uv), std::end(c.i64Threshold_uv), 0);
    return c;
  }();
  EXPECT_TRUE(config == zero);
  EXPECT_TRUE(config.strLoggerDir.isEmpty());
  EXPECT_EQ(config.ZD5TChCfg.dbProbeFactor[31], 0.0);
  EXPECT_EQ(config.ZD5TChCfg.iProbeType[0], 0);
  EXPECT_FALSE(config.transitional());
}

TEST(CaptureConfig, ComparisonSeesEveryKindOfField) {
  const LaCaptureConfig base;
  LaCaptureConfig a = base;
  a.i64Threshold_uv[15] = 1;
  EXPECT_FALSE(a == base);
  // Going back to base before each change leaves one differing field per check.
  a = base;
  a.ZD5TChCfg.i64VoltDiv[7] = 1000000;
  EXPECT_FALSE(a == base);
  a = base;
  a.strLoggerDir = "D:\\log\\";
  EXPECT_FALSE(a == base);
  LaCaptureConfig copy = a;
  EXPECT_TRUE(copy == a);
}

TEST(CaptureConfig, PcMemoryLeavesTheProgramsShare) {
  // 4000000 / 1024 is 3906 after truncation, less 320 gives 3586. At or below 327680, which is 320
  // * 1024, the result is 0 and does not wrap round as an unsigned difference would.
  EXPECT_EQ(UsablePcMemoryMB(4000000), 3586u);
  EXPECT_EQ(UsablePcMemoryMB(300000), 0u);
  EXPECT_EQ(UsablePcMemoryMB(327680), 0u);
  EXPECT_EQ(UsablePcMemoryMB(250000000), 243820u);
}

TEST(CaptureConfig, ThresholdsInMicrovoltsBackTruncated) {
  EXPECT_EQ(ThresholdToMicrovolts(1600), 1600000);
  EXPECT_EQ(ThresholdFromMicrovolts(1599999), 1599);
  EXPECT_EQ(ThresholdToMicrovolts(-2000), -2000000);
  // Truncation goes towards zero, so a negative value loses magnitude: -1599 and not -1600.
  EXPECT_EQ(ThresholdFromMicrovolts(-1599999), -1599);
  // A stored 0 is replaced by 250; a real size passes unchanged.
  EXPECT_EQ(MemoryMBTakenBack(0), 250u);
  EXPECT_EQ(MemoryMBTakenBack(1024), 1024u);
}

} // namespace
