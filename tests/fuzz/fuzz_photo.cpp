// Photo files: the PNG and JPEG decoding, and the picture made of what decodes.
#include "FuzzSupport.h"
#include "creation/PhotoPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sparvo::fuzz::QuietLog();
    auto photo = sparvo::PhotoPicture::Decode({data, size});
    if (photo) sparvo::PhotoPicture::Make(*photo, 500, 5);
    return 0;
}
