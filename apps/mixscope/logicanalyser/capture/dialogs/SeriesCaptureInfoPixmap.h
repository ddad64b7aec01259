#pragma once
// The capture summary picture of the mixed-signal series: four analog inputs per instrument
// and up to eight instruments, so its analog line counts every one of the 32 selection bits.

#include "apps/mixscope/records/capture/LaCaptureConfig.h"

#include <QFont>
#include <QPixmap>

QPixmap BuildSeriesCaptureInfoPixmap(const LaCaptureConfig &config, const QFont &font);
