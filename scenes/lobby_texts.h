#pragma once
// The rows of the language table that the lobby's fixed labels show (each label carries a
// Text_Local with its row). Texts that the lobby's scripts write at run time are looked up
// where they are written.
namespace scenes::lobby::texts {

inline constexpr int kStart = 14;
inline constexpr int kMoreGames = 15;
inline constexpr int kSlogan = 16;
inline constexpr int kNext = 17;
inline constexpr int kBuy = 18;
inline constexpr int kOwned = 19;
inline constexpr int kUpgrade = 28;
inline constexpr int kReady = 36;
inline constexpr int kTurbo = 37;
inline constexpr int kNitro = 39;
inline constexpr int kMaxSpeed = 41;
inline constexpr int kFuel = 43;
inline constexpr int kAcceleration = 20;
inline constexpr int kBooster = 21;
inline constexpr int kDurability = 22;
inline constexpr int kCollect = 23;
inline constexpr int kComplete = 24;
inline constexpr int kDailyReward = 25;
inline constexpr int kClose = 26;
inline constexpr int kSettings = 27;
inline constexpr int kQuitQuestion = 29;
inline constexpr int kQuitMessage = 30;
inline constexpr int kQuit = 31;
inline constexpr int kStay = 32;
inline constexpr int kFirstRaceBonus = 33;
inline constexpr int kReviewQuestion = 34;
inline constexpr int kLater = 35;
inline constexpr int kStarCard = 47;
inline constexpr int kShop = 49;
inline constexpr int kNo = 50;
inline constexpr int kTapToContinue = 51;
inline constexpr int kPreRaceItems = 52;
inline constexpr int kRace = 53;
inline constexpr int kStage = 54;
inline constexpr int kLanguage = 55;
inline constexpr int kOk = 56;
inline constexpr int kMissions = 57;
inline constexpr int kGarage = 58;
inline constexpr int kStarCardBoxes = 64;
inline constexpr int kJewelShop = 65;
inline constexpr int kGoldShop = 67;
inline constexpr int kBonus = 63;
inline constexpr int kDistanceBonus = 71;
inline constexpr int kNewSkin = 81;
inline constexpr int kItemBonus = 98;

// The ability names in ability order, and the pre-race item names in item order.
inline constexpr int kAbilityNames[] = {kMaxSpeed, kAcceleration, kBooster, kFuel, kDurability};
inline constexpr int kItemNames[] = {kTurbo, kNitro, kMaxSpeed, kFuel};

}  // namespace scenes::lobby::texts
