#pragma once
// UI_Bonus_Score: a label that shows the player's bonus percentage when it is enabled: the
// item bonus for Type 0, the distance bonus for any other Type.
#include "engine/component.h"

class UI_Bonus_Score : public engine::Component {
public:
    int Type = 0;

protected:
    void on_enabled() override;
};
