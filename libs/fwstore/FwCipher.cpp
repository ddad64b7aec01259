#include "FwCipher.h"

#include <climits>
#include <openssl/evp.h>

FwCtrKeystream::FwCtrKeystream(const std::array<uint8_t, 16> &key,
                               const std::array<uint8_t, 16> &initialCounter)
    : m_context(EVP_CIPHER_CTX_new())
{
    if (m_context
        && EVP_EncryptInit_ex(m_context, EVP_aes_128_ctr(), nullptr, key.data(), initialCounter.data()) != 1) {
        EVP_CIPHER_CTX_free(m_context);
        m_context = nullptr;
    }
}

FwCtrKeystream::~FwCtrKeystream()
{
    EVP_CIPHER_CTX_free(m_context);
}

bool FwCtrKeystream::apply(uint8_t *data, size_t length)
{
    if (!m_context)
        return false;
    while (length > 0) {
        const int piece = length > INT_MAX / 2 ? INT_MAX / 2 : static_cast<int>(length);
        int written = 0;
        if (EVP_EncryptUpdate(m_context, data, &written, data, piece) != 1 || written != piece)
            return false;
        data += piece;
        length -= static_cast<size_t>(piece);
    }
    return true;
}

bool fwAes128EncryptBlock(const std::array<uint8_t, 16> &key, const uint8_t in[16], uint8_t out[16])
{
    EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
    if (!context)
        return false;
    int written = 0;
    const bool ok = EVP_EncryptInit_ex(context, EVP_aes_128_ecb(), nullptr, key.data(), nullptr) == 1
                    && EVP_CIPHER_CTX_set_padding(context, 0) == 1
                    && EVP_EncryptUpdate(context, out, &written, in, 16) == 1 && written == 16;
    EVP_CIPHER_CTX_free(context);
    return ok;
}
