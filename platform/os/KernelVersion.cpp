/*
 * Reads up to three dot-separated digit groups from the start of a release text; the query feeds
 * it what uname reports and gives 0.0.0 when uname fails.
 */
#include "platform/os/KernelVersion.h"

#include <sys/utsname.h>

KernelVersion KernelVersionFromRelease(const QString &release)
{
    int numbers[3] = {0, 0, 0};
    int index = 0;
    int pos = 0;
    while (index < 3 && pos < release.size()) {
        int start = pos;
        long value = 0;
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give
        // nonsense, hence the ASCII bound.
        while (pos < release.size() && release[pos].isDigit() && release[pos].unicode() < 128) {
            // Growth stops at 9999999 at most, which fits an int; further digits are still
            // skipped.
            if (value < 1000000)
                value = value * 10 + (release[pos].unicode() - '0');
            ++pos;
        }
        if (pos == start)
            break;
        numbers[index++] = int(value);
        if (pos < release.size() && release[pos] == QLatin1Char('.'))
            ++pos;
        else
            break;
    }
    KernelVersion version;
    version.major = numbers[0];
    version.minor = numbers[1];
    version.patch = numbers[2];
    return version;
}

KernelVersion QueryKernelVersion()
{
    struct utsname name {};
    if (uname(&name) != 0)
        return {};
    return KernelVersionFromRelease(QString::fromLatin1(name.release));
}

QString KernelVersionText(const KernelVersion &version)
{
    return QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.patch);
}
