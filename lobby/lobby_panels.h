#pragma once
// Every lobby panel the lobby controller calls, one component file each:
//   Panel_Attend        the attendance popup over the title
//   Panel_Setting       the settings popup over the title
//   Panel_Random_Card   the star-card box screen (a side panel)
//   Panel_Jewel_Shop, Panel_Gold_Shop   the shops (side panels)
//   Panel_FR_Bonus      the first-race bonus over the garage
//   Panel_Review        the review prompt
//   Panel_Reward_Alarm  the reward notice
//   GO_Star_Card        the star card popup
#include "lobby/go_star_card.h"
#include "lobby/panel_attend.h"
#include "lobby/panel_fr_bonus.h"
#include "lobby/panel_gold_shop.h"
#include "lobby/panel_jewel_shop.h"
#include "lobby/panel_random_card.h"
#include "lobby/panel_review.h"
#include "lobby/panel_reward_alarm.h"
#include "lobby/panel_setting.h"
