/*
 * Lays out the capture summary under an all-ones mask, then draws it in the same font.
 */
#include "apps/mixscope/logicanalyser/capture/dialogs/SeriesCaptureInfoPixmap.h"

#include "apps/mixscope/records/capture/CaptureInfoPixmap.h"

QPixmap BuildSeriesCaptureInfoPixmap(const LaCaptureConfig &config, const QFont &font)
{
    return DrawCaptureInfo(LayoutCaptureInfo(config, font, 0xFFFFFFFFu), font);
}
