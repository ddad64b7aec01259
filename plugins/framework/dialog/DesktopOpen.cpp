#include "plugins/framework/dialog/DesktopOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
DesktopOpener &opener()
{
    static DesktopOpener installed;
    return installed;
}
} // namespace

bool OpenFileOnDesktop(const QString &path)
{
    if (opener())
        return opener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void SetDesktopOpener(DesktopOpener o) { opener() = std::move(o); }
