// The secure-flash mailbox in the test process over a temporary data folder: AES-256 against the
// FIPS-197 vector and Python's cryptography package, plain writes replacing a key only after
// Write Enable, an input packet and the output read after it, the side files written and read.
#include "plugins/dec_sflash/SecureMailboxDecoder.h"

#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace sflash;

namespace {

// A file that can't be opened reads as empty, so a missing side file fails a content check instead
// of stopping the test.
QByteArray readSide(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE returns from this helper only, and the calling test runs on after a failure. The
// file closes on return, so a Reset that follows can read the bytes.
void writeSide(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The folder is handed to Reset as an absolute path with its trailing slash.
std::string sideFolder(const QTemporaryDir &dir)
{
    return QDir(dir.path()).absolutePath().toStdString() + "/";
}

// Two lower-case digits a byte, the form Python's bytes.hex() prints, so both sides compare as
// text.
std::string hex(const uint8_t *p, int n)
{
    std::string s;
    char t[3];
    for (int i = 0; i < n; ++i) {
        std::snprintf(t, sizeof t, "%02x", p[i]);
        s += t;
    }
    return s;
}

// Leaves the frame open: the caller ends it with OnFrameEnd and can check the result. The Write
// Enable frames below go without that call, and the next frame's OnCommand follows them directly.
void frame(SecureMailboxDecoder &m, uint8_t opcode, uint32_t address, const std::vector<uint8_t> &data)
{
    m.OnCommand(opcode);
    m.OnAddress(address);
    for (uint8_t b : data)
        m.OnData(b);
}

std::vector<std::string> lines(const SecureMailboxDecoder &m)
{
    std::vector<std::string> out;
    for (int i = 0; i < m.LineCount(); ++i)
        out.push_back(m.Line(i));
    return out;
}

// Gives one key section in the layout of SFConfig.txt, with a comma after the last byte too: key 3
// starting 00 01 becomes "[Key3]", then "00,01,...".
QString keyConfig(int k, const std::vector<uint8_t> &key)
{
    QString text = QString("[Key%1]\n").arg(k);
    for (uint8_t b : key)
        text += QString::asprintf("%02X,", b);
    return text + "\n\n";
}

} // namespace

TEST(SflashSecureCrypto, Fips197AppendixC3)
{
    // The standard's example uses key 00 to 1F and plaintext 00 11 22 to FF, which the two loops
    // build.
    uint8_t key[32], in[16], out[16];
    for (int i = 0; i < 32; ++i)
        key[i] = uint8_t(i);
    for (int i = 0; i < 16; ++i)
        in[i] = uint8_t(i * 0x11);
    ASSERT_TRUE(SecureMailboxDecoder::EncryptBlock(key, in, out));
    EXPECT_EQ(hex(out, 16), "8ea2b7ca516745bfeafc49904b496089");
}

TEST(SflashSecureCrypto, CounterBlocksAgreeWithPythonCryptography)
{
    QTemporaryDir dir;
    std::vector<uint8_t> key(32);
    // The sum passes 255 from i = 14 on (160 + 98 = 258 gives 02). The cast wraps it just as "&
    // 0xFF" does in the script, so both sides hold the same key.
    for (int i = 0; i < 32; ++i)
        key[size_t(i)] = uint8_t(0xA0 + i * 7);
    // Values in the file are hexadecimal: the count "2A" must load as 0x2A. The nonce bytes 01 to
    // 0C return in the script's counter block.
    QString config = keyConfig(2, key) + "[Nonce]\n01,02,03,04,05,06,07,08,09,0A,0B,0C,\n\n[MACount]\n2A,\n";
    writeSide(dir.filePath("SFConfig.txt"), config.toLatin1());
    SecureMailboxDecoder m;
    m.SetEnabled(true, false);
    m.SetActive(true);
    // Reset reads the side files, so the configuration has to be on disk before it.
    m.Reset(sideFolder(dir));
    EXPECT_EQ(m.MacCount(), 0x2Au);
    uint8_t data[16], out[16];
    for (int i = 0; i < 16; ++i)
        data[i] = uint8_t(i * 13);
    // The arguments are key 2 and block number 1, which the script puts in the counter's last two
    // bytes, high byte first. Counter mode XORs with the same key stream both ways, so the
    // script's encryptor checks a decryption.
    ASSERT_TRUE(m.DecryptCtr(2, 1, data, out));
    // The counter block is 1 + 12 + 1 + 2 = 16 bytes: a lead byte, the nonce, the MAC count and
    // the block number. The second cipher's key is a 4-byte prefix and 28 bytes counting up from
    // 100, making the 32 that AES-256 needs.
    const char *script = R"(
import sys
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes
key = bytes(0xA0 + i * 7 & 0xFF for i in range(32))
counter = bytes([0]) + bytes(range(1, 13)) + bytes([0x2A]) + (1).to_bytes(2, 'big')
data = bytes(i * 13 & 0xFF for i in range(16))
ctr = Cipher(algorithms.AES(key), modes.CTR(counter)).encryptor().update(data)
block = bytes([0x10, 1, 0, 0]) + bytes(range(12))
nkey = bytes(4) + bytes(range(100, 128))
ecb = Cipher(algorithms.AES(nkey), modes.ECB()).encryptor().update(block)
print(ctr.hex())
print(ecb.hex())
)";
    const jxtest::PythonRun py = jxtest::RunPython({"-c", script});
    ASSERT_TRUE(py.ok()) << py;
    // Trimming drops the newline after the last print, which would otherwise add an empty third
    // entry.
    const QList<QByteArray> want = py.out.trimmed().split('\n');
    ASSERT_EQ(want.size(), 2);
    EXPECT_EQ(hex(out, 16), want[0].toStdString());

    // The nonce register of an NGEN output: AES-256-ECB of the input's block under the prefix and
    // the output's bytes 2-29.
    std::vector<uint8_t> input = {22, 0x10, 0x01, 0, 0, 0, 0, 0};
    // With these 12 bytes and two more the packet is 8 + 12 + 2 = 22 bytes long, matching its
    // count byte. The script's block is bytes 1-4 followed by these 12.
    for (int i = 0; i < 12; ++i)
        input.push_back(uint8_t(i));
    input.push_back(0);
    input.push_back(0);
    frame(m, 0x06, 0, {});
    frame(m, 0x02, 0x7FF000, input);
    ASSERT_TRUE(m.OnFrameEnd());
    // The count 36 covers itself, the error byte, 32 data bytes and two closing bytes. Bytes 2-29
    // therefore hold 100 to 127, the range in the script's second key.
    std::vector<uint8_t> output = {36, 0x00};
    for (int i = 0; i < 32; ++i)
        output.push_back(uint8_t(100 + i));
    output.push_back(0);
    output.push_back(0);
    frame(m, 0x03, 0x7FF000, output);
    ASSERT_TRUE(m.OnFrameEnd());
    EXPECT_EQ(hex(m.Nonce(), 16), want[1].toStdString());
    const std::vector<std::string> l = lines(m);
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[1], "[Output] NGEN(10) ");
    EXPECT_NE(std::find(l.begin(), l.end(), "Nonce Register by AES_ECB_encrypt:"), l.end());
    // The count loaded as 0x2A, so zero here shows that the new nonce restarted it.
    EXPECT_EQ(m.MacCount(), 0u);
}

TEST(SflashSecureMailbox, APlainKeyWriteNeedsWriteEnable)
{
    QTemporaryDir dir;
    std::vector<uint8_t> key(32, 0x5A);
    key[0] = 0x11; // not a packet: the count byte is not the length
    {
        // This decoder lives in its own scope and is gone before the second one resets on the same
        // folder, which must still be without an image file.
        SecureMailboxDecoder m;
        m.SetEnabled(true, false);
        m.SetActive(true);
        m.Reset(sideFolder(dir));
        frame(m, 0x02, 0x7FF600, key); // no Write Enable before it
        EXPECT_FALSE(m.OnFrameEnd());
        EXPECT_EQ(m.Key(0)[1], 0xFF);
        EXPECT_FALSE(QFile::exists(dir.filePath("SFMemory.bin")));
    }
    SecureMailboxDecoder m;
    m.SetEnabled(true, false);
    m.SetActive(true);
    m.Reset(sideFolder(dir));
    frame(m, 0x06, 0, {});
    frame(m, 0x02, 0x7FF600, key);
    // The result is false although the write takes effect: it tells whether the frame was a
    // packet, not whether memory changed.
    EXPECT_FALSE(m.OnFrameEnd());
    EXPECT_EQ(std::memcmp(m.Key(0), key.data(), 32), 0);
    EXPECT_EQ(m.Key(1)[0], 0xFF);
    // Save is not called, so the image file must come from the end of the frame itself.
    const QByteArray image = readSide(dir.filePath("SFMemory.bin"));
    ASSERT_EQ(image.size(), 4096);
    // Address 0x7FF600 is offset 0x600 in the 4096-byte window at 0x7FF000. Byte 1 of the key is
    // checked there, as byte 0 was changed to 0x11.
    EXPECT_EQ(uint8_t(image[0x601]), 0x5A);
    EXPECT_EQ(uint8_t(image[0x80]), 0x3F); // the DataConfig defaults around it
    EXPECT_TRUE(m.Changed());
}

TEST(SflashSecureMailbox, AKgenInputWithoutMacAndTheOutputReadAfterIt)
{
    QTemporaryDir dir;
    // KeyConfig[0] with bit 3 clear: no MAC required.
    QByteArray image(4096, char(0xFF));
    image[0xC0] = char(0xF0);
    image[0xC1] = char(0x01);
    writeSide(dir.filePath("SFMemory.bin"), image);
    SecureMailboxDecoder m;
    m.SetEnabled(true, false);
    m.SetActive(true);
    m.Reset(sideFolder(dir));
    frame(m, 0x06, 0, {});
    // The OP byte 0x21 is binary 0010 0001: bit 0 is 1, bits 4-1 are 0 and bit 5 is 1, which gives
    // the three OP lines expected below.
    frame(m, 0x02, 0x7FF000, {10, 0x04, 0x21, 0x00, 0x00, 0x00, 0x12, 0x34, 0xAB, 0xCD});
    ASSERT_TRUE(m.OnFrameEnd());
    EXPECT_EQ(lines(m), (std::vector<std::string>{"[0]Count= 0A ", "[1][Input] KGEN(04) ", "[2][0:0]OP(Must be 1)= 01 ",
                                                   "[2][4:1]OP(Must be 0)= 00 ", "[2][5:5]OP= Include the Linked MC.(01) ",
                                                   "[3]KID_H= 00 ", "[4]KID_L= 00 ", "[5]Reserved= 00 ",
                                                   "[6:7]Usage= 12 34 ", "[8:9]ICRC= AB CD "}));
    std::vector<uint8_t> out = {52, 0x00};
    // Resizing keeps the count and the error byte and fills the other 50 bytes with 0x33, so the
    // length equals the count.
    out.resize(52, 0x33);
    frame(m, 0x03, 0x7FF000, out);
    ASSERT_TRUE(m.OnFrameEnd());
    const std::vector<std::string> l = lines(m);
    ASSERT_GE(l.size(), 3u);
    // The output carries no command byte, so this name can only come from the input packet before
    // it.
    EXPECT_EQ(l[1], "[Output] KGEN(04) ");
    EXPECT_EQ(l[2], "[1]ERR= Pass(00) ");
}

TEST(SflashSecureFiles, ConfigurationWrittenAndReadBack)
{
    QTemporaryDir dir;
    std::vector<uint8_t> key(32);
    for (int i = 0; i < 32; ++i)
        key[size_t(i)] = uint8_t(i);
    writeSide(dir.filePath("SFConfig.txt"), (QString("[OverWrite]\n1,\n\n") + keyConfig(3, key) + "[MACount]\n10,\n\n").toLatin1());
    SecureMailboxDecoder m;
    m.SetEnabled(true, false);
    m.SetActive(true);
    m.Reset(sideFolder(dir));
    EXPECT_EQ(m.MacCount(), 0x10u);
    frame(m, 0x06, 0, {});
    // The first byte, 1, differs from the frame's length of 3, so this is a plain write and not a
    // packet.
    frame(m, 0x02, 0x7FF100, {1, 2, 3});
    m.OnFrameEnd();
    m.Save();
    const QString text = QString::fromLatin1(readSide(dir.filePath("SFConfig.txt")));
    // The input file had neither the second section nor Key0, so these are defaults that Save
    // fills in.
    EXPECT_TRUE(text.startsWith("[OverWrite]\n1,\n\n[Read to Replace Memory]\n1,\n\n[Key0]\nFF,")) << text.toStdString();
    EXPECT_TRUE(text.contains("[Key3]\n00,01,02,03,04,05,06,07,08,09,0A,0B,0C,0D,0E,0F,10,11,12,13,14,15,16,17,18,19,"
                              "1A,1B,1C,1D,1E,1F,\n\n"));
    EXPECT_TRUE(text.endsWith("[Nonce]\nFF,FF,FF,FF,FF,FF,FF,FF,FF,FF,FF,FF,\n\n[MACount]\n10,\n\n")) << text.toStdString();
    SecureMailboxDecoder again;
    // Neither SetEnabled nor SetActive is called here: Reset alone has to load both side files.
    again.Reset(sideFolder(dir));
    EXPECT_EQ(again.MacCount(), 0x10u);
    EXPECT_EQ(again.Key(3)[31], 0x1F);
    EXPECT_EQ(again.Image()[0x101], 2);
}

TEST(SflashSecureFiles, OverwriteZeroTouchesNeitherFile)
{
    QTemporaryDir dir;
    const QByteArray config = "[OverWrite]\n0,\n\n[Read to Replace Memory]\n1,\n\n";
    writeSide(dir.filePath("SFConfig.txt"), config);
    writeSide(dir.filePath("SFMemory.bin"), QByteArray(4096, char(0xFF)));
    SecureMailboxDecoder m;
    m.SetEnabled(true, false);
    m.SetActive(true);
    m.Reset(sideFolder(dir));
    EXPECT_FALSE(m.Overwrite());
    frame(m, 0x06, 0, {});
    // The count 9 does not fit a 2-byte frame, so the bytes go into the image at offset 0x10.
    frame(m, 0x02, 0x7FF010, {9, 9});
    m.OnFrameEnd();
    m.Save();
    // Both originals must match byte for byte, while the changed state lands in the two "Out"
    // files checked next.
    EXPECT_EQ(readSide(dir.filePath("SFConfig.txt")), config);
    EXPECT_EQ(readSide(dir.filePath("SFMemory.bin")), QByteArray(4096, char(0xFF)));
    EXPECT_TRUE(readSide(dir.filePath("SFConfigOut.txt")).startsWith("[OverWrite]\n0,"));
    EXPECT_EQ(uint8_t(readSide(dir.filePath("SFMemoryOut.bin"))[0x10]), 9);
}
