// The program reduced to its application object, for the instance-guard test: prints each box
// shown ("box <title>"), "primary yes|no", "marker yes|no", "types <id of a name>" and
// "native <segment key file>", then with --hold keeps the object (and so the lock and the
// marker) until standard input closes or it is killed.
#include "apps/scopeapp/shell/app/JxApplication.h"
#include "apps/scopeapp/shell/app/JxApplicationPrivate.h"

#include "core/remote/JsonSchemaTable.h"
#include "testing/OffscreenScreenLeak.h"
#include "testing/ScriptedModalDialogs.h"

#include <QSharedMemory>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const bool hold = argc > 1 && std::strcmp(argv[1], "--hold") == 0;
    QCoreApplication::setOrganizationName(QStringLiteral("mirel"));
    QCoreApplication::setApplicationName(QStringLiteral("Mirel DSO"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.9.76"));
    ScriptedModalDialogs dialogs;
    JxApplication app(argc, argv);
    ignoreOffscreenScreenLeaks();
    // The main window warns a secondary instance; the application object shows nothing.
    for (const ShownMessageBox &box : dialogs.shown())
        std::printf("box %s\n", box.title.toUtf8().constData());
    std::printf("primary %s\n", app.isPrimary() ? "yes" : "no");
    std::printf("marker %s\n", app.holdsOwnershipMarker() ? "yes" : "no");
    std::printf("types %d\n", app.jsonConfigTypes()->idOf("Electrical Validation"));
    std::printf("native %s\n",
                QSharedMemory(QString::fromLatin1(JxApplicationPrivate::ownershipKey())).nativeKey().toUtf8().constData());
    std::fflush(stdout);
    if (hold) {
        char line[64];
        while (std::fgets(line, sizeof line, stdin)) {
        }
    }
    return 0;
}
