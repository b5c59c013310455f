/*
 * Draws a picture in each sequin look and lays the renderings out on one labelled PNG sheet.
 * ContactSheet parses the words and reads the document, then has RenderBoard draw a seven-sequin
 * cluster and the whole document once per look. The bitmaps become textures in a list of cells
 * whose position is the look number. Compose turns that list into a canvas scene, renders a single
 * frame and reads its pixels back. The output is written last, so an earlier failure leaves no
 * sheet behind.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "Content.h"
#include "board/SequinArt.h"
#include "board/SequinDocument.h"
#include "platform/codec/Png.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/Files.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/SceneUi.h"
#include "platform/ui/Text.h"

namespace sparvo::author {

namespace {

constexpr int kTile = 200;    // one rendering on one background
// Twice kTile, so one pixel of a tile stands for 2 by 2 rendered ones.
constexpr int kRender = 400;  // pixels a tile is rendered at before it is shown smaller
constexpr int kColumns = 6;
constexpr int kGap = 24;
constexpr int kLabel = 50;
constexpr int kTitle = 90;
const Color kBlackTheme{0.09f, 0.1f, 0.14f, 1};
const Color kWhiteTheme{0.95f, 0.94f, 0.96f, 1};
const Color kSheet{0.5f, 0.5f, 0.52f, 1};

// Seven sequins of the picture's first colors, close together as on a board.
SequinDocument Cluster(const SequinDocument& doc) {
    SequinDocument cluster;
    cluster.sequinSize = 0.5f;
    std::vector<Color32> colors = ColorsOf(doc);
    // A document without sequins has no colors; the fallback keeps colors[0] and the modulo below
    // from meeting an empty list.
    if (colors.empty()) colors.push_back(Color32{230, 80, 110, 255});
    // The ring's radius, 0.51 for a size of 0.5. Six points on a circle lie one radius from their
    // neighbors, so ring and center share the same spacing.
    const float step = cluster.sequinSize * 1.02f;
    cluster.sequins.push_back({{0, 0}, colors[0].ToColor(), 0});
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * Mathf::kPi / 3;
        // The center has color 0 and the ring goes on from color 1, wrapping around: three colors
        // give the ring 1, 2, 0, 1, 2, 0. With more than seven, the later ones do not appear.
        const Color32 c = colors[static_cast<size_t>(i + 1) % colors.size()];
        cluster.sequins.push_back({{std::cos(a) * step, std::sin(a) * step}, c.ToColor(), 0});
    }
    return cluster;
}

struct Cell {
    TexturePtr cluster, picture;
};

RectTransform& Place(World& world, Transform& parent, const std::string& name, float x, float y,
                     float width, float height) {
    GameObject& object = world.CreateObject(name, &parent);
    // Canvas units are the sheet's pixels, from its bottom left; x and y are from its top left.
    return object.AddComponent<RectTransform>().Place({0, 1}, {0, 1}, {x, -y}, {width, height},
                                                      {0, 1});
}

// RenderBoard clears to a transparent background, so the color of the Image behind shows around
// the sequins. That lets one texture serve both themes without a second rendering.
void Tile(World& world, Transform& parent, const TexturePtr& texture, Color background, float x,
          float y) {
    Place(world, parent, "Back", x, y, kTile, kTile).gameObject().AddComponent<Image>().color =
        background;
    Place(world, parent, "Board", x, y, kTile, kTile)
        .gameObject()
        .AddComponent<RawImage>()
        .texture = texture;
}

void Label(World& world, Transform& parent, const std::string& text, float x, float y, float width,
           int size) {
    Text& label =
        Place(world, parent, "Label", x, y, width, kLabel).gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = Color::White();
    label.alignment = Text::Anchor::MiddleLeft;
}

std::optional<Bitmap> Compose(const std::vector<Cell>& cells, const std::string& title) {
    // Rounds up, so a last row that is only partly filled still gets its height: 22 looks make (22
    // + 5) / 6 = 4 rows, and a sheet of 2568 by 1986 pixels.
    const int rows = (SequinArt::kLooks + kColumns - 1) / kColumns;
    const int cellWidth = 2 * kTile, cellHeight = 2 * kTile + kLabel;
    const int width = kGap + kColumns * (cellWidth + kGap);
    const int height = kTitle + rows * (cellHeight + kGap);
    static std::unique_ptr<RenderDevice> device;  // lives as long as the textures drawn with it
    // The size depends on constants only, so the device of the first call fits later ones. A
    // failed creation leaves the pointer null and the next call tries again.
    if (!device) device = RenderDevice::ForSurface(width, height);
    if (!device) return std::nullopt;
    World world;
    Display& display = world.Service<Display>();
    // Display and reference resolution get the same size, which makes one canvas unit one pixel of
    // the sheet; the positions given to Place count on it.
    display.width = width;
    display.height = height;
    GameObject& canvasObject = scene_ui::CanvasObject(world, "Sheet");
    Canvas& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.referenceResolution = {static_cast<float>(width), static_cast<float>(height)};
    Transform& root = canvasObject.transform();
    Place(world, root, "Backdrop", 0, 0, static_cast<float>(width), static_cast<float>(height))
        .gameObject()
        .AddComponent<Image>()
        .color = kSheet;
    Label(world, root, title, kGap, 20, static_cast<float>(width - 2 * kGap), 44);
    for (int look = 0; look < static_cast<int>(cells.size()); ++look) {
        // Look 8, for example, falls in column 2 of row 1: x = 24 + 2 * 424 = 872 and y = 90 + 474
        // = 564.
        const float x = static_cast<float>(kGap + (look % kColumns) * (cellWidth + kGap));
        const float y = static_cast<float>(kTitle + (look / kColumns) * (cellHeight + kGap));
        Label(world, root, std::to_string(look) + "  " + SequinArt::LookName(look), x, y, cellWidth,
              34);
        const auto& cell = cells[static_cast<size_t>(look)];
        Tile(world, root, cell.cluster, kBlackTheme, x, y + kLabel);
        Tile(world, root, cell.picture, kBlackTheme, x + kTile, y + kLabel);
        Tile(world, root, cell.cluster, kWhiteTheme, x, y + kLabel + kTile);
        Tile(world, root, cell.picture, kWhiteTheme, x + kTile, y + kLabel + kTile);
    }
    world.Step(1.0 / 60);
    device->RenderFrame(world, false);
    return device->ReadPixels();
}

}  // namespace

// Only looks at the words and reports nothing; "render" qualifies when "--look" is directly
// followed by "all", so a render of a single look is left to the caller.
bool WantsContactSheet(const std::vector<std::string>& docArgs) {
    if (docArgs.empty()) return false;
    if (docArgs[0] == "contact-sheet") return true;
    if (docArgs[0] != "render") return false;
    for (size_t i = 1; i + 1 < docArgs.size(); ++i) {
        if (docArgs[i] == "--look" && docArgs[i + 1] == "all") return true;
    }
    return false;
}

int ContactSheet(const std::vector<std::string>& docArgs) {
    std::string file, out;
    for (size_t i = 1; i < docArgs.size(); ++i) {
        const std::string& a = docArgs[i];
        if (a == "-o" && i + 1 < docArgs.size()) {
            out = docArgs[++i];
        } else if (a == "--look" && i + 1 < docArgs.size() && docArgs[i + 1] == "all") {
            // "all" is the one value accepted here. Another look, or an option without its value,
            // drops to the last branch and is a usage error.
            ++i;
        } else if (!a.starts_with("-") && file.empty()) {
            file = a;
        } else {
            return Fail(kUsage, "unexpected argument " + a + " (see --help)");
        }
    }
    if (file.empty() || out.empty()) return Fail(kUsage, "the contact sheet needs FILE and -o OUT");
    std::string error;
    auto text = Files::ReadText(file, &error);
    if (!text) return Fail(kUnreadable, error);
    auto doc = SequinDocument::Read(*text, SequinDocumentReader::PaintingScreen, &error);
    if (!doc) return Fail(kUnreadable, file + " is unreadable: " + error);

    const SequinDocument cluster = Cluster(*doc);
    std::vector<Cell> cells;
    for (int look = 0; look < SequinArt::kLooks; ++look) {
        // The last argument fits the camera to the sequins, so the cluster fills its tile however
        // small it is on the board.
        auto close = RenderBoard(cluster, kRender, true, look, true);
        auto whole = RenderBoard(*doc, kRender, true, look, true);
        if (!close || !whole) return Fail(1, "no renderer");
        cells.push_back({Texture::FromImage(std::move(*close), "sheet-cluster"),
                         Texture::FromImage(std::move(*whole), "sheet-picture")});
    }
    const std::string name = std::filesystem::path(file).stem().string();
    auto sheet = Compose(cells, "Sequin looks on " + name + " (top: black theme, below: white)");
    if (!sheet) return Fail(1, "no renderer");
    auto png = Png::Encode(*sheet, &error);
    if (!png || !Files::WriteAtomic(out, *png, &error))
        return Fail(1, "cannot write " + out + ": " + error);
    std::printf("%s: %d looks of %zu sequins\n", out.c_str(), SequinArt::kLooks,
                doc->sequins.size());
    return 0;
}

}  // namespace sparvo::author
