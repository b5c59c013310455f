/*
 * Keeps one process-wide table of layer names and their drawing places. A name's index is its id
 * and stays fixed, while Configure changes only the places, so ids already held remain valid.
 * There is no locking here, and looking up a name may add to the table.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace sparvo {

namespace {

struct Registry {
    std::vector<std::string> names{"Default"};  // by id
    std::vector<int> order{0};                  // by id: place from the back
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

int SortingLayers::IdOf(std::string_view name) {
    Registry& r = TheRegistry();
    auto it = std::find(r.names.begin(), r.names.end(), name);
    if (it != r.names.end()) return static_cast<int>(it - r.names.begin());
    r.names.emplace_back(name);
    // The new place is the old count: after layers at 0 and 1 it is 2.
    r.order.push_back(static_cast<int>(r.order.size()));
    return static_cast<int>(r.names.size() - 1);
}

void SortingLayers::Configure(const std::vector<std::string>& backToFront) {
    Registry& r = TheRegistry();
    std::vector<int> ids;
    // Ids are resolved first, since IdOf may add layers and the loops below need the full table.
    for (const auto& name : backToFront) ids.push_back(IdOf(name));
    int place = 0;
    for (int id : ids) r.order[static_cast<size_t>(id)] = place++;
    for (size_t id = 0; id < r.names.size(); ++id) {
        if (std::find(ids.begin(), ids.end(), static_cast<int>(id)) == ids.end()) {
            // Layers not given follow in id order. With Default and A known, Configure({B, A})
            // puts B at 0, A at 1 and Default at 2.
            r.order[id] = place++;
        }
    }
}

int SortingLayers::OrderOf(int id) {
    Registry& r = TheRegistry();
    // An unknown id sorts at place 0, the back.
    return id >= 0 && static_cast<size_t>(id) < r.order.size() ? r.order[static_cast<size_t>(id)]
                                                               : 0;
}

const std::vector<int>& SortingLayers::Places() {
    return TheRegistry().order;
}

const std::string& SortingLayers::NameOf(int id) {
    Registry& r = TheRegistry();
    return r.names.at(id >= 0 && static_cast<size_t>(id) < r.names.size() ? static_cast<size_t>(id)
                                                                          : 0);
}

}  // namespace sparvo
