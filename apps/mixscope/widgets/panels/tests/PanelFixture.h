#pragma once
// Panel tests run in a folder world of their own (no real home, settings or plug-in folder),
// with helpers to grab what a panel shows and to count its colours.

#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/decode/tests/ShippedDecodersFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include <functional>

class PanelTest : public ShippedDecodersTest
{
protected:
    // Deletes what asked for deletion.
    static void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static QImage Grab(QWidget &widget, const QString &name)
    {
        const QPixmap picture = widget.grab();
        SaveWidgetGrab(picture, name);
        return picture.toImage();
    }

    // Pixels of rect in image for which keep holds.
    static int CountPixels(const QImage &image, const QRect &rect, const std::function<bool(QColor)> &keep)
    {
        int count = 0;
        const QRect inside = rect & image.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                count += keep(image.pixelColor(x, y)) ? 1 : 0;
        return count;
    }
};
