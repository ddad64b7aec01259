// The self test's EEPROM dump goes into the temporary folder and never over an existing file.
#include "libs/acqlink/usb/DiagDump.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

TEST(DiagnosticDump, ExclusiveCreateInTheTemporaryFolder)
{
    QTemporaryDir tmp;
    const QByteArray old = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    QFile existing(tmp.path() + "/MirelDump.bin");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep");
    existing.close();

    const std::vector<uint8_t> bytes(2048, 0x5A);
    const std::string path = acqlink::writeDiagnosticDump(bytes);
    qputenv("TMPDIR", old);

    EXPECT_EQ(path, (tmp.path() + "/MirelDump-1.bin").toStdString());
    QFile kept(tmp.path() + "/MirelDump.bin");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep"));
    QFile dump(QString::fromStdString(path));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    EXPECT_EQ(dump.size(), 2048);
    struct stat st{};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);   // not world-readable or writable
}
