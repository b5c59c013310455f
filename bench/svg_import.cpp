// Importing and sampling a drawing: a typical one and one of the largest, against parsing the same
// XML with pugixml alone. With the drawings of `make content` at hand (build/content), those are
// the cherry blossom and the package's largest file; without them, drawings of 40 and 600
// curved shapes made here.
#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <string>

#include "RatioReporter.h"
#include "creation/CameraSequinDetect.h"
#include "creation/SvgImport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/storage/Files.h"
#include "platform/vector/SvgParser.h"

namespace sparvo {

namespace {

// Petal flowers in rings, as many as asked for, each shape a closed curve.
std::string Drawing(int shapes) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36">)";
    // The index i % 7 below counts on exactly seven entries here.
    const char* colors[] = {"#E5486A", "#F4ABBA", "#FFCC4D", "#77B255",
                            "#5DADEC", "#AA8DD8", "#F4900C"};
    for (int i = 0; i < shapes; ++i) {
        // The angle turns by a fixed step while the radius grows with the square root of the
        // index, which spreads the shapes evenly over a disc of radius 16 around the centre (18,
        // 18). Shape 10 of 40 lies at 16 * sqrt(0.25) = 8.
        const float a = static_cast<float>(i) * 2.399f,
                    r = 16 * std::sqrt(static_cast<float>(i) / static_cast<float>(shapes));
        // Shapes shrink as their number grows but stay above 1: s is about 3.68 for 40 shapes and
        // 1.77 for 600.
        const float x = 18 + r * std::cos(a), y = 18 + r * std::sin(a),
                    s = 1 + 6.0f / std::sqrt(static_cast<float>(shapes) / 10 + 1);
        char path[512];
        // Three curves run from (x, y) to the right by 2s, down by 2s and back left by 2s, and z
        // closes the left side. The minus signs stand in the format itself, which works because s
        // is positive; a negative s would print a double minus.
        std::snprintf(
            path, sizeof path,
            R"(<path fill="%s" d="M%.2f %.2fc%.2f-%.2f %.2f-%.2f %.2f 0s%.2f %.2f 0 %.2fc-%.2f %.2f-%.2f %.2f-%.2f 0z"/>)",
            colors[i % 7], x, y, s, s, s * 2, s, s * 2, 0.0, s, s * 2, s, s, s * 2, s, s * 2);
        svg += path;
    }
    return svg + "</svg>";
}

// The drawing for a benchmark argument: 0 the typical one, 1 the large one.
const std::string& Source(int which) {
    // Each drawing is chosen once and kept, so an import and its XML baseline get the same text.
    // The argument indexes this array and must be 0 or 1.
    static std::string drawings[2];
    if (drawings[which].empty()) {
        const std::filesystem::path folder = SPARVO_SOURCE_DIR "/build/content/package";
        std::error_code ec;
        // With an error code passed, a folder that is absent gives false here rather than an
        // exception.
        if (std::filesystem::is_directory(folder, ec)) {
            std::filesystem::path pick = folder / "1f338.svg";
            if (which == 1) {
                // Starting from 0 with a strict comparison keeps the first of equally large files,
                // and leaves the typical drawing picked if the folder has no SVG file with
                // content.
                uintmax_t largest = 0;
                for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
                    if (entry.path().extension() == ".svg" && entry.file_size(ec) > largest) {
                        largest = entry.file_size(ec);
                        pick = entry.path();
                    }
                }
            }
            drawings[which] = Files::ReadText(pick).value_or("");
        }
        // This covers an absent folder and also a picked file that could not be read or was empty,
        // since both leave the string empty.
        if (drawings[which].empty()) drawings[which] = Drawing(which == 0 ? 40 : 600);
    }
    return drawings[which];
}

// The longer side of the drawing, or 36 when no size can be read, which is also the side of the
// view box Drawing writes.
float UnitsOf(const std::string& svg) {
    auto size = SvgParser::Size(svg, nullptr);
    return size ? std::max(size->x, size->y) : 36;
}

void BM_Import(benchmark::State& state) {
    const std::string& svg = Source(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        World world;
        // Dividing the longer side by 4.4 scales drawings of different sizes alike: a side of 36
        // gives about 8.18 pixels per unit. UnitsOf runs inside the loop, so finding the size is
        // timed too, as are making and destroying the world.
        auto& import = world.CreateObject("SvgImport").AddComponent<SvgImport>();
        import.svg = svg;
        import.pixelsPerUnit = UnitsOf(svg) / 4.4f;
        import.Import();
    }
}
BENCHMARK(BM_Import)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ImportAndSample(benchmark::State& state) {
    const std::string& svg = Source(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        World world;
        auto& camera = world.CreateObject("camera").AddComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 2.4f;
        camera.isMain = true;
        auto& import = world.CreateObject("SvgImport").AddComponent<SvgImport>();
        import.svg = svg;
        import.pixelsPerUnit = UnitsOf(svg) / 4.4f;
        import.Import();
        // Sampling comes after the import, which puts the drawing into this world, and after the
        // main camera is set up; the sampler is handed neither of them here.
        auto& sampler = world.CreateObject("sampler").AddComponent<CameraSequinDetect>();
        sampler.allDetectSequin = 9000;
        sampler.Sample();
        benchmark::DoNotOptimize(sampler.shown().size());
    }
}
BENCHMARK(BM_ImportAndSample)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_XmlOnly(benchmark::State& state) {
    const std::string& svg = Source(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // load_buffer parses a copy of its own, so the shared source text stays intact for the
        // next iteration.
        pugi::xml_document doc;
        doc.load_buffer(svg.data(), svg.size());
        benchmark::DoNotOptimize(doc.first_child());
    }
}
BENCHMARK(BM_XmlOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sparvo

int main(int argc, char** argv) {
    // Import alone and import with sampling are set against the same XML parse, so the gap between
    // their ratios shows what the camera and sampling add.
    return sparvo::bench::RunWithRatios(
        argc, argv,
        {{"import, typical drawing", "BM_Import/0", "BM_XmlOnly/0"},
         {"import, largest drawing", "BM_Import/1", "BM_XmlOnly/1"},
         {"import and sample, typical", "BM_ImportAndSample/0", "BM_XmlOnly/0"},
         {"import and sample, largest", "BM_ImportAndSample/1", "BM_XmlOnly/1"}});
}
