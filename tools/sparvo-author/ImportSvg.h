#pragma once

#include <string>
#include <vector>

namespace sparvo::author {

// `sparvo-author import-svg FILE.svg -o DOC.txt [--dots] [--samples N]`: one drawing becomes one
// picture document, sampled as the catalog build samples a manifest's picture (look-alike
// colors merged); with --dots, each shape of a dot drawing becomes one sequin, as the editor
// opens it.
int ImportSvg(const std::vector<std::string>& args);

}  // namespace sparvo::author
