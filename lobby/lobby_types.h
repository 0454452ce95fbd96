#pragma once
// The lobby's screens, title popups, garage views and reward notices.

// The screen the lobby shows. As a stored return target, NONE means the garage.
enum class PP_TYPE : int {
    NONE = 0,
    LOGO = 1,
    TITLE = 2,
    CARPORT = 3,
    READY = 4,
    RANDOM_CARD = 5,
    MISSION = 6,
    JEWEL_SHOP = 8,
    GOLD_SHOP = 9,
    MOVE = 10,
};

// The popups that cover the title screen.
enum class TITLE_STATE : int { ATTEND = 0, SETTING = 1, EXIT = 2 };

// The garage's two views: the car choice and the skins with the upgrades.
enum class CARPORT_STATE : int { STAND = 0, TUNNING = 1 };

// What a reward notice shows.
enum class REWARD_ALARM_TYPE : int { GOLD = 0, JEWEL = 1, TURBO = 2, BOOSTER_MAX = 3, MAX_SPEED = 4, FUEL_MAX = 5 };

// The shop the shortage prompt offers: the jewel shop when jewels are short, the gold shop
// when gold is. NONE before any prompt.
enum class SHOP_OFFER : int { NONE = -1, JEWEL_SHOP = 0, GOLD_SHOP = 1 };
