#pragma once

#include <string>
#include <string_view>

namespace sparvo {

class Md5 {
public:
    // The MD5 digest of the bytes as 32 lower-case hex digits (OpenSSL).
    static std::string Hex(std::string_view bytes);
};

}  // namespace sparvo
