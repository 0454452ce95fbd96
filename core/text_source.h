#pragma once
// The texts shown to the player, by row of the current language's table, as the game manager
// reaches them: the language manager is the one source, found as a component of the run.
#include <string>

#include "core/text_row.h"

class Text_Source {
public:
    virtual ~Text_Source() = default;
    virtual std::string Get_Text(int Index) const = 0;
    std::string Get_Text(Text_Row Row) const { return Get_Text(Row.index); }
};
