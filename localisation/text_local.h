#pragma once
// Text_Local: a label that shows one entry of the language table. Its key is set in the scene;
// the text component is the one on the same object.
#include <string>
#include <utility>

#include "core/text_row.h"
#include "engine/component.h"

namespace ui {
class Text;
}

class Text_Local : public engine::Component {
public:
    // Shows the rows Title_Skin and Title_Upgrade joined by "/" instead of one entry.
    static constexpr Text_Row KEY_SKIN_UPGRADE{10000};

    Text_Row key{0};
    // Written after the row's text, e.g. " 3" for "Day 3" (a number the label keeps).
    std::string after;

    explicit Text_Local(Text_Row Key, std::string After = {}) : key(Key), after(std::move(After)) {}

    void Refresh_Text();

protected:
    void on_enabled() override;

private:
    ui::Text* Text = nullptr;
};
