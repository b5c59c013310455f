/*
 * Hashes the bytes in one EVP_Digest call and prints each digest byte as two hex digits; a failed
 * digest gives an empty string.
 */
#include "platform/codec/Md5.h"

#include <openssl/evp.h>

#include <cstdio>

namespace sparvo {

std::string Md5::Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr)) return {};
    std::string out;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        out += pair;
    }
    return out;
}

}  // namespace sparvo
