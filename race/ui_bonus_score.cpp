/*
 * The text is written only on enabling, so a bonus that changes while the label is shown waits for
 * the next enabling.
 */
#include "race/ui_bonus_score.h"

#include <fmt/format.h>

#include "core/game_mgr.h"
#include "engine/scene_object.h"
#include "ui/text.h"

void UI_Bonus_Score::on_enabled() {
    ui::Text* text = get<ui::Text>();
    if (!text || !Game_MGR::Instance) return;
    const float bonus = Type != 0 ? Game_MGR::Instance->Get_Bonus_Distance() : Game_MGR::Instance->Get_Bonus_Item();
    text->text = fmt::format("{}", bonus);
}
