#pragma once
// The secure-flash mailbox read for the report: packets written into and read from the 4 KB
// window at 0x7FF000-0x7FFFFF of a secure part become up to 64 lines naming the packet's command
// and its fields. The first family (Page Program and Read) carries encrypted MAC and data fields,
// decrypted by AES-256 in CTR mode, and the nonce register derived in ECB mode, when keys are
// given; the second family (0x2E and 0xD3 write, 0x2A and 0xD2 read) has a 16-bit count and no
// decryption. The device's configuration memory (4096 bytes) and its four keys are kept in the
// data folder's side files (SFConfig.txt, SFMemory.bin) and updated from plain writes into the
// window and from read data.

#include <cstdint>
#include <string>
#include <vector>

namespace sflash {

class SecureMailboxDecoder
{
public:
    static constexpr uint32_t kWindow = 0x7FF000, kWindowEnd = 0x7FFFFF;
    static constexpr int kImageBytes = 4096, kMaxLines = 64, kLineLength = 63;
    // The mailbox protocol's fixed bytes that each device chooses: the counter
    // block's leading byte and the 4-byte prefix of the nonce key (0 until a device's are known).
    static constexpr uint8_t kCounterLead = 0x00;
    static constexpr uint8_t kNoncePrefix[4] = {0, 0, 0, 0};

    // enabled: the part has a mailbox; familyB: its second family (always interpreted).
    void SetEnabled(bool enabled, bool familyB)
    {
        m_enabled = enabled;
        m_familyB = familyB;
    }
    void SetActive(bool active) { m_active = m_enabled && active; }
    // folder: the data folder ending in '/' (empty: no side files).
    void Reset(const std::string &folder);
    void OnCommand(uint8_t opcode);
    void OnAddress(uint32_t address) { m_address = address; }
    void OnData(uint8_t byte)
    {
        if (m_byteCount >= 0 && m_data.size() < 1024)
            m_data.push_back(byte);
    }
    bool OnFrameEnd();
    int LineCount() const { return int(m_lines.size()); }
    const char *Line(int i) const { return i >= 0 && i < LineCount() ? m_lines[size_t(i)].c_str() : nullptr; }
    bool Changed() const { return m_changed; }
    // Writes the configuration and the image when they changed.
    void Save();

    // Side files (the data folder's): each loader leaves the defaults when its file is missing.
    void LoadMemoryImage();
    void LoadOptions();
    bool LoadKeys();
    void LoadRandom();
    void LoadNonce();
    void LoadMacCount();
    bool SaveMemoryImage();
    bool SaveConfiguration();

    const uint8_t *Image() const { return m_image; }
    const uint8_t *Key(int k) const { return m_keys[k & 3]; }
    const uint8_t *Mac() const { return m_mac; }
    const uint8_t *Plain() const { return m_plain; }
    const uint8_t *Nonce() const { return m_nonce; }
    uint32_t MacCount() const { return m_macCount; }
    void SetMacCount(uint32_t n) { m_macCount = n; }
    bool Overwrite() const { return m_overwrite; }

    // AES-256 of one 16-byte block (libcrypto), and the CTR decryption of 16 bytes at a block
    // number, as the interpreter does them.
    static bool EncryptBlock(const uint8_t key[32], const uint8_t in[16], uint8_t out[16]);
    bool DecryptCtr(int key, uint16_t block, const uint8_t *in, uint8_t *out);

private:
    void defaults();
    void line(const std::string &text);
    void bytesLines(const char *heading, const uint8_t *bytes, int count, bool hexSuffix = false);
    void familyA(const uint8_t *p, int length, uint32_t offset);
    void familyB(const uint8_t *p, int length, bool input);
    void plainWrite(const uint8_t *p, int length, uint32_t offset);
    void fields(uint8_t command, bool input, const uint8_t *p, int length);
    int keyOfKeyConfig(int entry) const { return m_image[0xC0 + 4 * (entry & 3) + 1] & 3; }
    int keyOfDataConfig(int entry) const { return m_image[0x80 + 4 * (entry & 15) + 1] & 3; }
    int keyOfCntConfig(int entry) const { return m_image[0x100 + 2 * (entry & 3) + 1] & 3; }
    bool decryptMac(int key, const uint8_t *in);
    std::string configText(const char *header) const;
    std::string path(const char *name) const { return m_folder + name; }

    bool m_enabled = false, m_familyB = false, m_active = false;
    std::string m_folder;
    int m_writeState = 0;
    uint8_t m_command = 0;
    uint32_t m_address = 0;
    int m_byteCount = -1;
    std::vector<uint8_t> m_data;
    std::vector<std::string> m_lines;
    bool m_textOn = false;
    bool m_outputPending = false;
    uint8_t m_lastCommand = 0;
    int m_keySelector = 0, m_variant = 0;
    uint32_t m_readOffset = 0;
    int m_readLength = 0;
    int m_extraLength = 0; // the second family's variable-length rows stretch by it
    uint8_t m_nonceInput[16] = {};
    uint8_t m_image[kImageBytes];
    uint8_t m_keys[4][32];
    uint8_t m_random[32];
    uint8_t m_nonce[16];
    uint8_t m_mac[16];
    uint8_t m_plain[32];
    uint32_t m_macCount = 0;
    bool m_overwrite = true, m_readToReplace = true;
    bool m_changed = false;
};

} // namespace sflash
