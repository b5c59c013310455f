/*
 * Tests only the outer shape of a document, not the sequins themselves, so one with an empty
 * "SequinInfoArr" passes.
 */
#include "catalog/PictureDocumentCheck.h"

#include "platform/codec/Json.h"

namespace sparvo {

bool PictureDocumentCheck::Reads(std::string_view text) const {
    auto json = JsonText::Parse(text);
    if (!json || !json->is_object()) return false;
    auto size = json->find("SequinSize");
    auto sequins = json->find("SequinInfoArr");
    return size != json->end() && size->is_number() && sequins != json->end() &&
           (sequins->is_object() || sequins->is_array());
}

}  // namespace sparvo
