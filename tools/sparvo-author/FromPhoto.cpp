/*
 * Turns a photo on disk into a picture document and prints one line of totals. The options are
 * read first, so a bad command line ends with the usage status before a file is touched. The
 * photo's bytes are then decoded, reduced to sequins and written in one atomic step, each stage
 * leaving its reason for failure in the same error string. Input that cannot be used gives
 * kUnreadable, a failed write gives 1.
 */
#include "FromPhoto.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "Content.h"
#include "creation/PhotoPicture.h"
#include "platform/codec/NumberText.h"
#include "platform/storage/Files.h"

namespace sparvo::author {

namespace {

struct PhotoOptions {
    std::string file, out;
    int sequins = 2000;
    int colors = 12;
};

// A whole number from `least` to `most` after the option, or the reason printed.
std::optional<int> CountOption(const std::string& option, const std::string& text, int least,
                               int most) {
    auto n = NumberText::ParseInt(text);
    if (n && *n >= least && *n <= most) return *n;
    Fail(kUsage, option + " takes a whole number from " + std::to_string(least) + " to " +
                     std::to_string(most));
    return std::nullopt;
}

// An option that stands last, without its value, fails the i + 1 test and falls through to
// TakeFileWord, which refuses it as an option it does not know. The reason is already printed when
// nothing is returned, so the caller adds none.
std::optional<PhotoOptions> ReadOptions(const std::vector<std::string>& args) {
    PhotoOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-o" && i + 1 < args.size()) {
            options.out = args[++i];
        } else if (a == "--sequins" && i + 1 < args.size()) {
            auto n =
                CountOption(a, args[++i], PhotoPicture::kLeastSequins, PhotoPicture::kMostSequins);
            if (!n) return std::nullopt;
            options.sequins = *n;
        } else if (a == "--colors" && i + 1 < args.size()) {
            auto n =
                CountOption(a, args[++i], PhotoPicture::kLeastColors, PhotoPicture::kMostColors);
            if (!n) return std::nullopt;
            options.colors = *n;
        } else if (!TakeFileWord(a, options.file)) {
            return std::nullopt;
        }
    }
    if (!HasFileAndOut(options.file, options.out, "from-photo needs FILE and -o DOC.txt"))
        return std::nullopt;
    return options;
}

}  // namespace

int FromPhoto(const std::vector<std::string>& args) {
    const auto options = ReadOptions(args);
    if (!options) return kUsage;
    // No photo file of the sizes taken comes near this; a larger file is not read at all.
    constexpr std::uintmax_t kLargestFile = 256u << 20;
    std::error_code ec;
    // A size that cannot be found out is no failure here: the read below meets the same file and
    // gives its own reason.
    if (const auto size = std::filesystem::file_size(options->file, ec); !ec && size > kLargestFile)
        return Fail(kUnreadable, options->file + " is unusable: the file is larger than 256 MB");
    std::string error;
    auto bytes = Files::ReadBytes(options->file, &error);
    if (!bytes) return Fail(kUnreadable, error);
    auto photo = PhotoPicture::Decode(*bytes, &error);
    // Without a photo there is no document either, and `error` still holds the decoder's reason,
    // so the one check below covers both steps.
    auto doc = photo ? PhotoPicture::MakeDocument(*photo, options->sequins, options->colors, &error)
                     : std::nullopt;
    if (!doc) return Fail(kUnreadable, options->file + " is unusable: " + error);
    if (!Files::WriteAtomic(options->out, doc->Write(false), &error))
        return Fail(1, "cannot write " + options->out + ": " + error);
    std::printf("%s: %zu sequins, %zu colors, from a photo of %d x %d pixels\n",
                options->out.c_str(), doc->sequins.size(), ColorsOf(*doc).size(), photo->width,
                photo->height);
    return 0;
}

}  // namespace sparvo::author
