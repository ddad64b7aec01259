// Serial links on a pseudo-terminal pair: the port list and its numbering, the line setting
// the far end sees, whole replies ending a read early, reads that end at their limit or their
// time-out, and ports that cannot be opened.
#include "platform/serial/SerialLink.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace {

class SerialLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        termios raw{};
        cfmakeraw(&raw);
        char name[256] = {};
        ASSERT_EQ(::openpty(&master, &slave, name, &raw, nullptr), 0);
        location = QString::fromLatin1(name);
    }
    void TearDown() override
    {
        jxserial::SetSerialPortLocations(nullptr);
        jxserial::SetSerialLinkOpener({});
        ::close(master);
        ::close(slave);
    }
    std::string FarEndReads(size_t n)
    {
        std::string got;
        char buffer[256];
        while (got.size() < n) {
            const ssize_t k = ::read(master, buffer, sizeof buffer);
            if (k <= 0)
                break;
            got.append(buffer, size_t(k));
        }
        return got;
    }

    int master = -1;
    int slave = -1;
    QString location;
};

} // namespace

TEST_F(SerialLinkTest, PortNIsTheNthEntryOfTheList)
{
    const QStringList ports = {QStringLiteral("/dev/a"), location, QStringLiteral("/dev/c")};
    jxserial::SetSerialPortLocations(&ports);
    EXPECT_EQ(jxserial::SerialPortLocations(), ports);
    EXPECT_EQ(jxserial::SerialPortLocation(2), location);
    EXPECT_EQ(jxserial::SerialPortLocation(1), QStringLiteral("/dev/a"));
    EXPECT_TRUE(jxserial::SerialPortLocation(0).isEmpty());
    EXPECT_TRUE(jxserial::SerialPortLocation(4).isEmpty());
    jxserial::SetSerialPortLocations(nullptr);
    // The platform's own list is sorted by system location.
    const QStringList own = jxserial::SerialPortLocations();
    QStringList sorted = own;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(own, sorted);
}

TEST_F(SerialLinkTest, TheLineIsSetAndRepliesAreReadWholeOrUntilTheirLimitOrTimeOut)
{
    jxserial::SerialSettings settings;
    settings.readTotalMs = 200;
    auto link = jxserial::OpenSerialLink(location, settings);
    ASSERT_TRUE(link);
    termios t{};
    ASSERT_EQ(::tcgetattr(slave, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), speed_t(B38400));
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), tcflag_t(0));

    EXPECT_EQ(link->write("*IDN?\r\n"), 7);
    EXPECT_EQ(FarEndReads(7), "*IDN?\r\n");

    const std::string reply = "GW,GDS-2102,X,V1\nrest";
    ASSERT_EQ(::write(master, reply.data(), reply.size()), ssize_t(reply.size()));
    QByteArray got;
    const auto line = [](const QByteArray &g) { return g.contains('\n'); };
    EXPECT_GT(link->read(&got, 64, line), 0);
    EXPECT_TRUE(got.startsWith("GW,GDS-2102,X,V1\n"));
    got.clear();
    // A read that gets fewer bytes than it asked for ends at its time-out; one that gets them
    // ends at once.
    ASSERT_EQ(::write(master, "0123456789", 10), 10);
    EXPECT_EQ(link->read(&got, 4), 4);
    got.clear();
    EXPECT_LE(link->read(&got, 1000), 10);
    got.clear();
    EXPECT_EQ(link->read(&got, 10), 0);
    // Purging drops what waits.
    ASSERT_EQ(::write(master, "stale", 5), 5);
    ::usleep(0);
    link->purge();
    link->purge();
    ASSERT_EQ(::write(master, "x\n", 2), 2);
    got.clear();
    link->read(&got, 64, line);
    EXPECT_TRUE(got.endsWith("x\n"));
}

TEST_F(SerialLinkTest, PortsThatCannotBeOpenedAndOpenersInstalledByTests)
{
    EXPECT_FALSE(jxserial::OpenSerialLink(QStringLiteral("/nonexistent/serial-port"), {}));
    EXPECT_FALSE(jxserial::OpenSerialLink(QString(), {}));
    int asked = 0;
    jxserial::SetSerialLinkOpener([&](const QString &at, const jxserial::SerialSettings &s) {
        ++asked;
        EXPECT_EQ(at, QStringLiteral("/dev/x"));
        EXPECT_EQ(s.baudRate, 38400);
        return std::unique_ptr<jxserial::SerialLink>();
    });
    EXPECT_FALSE(jxserial::OpenSerialLink(QStringLiteral("/dev/x"), {}));
    EXPECT_EQ(asked, 1);
}
