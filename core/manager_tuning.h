#pragma once
// The scene values of the first scene's managers, kept as designer data in the asset file
// "tuning/edit_mgr.json" so that tuning needs no rebuild:
//   { "Edit_MGR": { <Edit_Values members> }, "Game_MGR": { "m_AC_Music": [ <clip paths> ] } }
// Edit_MGR members that the file leaves out keep their initial values, except the scene values
// (no initial value), which must be there. Anything wrong in the file is a set-up error.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/edit_mgr.h"

namespace engine {
class Resources;
}

struct Manager_Tuning {
    Edit_Values Edit;                // Edit_MGR's values
    std::vector<std::string> Music;  // Game_MGR's music list: lobby track, race track
};

class Tuning_Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* MANAGER_TUNING_FILE = "tuning/edit_mgr.json";

// Throws Tuning_Error naming `source` and what is wrong.
Manager_Tuning Parse_Manager_Tuning(std::string_view text, std::string_view source);
// Finds the file in the asset folders and parses it; throws Tuning_Error when it is missing.
Manager_Tuning Read_Manager_Tuning(const engine::Resources& resources);
