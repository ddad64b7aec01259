#pragma once
// The small picture summarising a capture configuration: channels and rates, thresholds,
// storage with depth, and the hysteresis or sensitive-input option.

#include "apps/mixscope/records/capture/LaCaptureConfig.h"

#include <QFont>
#include <QPixmap>
#include <QString>

// Column texts and geometry, kept apart so that the drawing and its tests agree on them.
struct CaptureInfoLayout {
  int nLa = 0;
  int nDs = 0;
  bool only8 = false;
  bool hyst = false;
  bool sense = false;
  QString laText, dsText, g1, g2, storageText, measuredText, storagePicture;
  int wc = 0, wth = 0, ws = 0, wt = 0, ht = 0, wm = 0, hm = 0;
  int x1 = 0, x2 = 0, x3 = 0, width = 0;
};

// analogBits: the analog selection bits counted (16 channels; the series counts all 32).
CaptureInfoLayout LayoutCaptureInfo(const LaCaptureConfig &config, const QFont &font, uint32_t analogBits = 0xFFFFu);
QPixmap BuildCaptureInfoPixmap(const LaCaptureConfig &config, const QFont &font);
// The picture of a layout.
QPixmap DrawCaptureInfo(const CaptureInfoLayout &layout, const QFont &font);
