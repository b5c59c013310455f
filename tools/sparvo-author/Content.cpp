#include "Content.h"

#include <cstdio>
#include <filesystem>

#include "board/AuthorLookChoice.h"
#include "board/CameraSequinDotDetect.h"
#include "board/SequinArt.h"
#include "board/SequinTemplate.h"
#include "creation/CameraSequinDetect.h"
#include "creation/SvgImport.h"
#include "creation/SvgImporter.h"
#include "platform/codec/Color32.h"
#include "platform/codec/Json.h"
#include "platform/codec/Png.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/Files.h"

namespace sparvo::author {

namespace {

constexpr float kPictureUnits = 4.4f;
constexpr float kBoardHalf = 2.4f;

int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "sparvo-author: %s\n", message.c_str());
    return status;
}

}  // namespace

std::optional<SequinDocument> SampleDrawing(const std::string& svg, int samples,
                                            std::string& error) {
    auto sized = SvgParser::Size(svg, &error);
    if (!sized) return std::nullopt;
    const float size = std::max(sized->x, sized->y);
    if (size <= 0) {
        error = "the drawing has no size";
        return std::nullopt;
    }
    World world;
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kBoardHalf;
    camera.isMain = true;

    auto& import = world.CreateObject("SvgImport").AddComponent<SvgImport>();
    import.svg = svg;
    import.pixelsPerUnit = size / kPictureUnits;
    if (!import.Import()) {
        error = "the drawing cannot be imported";
        return std::nullopt;
    }
    auto& sampler = world.CreateObject("CameraSequinDetect").AddComponent<CameraSequinDetect>();
    sampler.allDetectSequin = samples;
    sampler.Sample();

    SequinDocument doc;
    doc.sequinSize = sampler.Step() * sampler.sequinStepScale;
    // What the sampler showed last lies on top; on a board the first record does.
    const auto& shown = sampler.shown();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) doc.sequins.push_back(it->info);
    return doc;
}

std::optional<Bitmap> RenderBoard(const SequinDocument& doc, int pixels, bool painted, int look,
                                  bool fit) {
    World world;
    auto device = RenderDevice::ForSurface(pixels, pixels);
    if (!device) return std::nullopt;
    Display& display = world.Service<Display>();
    display.width = display.height = pixels;
    struct Selector : AuthorLookChoice {
        int look = 0;
        std::optional<int> AuthorLook() const override { return look; }
    } selector;
    selector.look = look;
    world.Provide<AuthorLookChoice>(selector);
    GameObject& templateObject = SequinTemplate::Build(world, look);
    GameObject& board = world.CreateObject("SequinMove");
    auto& builder = world.CreateObject("Board").AddComponent<CameraSequinDotDetect>();
    builder.sequinTemplate = &templateObject;
    builder.sequinMove = &board.transform();
    const std::unordered_map<Color32, float> sizes(doc.colorSizes.begin(), doc.colorSizes.end());
    const auto sequins = builder.MakeSvgDots(doc.sequins, doc.sequinSize, false);
    builder.ChangeSequinSize(doc.sequinSize, sizes);
    world.Step(1.0 / 60);
    if (painted) {
        for (Sequin* s : sequins) {
            s->SetSequinMat(look, false);
            s->PaintWithoutMoveAnim();
        }
    }
    world.Step(1.0 / 60);
    GameObject& cameraObject = world.CreateObject("CaptureCamera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kBoardHalf;  // the progress picture: 4.8 board units across
    camera.backgroundColor = Color::Clear();
    if (fit && !doc.sequins.empty()) {
        Vector2 lo = doc.sequins[0].pos, hi = lo;
        for (const auto& s : doc.sequins) {
            lo = {std::min(lo.x, s.pos.x), std::min(lo.y, s.pos.y)};
            hi = {std::max(hi.x, s.pos.x), std::max(hi.y, s.pos.y)};
        }
        cameraObject.transform().SetLocalPosition({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, -10});
        camera.orthographicSize = std::max(hi.x - lo.x, hi.y - lo.y) / 2 + doc.sequinSize * 1.5f;
    }
    device->RenderFrame(world, false);
    return device->ReadPixels();
}

int BuildCatalog(const std::vector<std::string>& args) {
    std::string manifestPath, out, svgDir;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size())
            out = args[++i];
        else if (args[i] == "--svg-dir" && i + 1 < args.size())
            svgDir = args[++i];
        else if (manifestPath.empty() && !args[i].starts_with("-"))
            manifestPath = args[i];
        else
            return Fail(64, "unexpected argument " + args[i] + " (see --help)");
    }
    if (manifestPath.empty() || out.empty())
        return Fail(64, "build-catalog needs MANIFEST and -o ASSETS");
    std::string error;
    auto text = Files::ReadText(manifestPath, &error);
    auto manifest = text ? JsonText::Parse(*text, &error) : std::nullopt;
    if (!manifest || !manifest->is_object() || !manifest->contains("pictures")) {
        return Fail(2, "the manifest is unusable: " +
                           (error.empty() ? std::string("no \"pictures\"") : error));
    }
    const std::filesystem::path base = std::filesystem::path(manifestPath).parent_path();
    const std::filesystem::path sources = svgDir.empty()
                                              ? base / (*manifest).value("svgDir", std::string("."))
                                              : std::filesystem::path(svgDir);
    const std::filesystem::path assets = out;
    Files::EnsureFolder(assets / "SVG");
    Files::EnsureFolder(assets / "Gary");
    OrderedJson items = OrderedJson::array();
    int built = 0, failed = 0, index = 0;
    for (const Json& picture : (*manifest)["pictures"]) {
        const std::string name = picture.value("picName", "");
        const std::string source = picture.value("source", "");
        auto svg = Files::ReadText(sources / source, &error);
        auto doc = svg ? SampleDrawing(*svg, picture.value("samples", 9000), error) : std::nullopt;
        if (!doc || name.empty()) {
            std::fprintf(stderr, "  %-24s failed: %s\n", name.c_str(), error.c_str());
            ++failed;
            continue;
        }
        const std::string effect = picture.value("effect", "none");
        if (effect == "flashing") {
            doc->effectType = 1;
            doc->flashingAreas = {{3, 3, 3}};
        } else if (effect == "lamp") {
            doc->effectType = 2;
            for (size_t i = 0; i < doc->sequins.size(); ++i)
                doc->lamp.push_back(static_cast<int>(i));
        }
        std::vector<Color32> colors;
        for (const auto& s : doc->sequins) {
            const Color32 c = Color32::From(s.color);
            if (std::find(colors.begin(), colors.end(), c) == colors.end()) colors.push_back(c);
        }
        if (effect != "none") {
            for (size_t i = 0; i < colors.size() && i < 3; ++i)
                doc->effectColors.push_back({colors[i].ToColor()});
        }
        Files::WriteAtomic(assets / "SVG" / (name + ".txt"), doc->Write(false));
        if (auto thumb = RenderBoard(*doc, 256, false, 1, false)) {
            if (auto png = Png::Encode(*thumb))
                Files::WriteAtomic(assets / "Gary" / (name + ".png"), *png);
        }
        ++index;
        items.push_back({{"picName", name},
                         {"templateType", picture.value("type", "free") == "reward" ? 1 : 0},
                         {"index", index},
                         {"thumbnailpath", "Gary/" + name},
                         {"activeTime", ""},
                         {"templateVideo", ""}});
        std::printf("  %-24s %5zu sequins, %2zu colors, %s%s\n", name.c_str(), doc->sequins.size(),
                    colors.size(), picture.value("type", "free").c_str(),
                    effect == "none" ? "" : (", " + effect).c_str());
        ++built;
    }
    OrderedJson data;
    data["Item"] = items;
    Files::WriteAtomic(assets / "data.txt", data.dump(1) + "\n");
    std::printf("%d pictures built, %d failed; the built-in list \"data\" holds %d templates\n",
                built, failed, built);
    return failed ? 1 : 0;
}

int ImportAll(const std::vector<std::string>& args) {
    if (args.empty()) return Fail(64, "import-all needs a folder of SVG drawings");
    Log::SetMinimumLevel(LogLevel::Error);
    int imported = 0, warned = 0, failed = 0;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(args[0])) {
        if (entry.path().extension() == ".svg") names.push_back(entry.path().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& file : names) {
        std::string error;
        auto text = Files::ReadText(file, &error);
        auto scene = text ? SvgImporter::Parse(*text, 10000, 100, &error) : std::nullopt;
        if (!scene) {
            std::fprintf(stderr, "  %s: %s\n", file.c_str(), error.c_str());
            ++failed;
            continue;
        }
        Tessellator::Tessellate(*scene);
        (scene->skippedFeatures > 0 ? warned : imported) += 1;
    }
    std::printf(
        "%zu drawings: %d imported, %d imported with features skipped (warned), %d failed\n",
        names.size(), imported, warned, failed);
    return failed ? 1 : 0;
}

}  // namespace sparvo::author
