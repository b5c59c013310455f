/*
 * Reads one SVG drawing and writes it as a picture document. An ordinary drawing goes through
 * SampleDrawing, while --dots builds a small world of engine objects that yields a sequin per
 * shape. Both ways end in the same kind of document, so the check for an empty result, the merging
 * of colors, the write and the printed summary are shared.
 */
#include "ImportSvg.h"

#include <cstdio>

#include "Content.h"
#include "board/CameraSequinDotDetect.h"
#include "board/SequinTemplate.h"
#include "creation/SvgDotImport.h"
#include "platform/codec/ColorText.h"
#include "platform/codec/NumberText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/storage/Files.h"

namespace sparvo::author {

namespace {

constexpr int kDefaultSamples = 9000;
constexpr int kMostSamples = 100000;
// The size the editor gives the sequins of a dot drawing it opens.
constexpr float kDotSequinSize = 0.14f;

struct ImportOptions {
    std::string file, out;
    bool dots = false;
    int samples = kDefaultSamples;
    // Kept apart from the number, because --samples 9000 equals the default and must still be
    // refused together with --dots.
    bool samplesGiven = false;
};

// The options, or the usage status with the reason printed.
std::optional<ImportOptions> ReadOptions(const std::vector<std::string>& args, int& status) {
    ImportOptions options;
    // Set ahead of the loop so that each early return carries it; the caller looks at it only when
    // no options come back.
    status = kUsage;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-o" && i + 1 < args.size()) {
            options.out = args[++i];
        } else if (a == "--dots") {
            options.dots = true;
        } else if (a == "--samples" && i + 1 < args.size()) {
            auto n = NumberText::ParseInt(args[++i]);
            if (!n || *n < 1 || *n > kMostSamples) {
                Fail(kUsage,
                     "--samples takes a whole number from 1 to " + std::to_string(kMostSamples));
                return std::nullopt;
            }
            options.samples = *n;
            options.samplesGiven = true;
        } else if (!TakeFileWord(a, options.file)) {
            return std::nullopt;
        }
    }
    if (!HasFileAndOut(options.file, options.out, "import-svg needs FILE.svg and -o DOC.txt"))
        return std::nullopt;
    // Tested after the loop, since the two options may come in either order.
    if (options.dots && options.samplesGiven) {
        Fail(kUsage, "--samples samples a drawing; a dot drawing (--dots) has a sequin per shape");
        return std::nullopt;
    }
    return options;
}

// One sequin per shape of a dot drawing, at its centre and in its color.
std::optional<SequinDocument> DotsOf(const std::string& svg, std::string& error) {
    // The objects below are made in this local world, which ends with the call, so the sequins are
    // copied into the document before returning.
    World world;
    GameObject& board = world.CreateObject("SequinMove");
    auto& builder = world.CreateObject("Board").AddComponent<CameraSequinDotDetect>();
    builder.sequinTemplate = &SequinTemplate::Build(world);
    builder.sequinMove = &board.transform();
    auto& importer = world.CreateObject("SvgDotImport").AddComponent<SvgDotImport>();
    if (!importer.CreateSVG(svg)) {
        error = "it is not an SVG drawing";
        return std::nullopt;
    }
    // Takes no drawing as an argument, so CreateSVG must have succeeded before this call, and the
    // template and parent must be set.
    builder.MakeSvgDots();
    SequinDocument doc;
    doc.sequinSize = kDotSequinSize;
    doc.sequins = builder.sequinInfoArr;
    return doc;
}

}  // namespace

int ImportSvg(const std::vector<std::string>& args) {
    int status = 0;
    const auto options = ReadOptions(args, status);
    if (!options) return status;
    std::string error;
    auto svg = Files::ReadText(options->file, &error);
    if (!svg) return Fail(kUnreadable, error);
    auto doc = options->dots ? DotsOf(*svg, error) : SampleDrawing(*svg, options->samples, error);
    if (!doc) return Fail(kUnreadable, options->file + " is unusable: " + error);
    // A drawing can be read and still yield nothing. Stopping here keeps an empty document from
    // replacing a file already at OUT.
    if (doc->sequins.empty())
        return Fail(kUnreadable, options->file + " gives no sequins: it draws nothing in color");
    // Runs before the write, so that the file and the number of colors printed both show the
    // merged result. In each pair `first` is the color given up and `second` the one it became, as
    // the summary prints them.
    const std::vector<ColorPair> merges = MergeLookAlikeColors(doc->sequins);
    if (!Files::WriteAtomic(options->out, doc->Write(false), &error))
        return Fail(1, "cannot write " + options->out + ": " + error);
    std::printf("%s: %zu sequins, %zu colors", options->out.c_str(), doc->sequins.size(),
                ColorsOf(*doc).size());
    for (const ColorPair& merge : merges) {
        std::printf(", %s became %s", ColorText::ToHexRGB(merge.first.ToColor()).c_str(),
                    ColorText::ToHexRGB(merge.second.ToColor()).c_str());
    }
    std::printf("\n");
    return 0;
}

}  // namespace sparvo::author
