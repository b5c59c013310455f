#pragma once

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

namespace sparvo::bench {

// The floor of any reader of a picture document's layered text: every layer (the document, each
// sequin's text, each position's text) parsed into the JSON library's tree.
inline void ParseAllLayers(const std::string& text) {
    const nlohmann::json doc = nlohmann::json::parse(text);
    for (const nlohmann::json& entry : doc.at("SequinInfoArr")) {
        const nlohmann::json sequin = nlohmann::json::parse(entry.get_ref<const std::string&>());
        nlohmann::json pos = nlohmann::json::parse(sequin.at("Pos").get_ref<const std::string&>());
        benchmark::DoNotOptimize(pos);
    }
}

}  // namespace sparvo::bench
