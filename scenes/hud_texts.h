#pragma once
// The rows of the language table that the race HUD's fixed labels show (each label carries a
// Text_Local with its row). Texts that the race writes at run time are looked up where they
// are written.
namespace scenes::hud::texts {

inline constexpr int kCollect = 23;
inline constexpr int kNitro = 39;
inline constexpr int kScore = 48;
inline constexpr int kOk = 56;
inline constexpr int kGas = 68;
inline constexpr int kBrake = 69;
inline constexpr int kPause = 70;
inline constexpr int kMusic = 72;
inline constexpr int kSound = 73;
inline constexpr int kContinue = 74;
inline constexpr int kRestart = 75;
inline constexpr int kExit = 76;
inline constexpr int kGetReady = 77;
inline constexpr int kResult = 78;
inline constexpr int kDistance = 79;
inline constexpr int kOvertakes = 80;
inline constexpr int kSectors = 82;
inline constexpr int kStars = 83;
inline constexpr int kGold = 84;
inline constexpr int kTotal = 96;
inline constexpr int kNewBest = 102;
inline constexpr int kNewBestScore = 103;
inline constexpr int kCountry = 104;
inline constexpr int kWorld = 105;
inline constexpr int kRankUploaded = 122;
inline constexpr int kGoldTwiceForAnAdvert = 123;
inline constexpr int kCollectHint = 124;
inline constexpr int kItemHint = 125;
inline constexpr int kPerfectCombo = 126;
inline constexpr int kOncomingTruck = 127;
inline constexpr int kBest = 128;
inline constexpr int kItems = 130;

}  // namespace scenes::hud::texts
