/*
 * Passes a path to the installed opener, or to the desktop seam as a local file URL when none is
 * installed.
 */
#include "plugins/framework/dialog/DesktopOpen.h"

#include "core/seams/Desktop.h"

#include <QUrl>

namespace {
DesktopOpener &opener()
{
    // Created on first use, so initialisation order does not matter.
    static DesktopOpener installed;
    return installed;
}
} // namespace

bool OpenFileOnDesktop(const QString &path)
{
    if (opener())
        return opener()(path);
    return desktop().openUrl(QUrl::fromLocalFile(path));
}

void SetDesktopOpener(DesktopOpener o) { opener() = std::move(o); }
