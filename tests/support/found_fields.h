#pragma once
// For contract tests: the references a component looked up, by name, and the names of those
// it did not find.
//     const Found fields{FIELD(ui, m_Text_Score), FIELD(ui, m_Panel_Pause)};
//     EXPECT_EQ(Not_Found(fields), "");
#include <string>
#include <utility>
#include <vector>

namespace test_support {

using Found = std::vector<std::pair<const char*, const void*>>;

inline std::string Not_Found(const Found& fields) {
    std::string names;
    for (const auto& [name, pointer] : fields)
        if (!pointer) names += std::string(" ") + name;
    return names;
}

}  // namespace test_support

#define FIELD(owner, name) \
    ::test_support::Found::value_type { #name, owner.name }
