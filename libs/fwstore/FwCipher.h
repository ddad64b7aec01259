#pragma once
// AES-128 (FIPS-197) in counter mode (SP 800-38A) through OpenSSL's libcrypto: the entry table of
// a format-2000 pack is one keystream from the initial counter block, the whole 16-byte counter
// counting up big-endian. Counter mode is its own inverse: the same call enciphers and deciphers.

#include <array>
#include <cstddef>
#include <cstdint>

class FwCtrKeystream
{
public:
    FwCtrKeystream(const std::array<uint8_t, 16> &key, const std::array<uint8_t, 16> &initialCounter);
    ~FwCtrKeystream();
    FwCtrKeystream(const FwCtrKeystream &) = delete;
    FwCtrKeystream &operator=(const FwCtrKeystream &) = delete;

    // XORs the next `length` keystream bytes into `data`; false when the cipher failed.
    bool apply(uint8_t *data, size_t length);

private:
    struct evp_cipher_ctx_st *m_context;
};

// One AES-128 block encryption: the core the keystream is built from.
bool fwAes128EncryptBlock(const std::array<uint8_t, 16> &key, const uint8_t in[16], uint8_t out[16]);
