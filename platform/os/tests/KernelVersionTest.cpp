/*
 * Checks the parsing of kernel release texts on fixed samples, then compares the running kernel's
 * version with the release text in /proc, sent through the same parser.
 */
#include "platform/os/KernelVersion.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(KernelVersion, ReleaseTexts)
{
    struct Case
    {
        const char *release;
        const char *text;
    };
    // The first three numbers count and a fourth is dropped; "4.19" gets 0 for its third, and a
    // text without a leading number gives zeros.
    const Case cases[] = {
        {"6.1.0-18-amd64", "6.1.0"},
        {"5.15.153.1-microsoft-standard-WSL2", "5.15.153"},
        {"4.19", "4.19.0"},
        {"6.8.0+rc1", "6.8.0"},
        {"", "0.0.0"},
        {"custom", "0.0.0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KernelVersionText(KernelVersionFromRelease(QString::fromLatin1(c.release))), c.text)
            << c.release;
}

TEST(KernelVersion, RunningKernelMatchesProc)
{
    QFile release(QStringLiteral("/proc/sys/kernel/osrelease"));
    ASSERT_TRUE(release.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(release.readAll()).trimmed();
    const KernelVersion running = QueryKernelVersion();
    // Without this, two failed readings of 0.0.0 would compare equal.
    EXPECT_GT(running.major, 0);
    EXPECT_EQ(KernelVersionText(running), KernelVersionText(KernelVersionFromRelease(text)));
}
