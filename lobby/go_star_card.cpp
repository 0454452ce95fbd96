#include "lobby/go_star_card.h"

#include "core/game_mgr.h"
#include "race/hud_text.h"
#include "ui/text.h"

void GO_Star_Card::Open_Star_Card() {
    if (Game_MGR::Instance) Set_Text(m_Txt_Star, "{} / {}", Game_MGR::Instance->Star_Count(), Game_MGR::STAR_MAX);
    Set_Visible(true);
}
