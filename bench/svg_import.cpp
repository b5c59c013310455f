// Importing and sampling a drawing: a typical one (a few dozen curved shapes) and a large one
// (hundreds of shapes), against parsing the same XML with pugixml alone.
#include <pugixml.hpp>

#include <cmath>
#include <string>

#include "RatioReporter.h"
#include "creation/CameraSequinDetect.h"
#include "creation/SvgImport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"

namespace sparvo {

namespace {

// Petal flowers in rings, as many as asked for, each shape a closed curve.
std::string Drawing(int shapes) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36">)";
    const char* colors[] = {"#E5486A", "#F4ABBA", "#FFCC4D", "#77B255",
                            "#5DADEC", "#AA8DD8", "#F4900C"};
    for (int i = 0; i < shapes; ++i) {
        const float a = static_cast<float>(i) * 2.399f,
                    r = 16 * std::sqrt(static_cast<float>(i) / shapes);
        const float x = 18 + r * std::cos(a), y = 18 + r * std::sin(a),
                    s = 1 + 6.0f / std::sqrt(static_cast<float>(shapes) / 10 + 1);
        char path[512];
        std::snprintf(
            path, sizeof path,
            R"(<path fill="%s" d="M%.2f %.2fc%.2f-%.2f %.2f-%.2f %.2f 0s%.2f %.2f 0 %.2fc-%.2f %.2f-%.2f %.2f-%.2f 0z"/>)",
            colors[i % 7], x, y, s, s, s * 2, s, s * 2, 0.0, s, s * 2, s, s, s * 2, s, s * 2);
        svg += path;
    }
    return svg + "</svg>";
}

void BM_Import(benchmark::State& state) {
    const std::string svg = Drawing(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        World world;
        auto& import = world.CreateObject("SvgImport").AddComponent<SvgImport>();
        import.svg = svg;
        import.pixelsPerUnit = 36 / 4.4f;
        import.Import();
    }
}
BENCHMARK(BM_Import)->Arg(40)->Arg(600)->Unit(benchmark::kMillisecond);

void BM_ImportAndSample(benchmark::State& state) {
    const std::string svg = Drawing(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        World world;
        auto& camera = world.CreateObject("camera").AddComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 2.4f;
        camera.isMain = true;
        auto& import = world.CreateObject("SvgImport").AddComponent<SvgImport>();
        import.svg = svg;
        import.pixelsPerUnit = 36 / 4.4f;
        import.Import();
        auto& sampler = world.CreateObject("sampler").AddComponent<CameraSequinDetect>();
        sampler.allDetectSequin = 9000;
        sampler.Sample();
        benchmark::DoNotOptimize(sampler.shown().size());
    }
}
BENCHMARK(BM_ImportAndSample)->Arg(40)->Arg(600)->Unit(benchmark::kMillisecond);

void BM_XmlOnly(benchmark::State& state) {
    const std::string svg = Drawing(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_buffer(svg.data(), svg.size());
        benchmark::DoNotOptimize(doc.first_child());
    }
}
BENCHMARK(BM_XmlOnly)->Arg(40)->Arg(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sparvo

int main(int argc, char** argv) {
    sparvo::Log::SetMinimumLevel(sparvo::LogLevel::Error);
    return sparvo::bench::RunWithRatios(
        argc, argv,
        {{"import, typical drawing (40 shapes)", "BM_Import/40", "BM_XmlOnly/40"},
         {"import, large drawing (600 shapes)", "BM_Import/600", "BM_XmlOnly/600"},
         {"import and sample, typical", "BM_ImportAndSample/40", "BM_XmlOnly/40"},
         {"import and sample, large", "BM_ImportAndSample/600", "BM_XmlOnly/600"}});
}
