/*
 * Builds the summary picture in two passes: LayoutCaptureInfo turns a configuration into texts,
 * flags and column positions, then DrawCaptureInfo paints from that layout alone. Both passes need
 * the same font, since the column widths are measured with it. BuildCaptureInfoPixmap chains the
 * two with the default analog bits; a caller that counts other bits runs the passes itself.
 */
#include "apps/mixscope/records/capture/CaptureInfoPixmap.h"
#include "common/pictures/Pictures.h"

#include "apps/mixscope/records/capture/CaptureArithmetic.h"
#include "core/format/UnitFormat.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// The row limits 31, 32 and 63 in the drawing code follow from this height and must change with
// it.
constexpr int kHeight = 64;

// Forces 32 by 32 whatever the source size, because the texts start at x = 33 and the option
// column is 32 wide.
QPixmap Icon32(const char *path) {
  return QPixmap(path).scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Thresholds lie in pairs, one pair per device: group 1 of two devices reads entries 1 and 3. When
// all devices agree, the first pair stands for them.
QString Thresholds(const LaCaptureConfig &config, int group, bool same) {
  if (same)
    return " " + FormatVoltage(static_cast<double>(config.i64Threshold_uv[group]), 1000);
  QString text;
  const uint32_t devices = std::min<uint32_t>(config.iDevCnt, 8);
  for (uint32_t d = 0; d < devices; ++d)
    text += (d == 0 ? " " : ", ") + FormatVoltage(static_cast<double>(config.i64Threshold_uv[2 * d + group]), 1000);
  return text;
}

// Whether an option bit (hysteresis from bit 8, sensitivity from bit 12) is on for a group
// that has channels selected.
bool OptionOn(const LaCaptureConfig &config, int firstBit, uint32_t mask) {
  const uint32_t groups = std::min<uint32_t>(config.iDevCnt, 8) * 2;
  for (uint32_t i = 0; i < groups && firstBit + i < 32; ++i) {
    // Even option bits belong to the low eight channels, odd ones to the high eight. With mask
    // 0x0100 and firstBit 8, bit 9 turns the option on but bit 8 does not.
    const uint32_t groupMask = (i % 2 == 0) ? 0x00FFu : 0xFF00u;
    if ((config.ui32ZuvWorkMode & (1u << (firstBit + i))) != 0 && (mask & groupMask) != 0)
      return true;
  }
  return false;
}

// Leaves the pen white, so callers set it back to black before drawing text.
void Separator(QPainter &painter, int x) {
  painter.setPen(Qt::gray);
  painter.drawLine(x, 0, x, kHeight);
  painter.setPen(Qt::white);
  painter.drawLine(x + 1, 1, x + 1, kHeight - 1);
}

// Rectangles include both corners.
void Text(QPainter &painter, int x1, int y1, int x2, int y2, const QString &text) {
  painter.drawText(QRect(QPoint(x1, y1), QPoint(x2, y2)), Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace

CaptureInfoLayout LayoutCaptureInfo(const LaCaptureConfig &config, const QFont &font, uint32_t analogBits) {
  InitPictures();
  CaptureInfoLayout l;
  l.nLa = CountBits(config.iLASel & 0xFFFFu);
  l.nDs = CountBits(config.iDsoSel & analogBits);
  l.only8 = config.iLaChCnt == 8;
  l.laText = QString(" %1CH@%2").arg(l.nLa).arg(FormatFrequencyAuto(static_cast<double>(config.i64SampleRate)));
  l.dsText = QString(" %1CH@%2").arg(l.nDs).arg(FormatFrequencyAuto(static_cast<double>(config.i64DsoSampleRate)));

  // Stays true with no device or one, and then a single threshold per group is shown.
  bool same = true;
  for (uint32_t d = 0; d < std::min<uint32_t>(config.iDevCnt, 8); ++d)
    same = same && config.i64Threshold_uv[2 * d] == config.i64Threshold_uv[0] &&
           config.i64Threshold_uv[2 * d + 1] == config.i64Threshold_uv[1];
  l.g1 = Thresholds(config, 0, same);
  l.g2 = Thresholds(config, 1, same);

  l.hyst = OptionOn(config, 8, config.iLASel);
  l.sense = OptionOn(config, 12, config.iDsoSel);

  const bool t = config.transitional();
  switch (config.iLaWorkMode) {
  case 1:
    l.storagePicture = ":icon/res/DeviceRam.png";
    // The cast widens the value before the multiplication by 8, which turns megabytes into
    // megabits: 128 becomes 1024 Mb.
    l.storageText = t ? QString(" Transitional\n %1 Mb").arg(static_cast<qulonglong>(config.iMemoryMB) * 8)
                      : QString(" %1 Mb").arg(static_cast<qulonglong>(config.iMemoryMB) * 8);
    break;
  case 2:
    l.storagePicture = ":icon/res/PCHDD.png";
    l.storageText = " Logger";
    break;
  default:
    // A mode other than 0, 1 or 2 gets no picture; wm and hm then stay 0 and the drawing skips the
    // icon.
    if (config.iLaWorkMode == 0)
      l.storagePicture = ":icon/res/PCRam.png";
    l.storageText = t ? QString(" Transitional\n %1 MB").arg(config.iMemoryMB) : QString(" %1 MB").arg(config.iMemoryMB);
    break;
  }
  // The two-line text is represented by its first line, as measuring it whole would add both lines
  // into one width. Mode 2 keeps its own text even when transitional.
  l.measuredText = (t && config.iLaWorkMode != 2) ? QString(" Transitional") : l.storageText;

  const QPixmap threshold(":icon/res/WZK_Threshold.png");
  l.wt = threshold.width();
  l.ht = threshold.height();
  if (!l.storagePicture.isEmpty()) {
    const QPixmap storage(l.storagePicture);
    l.wm = storage.width();
    l.hm = storage.height();
  }
  const QFontMetrics metrics(font);
  l.wc = std::max(metrics.horizontalAdvance(l.laText), metrics.horizontalAdvance(l.dsText));
  l.wth = std::max(metrics.horizontalAdvance(l.g1), metrics.horizontalAdvance(l.g2));
  l.ws = metrics.horizontalAdvance(l.measuredText) + l.wm;
  // The channel text ends at wc + 32, which leaves 16 free pixels before x1; each separator stands
  // 8 pixels left of its column.
  l.x1 = l.wc + 49;
  l.x2 = l.x1 + l.wt + l.wth + 17;
  l.x3 = l.x2 + l.ws + 17;
  // With an option shown, the width equals x3 + 32, just enough for its icon. For wc 100, wt 32,
  // wth 60 and ws 80, x3 is 355 and the width 272 + 67 + 48 = 387. Without one the picture ends
  // before x3.
  l.width = l.wt + l.wc + l.wth + l.ws + 67 + ((l.hyst || l.sense) ? 48 : 0);
  return l;
}

QPixmap BuildCaptureInfoPixmap(const LaCaptureConfig &config, const QFont &font) {
  return DrawCaptureInfo(LayoutCaptureInfo(config, font), font);
}

QPixmap DrawCaptureInfo(const CaptureInfoLayout &l, const QFont &font) {
  QPixmap picture(l.width, kHeight);
  // A new pixmap has undefined content, so it is cleared before painting starts.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setFont(font);

  const QPixmap la = Icon32(":icon/res/WZK_LARpt.png");
  const QPixmap ds = Icon32(":icon/res/ZUV_DS_SIG.png");
  // With neither kind selected this branch still draws the analog row, with a count of 0. A single
  // kind is centred over the full height and shows only its own option icon.
  if (l.nLa == 0) {
    painter.drawPixmap(0, 16, ds);
    Text(painter, 33, 0, l.wc + 32, 63, l.dsText);
    if (l.sense)
      painter.drawPixmap(l.x3, 16, Icon32(":icon/res/ZUV_Sense.png"));
  } else if (l.nDs == 0) {
    painter.drawPixmap(0, 16, la);
    Text(painter, 33, 0, l.wc + 32, 63, l.laText);
    if (l.hyst)
      painter.drawPixmap(l.x3, 16, Icon32(":icon/res/ZUV_Hyst.png"));
  } else {
    painter.drawPixmap(0, 0, la);
    painter.drawPixmap(0, 32, ds);
    Text(painter, 33, 0, l.wc + 32, 31, l.laText);
    Text(painter, 33, 32, l.wc + 32, 63, l.dsText);
    if (l.sense)
      painter.drawPixmap(l.x3, 32, Icon32(":icon/res/ZUV_Sense.png"));
    if (l.hyst)
      painter.drawPixmap(l.x3, 0, Icon32(":icon/res/ZUV_Hyst.png"));
  }

  Separator(painter, l.x1 - 8);
  painter.setPen(Qt::black);
  painter.drawPixmap(l.x1, l.ht / 2, QPixmap(":icon/res/WZK_Threshold.png"));
  const int tx = l.x1 + l.wt;
  // With eight logic channels there is only one threshold group, so its text takes the full
  // height.
  if (l.only8) {
    Text(painter, tx + 1, 0, tx + l.wth, 63, l.g1);
  } else {
    Text(painter, tx + 1, 0, tx + l.wth, 31, l.g1);
    Text(painter, tx + 1, 32, tx + l.wth, 63, l.g2);
  }

  Separator(painter, l.x2 - 8);
  painter.setPen(Qt::black);
  if (!l.storagePicture.isEmpty())
    painter.drawPixmap(l.x2, l.hm / 2, QPixmap(l.storagePicture));
  Text(painter, l.x2 + l.wm + 1, 0, l.x2 + l.wm + l.ws, 63, l.storageText);

  // Without an option, x3 lies beyond the right edge, so no separator is drawn.
  if (l.hyst || l.sense)
    Separator(painter, l.x3 - 8);
  return picture;
}
