#pragma once
// One stored copy of each name the runtime keeps for routines and scheduled calls. A name is
// copied in the first time it is seen; after that it is only looked up, so starting a routine
// or scheduling a call with a name of any length allocates nothing. The views it hands out stay
// valid for the table's life.
#include <set>
#include <string>
#include <string_view>

namespace engine {

class NameTable {
public:
    std::string_view intern(std::string_view name);

private:
    std::set<std::string, std::less<>> names_;  // nodes do not move, so views into them last
};

}  // namespace engine
