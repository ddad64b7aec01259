// USB instruments through the kernel's usbtmc devices: a sysfs tree and a device folder built in
// a temporary folder, each "device" a pseudo-terminal whose other end plays the instrument.
#include "platform/visa/UsbTmcDevices.h"
#include "platform/visa/VisaApi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace jxvisa;

namespace {

// The instrument's side of one pseudo-terminal; the fixture closes the master end in TearDown.
struct FakeInstrument
{
    int master = -1;
    std::string slavePath;
};

// Points the process-wide roots at a temporary tree for one test, so the listing and the transport
// see just the devices that AddDevice built.
class UsbTmcVisa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.path();
        QDir().mkpath(root_ + "/class/usbmisc");
        QDir().mkpath(root_ + "/dev");
        SetUsbTmcRoots((root_ + "/class/usbmisc").toStdString(), (root_ + "/dev").toStdString());
    }
    void TearDown() override
    {
        // The roots outlive the fixture, so they are put back before the temporary folder goes;
        // later tests would otherwise search a deleted tree.
        SetUsbTmcRoots("/sys/class/usbmisc", "/dev");
        for (const FakeInstrument &i : instruments_)
            ::close(i.master);
    }

    // usbtmc<number> bound to a USB device with these ids (an empty serial: no serial file).
    FakeInstrument &AddDevice(int number, const char *vendor, const char *product, const char *serial)
    {
        // Mirrors the sysfs layout the listing walks: for number 0 the ids lie in 1-0, and the
        // interface folder 1-0:1.0 sits inside it.
        const QString usb = root_ + QStringLiteral("/devices/usb1/1-%1").arg(number);
        QDir().mkpath(usb + QStringLiteral("/1-%1:1.0").arg(number));
        Write(usb + "/idVendor", vendor);
        Write(usb + "/idProduct", product);
        if (*serial)
            Write(usb + "/serial", serial);
        const QString entry = root_ + QStringLiteral("/class/usbmisc/usbtmc%1").arg(number);
        QDir().mkpath(entry);
        // The link has to resolve to an existing folder, since the listing takes the parent of the
        // resolved path as the USB device.
        EXPECT_TRUE(QFile::link(usb + QStringLiteral("/1-%1:1.0").arg(number), entry + "/device"));
        FakeInstrument instrument;
        termios raw{};
        // Raw mode passes bytes unchanged; a terminal's default settings would echo replies back
        // to the master and rewrite newlines.
        cfmakeraw(&raw);
        int slave = -1;
        char name[128] = {};
        EXPECT_EQ(::openpty(&instrument.master, &slave, name, &raw, nullptr), 0);
        ::close(slave);
        instrument.slavePath = name;
        // The transport opens dev/usbtmcN and reaches the terminal's slave end through this link.
        EXPECT_TRUE(QFile::link(QString::fromLatin1(name), root_ + QStringLiteral("/dev/usbtmc%1").arg(number)));
        instruments_.push_back(instrument);
        // The reference points into the vector, so a later AddDevice may invalidate it.
        return instruments_.back();
    }

    static void Write(const QString &path, const char *text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.write("\n");
    }

    // What the instrument end receives within a second.
    static std::string Received(int master)
    {
        std::string got;
        pollfd p{master, POLLIN, 0};
        // The second is allowed for each wait, not for the whole message; silence, a read error or
        // a chunk ending in a newline stops the loop.
        while (::poll(&p, 1, 1000) == 1) {
            char buf[256];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0)
                break;
            got.append(buf, size_t(n));
            if (!got.empty() && got.back() == '\n')
                break;
        }
        return got;
    }

    QTemporaryDir dir_;
    QString root_;
    std::vector<FakeInstrument> instruments_;
};

// Collects the matches in the order the search gives them; a search that does not succeed gives an
// empty list.
std::vector<std::string> Found(const VisaApi &v, ViSession rm, const char *expression)
{
    ViFindList list = 0;
    ViUInt32 count = 0;
    char desc[256] = {};
    std::vector<std::string> names;
    if (v.viFindRsrc(rm, expression, &list, &count, desc) != kSuccess)
        return names;
    names.push_back(desc);
    // viFindRsrc has already delivered the first name, so count - 1 calls remain.
    for (ViUInt32 i = 1; i < count; ++i) {
        EXPECT_EQ(v.viFindNext(list, desc), kSuccess);
        names.push_back(desc);
    }
    v.viClose(list);
    return names;
}

} // namespace

TEST_F(UsbTmcVisa, BoundInstrumentsAreListedByTheirIdsInDeviceOrder)
{
    // Added in the order 1, 0, so the expected order below can come from the numbers but not from
    // creation.
    AddDevice(1, "0957", "1755", "");          // no serial number: its device number stands in
    AddDevice(0, "0699", "0368", "C012345");
    QDir().mkpath(root_ + "/class/usbmisc/usbtmcx"); // not a numbered device
    QDir().mkpath(root_ + "/class/usbmisc/usbtmc7"); // no device behind it
    const std::vector<UsbTmcDevice> listed = ListUsbTmcDevices();
    // Fatal on a mismatch, because the lines below index both entries.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].resource, "USB0::0x0699::0x0368::C012345::INSTR");
    EXPECT_EQ(listed[0].path, (root_ + "/dev/usbtmc0").toStdString());
    EXPECT_EQ(listed[1].resource, "USB0::0x0957::0x1755::1::INSTR");

    const VisaApi &v = SocketVisa();
    ViSession rm = 0;
    ASSERT_EQ(v.viOpenDefaultRM(&rm), kSuccess);
    // Port 1 is never connected to here; the name just has to appear in the search.
    RegisterVisaResource("USB0::0x1111::0x2222::REG::INSTR", 1);
    // The registered name leads although 0x1111 sorts after 0x0699 as text: the table goes first,
    // then the devices by number.
    EXPECT_EQ(Found(v, rm, "USB?*INSTR"), (std::vector<std::string>{"USB0::0x1111::0x2222::REG::INSTR",
                                                                     "USB0::0x0699::0x0368::C012345::INSTR",
                                                                     "USB0::0x0957::0x1755::1::INSTR"}));
    UnregisterVisaResource("USB0::0x1111::0x2222::REG::INSTR");
    // The vendor id inside the expression narrows the search to one of the two bound devices.
    EXPECT_EQ(Found(v, rm, "USB?*0x0957*INSTR"), (std::vector<std::string>{"USB0::0x0957::0x1755::1::INSTR"}));
    v.viClose(rm);
}

TEST_F(UsbTmcVisa, ASessionWritesWholeMessagesAndReadsRepliesByTheirEnd)
{
    FakeInstrument &scope = AddDevice(0, "0957", "1755", "MY5");
    const VisaApi &v = SocketVisa();
    ViSession rm = 0, vi = 0;
    ASSERT_EQ(v.viOpenDefaultRM(&rm), kSuccess);
    // Names are compared ignoring case, as VISA does.
    ASSERT_EQ(v.viOpen(rm, "usb0::0x0957::0x1755::MY5::instr", 0, 0, &vi), kSuccess);
    // In milliseconds; it bounds the last read below, which has no data to return.
    ASSERT_EQ(v.viSetAttribute(vi, kAttrTimeoutValue, 300), kSuccess);

    ViUInt32 n = 0;
    // The five bytes carry no newline. The transport adds it, yet the returned count covers just
    // the caller's bytes.
    ASSERT_EQ(v.viWrite(vi, reinterpret_cast<const uint8_t *>("*IDN?"), 5, &n), kSuccess);
    EXPECT_EQ(n, 5u);
    // One message with its newline, in one write.
    EXPECT_EQ(Received(scope.master), "*IDN?\n");

    // A reply whose definite-length block holds a newline ends at the newline after the block.
    const std::string reply = "AGILENT,DSO5014A,MY5,1.0;#16ab\ncde\n";
    // The reply is 35 bytes: 25 of text, the three of "#16", six of block data and the final
    // newline.
    ASSERT_EQ(::write(scope.master, reply.data(), reply.size()), ssize_t(reply.size()));
    uint8_t buf[64] = {};
    // Ten bytes fill the request before the message ends, so the status is the max-count success
    // and the other 25 bytes must stay available.
    EXPECT_EQ(v.viRead(vi, buf, 10, &n), kSuccessMaxCount);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(buf), n), "AGILENT,DS");
    // The buffer has room for 64, so stopping after 25 with plain success shows that the final
    // newline ended the read. The newline inside the block did not, although its header was met
    // partway through the message.
    EXPECT_EQ(v.viRead(vi, buf, sizeof buf, &n), kSuccess);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(buf), n), "O5014A,MY5,1.0;#16ab\ncde\n");

    // Nothing more: the read ends at the session's time-out.
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(v.viRead(vi, buf, sizeof buf, &n), kErrorTimeout);
    EXPECT_EQ(n, 0u);
    // A loose ceiling over the 300 ms time-out: it catches a read that hangs without depending on
    // exact timing.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));

    EXPECT_EQ(v.viClose(vi), kSuccess);
    // The ids match the bound device and the serial number alone differs, so the open must compare
    // the whole name.
    EXPECT_EQ(v.viOpen(rm, "USB0::0x0957::0x1755::OTHER::INSTR", 0, 0, &vi), kErrorResourceNotFound);
    v.viClose(rm);
}
