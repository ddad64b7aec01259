#include "plugins/framework/dialog/DesktopOpen.h"

#include "core/seams/Desktop.h"

#include <QUrl>

bool OpenFileOnDesktop(const QString &path) { return desktop().openUrl(QUrl::fromLocalFile(path)); }
