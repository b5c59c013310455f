/*
 * Turns SVG drawings into board documents, thumbnails and catalog lists, and holds the helpers for
 * error reports, command words and board renderings. BuildCatalog checks each entry of a JSON
 * manifest, samples its drawing through SampleDrawing, draws the thumbnail with RenderBoard, and
 * at the end writes the lists of what was built. ImportAll stands apart: it runs a folder of
 * drawings through the importer and only reports the outcome. Reasons for a failure travel in an
 * error string beside an empty optional or a false, until a command prints them. Renderings of the
 * same size share one surface device, while the worlds they draw are made anew.
 */
#include "Content.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "ServerTree.h"
#include "board/AuthorLookChoice.h"
#include "board/CameraSequinDotDetect.h"
#include "board/SequinArt.h"
#include "board/SequinTemplate.h"
#include "catalog/ItemData.h"
#include "creation/CameraSequinDetect.h"
#include "creation/SvgImport.h"
#include "creation/SvgImporter.h"
#include "platform/codec/Color32.h"
#include "platform/codec/ColorText.h"
#include "platform/codec/Json.h"
#include "platform/codec/Png.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/host/Clock.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/Files.h"

namespace sparvo::author {

namespace {

// The longer side of a drawing becomes this many units. The view is 2 * 2.4 = 4.8 units high,
// which leaves 0.2 on either side of a centered drawing.
constexpr float kPictureUnits = 4.4f;
constexpr float kBoardHalf = 2.4f;
constexpr int kDefaultSamples = 9000;
constexpr int kMostSamples = 100000;

// The length of the UTF-8 sequence that starts the text; 0 when it does not start with one, or
// with a C1 control character.
size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [text](size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the first byte unchecked, so the text must not be empty; Printable's loop condition
    // sees to that.
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;
    // Leads that match no branch keep length 0 and are refused: lone continuation bytes, 0xc0 and
    // 0xc1, which could only start overlong forms, and 0xf5 upward, which would lie beyond
    // U+10FFFF.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        if (lead == 0xc2) low = 0xa0;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // The second byte is narrowed for certain leads. After 0xe0 a value below 0xa0 would be an
        // overlong form, and after 0xed one above 0x9f a surrogate. The four-byte case does the
        // same for overlong forms after 0xf0 and for values past U+10FFFF after 0xf4.
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    }
    if (length == 0 || text.size() < length) return 0;
    // The narrowed bounds hold for the second byte only; the loop's step puts back the ordinary
    // 0x80 to 0xbf for the bytes after it.
    for (size_t i = 1; i < length; ++i, low = 0x80, high = 0xbf) {
        if (byte(i) < low || byte(i) > high) return 0;
    }
    return length;
}

}  // namespace

// Copies well-formed UTF-8 and writes control characters and broken bytes as \xNN, so a line feed
// becomes \x0A. A backslash in the text is copied as it is, so the result cannot be turned back
// into the input without ambiguity.
std::string Printable(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text.front());
        const size_t length = lead < 0x20 || lead == 0x7f ? 0 : Utf8SequenceLength(text);
        if (length == 0) {
            constexpr char kDigits[] = "0123456789ABCDEF";
            out += {'\\', 'x', kDigits[lead >> 4], kDigits[lead & 0xf]};
            // Drops one byte only, so that reading resumes at the next one: a lead byte 0xC3
            // followed by "(" gives \xC3 and then a plain "(".
            text.remove_prefix(1);
        } else {
            out += text.substr(0, length);
            text.remove_prefix(length);
        }
    }
    return out;
}

// Hands the status back so that a command can report and leave in one return statement. The
// message goes through Printable because it may quote file names, arguments or manifest text.
int Fail(int status, std::string_view message) {
    std::fprintf(stderr, "sparvo-author: %s\n", Printable(message).c_str());
    return status;
}

// Takes the first word without a leading dash as the file. An option or a second file name is
// reported here, so on false the caller has no message of its own to print. Options the caller
// knows must be handled before this is called.
bool TakeFileWord(const std::string& word, std::string& file) {
    if (!word.starts_with("-") && file.empty()) {
        file = word;
        return true;
    }
    Fail(kUsage, "unexpected argument " + word + " (see --help)");
    return false;
}

bool HasFileAndOut(const std::string& file, const std::string& out, std::string_view needs) {
    if (!file.empty() && !out.empty()) return true;
    Fail(kUsage, needs);
    return false;
}

namespace {

// A color as a document keeps it: RRGGBB, opaque.
Color32 WrittenColor(Color color) {
    Color32 written = Color32::From(color);
    written.a = 255;
    return written;
}

}  // namespace

// Keeps the order of first appearance, which matters to callers that take the first few colors.
// Colors are compared after conversion to opaque bytes, so two that differ only in alpha or by
// less than a byte can show count as one.
std::vector<Color32> ColorsOf(const SequinDocument& doc) {
    std::vector<Color32> colors;
    for (const auto& s : doc.sequins) {
        const Color32 c = WrittenColor(s.color);
        if (std::find(colors.begin(), colors.end(), c) == colors.end()) colors.push_back(c);
    }
    return colors;
}

std::optional<SequinDocument> SampleDrawing(const std::string& svg, int samples,
                                            std::string& error) {
    auto sized = SvgParser::Size(svg, &error);
    if (!sized) return std::nullopt;
    const float size = std::max(sized->x, sized->y);
    // The size is divided into pixelsPerUnit below, and a zero there would leave the import
    // without a usable scale.
    if (size <= 0) {
        error = "the drawing has no size";
        return std::nullopt;
    }
    // The drawing is sampled in a small world of its own: a camera, the imported drawing and the
    // sampler, all gone when the function returns. The import has to come before Sample(), which
    // needs the drawing in the world.
    World world;
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    // Half the height of the view; RenderBoard uses the same value, so a sampled drawing appears
    // at the same scale in its thumbnail.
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

namespace {

// The surface device of a size, made once for the whole run. The sequin art's textures live as
// long as the program and keep their copy on the renderer that drew them first; a renderer
// destroyed between two pictures would leave them a copy that is gone, and a later renderer made
// at the same address would draw nothing with it.
RenderDevice* SurfaceDevice(int pixels) {
    static std::map<int, std::unique_ptr<RenderDevice>> devices;
    // A size asked for the first time inserts a null entry, which is then filled. If creation
    // fails the entry stays null, the caller gets null, and the next request tries again.
    std::unique_ptr<RenderDevice>& device = devices[pixels];
    if (!device) device = RenderDevice::ForSurface(pixels, pixels);
    return device.get();
}

}  // namespace

// Builds the board in a fresh world and takes one frame of it. The look selects both the template
// and the material of painted sequins; without `painted` the sequins stay as the builder made
// them. With `fit` the camera closes in on the sequins instead of showing the whole board. Empty
// when there is no device.
std::optional<Bitmap> RenderBoard(const SequinDocument& doc, int pixels, bool painted, int look,
                                  bool fit) {
    RenderDevice* device = SurfaceDevice(pixels);
    if (!device) return std::nullopt;
    World world;
    Display& display = world.Service<Display>();
    display.width = display.height = pixels;
    // Answers the world's question for the author's look with the look asked for here, so whatever
    // consults that service agrees with the template built below. It is provided before the
    // template and the board are made.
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
    // MakeSvgDots is given just the common size; sizes set for single colors arrive through
    // ChangeSequinSize, which therefore has to follow it.
    const std::unordered_map<Color32, float> sizes(doc.colorSizes.begin(), doc.colorSizes.end());
    const auto sequins = builder.MakeSvgDots(doc.sequins, doc.sequinSize, false);
    builder.ChangeSequinSize(doc.sequinSize, sizes);
    // One step runs the newly built sequins before they are painted, and the one after painting
    // runs them again before the frame is taken.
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
    // An empty document has no first position to start the box from, so it keeps the view of the
    // whole board.
    if (fit && !doc.sequins.empty()) {
        Vector2 lo = doc.sequins[0].pos, hi = lo;
        for (const auto& s : doc.sequins) {
            lo = {std::min(lo.x, s.pos.x), std::min(lo.y, s.pos.y)};
            hi = {std::max(hi.x, s.pos.x), std::max(hi.y, s.pos.y)};
        }
        cameraObject.transform().SetLocalPosition({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, -10});
        // The box spans sequin centers only, so one and a half sizes are added for the sequins'
        // own extent and a margin. The contact sheet's cluster gives 1.02 / 2 + 0.5 * 1.5 = 1.26.
        // A single sequin has an empty box, and the margin alone keeps the view from shrinking to
        // zero.
        camera.orthographicSize = std::max(hi.x - lo.x, hi.y - lo.y) / 2 + doc.sequinSize * 1.5f;
    }
    device->RenderFrame(world, false);
    return device->ReadPixels();
}

namespace {

// One picture of a build manifest.
struct ManifestPicture {
    std::string picName;
    std::string source;
    int samples = kDefaultSamples;
    std::string effect = "none";  // none, flashing or lamp
    bool reward = false;
    Serving serving = Serving::BuiltIn;
    std::string group;  // a test template's A/B group
    std::string date;   // a special template's day, MM/dd/yyyy
    bool video = false;
};

// A text member of a manifest object; `fallback` when absent, nothing when it is not text.
std::optional<std::string> TextMember(const Json& object, const char* key, std::string fallback,
                                      std::string& error) {
    // A member that is present but null is not absent: it fails as "not a text" instead of taking
    // the fallback.
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    error = std::string("\"") + key + "\" is not a text";
    return std::nullopt;
}

// Where the manifest sends a picture: "serve" (builtin when absent), with the "group" of a test
// template, the "date" of a special one and whether it has a preview "video".
bool ReadServing(const Json& entry, ManifestPicture& picture, std::string& error) {
    // Each member is read only if the one before it succeeded, so testing the last covers all
    // three and the error is that of the first failure.
    auto serve = TextMember(entry, "serve", "builtin", error);
    auto group = serve ? TextMember(entry, "group", "", error) : std::nullopt;
    auto date = group ? TextMember(entry, "date", "", error) : std::nullopt;
    if (!date) return false;
    if (!ServerTree::ReadServing(*serve, picture.serving)) {
        error = "\"serve\" takes builtin, recommend, misc, special, test or pool";
        return false;
    }
    // The group is checked for a test template and the date for a special one; with another
    // serving they are passed on as given.
    if (picture.serving == Serving::Test && !PicNameProblem(*group).empty()) {
        error = "a test template needs the \"group\" it is shown to";
        return false;
    }
    if (picture.serving == Serving::Special && !Clock::ParseMonthDayYear(*date)) {
        error = "a special template needs its \"date\" as MM/dd/yyyy";
        return false;
    }
    if (auto video = entry.find("video"); video != entry.end()) {
        if (!video->is_boolean()) {
            error = "\"video\" takes true or false";
            return false;
        }
        picture.video = video->get<bool>();
    }
    picture.group = *group;
    picture.date = *date;
    return true;
}

// Reads the text members first, then checks their values, and fills in the names last, so a caller
// gets either a complete picture or none. The first problem found is the one reported.
std::optional<ManifestPicture> ReadManifestPicture(const Json& entry, std::string& error) {
    if (!entry.is_object()) {
        error = "a picture of the manifest is not an object";
        return std::nullopt;
    }
    ManifestPicture picture;
    auto name = TextMember(entry, "picName", "", error);
    if (!name) return std::nullopt;
    auto source = TextMember(entry, "source", "", error);
    if (!source) return std::nullopt;
    auto effect = TextMember(entry, "effect", "none", error);
    if (!effect) return std::nullopt;
    auto type = TextMember(entry, "type", "free", error);
    if (!type) return std::nullopt;
    // The name becomes the stem of the picture's .txt and .png files, hence a check by file name
    // rules and not just for being present.
    if (const std::string problem = PicNameProblem(*name); !problem.empty()) {
        error = "\"picName\" cannot name a file: " + problem;
        return std::nullopt;
    }
    if (source->empty()) {
        error = "no \"source\" drawing";
        return std::nullopt;
    }
    if (*effect != "none" && *effect != "flashing" && *effect != "lamp") {
        error = "\"effect\" takes none, flashing or lamp";
        return std::nullopt;
    }
    if (*type != "free" && *type != "reward") {
        error = "\"type\" takes free or reward";
        return std::nullopt;
    }
    if (auto samples = entry.find("samples"); samples != entry.end()) {
        // A number written as 9000.0 is refused, since it is not stored as an integer. The range
        // is compared on the JSON value before get<int>(), so a huge number is rejected instead of
        // being narrowed to an int first.
        if (!samples->is_number_integer() || *samples < 1 || *samples > kMostSamples) {
            error = "\"samples\" takes a whole number from 1 to " + std::to_string(kMostSamples);
            return std::nullopt;
        }
        picture.samples = samples->get<int>();
    }
    // Shares the error string, so its reason reaches the report unchanged.
    if (!ReadServing(entry, picture, error)) return std::nullopt;
    picture.picName = *name;
    picture.source = *source;
    picture.effect = *effect;
    picture.reward = *type == "reward";
    return picture;
}

// The manifest: an object with a list of "pictures".
std::optional<Json> ReadManifest(const std::string& path, std::string& error) {
    auto text = Files::ReadText(path, &error);
    // Parses only when the file could be read; either failure has already put its reason into the
    // error. A manifest that is returned has a "pictures" array, so BuildCatalog can loop over it
    // directly.
    auto manifest = text ? JsonText::Parse(*text, &error) : std::nullopt;
    if (!manifest) return std::nullopt;
    auto pictures = manifest->find("pictures");
    if (pictures == manifest->end() || !pictures->is_array()) {
        error = "no \"pictures\" list";
        return std::nullopt;
    }
    return manifest;
}

// How a failed picture is named in the report: its picName when it has one, else its number.
std::string LabelOf(const Json& entry, size_t number) {
    if (entry.is_object()) {
        if (auto name = entry.find("picName"); name != entry.end() && name->is_string())
            return name->get<std::string>();
    }
    return "picture " + std::to_string(number);
}

// Anything other than "none" or "flashing" is treated as lamp, which holds because
// ReadManifestPicture lets only those three through. The colors must be those of the finished
// document, as the first three of them become the effect colors.
void AddEffect(SequinDocument& doc, const std::string& effect, const std::vector<Color32>& colors) {
    if (effect == "none") return;
    if (effect == "flashing") {
        doc.effectType = 1;
        doc.flashingAreas = {{3, 3, 3}};
    } else {
        doc.effectType = 2;
        // Lists the index of every sequin, so the whole picture takes part in the lamp effect. The
        // indexes refer to the order of doc.sequins, which must not change afterwards.
        for (size_t i = 0; i < doc.sequins.size(); ++i) doc.lamp.push_back(static_cast<int>(i));
    }
    for (size_t i = 0; i < colors.size() && i < 3; ++i)
        doc.effectColors.push_back({colors[i].ToColor()});
}

// Samples one picture into its document folder and its thumbnail into its picture folder; false,
// with the reason, when the drawing or either file fails.
bool BuildPicture(const ManifestPicture& picture, const std::filesystem::path& sources,
                  const std::filesystem::path& documents, const std::filesystem::path& thumbnails,
                  std::string& error) {
    auto svg = Files::ReadText(sources / picture.source, &error);
    auto doc = svg ? SampleDrawing(*svg, picture.samples, error) : std::nullopt;
    if (!doc) return false;
    // Goes before ColorsOf so that the effect colors and the reported count come from the palette
    // left after merging.
    const std::vector<ColorPair> merges = MergeLookAlikeColors(doc->sequins);
    const std::vector<Color32> colors = ColorsOf(*doc);
    AddEffect(*doc, picture.effect, colors);
    if (!Files::WriteAtomic(documents / (picture.picName + ".txt"), doc->Write(false), &error))
        return false;
    // Drawn painted, in look 1 and without fitting, so the thumbnail keeps the picture's place and
    // scale on the board.
    auto thumb = RenderBoard(*doc, 256, true, 1, false);
    auto png = thumb ? Png::Encode(*thumb, &error) : std::nullopt;
    // RenderBoard returns no reason, so one is supplied here; a failed encoding has already left
    // its own.
    if (!thumb) error = "no renderer for the thumbnail";
    if (!png || !Files::WriteAtomic(thumbnails / (picture.picName + ".png"), *png, &error))
        return false;
    std::string merged;
    for (const ColorPair& merge : merges) {
        merged += ", " + ColorText::ToHexRGB(merge.first.ToColor()) + " became " +
                  ColorText::ToHexRGB(merge.second.ToColor());
    }
    // The temporary string behind the effect's c_str() lives until the whole printf expression
    // ends, so the pointer is still valid while printing.
    std::printf("  %-24s %5zu sequins, %2zu colors, %s%s%s%s\n", picture.picName.c_str(),
                doc->sequins.size(), colors.size(), picture.reward ? "reward" : "free",
                picture.effect == "none" ? "" : (", " + picture.effect).c_str(),
                picture.serving == Serving::BuiltIn ? "" : ", on the server", merged.c_str());
    return true;
}

// The A/B groups of the manifest's "policy", or two halves, GroupA and GroupB.
std::optional<Json> PolicyOf(const Json& manifest, std::string& error) {
    auto policy = manifest.find("policy");
    if (policy == manifest.end())
        return Json::parse(R"([{"name":"GroupA","percent":50},{"name":"GroupB","percent":50}])");
    // contains() has to come before each operator[], because on a const Json that operator must
    // not be given a missing key. A group's name follows the same rules as a picture's name.
    const bool usable =
        policy->is_array() && std::all_of(policy->begin(), policy->end(), [](const Json& g) {
            return g.is_object() && g.contains("name") && g["name"].is_string() &&
                   PicNameProblem(g["name"].get<std::string>()).empty() && g.contains("percent") &&
                   g["percent"].is_number_integer();
        });
    if (!usable) {
        error = "\"policy\" takes a list of groups, each with a \"name\" and a whole \"percent\"";
        return std::nullopt;
    }
    return *policy;
}

ServedTemplate Served(const ManifestPicture& picture) {
    // The values go by position, so their order has to follow that of ServedTemplate.
    return {picture.picName, picture.reward, picture.serving,
            picture.group,   picture.date,   picture.video};
}

}  // namespace

// A failed picture is reported and passed over while the others go on, and the lists are still
// written with those that succeeded; the status is then 1. An unusable manifest, a folder that
// cannot be made or a list that cannot be written ends the command at once.
int BuildCatalog(const std::vector<std::string>& args) {
    std::string manifestPath, out, svgDir, server;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size())
            out = args[++i];
        else if (args[i] == "--svg-dir" && i + 1 < args.size())
            svgDir = args[++i];
        else if (args[i] == "--server" && i + 1 < args.size())
            server = args[++i];
        else if (manifestPath.empty() && !args[i].starts_with("-"))
            manifestPath = args[i];
        else
            return Fail(kUsage, "unexpected argument " + args[i] + " (see --help)");
    }
    if (manifestPath.empty() || out.empty())
        return Fail(kUsage, "build-catalog needs MANIFEST and -o ASSETS");
    std::string error;
    auto manifest = ReadManifest(manifestPath, error);
    // Each step runs only if the one before it worked, so the single test of the policy covers the
    // manifest and its "svgDir" too.
    auto manifestSvgDir = manifest ? TextMember(*manifest, "svgDir", ".", error) : std::nullopt;
    auto policy = manifestSvgDir ? PolicyOf(*manifest, error) : std::nullopt;
    if (!policy) return Fail(kUnreadable, "the manifest is unusable: " + error);

    // The manifest's "svgDir" counts from the manifest's own folder: art/list.json with "svg"
    // reads from art/svg. The --svg-dir option replaces it and is used as given, relative to the
    // working directory.
    const std::filesystem::path sources =
        svgDir.empty() ? std::filesystem::path(manifestPath).parent_path() / *manifestSvgDir
                       : std::filesystem::path(svgDir);
    const std::filesystem::path assets = out;
    // An empty path stands for "no server" and is passed over when the folders are made.
    const std::filesystem::path images =
        server.empty() ? std::filesystem::path()
                       : std::filesystem::path(server) / ServerTree::kImagesFolder;
    for (const std::filesystem::path& folder : {assets / "SVG", assets / "Gary", images}) {
        if (!folder.empty() && !Files::EnsureFolder(folder))
            return Fail(1, "the folder " + folder.string() + " cannot be made");
    }
    OrderedJson items = OrderedJson::array();
    std::vector<ServedTemplate> served;
    std::vector<std::string> names;
    int failed = 0, skipped = 0;
    size_t number = 0;
    for (const Json& entry : (*manifest)["pictures"]) {
        ++number;
        auto picture = ReadManifestPicture(entry, error);
        if (picture && std::find(names.begin(), names.end(), picture->picName) != names.end()) {
            error = "the name is given twice";
            picture.reset();
        }
        // The name is taken before the picture is skipped or built, so a second entry with the
        // same name is refused even if the first one then fails.
        if (picture) names.push_back(picture->picName);
        const bool builtIn = picture && picture->serving == Serving::BuiltIn;
        // Without --server there is nowhere to put these pictures. They are counted and mentioned
        // at the end but do not change the status.
        if (picture && !builtIn && server.empty()) {
            ++skipped;
            continue;
        }
        // A built-in picture splits into the SVG and Gary folders. A server picture puts both
        // files into the images folder, where their extensions keep them apart.
        if (!picture || !BuildPicture(*picture, sources, builtIn ? assets / "SVG" : images,
                                      builtIn ? assets / "Gary" : images, error)) {
            std::fprintf(stderr, "  %-24s failed: %s\n", Printable(LabelOf(entry, number)).c_str(),
                         Printable(error).c_str());
            ++failed;
            continue;
        }
        if (!builtIn) {
            served.push_back(Served(*picture));
            continue;
        }
        // The index counts the entries already listed, not manifest positions, so it runs from 1
        // without gaps: if the second of three built-in pictures fails, the third gets index 2.
        items.push_back({{"picName", picture->picName},
                         {"templateType", picture->reward ? 1 : 0},
                         {"index", items.size() + 1},
                         {"thumbnailpath", "Gary/" + picture->picName},
                         {"activeTime", ""},
                         {"templateVideo", ""}});
    }
    OrderedJson data;
    data["Item"] = items;
    // Written after the loop, so the list names only pictures whose files were both written.
    if (!Files::WriteAtomic(assets / "data.txt", data.dump(1) + "\n", &error))
        return Fail(1, "the built-in list cannot be written: " + error);
    if (!server.empty() && !ServerTree::Write(server, assets, served, *policy, error))
        return Fail(1, "the server's documents cannot be written: " + error);
    std::printf("%zu pictures built, %d failed; the built-in list \"data\" holds %zu templates",
                items.size() + served.size(), failed, items.size());
    if (!server.empty()) std::printf(", the server %zu more", served.size());
    if (skipped) std::printf("; %d server pictures skipped (no --server)", skipped);
    std::printf("\n");
    return failed ? 1 : 0;
}

// A trial run of the importer over a folder: the outcome is printed and no file is written.
// Skipped features count as a warning; only a drawing that cannot be read or parsed makes the
// status 1.
int ImportAll(const std::vector<std::string>& args) {
    if (args.size() != 1) return Fail(kUsage, "import-all needs one folder of SVG drawings");
    const std::filesystem::path folder = args[0];
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        return Fail(kUnreadable, "cannot read the folder " + folder.string() + ": " +
                                     (std::filesystem::exists(folder, ec) ? "it is not a folder"
                                                                          : "it does not exist"));
    }
    std::vector<std::string> names;
    // Uses the error_code forms because plain construction and ++ would throw. A failure ends the
    // loop and is reported after it, so a partly read folder is not taken for a complete one.
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        // Matches ".svg" exactly, so ".SVG" is passed over, and subfolders are not entered.
        if (it->path().extension() == ".svg") names.push_back(it->path().string());
    }
    if (ec)
        return Fail(kUnreadable, "cannot read the folder " + folder.string() + ": " + ec.message());
    // Directory iteration has no specified order; sorting makes reports of the same folder
    // comparable.
    std::sort(names.begin(), names.end());
    // Keeps messages below error level out of the listing; skipped features still show up in the
    // warned count.
    Log::SetMinimumLevel(LogLevel::Error);
    int imported = 0, warned = 0, failed = 0;
    for (const std::string& file : names) {
        std::string error;
        auto text = Files::ReadText(file, &error);
        auto scene = text ? SvgImporter::Parse(*text, 10000, 100, &error) : std::nullopt;
        if (!scene) {
            std::fprintf(stderr, "  %s: %s\n", Printable(file).c_str(), Printable(error).c_str());
            ++failed;
            continue;
        }
        // The result is dropped with the scene; running it puts the tessellator through each
        // parsed drawing as well.
        Tessellator::Tessellate(*scene);
        (scene->skippedFeatures > 0 ? warned : imported) += 1;
    }
    std::printf(
        "%zu drawings: %d imported, %d imported with features skipped (warned), %d failed\n",
        names.size(), imported, warned, failed);
    return failed ? 1 : 0;
}

}  // namespace sparvo::author
