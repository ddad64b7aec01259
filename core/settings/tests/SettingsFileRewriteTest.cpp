#include "KzrTestFile.h"

#include <QDir>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

using RewriteTest = KzrFileTest;

namespace {
const QByteArray kThree = "[A]\r\n1;\r\n[B]\r\nsecond;\r\n[C]\r\n3;\r\n";
}

TEST_F(RewriteTest, RewritingASectionKeepsTheOthersInPlace)
{
    EnvSettingsFile store = storeWith(kThree);
    store.writeInt("A", 100);
    EXPECT_EQ(bytes(), QByteArray("[A]\r\n100;\r\n[B]\r\nsecond;\r\n[C]\r\n3;\r\n"));
    store.writeString("B", "a much longer middle value");
    EXPECT_EQ(bytes(), QByteArray("[A]\r\n100;\r\n[B]\r\na much longer middle value;\r\n[C]\r\n3;\r\n"));
    store.writeInt("D", 4);
    EXPECT_EQ(bytes(), QByteArray("[A]\r\n100;\r\n[B]\r\na much longer middle value;\r\n[C]\r\n3;\r\n[D]\r\n4;\r\n"));
}

TEST_F(RewriteTest, RewritingTheLastSectionReplacesEverythingToTheEnd)
{
    EnvSettingsFile store = storeWith("[A]\r\n1;\r\n[Z]\r\n9;\r\ntrailing junk");
    store.writeInt("Z", 8);
    EXPECT_EQ(bytes(), QByteArray("[A]\r\n1;\r\n[Z]\r\n8;\r\n"));
}

TEST_F(RewriteTest, ReadOnlyFileStillReadsAndIsNotRewritten)
{
    EnvSettingsFile store = storeWith(kThree);
    ASSERT_TRUE(QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    int value = 0;
    EXPECT_EQ(store.readInt("C", value, -1), 0);
    EXPECT_EQ(value, 3);
    QString text;
    EXPECT_EQ(store.readString("B", text, {}), 0);
    EXPECT_EQ(text, "second");
    EXPECT_FALSE(store.writeInt("C", 4));
    EXPECT_EQ(bytes(), kThree);
    EXPECT_FALSE(QFile::permissions(m_path) & QFileDevice::WriteOwner) << "still read-only";
}

namespace {
// Caps the size of files this process may write, as a full disk would, for one scope.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = m_previous;
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous {};
    void (*m_previousHandler)(int) = nullptr;
};
} // namespace

TEST_F(RewriteTest, AWriteThatFailsHalfWayLeavesTheOldFileWhole)
{
    EnvSettingsFile store = storeWith(kThree);
    const QString large(4000, QLatin1Char('x'));
    bool written = true;
    {
        FileSizeLimit limit(1024);
        written = store.writeString("B", large);
    }
    EXPECT_FALSE(written) << "the failure is reported";
    EXPECT_EQ(bytes(), kThree);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Test.kzr"})
        << "no half-written sibling is left behind";

    // The same write goes through once the disk has room again.
    EXPECT_TRUE(store.writeString("B", large));
    QString back;
    store.readString("B", back, {});
    EXPECT_EQ(back, large);
}

TEST_F(RewriteTest, TheRewriteReplacesTheFileRatherThanTruncatingIt)
{
    EnvSettingsFile store = storeWith(kThree);
    // A reader that opened the file before the rewrite keeps the old content whole.
    QFile before(m_path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    store.writeString("B", "new");
    EXPECT_EQ(before.readAll(), kThree);
    EXPECT_EQ(bytes(), QByteArray("[A]\r\n1;\r\n[B]\r\nnew;\r\n[C]\r\n3;\r\n"));
}

TEST_F(RewriteTest, ATextWithANulIsRefusedAndLaterSectionsStay)
{
    EnvSettingsFile store = storeWith(kThree);
    EXPECT_FALSE(store.writeString("B", QString::fromLatin1("cut\0here", 8)));
    EXPECT_EQ(bytes(), kThree);
    store.writeInt("A", 5);
    int c = 0;
    EXPECT_EQ(store.readInt("C", c, -1), 0);
    EXPECT_EQ(c, 3);
}

TEST_F(RewriteTest, BytesThatAreNotUtf8InOtherSectionsSurviveARewrite)
{
    QFile fixture(JX_SOURCE_DIR "/core/settings/tests/fixtures/non-utf8-sections.kzr");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray original = fixture.readAll();
    ASSERT_TRUE(original.contains("\xe4 latin-1"));

    EnvSettingsFile store = storeWith(original);
    ASSERT_TRUE(store.writeInt("Count", 12345));
    QByteArray expected = original;
    expected.replace("[Count]\r\n7;", "[Count]\r\n12345;");
    EXPECT_EQ(bytes(), expected);

    ASSERT_TRUE(store.writeString("New", "x"));
    EXPECT_EQ(bytes(), expected + "[New]\r\nx;\r\n");
}

TEST_F(RewriteTest, ANulFromOutsideIsAByteOfItsSectionAndLaterSectionsStayReadable)
{
    // A file damaged by something else: a NUL inside the value of B.
    const QByteArray withNul("[A]\r\n1;\r\n[B]\r\nx\0y;\r\n[C]\r\n7;\r\n", 29);
    EnvSettingsFile store = storeWith(withNul);
    ASSERT_TRUE(store.writeInt("D", 1));
    ASSERT_TRUE(store.writeInt("A", 2));
    EXPECT_EQ(bytes(), QByteArray("[A]\r\n2;\r\n[B]\r\nx\0y;\r\n[C]\r\n7;\r\n[D]\r\n1;\r\n", 38));

    QString b;
    EXPECT_EQ(store.readString("B", b, "missing"), 0);
    EXPECT_EQ(b, QString::fromLatin1("x\0y", 3));
    int c = 0, d = 0;
    EXPECT_EQ(store.readInt("C", c, -1), 0);
    EXPECT_EQ(c, 7);
    EXPECT_EQ(store.readInt("D", d, -1), 0);
    EXPECT_EQ(d, 1);

    // Rewriting the section that holds the NUL replaces it with the rest of the section.
    ASSERT_TRUE(store.writeString("B", "z"));
    EXPECT_EQ(bytes(), QByteArray("[A]\r\n2;\r\n[B]\r\nz;\r\n[C]\r\n7;\r\n[D]\r\n1;\r\n"));
}
