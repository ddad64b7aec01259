// The capture summary picture: widths from the font's metrics, icons and separators at the
// computed columns, threshold texts of one and of several instruments.
#include "apps/mixscope/records/capture/CaptureInfoPixmap.h"

#include <QDir>
#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// The common starting point: one instrument, 16 logic channels, 1024 MB and no analog channels.
// Tests change single fields of it, so the texts they expect depend on these numbers.
LaCaptureConfig Logic16At200M() {
  LaCaptureConfig config;
  config.iLaWorkMode = 1;
  config.iLASel = 0xFFFF;
  config.i64SampleRate = 200000000;
  config.iMemoryMB = 1024;
  config.iLaChCnt = 16;
  config.iDevCnt = 1;
  config.i64Threshold_uv[0] = 1600000;
  config.i64Threshold_uv[1] = 1600000;
  return config;
}

QFont SummaryFont() { return QFont("Arial", 9); }

// Writes the picture where a person can look at it after the run.
void Keep(const QPixmap &picture, const char *name) {
  const QString dir = QString(JX_BUILD_DIR) + "/test-output/capture-info";
  // QPixmap::save does not create missing folders. Its result is not checked, so these pictures
  // are for viewing only and decide no test.
  QDir().mkpath(dir);
  picture.save(dir + "/" + name + ".png");
}

bool Opaque(const QImage &image, int x, int y) { return qAlpha(image.pixel(x, y)) != 0; }

// A separator is a gray column with a white one to its right. Row 10 is probed because the icons
// start at row 16 and cannot cover it.
bool SeparatorAt(const QImage &image, int x) {
  return image.pixelColor(x, 10) == QColor(Qt::gray) && image.pixelColor(x + 1, 10) == QColor(Qt::white);
}

TEST(CaptureInfoPixmap, DeviceRamLogicOnly) {
  const LaCaptureConfig config = Logic16At200M();
  const QFont font = SummaryFont();
  const CaptureInfoLayout l = LayoutCaptureInfo(config, font);
  const QFontMetrics metrics(font);
  EXPECT_EQ(l.laText, QString(" 16CH@200MHz"));
  // Device RAM is given in megabits: 1024 * 8 = 8192.
  EXPECT_EQ(l.storageText, QString(" 8192 Mb"));
  EXPECT_EQ(l.g1, QString(" 1.6V"));
  EXPECT_GT(l.wt, 0);
  EXPECT_GT(l.wm, 0);
  // Text widths are compared with metrics of the same font and not with fixed pixel counts,
  // because they vary with the fonts installed.
  EXPECT_EQ(l.wc, std::max(metrics.horizontalAdvance(l.laText), metrics.horizontalAdvance(l.dsText)));
  EXPECT_EQ(l.ws, metrics.horizontalAdvance(" 8192 Mb") + l.wm);

  const QPixmap picture = BuildCaptureInfoPixmap(config, font);
  Keep(picture, "logic16-200MHz-1024MiB");
  // Only the 67 pixels of icons and gaps are fixed; the four other terms come from the layout.
  EXPECT_EQ(picture.width(), l.wt + l.wc + l.wth + l.ws + 67);
  EXPECT_EQ(picture.height(), 64);
  const QImage image = picture.toImage();
  EXPECT_FALSE(Opaque(image, 0, 0)); // transparent around the 32 x 32 icon at (0, 16)
  EXPECT_TRUE(SeparatorAt(image, l.x1 - 8));
  EXPECT_TRUE(SeparatorAt(image, l.x2 - 8));
  // One opaque pixel anywhere in the icon's 32 x 32 area is enough, so the test does not depend on
  // the icon's artwork.
  bool drawnInIcon = false;
  for (int y = 16; y < 48; ++y)
    for (int x = 0; x < 32; ++x)
      drawnInIcon = drawnInIcon || Opaque(image, x, y);
  EXPECT_TRUE(drawnInIcon);
}

TEST(CaptureInfoPixmap, HysteresisAddsAColumn) {
  LaCaptureConfig config = Logic16At200M();
  const QFont font = SummaryFont();
  // Measured before the flag is set, so that the difference in width is the new column alone and
  // no text width enters into it.
  const CaptureInfoLayout plain = LayoutCaptureInfo(config, font);
  config.ui32ZuvWorkMode = kZuvHysteresisGroup1;
  const CaptureInfoLayout l = LayoutCaptureInfo(config, font);
  EXPECT_TRUE(l.hyst);
  EXPECT_EQ(l.width, plain.width + 48);
  const QPixmap picture = BuildCaptureInfoPixmap(config, font);
  Keep(picture, "logic16-hysteresis");
  const QImage image = picture.toImage();
  EXPECT_TRUE(SeparatorAt(image, l.x3 - 8));
  bool drawn = false;
  for (int y = 16; y < 48; ++y)
    for (int x = l.x3; x < l.x3 + 32; ++x)
      drawn = drawn || Opaque(image, x, y);
  EXPECT_TRUE(drawn);
  // Hysteresis on a group without selected channels does not count.
  config.iLASel = 0xFF00;
  // The flag is for group 1, and 0xFF00 selects only channels 8 to 15.
  EXPECT_FALSE(LayoutCaptureInfo(config, font).hyst);
}

// The voltage formatter names 0.9 V in millivolts.
TEST(CaptureInfoPixmap, ThresholdsOfTwoInstruments) {
  LaCaptureConfig config = Logic16At200M();
  config.iDevCnt = 2;
  const QFont font = SummaryFont();
  // Four equal thresholds collapse to one value per text.
  const int64_t same[4] = {1600000, 1600000, 1600000, 1600000};
  std::copy(same, same + 4, config.i64Threshold_uv);
  EXPECT_EQ(LayoutCaptureInfo(config, font).g2, QString(" 1.6V"));
  // The array holds two thresholds per instrument, so entries 0 and 2 feed g1 and entries 1 and 3
  // feed g2. Both instruments agree here, and each text names its value once.
  const int64_t pairs[4] = {1600000, 900000, 1600000, 900000};
  std::copy(pairs, pairs + 4, config.i64Threshold_uv);
  EXPECT_EQ(LayoutCaptureInfo(config, font).g1, QString(" 1.6V"));
  EXPECT_EQ(LayoutCaptureInfo(config, font).g2, QString(" 900mV"));
  // Only the first group differs, 1.6 V against 2.5 V, yet g2 also lists both instruments and
  // repeats its 900mV. The choice between short and long form is made for both texts together.
  const int64_t differ[4] = {1600000, 900000, 2500000, 900000};
  std::copy(differ, differ + 4, config.i64Threshold_uv);
  const CaptureInfoLayout l = LayoutCaptureInfo(config, font);
  EXPECT_EQ(l.g1, QString(" 1.6V, 2.5V"));
  EXPECT_EQ(l.g2, QString(" 900mV, 900mV"));
  EXPECT_EQ(l.wth, std::max(QFontMetrics(font).horizontalAdvance(l.g1), QFontMetrics(font).horizontalAdvance(l.g2)));
  Keep(BuildCaptureInfoPixmap(config, font), "two-instruments-thresholds");
}

TEST(CaptureInfoPixmap, StorageTexts) {
  LaCaptureConfig config = Logic16At200M();
  const QFont font = SummaryFont();
  config.ui32CaptureFlags = kCaptureFlagTransitional;
  CaptureInfoLayout l = LayoutCaptureInfo(config, font);
  // The storage text takes two lines here, while measuredText holds only the first of them.
  EXPECT_EQ(l.storageText, QString(" Transitional\n 8192 Mb"));
  EXPECT_EQ(l.measuredText, QString(" Transitional"));
  // The transitional flag is still set at this point, so this also shows that mode 2 takes
  // precedence over it.
  config.iLaWorkMode = 2;
  l = LayoutCaptureInfo(config, font);
  EXPECT_EQ(l.storageText, QString(" Logger"));
  EXPECT_EQ(l.measuredText, QString(" Logger"));
  config.iLaWorkMode = 0;
  // Has to be cleared for the plain text to appear. Mode 0 gives the size in megabytes, without
  // the factor of 8 used for device RAM.
  config.ui32CaptureFlags = 0;
  EXPECT_EQ(LayoutCaptureInfo(config, font).storageText, QString(" 1024 MB"));
  config.iLaWorkMode = 7; // no picture, the PC-RAM text
  l = LayoutCaptureInfo(config, font);
  // With no picture for the mode, its width must be 0 so that no gap is reserved for it.
  EXPECT_EQ(l.wm, 0);
  EXPECT_EQ(l.storageText, QString(" 1024 MB"));
}

TEST(CaptureInfoPixmap, MixedAndEightChannelLayouts) {
  LaCaptureConfig config = Logic16At200M();
  // Two bits set at 100 MHz must appear as "2CH@100MHz" in the analog text.
  config.iDsoSel = 0x0003;
  config.i64DsoSampleRate = 100000000;
  config.ui32ZuvWorkMode = kZuvSenseGroup1;
  const QFont font = SummaryFont();
  const CaptureInfoLayout l = LayoutCaptureInfo(config, font);
  EXPECT_TRUE(l.sense);
  EXPECT_EQ(l.dsText, QString(" 2CH@100MHz"));
  Keep(BuildCaptureInfoPixmap(config, font), "mixed-sense");
  // Starting afresh drops the analog channels and the sense flag, so the eight-channel picture
  // shows logic only.
  config = Logic16At200M();
  config.iLaChCnt = 8;
  config.iLASel = 0xFF;
  Keep(BuildCaptureInfoPixmap(config, font), "eight-channels");
  EXPECT_TRUE(LayoutCaptureInfo(config, font).only8);
}

} // namespace
