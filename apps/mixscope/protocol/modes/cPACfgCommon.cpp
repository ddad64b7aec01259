/*
 * Holds the defaults shared by the mode pages: the slider styling and a device-name hook that does
 * nothing unless a page overrides it.
 */
#include "apps/mixscope/protocol/modes/cPACfgCommon.h"

#include <QSlider>

const char cPACfgCommon::kSliderStyle[] =
    "QSlider::groove:horizontal {                 border: 1px solid #999999;height: 8px; background: "
    "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #B1B1B1, stop:1 #c4c4c4); margin: 2px 0;     }";

void cPACfgCommon::SetDeviceMemoryText(const char *) {}

void cPACfgCommon::SetSliderStyle(QSlider *slider, bool enabled)
{
    // An empty style sheet removes the grey groove again.
    if (slider)
        slider->setStyleSheet(enabled ? QString() : QString::fromLatin1(kSliderStyle));
}
