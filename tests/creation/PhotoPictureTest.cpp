/*
 * These tests turn small bitmaps built in memory into sequin documents and check colors, count,
 * extent and spacing, then feed encoded and broken bytes to the photo decoder. FlatBands supplies
 * the picture for the document tests and the PNG round trip, while Jpeg and PngHeader build the
 * other decoder inputs. Refusals are part of the contract: a bad count, an empty picture or bad
 * bytes give no result, and for the decoder the error text must also name the reason.
 */
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <zlib.h>

#include <cmath>
#include <set>

#include "creation/PhotoPicture.h"
#include "platform/codec/Color32.h"
#include "platform/codec/Png.h"

namespace sparvo {
namespace {

// A 300 x 200 photo: red, green and blue bands from left to right over a transparent bottom
// quarter.
Bitmap FlatBands() {
    // Every byte starts at zero, so rows 150 to 199, which the loop never reaches, keep alpha 0
    // and form the transparent quarter.
    Bitmap photo{300, 200, std::vector<uint8_t>(300 * 200 * 4, 0)};
    const Color32 bands[] = {{220, 30, 40, 255}, {30, 160, 60, 255}, {40, 60, 200, 255}};
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 300; ++x) {
            // Integer division picks the band: x 0 to 99 gives 0, 100 to 199 gives 1 and 200 to
            // 299 gives 2.
            const Color32 c = bands[x / 100];
            const size_t at = photo.PixelIndex(x, y);
            photo.rgba[at] = c.r;
            photo.rgba[at + 1] = c.g;
            photo.rgba[at + 2] = c.b;
            photo.rgba[at + 3] = c.a;
        }
    }
    return photo;
}

TEST(PhotoPictures, AFlatColoredPhotoKeepsItsColorsOnTheStaggeredGrid) {
    std::string error;
    const auto doc = PhotoPicture::MakeDocument(FlatBands(), 1000, 8, &error);
    ASSERT_TRUE(doc) << error;
    std::set<uint32_t> colors;
    for (const SequinInfo& s : doc->sequins) colors.insert(Color32::From(s.color).Packed());
    EXPECT_EQ(colors, (std::set<uint32_t>{Color32{220, 30, 40, 255}.Packed(),
                                          Color32{30, 160, 60, 255}.Packed(),
                                          Color32{40, 60, 200, 255}.Packed()}));
    // The transparent quarter has no sequins: about three quarters of the 1000 asked for.
    EXPECT_GT(doc->sequins.size(), 650u);
    EXPECT_LE(doc->sequins.size(), 800u);
    for (const SequinInfo& s : doc->sequins) {
        EXPECT_LE(std::fabs(s.pos.x), 2.2f + 1e-4f);  // 4.4 across the longer side
        // The picture is 4.4 wide and so 2.933 high, with its lower edge at -1.467. The clear
        // quarter takes 0.733 of that, so the colors end at -0.733, and one sequin size is allowed
        // below it.
        EXPECT_GE(s.pos.y, -2.2f * 200 / 300 + 0.25f * 4.4f * 200 / 300 - doc->sequinSize);
        // The left band is red, the right one blue.
        const Color32 c = Color32::From(s.color);
        // A band is 4.4 / 3 = 1.467 wide, so the middle one ends at -0.733 and 0.733. Testing from
        // 0.8 outwards leaves out sequins right at a border.
        if (s.pos.x < -0.8f) {
            EXPECT_EQ(c.r, 220);
        }
        if (s.pos.x > 0.8f) {
            EXPECT_EQ(c.b, 200);
        }
    }
    // Neighbouring columns are shifted half a step: no two sequins closer than a step.
    const float step = doc->sequinSize / 1.2f;
    float nearest = 1e9f;
    // Only distances from the first sequin are measured, so its neighbours must be among the next
    // 199 entries of the list.
    for (size_t i = 1; i < 200; ++i)
        nearest = std::min(nearest, (doc->sequins[i].pos - doc->sequins[0].pos).Magnitude());
    EXPECT_NEAR(nearest, step, step * 0.01f);
    EXPECT_NE(PhotoPicture::Make(FlatBands(), 1000, 8)->find("SequinEditorVer"), std::string::npos);
}

TEST(PhotoPictures, LookAlikeShadesBecomeOneColorAndCountsOutOfRangeAreRefused) {
    Bitmap photo = FlatBands();
    // Column 50 lies inside the red band, so 222 stands beside 220 there. With 24 colors allowed,
    // a fourth would fit, and the count of three below shows the two reds were merged.
    for (int y = 0; y < 150; ++y) photo.rgba[photo.PixelIndex(50, y)] = 222;  // a hair of red
    const auto doc = PhotoPicture::MakeDocument(photo, 2000, 24);
    ASSERT_TRUE(doc);
    std::set<uint32_t> colors;
    for (const SequinInfo& s : doc->sequins) colors.insert(Color32::From(s.color).Packed());
    EXPECT_EQ(colors.size(), 3u);
    std::string error;
    // Each refused call has one argument out of range: 499 sequins with a valid 8 colors, then 25
    // colors with a valid 1000 sequins. 24 colors were accepted above.
    EXPECT_FALSE(PhotoPicture::MakeDocument(photo, 499, 8, &error));
    EXPECT_FALSE(PhotoPicture::MakeDocument(photo, 1000, 25, &error));
    Bitmap clear{10, 10, std::vector<uint8_t>(400, 0)};
    EXPECT_FALSE(PhotoPicture::MakeDocument(clear, 1000, 8, &error));
    // A 10 x 10 picture needs 400 bytes. This one is opaque but a byte short, so its size is the
    // reason to refuse it, not a lack of visible pixels.
    Bitmap short_{10, 10, std::vector<uint8_t>(399, 255)};
    EXPECT_FALSE(PhotoPicture::MakeDocument(short_, 1000, 8, &error));
}

std::vector<uint8_t> Jpeg(int width, int height) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error manager must be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the memory itself and may move it as it grows. The
    // caller has to free it, and out and size are final only after jpeg_finish_compress.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3, 200);
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

// A PNG's signature and header chunk only, for a picture of any size.
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height) {
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
    // The type is kept with the data because a PNG checksum covers both, but not the length. The
    // length of 13 counts the data alone: two sizes of 4 bytes and 5 single bytes.
    std::vector<uint8_t> chunk = {'I', 'H', 'D', 'R'};
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk.push_back(static_cast<uint8_t>(v >> shift));
    chunk.insert(chunk.end(), {8, 6, 0, 0, 0});
    const uLong crc = crc32(0, chunk.data(), static_cast<uInt>(chunk.size()));
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(crc >> shift));
    return bytes;
}

TEST(PhotoPictures, DecodesPngAndJpegAndRefusesWhatIsNoPictureOrTooLarge) {
    auto png = Png::Encode(FlatBands());
    ASSERT_TRUE(png);
    auto decoded = PhotoPicture::Decode(*png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 300);
    auto jpeg = PhotoPicture::Decode(Jpeg(64, 48));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->height, 48);
    EXPECT_EQ(jpeg->rgba.size(), 64u * 48 * 4);
    EXPECT_NEAR(jpeg->rgba[0], 200, 3);
    // A JPEG that says it is 20000 x 20000: the header is read, the pixels never.
    std::vector<uint8_t> huge = Jpeg(64, 48);
    // After the marker come two length bytes and one precision byte, then height at i + 5 and
    // width at i + 7, high byte first: 78 * 256 + 32 = 20000. The bound i + 8 keeps the last write
    // inside the data.
    for (size_t i = 0; i + 8 < huge.size(); ++i) {
        if (huge[i] == 0xff && huge[i + 1] == 0xc0) {
            huge[i + 5] = huge[i + 7] = 20000 >> 8;
            huge[i + 6] = huge[i + 8] = 20000 & 0xff;
            break;
        }
    }
    struct Case {
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // The last two cases start with a valid signature and then break off, so they must be called
    // damaged and not an unknown format.
    const Case cases[] = {
        {{}, "empty"},
        {{'h', 'e', 'l', 'l', 'o'}, "not a PNG or JPEG"},
        {PngHeader(20000, 20000), "20000 x 20000"},
        {huge, "20000 x 20000"},
        {PngHeader(300, 200), "damaged"},
        {{0xff, 0xd8, 0xff, 0xe0, 0, 16}, "damaged"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PhotoPicture::Decode(c.bytes, &error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace sparvo
