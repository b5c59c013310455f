// sparvo-author: the authoring command line.
//   sparvo-author doc info FILE
//   sparvo-author doc normalize FILE -o OUT
//   sparvo-author doc render FILE -o OUT.png [--look N] [--unpainted] [--fit]
//   sparvo-author doc generate --sequins N [--colors K] [--step S] -o OUT
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "Content.h"
#include "FromPhoto.h"
#include "GeneratedPicture.h"
#include "ImportSvg.h"
#include "Replay.h"
#include "board/SequinArt.h"
#include "board/SequinDocument.h"
#include "catalog/TemplateDocuments.h"
#include "platform/codec/ColorText.h"
#include "platform/codec/Json.h"
#include "platform/codec/Lzma.h"
#include "platform/codec/NumberText.h"
#include "platform/codec/Png.h"
#include "platform/codec/TextEncoding.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/storage/Files.h"

namespace sparvo {
namespace {

using author::Fail;
using author::kUnreadable;
using author::kUsage;

// One text answers every --help handled in this file. Its ranges are written out by hand, so a
// change to a limit such as SequinArt::kLooks has to be made here and in the --look message too.
const char* const kHelp =
    "usage: sparvo-author doc info FILE\n"
    "       sparvo-author doc normalize FILE -o OUT\n"
    "       sparvo-author doc render FILE -o OUT.png [--look N] [--unpainted] [--fit]\n"
    "       sparvo-author doc contact-sheet FILE -o OUT.png  (or doc render FILE --look all)\n"
    "       sparvo-author doc generate --sequins N [--colors K] [--step S] -o OUT\n"
    "       sparvo-author catalog check FILE --kind list|pool|data|db\n"
    "       sparvo-author build-catalog MANIFEST -o ASSETS [--svg-dir DIR] [--server DIR]\n"
    "       sparvo-author import-all DIR\n"
    "       sparvo-author import-svg FILE.svg -o DOC.txt [--dots] [--samples N]\n"
    "       sparvo-author from-photo FILE -o DOC.txt [--sequins N] [--colors K]\n"
    "       sparvo-author replay DATA_DIR PICNAME -o FILE.mp4|FILE.gif [--seconds N] [--size WxH]\n"
    "\n"
    "  info       reads a sequin picture document as the painting screen does and prints what it "
    "holds;\n"
    "             warns of every two palette colors closer than CIEDE2000 6\n"
    "  normalize  reads a document (plain text or LZMA-compressed) as the editor does and writes "
    "it anew\n"
    "  render     draws the board as the 512 x 512 progress picture, painted with look N (0 to "
    "21,\n"
    "             default 1) or unpainted; --fit frames the whole board instead of the picture's "
    "square\n"
    "  generate   writes a picture of exactly N sequins (1 to 1,000,000): a rosette of K "
    "scalloped rings\n"
    "             (1 to 16, default 8), one color each, on the sampler's staggered grid; the step "
    "S\n"
    "             (board units) defaults to the one that fits the usual 4.4-unit picture\n"
    "  catalog check  reads a template document as the start-up loader does and prints what it "
    "holds,\n"
    "             or what makes it unusable (status 2)\n"
    "  build-catalog  samples every drawing of a manifest into ASSETS/SVG (colors closer than "
    "CIEDE2000 6\n"
    "             become the color of more sequins), renders its thumbnail into ASSETS/Gary and "
    "writes\n"
    "             the built-in list ASSETS/data.txt; with --server, pictures the manifest serves\n"
    "             go to the server tree DIR with the day's list, pool and configuration documents\n"
    "  import-all  imports every SVG of a folder and counts what imported, warned and failed\n"
    "  import-svg  samples one drawing into a document as build-catalog samples a picture\n"
    "             (default 9,000 samples); with --dots each shape of a dot drawing is a sequin\n"
    "  from-photo  makes a PNG or JPEG photo a picture of about N sequins (500 to 5,000,\n"
    "             default 2,000) in at most K colors (5 to 24, default 12)\n"
    "  replay     films the painting saved in a player's data folder (its prefs.db) as the game\n"
    "             replays it, off screen: N seconds (2 to 60, default 5) at W x H (default\n"
    "             480x854); a .gif is at most 480 px wide and 4 MB\n";

// Indented JSON for the terminal; text that is not UTF-8 is replaced, never thrown.
std::string Indented(const OrderedJson& report) {
    return report.dump(2, ' ', false, OrderedJson::error_handler_t::replace);
}

// Plain text, or (when it does not name the format) an LZMA stream of UTF-16 text.
std::optional<std::string> ReadDocumentText(const std::string& file, bool allowCompressed,
                                            std::string& error) {
    // Read as bytes, because the same bytes may have to go to the LZMA decoder below.
    auto bytes = Files::ReadBytes(file, &error);
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    // When compression is not allowed, the text is returned whatever it holds, and judging it is
    // left to the document reader.
    if (!allowCompressed || text.find("SequinEditor") != std::string::npos) return text;
    // A failed decoding may leave its reason in error, although the file itself was read; that is
    // why error is cleared before the plain text is returned.
    auto decoded = Lzma::DecodeAlone(*bytes, &error);
    if (!decoded) {
        // Not compressed after all: read it as the plain text it is.
        error.clear();
        return text;
    }
    return TextEncoding::Utf16LeToUtf8(*decoded);
}

// A float as the documents write it, so that 0.14 prints as 0.14.
double Shown(float value) {
    // Widening the float 0.14f directly gives the double 0.14000000059604645, and the JSON printer
    // would show all of it. Going through the text gives the double nearest to the written number.
    return std::stod(NumberText::Float(value));
}

// A long index list on one line: its first indexes and how many there are in all.
std::string ShortList(const std::vector<int>& indexes) {
    // An empty list gives an empty string and 12 indexes are shown in full; with 15, the first 12
    // are followed by ",… (15 in all)".
    constexpr size_t kShown = 12;
    std::string text;
    for (size_t i = 0; i < std::min(indexes.size(), kShown); ++i)
        text += (i ? "," : "") + std::to_string(indexes[i]);
    if (indexes.size() > kShown) text += ",… (" + std::to_string(indexes.size()) + " in all)";
    return text;
}

// Builds the report that doc info prints. Colors are keyed by their hex text, so entries with
// equal text share one key, and the ordered JSON prints the keys in the order they were added.
OrderedJson Info(const SequinDocument& doc) {
    OrderedJson out;
    out["sequins"] = doc.sequins.size();
    out["sequinSize"] = Shown(doc.sequinSize);
    OrderedJson sizes = OrderedJson::object();
    for (const auto& [color, size] : doc.colorSizes)
        sizes[ColorText::ToHexRGB(color.ToColor())] = Shown(size);
    out["colorSizes"] = sizes;
    out["effectType"] = doc.effectType;
    OrderedJson areas = OrderedJson::array();
    for (const auto& a : doc.flashingAreas)
        areas.push_back({{"Times", a.Times}, {"Frequency", a.Frequency}, {"Interval", a.Interval}});
    out["flashingAreas"] = areas;
    out["lamp"] = ShortList(doc.lamp);
    OrderedJson effectColors = OrderedJson::array();
    for (const auto& c : doc.effectColors) effectColors.push_back(ColorText::ToHexRGB(c.FH_Color));
    out["effectColors"] = effectColors;
    OrderedJson colors = OrderedJson::object();
    for (const auto& s : doc.sequins) {
        const std::string key = ColorText::ToHexRGB(s.color);
        // Counts the sequins of each color, in order of first use: red, blue, red gives red 2 and
        // blue 1. The contains test is needed because a new key would hold null, which get<int>
        // refuses by throwing.
        colors[key] = colors.contains(key) ? colors[key].get<int>() + 1 : 1;
    }
    out["colors"] = colors;
    return out;
}

// One warning line for every two colors of the palette that a player cannot tell apart.
void WarnOfLookAlikeColors(const SequinDocument& doc) {
    // The warnings go to stderr, so the JSON on stdout can still be parsed, and they do not change
    // the exit status.
    for (const author::ColorPair& pair : author::LookAlikeColors(author::ColorsOf(doc))) {
        std::fprintf(stderr,
                     "sparvo-author: warning: the colors %s and %s look alike (CIEDE2000 "
                     "difference %.2f, below %g)\n",
                     ColorText::ToHexRGB(pair.first.ToColor()).c_str(),
                     ColorText::ToHexRGB(pair.second.ToColor()).c_str(), pair.difference,
                     author::kLeastColorDifference);
    }
}

// The defaults are what doc render uses when no option is given.
struct RenderOptions {
    int look = 1;
    bool painted = true;
    bool fit = false;
};

// Failures to draw, encode or write return 1, while Doc answers bad arguments with kUsage and bad
// documents with kUnreadable.
int Render(const SequinDocument& doc, const std::string& out, const RenderOptions& options) {
    auto pixels = author::RenderBoard(doc, 512, options.painted, options.look, options.fit);
    if (!pixels) return Fail(1, "no renderer");
    std::string error;
    // Encoding and writing share one error string: a failed encoding skips the write, so the
    // message below carries the reason of the step that failed.
    auto png = Png::Encode(*pixels, &error);
    if (!png || !Files::WriteAtomic(out, *png, &error))
        return Fail(1, "cannot write " + out + ": " + error);
    // The temporary string behind c_str() lives until the whole printf call ends, so the pointer
    // stays valid while it is printed.
    std::printf("%s: %zu sequins, %s\n", out.c_str(), doc.sequins.size(),
                options.painted ? ("look " + std::to_string(options.look) + " " +
                                   SequinArt::LookName(options.look))
                                      .c_str()
                                : "unpainted");
    return 0;
}

// Runs the doc commands. Contact sheets and generate go to their own functions with their own
// arguments; info, normalize and render share the option loop below. All argument checks come
// before the file is read, so a usage error touches no file.
int Doc(const std::vector<std::string>& args) {
    if (args.empty() || args[0] == "--help") {
        std::printf("%s", kHelp);
        return args.empty() ? kUsage : 0;
    }
    // This has to come before the loop, which would refuse "--look all" because "all" is not a
    // number, and before the command check, which does not know contact-sheet.
    if (author::WantsContactSheet(args)) return author::ContactSheet(args);
    const std::string& command = args[0];
    if (command == "generate") {
        // A --help anywhere after generate wins over its other arguments, even wrong ones.
        if (std::find(args.begin(), args.end(), "--help") != args.end()) {
            std::printf("%s", kHelp);
            return 0;
        }
        return author::GenerateDocument({args.begin() + 1, args.end()});
    }
    std::string file, out;
    RenderOptions render;
    // Starts at 1 to skip the command. An option that needs a value matches only when one follows,
    // so a trailing "-o" falls through to the last branch and is reported as unexpected, as is a
    // second file name. A --help counts only if no earlier argument was refused.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            std::printf("%s", kHelp);
            return 0;
        } else if (a == "-o" && i + 1 < args.size()) {
            out = args[++i];
        } else if (a == "--look" && i + 1 < args.size()) {
            // ParseInt gives nothing for text that is not a number, so the null test must come
            // before the range tests that dereference it.
            auto n = NumberText::ParseInt(args[++i]);
            if (!n || *n < 0 || *n >= SequinArt::kLooks)
                return Fail(kUsage, "--look takes a look from 0 to 21");
            render.look = *n;
        } else if (a == "--unpainted") {
            render.painted = false;
        } else if (a == "--fit") {
            render.fit = true;
        } else if (!a.starts_with("-") && file.empty()) {
            file = a;
        } else {
            return Fail(kUsage, "unexpected argument " + a + " (see --help)");
        }
    }
    if (file.empty()) return Fail(kUsage, "no FILE given (see --help)");
    // The command name is checked only after the options and FILE, so an unknown command without a
    // file is reported as a missing FILE.
    const bool needsOut = command == "normalize" || command == "render";
    if (needsOut && out.empty()) return Fail(kUsage, command + " needs -o OUT");
    if (command != "info" && !needsOut)
        return Fail(kUsage, "unknown command doc " + command + " (see --help)");

    std::string error;
    // Only normalize accepts a compressed document; info and render take the file's text as it
    // stands.
    auto text = ReadDocumentText(file, command == "normalize", error);
    if (!text) return Fail(kUnreadable, error);
    const auto reader = command == "normalize" ? SequinDocumentReader::Editor
                                               : SequinDocumentReader::PaintingScreen;
    auto doc = SequinDocument::Read(*text, reader, &error);
    if (!doc) return Fail(kUnreadable, file + " is unreadable: " + error);
    if (command == "info") {
        std::printf("%s\n", Indented(Info(*doc)).c_str());
        WarnOfLookAlikeColors(*doc);
        return 0;
    }
    if (command == "normalize") {
        // The input is fully in memory by now, so OUT may name the same file as FILE.
        if (!Files::WriteAtomic(out, doc->Write(true), &error)) return Fail(1, error);
        std::printf("%s: %zu sequins written\n", out.c_str(), doc->sequins.size());
        return 0;
    }
    return Render(*doc, out, render);
}

// Reduces each item to the fields worth showing in the report; the template type is printed as its
// enum number.
OrderedJson Templates(const ItemList& list) {
    OrderedJson out = OrderedJson::array();
    for (const ItemDataPtr& item : list) {
        out.push_back({{"picName", item->picName},
                       {"templateType", static_cast<int>(item->templateType)},
                       {"activeTime", item->activeTime}});
    }
    return out;
}

// What a catalog document holds, as the loader reads it; nothing, with the reason, when unusable.
std::optional<OrderedJson> CheckCatalog(const std::string& text, const std::string& kind,
                                        std::string& error) {
    // Builds the report for one kind of document. The first part that cannot be read makes the
    // whole document unusable, so no partial report is returned. The refused list is shared by
    // every parse below and is printed even when empty.
    OrderedJson out;
    out["kind"] = kind;
    std::vector<std::string> refused;
    // This kind bypasses the JSON parse and gives its text straight to the database reader; its
    // report has "BuildIn" in place of "sections" and "refused".
    if (kind == "db") {
        auto list = TemplateDocuments::ReadDatabaseText(text, &error);
        if (!list) return std::nullopt;
        out["BuildIn"] = Templates(*list);
        return out;
    }
    std::string parseError;
    auto json = JsonText::Parse(text, &parseError);
    if (!json) {
        error = "not JSON (" + parseError + ")";
        return std::nullopt;
    }
    OrderedJson sections = OrderedJson::object();
    // Parses one section into the report. On false the reason is already in error, so callers only
    // have to return nullopt. An empty name asks for the list that lies under no section, which is
    // reported as "Item".
    const auto add = [&](const std::string& section) -> bool {
        auto list = TemplateDocuments::ParseSection(*json, section, &error, &refused);
        if (!list) return false;
        sections[section.empty() ? "Item" : section] = Templates(*list);
        return true;
    };
    if (kind == "data") {
        if (!add("")) return std::nullopt;
    } else if (kind == "pool") {
        if (!add("Template")) return std::nullopt;
    } else {
        // The policy is read first because its group names say which test lists to look for. With
        // groups A and B, the report lists both with their percents and then the templates of each
        // under its name.
        auto groups = TemplateDocuments::ParsePolicy(*json, &error);
        if (!groups) return std::nullopt;
        OrderedJson test;
        test["groups"] = OrderedJson::array();
        test["templates"] = OrderedJson::object();
        for (const auto& g : *groups) {
            test["groups"].push_back({{"name", g.name}, {"percent", g.percent}});
            auto list = TemplateDocuments::ParseGroup(*json, g.name, &error, &refused);
            if (!list) return std::nullopt;
            test["templates"][g.name] = Templates(*list);
        }
        sections["Test"] = test;
        // The sections are read in this order, so when several are unusable the reason given is
        // that of the first.
        for (const char* section : {"Special", "Recommend", "Misc"}) {
            if (!add(section)) return std::nullopt;
        }
    }
    out["sections"] = sections;
    out["refused"] = refused;
    return out;
}

// Handles catalog check with the same pattern as Doc: help, then options, then required arguments,
// and only then the file.
int Catalog(const std::vector<std::string>& args) {
    if (args.empty() || args[0] == "--help") {
        std::printf("%s", kHelp);
        return args.empty() ? kUsage : 0;
    }
    if (args[0] != "check")
        return Fail(kUsage, "unknown command catalog " + args[0] + " (see --help)");
    std::string file, kind;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--help") {
            std::printf("%s", kHelp);
            return 0;
        } else if (args[i] == "--kind" && i + 1 < args.size()) {
            kind = args[++i];
        } else if (!args[i].starts_with("-") && file.empty()) {
            file = args[i];
        } else {
            return Fail(kUsage, "unexpected argument " + args[i] + " (see --help)");
        }
    }
    if (file.empty()) return Fail(kUsage, "no FILE given (see --help)");
    // CheckCatalog treats whatever is not db, data or pool as a list, so an unknown kind has to be
    // stopped here. A missing --kind leaves the text empty and is refused as well.
    if (kind != "list" && kind != "pool" && kind != "data" && kind != "db") {
        return Fail(kUsage, "--kind takes list, pool, data or db");
    }
    std::string error;
    auto text = Files::ReadText(file, &error);
    if (!text) return Fail(kUnreadable, error);
    auto report = CheckCatalog(*text, kind, error);
    if (!report) return Fail(kUnreadable, file + " is unusable: " + error);
    std::printf("%s\n", Indented(*report).c_str());
    return 0;
}

// Needs at least one argument, since it reads args[0] and copies from the second on; main makes
// sure of that. Each command receives only the arguments after its name, and its return value
// becomes the exit status.
int Run(const std::vector<std::string>& args) {
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "doc") return Doc(rest);
    if (args[0] == "catalog") return Catalog(rest);
    if (args[0] == "build-catalog") return author::BuildCatalog(rest);
    if (args[0] == "import-all") return author::ImportAll(rest);
    if (args[0] == "import-svg") return author::ImportSvg(rest);
    if (args[0] == "from-photo") return author::FromPhoto(rest);
    if (args[0] == "replay") return author::Replay(rest);
    return Fail(kUsage, "unknown command " + args[0] + " (see --help)");
}

}  // namespace
}  // namespace sparvo

int main(int argc, char** argv) {
    using namespace sparvo;
    // Set before any command runs, so that messages below Warning stay out of the tool's output.
    Log::SetMinimumLevel(LogLevel::Warning);
    // The fixed seed gives code that draws from Random the same sequence on every run, so results
    // that depend on it can be repeated.
    Random::InitState(7);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The help is printed in both cases, but only asking for it counts as success; a call without
    // arguments returns kUsage.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::printf("%s", kHelp);
        return args.empty() ? kUsage : 0;
    }
    // Every reader refuses bad input with a reason; input that still throws is unreadable too.
    try {
        // The commands run inside the try because some JSON and number conversions report bad
        // input by throwing, for example at() on a missing key; the catch turns that into a
        // message and kUnreadable instead of ending the program abruptly.
        return Run(args);
    } catch (const std::exception& e) {
        return Fail(kUnreadable, std::string("the input is unusable: ") + e.what());
    }
}
