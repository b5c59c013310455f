// make_preview_video DOC.txt OUT.mp4 [--seconds N] [--side PIXELS]
//
// Renders the preview video of a template, as the menu's grid plays it over the template's cell:
// the board of the picture document fills in color by color, each color from the top down, and
// the finished picture holds for the last half second. It is drawn with the game's board (its
// sequins, dots and looks) and encoded by the game's MP4 recorder, square, 30 frames a second,
// on the dark card of the menu.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/AuthorLookChoice.h"
#include "board/CameraSequinDotDetect.h"
#include "board/Sequin.h"
#include "board/SequinDocument.h"
#include "board/SequinTemplate.h"
#include "platform/codec/Color32.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/media/Mp4Recorder.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/Files.h"

namespace sparvo {
namespace {

constexpr int kLook = 1;
constexpr int kFramesPerSecond = 30;
constexpr double kHoldSeconds = 0.5;
constexpr float kBoardHalf = 2.4f;  // the board units the thumbnails show either side
// The menu's card in the black theme, so the video sits on its cell without a seam.
const Color kCard{0.18f, 0.19f, 0.25f, 1};

struct Options {
    std::filesystem::path document, out;
    double seconds = 5;
    int side = 320;
};

std::optional<Options> ParseArguments(int argc, char** argv) {
    Options options;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--seconds" || a == "--side") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (a == "--seconds") options.seconds = std::stod(value);
            if (a == "--side") options.side = std::stoi(value);
        } else if (!a.starts_with("-")) {
            files.push_back(a);
        } else {
            return std::nullopt;
        }
    }
    if (files.size() != 2 || options.seconds < 1 || options.seconds > 60 || options.side < 64 ||
        options.side > 1080 || options.side % 2 != 0)
        return std::nullopt;
    options.document = files[0];
    options.out = files[1];
    return options;
}

// Color by color, the colors with the most sequins first; within a color from the top down.
std::vector<size_t> PaintingOrder(const SequinDocument& doc) {
    std::map<uint32_t, size_t> counts;
    for (const SequinInfo& s : doc.sequins) ++counts[Color32::From(s.color).Packed()];
    std::vector<size_t> order(doc.sequins.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const uint32_t ca = Color32::From(doc.sequins[a].color).Packed();
        const uint32_t cb = Color32::From(doc.sequins[b].color).Packed();
        if (ca != cb) return counts[ca] != counts[cb] ? counts[ca] > counts[cb] : ca < cb;
        return doc.sequins[a].pos.y > doc.sequins[b].pos.y;
    });
    return order;
}

struct LookChoice : AuthorLookChoice {
    std::optional<int> AuthorLook() const override { return kLook; }
};

int Render(const SequinDocument& doc, const Options& options) {
    auto device = RenderDevice::ForSurface(options.side, options.side);
    if (!device) return 1;
    World world;
    Display& display = world.Service<Display>();
    display.width = display.height = options.side;
    display.device = device.get();
    LookChoice look;
    world.Provide<AuthorLookChoice>(look);
    GameObject& templateObject = SequinTemplate::Build(world, kLook);
    GameObject& board = world.CreateObject("SequinMove");
    auto& builder = world.CreateObject("Board").AddComponent<CameraSequinDotDetect>();
    builder.sequinTemplate = &templateObject;
    builder.sequinMove = &board.transform();
    const std::vector<Sequin*> sequins = builder.MakeSvgDots(doc.sequins, doc.sequinSize, false);
    const std::unordered_map<Color32, float> sizes(doc.colorSizes.begin(), doc.colorSizes.end());
    builder.ChangeSequinSize(doc.sequinSize, sizes);
    GameObject& cameraObject = world.CreateObject("PreviewCamera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kBoardHalf;
    camera.backgroundColor = kCard;

    RecordingSettings settings;
    settings.width = settings.height = options.side;
    settings.framesPerSecond = kFramesPerSecond;
    settings.bitsPerSecond = 1'500'000;
    Mp4Recorder recorder(options.out, settings);
    const auto frames = static_cast<int>(options.seconds * kFramesPerSecond);
    const auto paintingFrames =
        std::max(1, frames - static_cast<int>(kHoldSeconds * kFramesPerSecond));
    const std::vector<size_t> order = PaintingOrder(doc);
    size_t painted = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const size_t due = order.size() * static_cast<size_t>(std::min(frame + 1, paintingFrames)) /
                           static_cast<size_t>(paintingFrames);
        for (; painted < due; ++painted) {
            Sequin& sequin = *sequins[order[painted]];
            sequin.SetSequinMat(kLook, false);
            sequin.PaintWithoutMoveAnim();
        }
        world.Step(1.0 / kFramesPerSecond);
        device->RenderFrame(world, false);
        std::optional<Bitmap> pixels = device->ReadPixels();
        if (!pixels) return 1;
        const double at = frame / static_cast<double>(kFramesPerSecond);
        // The recorder's queue is short: a frame it cannot take yet is handed over again.
        while (!recorder.AddFrame(*pixels, at) && recorder.IsDue(at)) {
        }
    }
    recorder.Finish();
    if (!recorder.WaitForResult(60)) return 1;
    const std::optional<RecordingResult> result = recorder.TakeResult();
    return result && result->written ? 0 : 1;
}

}  // namespace
}  // namespace sparvo

int main(int argc, char** argv) {
    using namespace sparvo;
    const std::optional<Options> options = ParseArguments(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: make_preview_video DOC.txt OUT.mp4 [--seconds 1..60] "
                     "[--side EVEN PIXELS]\n");
        return 64;
    }
    std::string error;
    const auto bytes = Files::ReadBytes(options->document, &error);
    const auto doc = bytes ? SequinDocument::Read(std::string(bytes->begin(), bytes->end()),
                                                  SequinDocumentReader::PaintingScreen, &error)
                           : std::nullopt;
    if (!doc) {
        std::fprintf(stderr, "make_preview_video: %s: %s\n", options->document.c_str(),
                     error.c_str());
        return 65;
    }
    const int failed = Render(*doc, *options);
    if (failed) {
        std::fprintf(stderr, "make_preview_video: %s could not be recorded\n",
                     options->out.c_str());
        return failed;
    }
    std::printf("%s: %zu sequins, %g s\n", options->out.c_str(), doc->sequins.size(),
                options->seconds);
    return 0;
}
