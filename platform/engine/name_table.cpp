/*
 * Interns names; the set's transparent comparator lets the lookup take the view without building a
 * string.
 */
#include "engine/name_table.h"

namespace engine {

std::string_view NameTable::intern(std::string_view name) {
    auto found = names_.find(name);
    if (found == names_.end()) found = names_.emplace(name).first;
    return *found;
}

}  // namespace engine
