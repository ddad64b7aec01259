#pragma once
// Saves a grab of a widget under test as a PNG when JX_WIDGET_GRABS names a folder, so that a
// person can look at what the dialogs show.

#include <QDir>
#include <QPixmap>
#include <QString>

inline void SaveGrab(const QPixmap &grab, const QString &name)
{
    const QString folder = qEnvironmentVariable("JX_WIDGET_GRABS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        grab.save(folder + "/" + name + ".png");
}
