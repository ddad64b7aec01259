#pragma once
// Saves a grab of a widget under test as a PNG when JX_WIDGET_GRABS names a folder, so that a
// person can look at what the widget shows.

#include <QDir>
#include <QPixmap>
#include <QString>

inline void SaveWidgetGrab(const QPixmap &grab, const QString &name)
{
    const QString folder = qEnvironmentVariable("JX_WIDGET_GRABS");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    grab.save(folder + "/" + name + ".png");
}
