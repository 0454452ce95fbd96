// The rewards and economy panels through the real lobby's controls: attendance on a first
// start, the box screen dealing every card, the gold shop with exactly enough jewels, the jewel
// shop's time bonus, the star card, the first-race bonus and the settings switches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ads/ad_overlay.h"
#include "anim/animation.h"
#include "core/game_mgr.h"
#include "core/save_codec.h"
#include "engine/clock.h"
#include "lobby/panel_random_card.h"
#include "lobby/script_main.h"
#include "lobby_fixture.h"
#include "race/hud_text.h"
#include "rewards/attendance.h"
#include "rewards/star_card.h"
#include "rewards/time_bonus.h"
#include "services/ad_mgr.h"
#include "ui/automation.h"
#include "ui/image.h"

namespace lobby_test {
namespace {

// Drives the lobby's reward and shop panels by tapping scene paths, then checks the wallet, item
// counts, visible panels, shown texts and the saved JSON. Each test starts through Open, which
// loads the lobby on one fixed date with rewards due and, unless told otherwise, collects the
// attendance popup first. Gold and item counts are therefore recorded after Open and compared as
// differences. Run and Settle let time pass between presses; several panels ignore a tap until
// their animation has played, so the order of waits and taps matters.
constexpr const char* START = "UI_Main/Panel_Menu/Btn_Start";
// Pinned so that attendance and the bonus countdown do not depend on the date of the machine
// running the tests.
constexpr engine::LocalDateTime DAY{2026, 12, 25, 9, 30, 0};

class Rewards_Lobby_Test : public Lobby_Test {
protected:
    // A new player's lobby on DAY, with `prepare` run first; the attendance popup is answered
    // unless the test looks at it.
    Script_Main& Open(const std::function<void(Game_MGR&)>& prepare = {}, bool Keep_Attendance = false) {
        Load_Lobby(
            [&](Game_MGR& game) {
                game.runtime().service<engine::Clock>().set_local_time(DAY);
                // Runs after the clock is set, so a test's own setup has the last word. The check
                // is needed because calling an empty std::function throws.
                if (prepare) prepare(game);
            },
            7, /*Rewards_Due=*/true);
        // The popup is tapped only when it is really up, so a lobby that opens without it passes
        // through here unchanged.
        if (!Keep_Attendance && Active("Panel_Attend")) Tap("Panel_Attend/Button_OK");
        Settle();
        return main();
    }
    // Reads a save back from disk through the game's own decoder, which proves that the value was
    // written and not just held in memory. A decoding failure is reported with its reason but does
    // not stop the test; the caller still gets a Json value.
    engine::Json Save(const std::string& name) const {
        std::ifstream in(m_Data_Dir / name);
        std::stringstream text;
        text << in.rdbuf();
        engine::Json json;
        std::string reason;
        EXPECT_TRUE(Decode_Save_Text(text.str(), json, reason)) << name << ": " << reason;
        return json;
    }
};

}  // namespace

TEST_F(Rewards_Lobby_Test, AFirstStartOffersAttendanceAndCollectingWritesTheNextDay) {
    Open({}, /*Keep_Attendance=*/true);
    ASSERT_TRUE(Active("Panel_Attend"));
    EXPECT_TRUE(Active("Panel_Attend/Panel_Days/Slot_Select")) << "today's slot is framed";
    // Taken before the collect, so the check holds whatever gold a new player starts with.
    const int gold = game().Gold();
    Tap("Panel_Attend/Button_OK");
    EXPECT_EQ(game().Gold(), gold + 1000);
    EXPECT_FALSE(Active("Panel_Attend"));
    EXPECT_TRUE(Active("Panel_Reward_Alarm"));
    EXPECT_EQ(Text_At("Panel_Reward_Alarm/Text_Amount"), "+1000");
    // The saved index is the next slot to pay: collecting slot 0 moves it from 0 to 1.
    EXPECT_EQ(Save(Attendance::FILE_NAME)["m_Day_Index"], 1);

    // The title's calendar button shows the popup again, with nothing left to collect today.
    Tap("UI_Main/Btn_Attend");
    EXPECT_TRUE(Active("Panel_Attend"));
    EXPECT_FALSE(Active("Panel_Attend/Button_OK"));
    EXPECT_TRUE(Active("Panel_Attend/Panel_Days/Slot_0/IMG_BG"));
    Tap("Panel_Attend/Btn_Back");
    // Reopening and leaving the popup must not pay the day a second time.
    EXPECT_EQ(game().Gold(), gold + 1000);
    EXPECT_EQ(Missing_Report(), "");
}

TEST_F(Rewards_Lobby_Test, TheAttendanceAdvertPaysDoubleOnceEvenWhenItsResultComesTwice) {
    Open({}, /*Keep_Attendance=*/true);
    Run(1.5f);  // the rewarded adverts load
    // Back leaves the day uncollected. The popup is opened again after the load time so that it
    // can offer the advert button.
    Tap("Panel_Attend/Btn_Back");
    Tap("UI_Main/Btn_Attend");
    ASSERT_TRUE(Active("Panel_Attend/Button_AD")) << "an advert is ready: the double collect is offered";
    const int gold = game().Gold();
    Tap("Panel_Attend/Button_AD");
    EXPECT_FALSE(runtime().service<Input_Lock>().Open()) << "the input waits for the advert";
    // The result is raised by hand twice in a row. Only the first may pay: 1000 doubled is 2000,
    // while paying both would give 4000.
    runtime().service<Advert_Results>().m_Response_Gold_Result.Invoke(REWARD_AD_EARNED);
    runtime().service<Advert_Results>().m_Response_Gold_Result.Invoke(REWARD_AD_EARNED);
    EXPECT_EQ(game().Gold(), gold + 2000) << "day 1's 1000 gold, doubled, once";
    EXPECT_TRUE(runtime().service<Input_Lock>().Open());
    EXPECT_FALSE(Active("Panel_Attend"));
    EXPECT_EQ(Text_At("Panel_Reward_Alarm/Text_Amount"), "+2000");
    // The second result must not move the calendar either, so the index is 1 and not 2.
    EXPECT_EQ(Save(Attendance::FILE_NAME)["m_Day_Index"], 1);
}

TEST_F(Rewards_Lobby_Test, ANormalBoxDealsEveryCardAndASecondTapPaysNothing) {
    Open([](Game_MGR& game) { game.Star_Count(100); });
    Tap(START);
    Settle();
    Tap("UI_Top/Btn_Random_Card");
    Settle();
    ASSERT_TRUE(Active("Panel_Random_Card/Panel_Center"));
    // The label reads stars held, then the price; 100 held against a price of 100 is the lowest
    // count that can buy.
    EXPECT_EQ(Text_At("Panel_Random_Card/Panel_Center/Slot_0/Btn_Buy/Text_Count"), "100 / 100");
    Tap("Panel_Random_Card/Panel_Center/Slot_0/Btn_Buy");
    EXPECT_EQ(game().Star_Count(), 0) << "exactly enough stars";
    // The flag is up from the purchase until the last card is dealt; the end of the dealing is
    // recognised below by its clearing.
    EXPECT_TRUE(main().m_Ctr_Random_Card->m_bIs_Selection);
    EXPECT_FALSE(Active("Panel_Random_Card/Panel_Center")) << "the offers hide while the box deals";
    // Each round gives a card 1.5 seconds to play before the tap asks for the next one. The limit
    // of 20 makes a box that never finishes fail the checks below instead of hanging the run.
    for (int taps = 0; taps < 20 && Active("Panel_Random_Card/Panel_Result"); ++taps) {
        Run(1.5f);
        Tap("Panel_Random_Card/Panel_Result");
    }
    EXPECT_FALSE(main().m_Ctr_Random_Card->m_bIs_Selection);
    EXPECT_TRUE(Active("Panel_Random_Card/Panel_Center"));
    EXPECT_EQ(Text_At("Panel_Random_Card/Panel_Center/Slot_0/Btn_Buy/Text_Count"), "0 / 100");
    // With 0 of 100 stars the press must open nothing, take nothing and still show a notice.
    Tap("Panel_Random_Card/Panel_Center/Slot_0/Btn_Buy");
    EXPECT_FALSE(Active("Panel_Random_Card/Panel_Result")) << "too few stars: no box opens";
    EXPECT_TRUE(Active("Text_Notice")) << "but the press is answered";
    EXPECT_EQ(Text_At("Text_Notice/Text"), Language_Text(text_row::Box_Need_Stars));
    EXPECT_EQ(game().Star_Count(), 0);
    EXPECT_EQ(Missing_Report(), "");
}

// The first big box ends on a skin level-up and a new skin: each card stands the car on the
// turntable in front of the camera and names it, a level-up first with the level before it.
TEST_F(Rewards_Lobby_Test, TheBigBoxSkinCardsShowTheCarItsNameAndTheLevelBeforeThenAfter) {
    // Enough for the big box, whose price is 60 jewels: the top bar test below treats 59 as one
    // short.
    Open([](Game_MGR& game) { game.Jewel(80); });
    Tap(START);
    Settle();
    Tap("UI_Top/Btn_Random_Card");
    Settle();
    Tap("Panel_Random_Card/Panel_Center/Slot_1/Btn_Buy");
    // A reference to the live panel, so its reward fields show the current card after every tap.
    const Panel_Random_Card& panel = *main().m_Ctr_Random_Card;
    const std::string level = Language_Text(text_row::Level_Short);
    struct Skin_Card {
        RANDOM_REWARD_TYPE type;
        const char* title;
        // The level shown when the card opens and the text that replaces it. An empty `before`
        // means that a new skin has no earlier level, so the card opens with the name alone.
        std::string before, after;
    };
    // Listed in the order the box deals them. The loop below only moves forward, so the swapped
    // order would run past the level-up while looking for the new skin.
    const Skin_Card cards[] = {
        {RANDOM_REWARD_TYPE::SKIN_OLD, "Skin Level Up!", level + "1", level + "1 \u2192 " + level + "2"},
        {RANDOM_REWARD_TYPE::SKIN_NEW, "New Skin", "", level + "1"},
    };
    for (const Skin_Card& card : cards) {
        SCOPED_TRACE(card.title);
        // The type is tested before each wait, so the loop stops straight after the tap that
        // brings up the wanted card and the opening text can still be read.
        for (int taps = 0; taps < 10 && panel.m_Selected_Reward_Type != card.type; ++taps) {
            Run(1.5f);
            Tap("Panel_Random_Card/Panel_Result");
        }
        // Stops the test here if the card never came, because the car and the texts read next
        // belong to the card on show.
        ASSERT_EQ(panel.m_Selected_Reward_Type, card.type);
        const std::string name = game().Get_Name(panel.m_Reward_Car);
        EXPECT_EQ(Text_At("Panel_Random_Card/Panel_Result/Text_Skin"), card.title);
        const std::string opening = Text_At("Panel_Random_Card/Panel_Result/Text_Car");
        // Name and level are joined by three spaces; without a level before, the name must stand
        // alone with no trailing spaces.
        EXPECT_EQ(opening, card.before.empty() ? name : name + "   " + card.before);
        EXPECT_FALSE(Active("Panel_Random_Card/Panel_Result/Text_Bonus")) << "the bonus comes with the level after";
        // After this time the card swaps its opening text for the level after and reveals the
        // bonus line.
        Run(Panel_Random_Card::SKIN_SECONDS);
        EXPECT_EQ(Text_At("Panel_Random_Card/Panel_Result/Text_Car"), name + "   " + card.after);
        EXPECT_TRUE(Active("Panel_Random_Card/Panel_Result/Text_Bonus"));
        ASSERT_NE(main().m_Car_Show_GO, nullptr);
        EXPECT_TRUE(main().m_Car_Show_GO->active_in_hierarchy());
        // The camera has swung in front of the car: it stands inside the picture, not behind
        // the eye (the empty black stage the card once showed).
        const std::optional<engine::Vec2> at = main().Car_Screen_Point();
        ASSERT_TRUE(at.has_value()) << "the car is behind the camera";
        const auto& application = game().runtime().application();
        // The car must fall in the middle half of the width and between 15 and 85 percent of the
        // height. On a screen 1000 pixels wide, x has to lie between 250 and 750.
        EXPECT_GT(at->x, 0.25f * static_cast<float>(application.screen_width));
        EXPECT_LT(at->x, 0.75f * static_cast<float>(application.screen_width));
        EXPECT_GT(at->y, 0.15f * static_cast<float>(application.screen_height));
        EXPECT_LT(at->y, 0.85f * static_cast<float>(application.screen_height));
    }
}

TEST_F(Rewards_Lobby_Test, ABigBoxWithTooFewJewelsOffersTheJewelShop) {
    // One jewel below the price of 60, the closest count that must still be refused.
    Open([](Game_MGR& game) { game.Jewel(59); });
    Tap(START);
    Settle();
    Tap("UI_Top/Btn_Random_Card");
    Settle();
    Tap("Panel_Random_Card/Panel_Center/Slot_1/Btn_Buy");
    EXPECT_EQ(game().Jewel(), 59);
    EXPECT_TRUE(Active("Panel_Move"));
}

TEST_F(Rewards_Lobby_Test, TheGoldShopSellsWithExactlyEnoughJewels) {
    // Exactly the price of the first offer, so the purchase must empty the wallet to 0 without
    // being refused.
    Open([](Game_MGR& game) { game.Jewel(10); });
    Tap(START);
    Settle();
    Tap("UI_Top/IMG_BG_Gold");
    Settle();
    const int gold = game().Gold();
    Tap("Panel_Gold_Shop/Panel_Offers/Btn_Slot_0/Btn_Buy");
    EXPECT_EQ(game().Jewel(), 0);
    EXPECT_EQ(game().Gold(), gold + 5000);
    // The shop's own wallet label has to follow the purchase at once, as plain digits without
    // separators.
    EXPECT_EQ(Text_At("Panel_Gold_Shop/Panel_Wallet/Text_Gold"), std::to_string(gold + 5000));
    Tap("Panel_Gold_Shop/Panel_Offers/Btn_Slot_0/Btn_Buy");
    EXPECT_EQ(game().Gold(), gold + 5000) << "a second tap without jewels pays nothing";
    EXPECT_TRUE(Active("Panel_Move")) << "and offers the jewel shop";
}

TEST_F(Rewards_Lobby_Test, TheTimeBonusIsCollectedOnceAndCountsDown) {
    Open();
    Tap(START);
    Settle();
    Tap("UI_Top/IMG_BG_Jewel");
    Settle();
    const std::string bonus = "Panel_Jewel_Shop/Panel_Offers/Btn_Slot_Time_Bonus/";
    ASSERT_TRUE(Active(bonus + "T_Bonus")) << "a first visit shows the fuel reward ready";
    // Item 3 is the fuel that this bonus pays.
    const int fuel = game().Get_Item(3);
    Tap(bonus + "T_Bonus");
    EXPECT_EQ(game().Get_Item(3), fuel + 1);
    EXPECT_TRUE(Active(bonus + "T_Time"));
    EXPECT_EQ(Text_At(bonus + "T_Time/Text_Time"), "10:00:00");
    // Moves the clock without running frames; the short Run after it lets the label redraw.
    // 10:00:00 less 61 seconds is 09:58:59, which carries through both the minutes and the hours.
    runtime().service<engine::Clock>().advance(61.0);
    Run(0.1f);
    EXPECT_EQ(Text_At(bonus + "T_Time/Text_Time"), "09:58:59");
}

TEST_F(Rewards_Lobby_Test, TheStarCardPaysAtFiftyStarsAndATapMovesTheCycleOn) {
    // Exactly one card's price, so the second press on the star button finds 0 stars and shows the
    // progress instead of a reward.
    Open([](Game_MGR& game) { game.Star_Count(50); });
    Tap(START);
    Settle();
    const int turbo = game().Get_Item(0);
    Tap("UI_Top/Btn_Star");
    ASSERT_TRUE(Active("GO_Star_Card/TF_Reward"));
    EXPECT_EQ(game().Get_Item(0), turbo + 1);
    EXPECT_EQ(game().Star_Count(), 0);
    // The reward is already paid at this point, but a tap during the pop-in must neither close the
    // card nor move the cycle.
    Tap("GO_Star_Card");
    EXPECT_TRUE(Active("GO_Star_Card")) << "no press while the reward pops in";
    EXPECT_FALSE(Active("GO_Star_Card/TF_Reward/Btn_AD")) << "nor the advert offer";
    Run(0.5f);
    Tap("GO_Star_Card");
    EXPECT_FALSE(Active("GO_Star_Card"));
    EXPECT_TRUE(Active("Panel_Reward_Alarm")) << "a tap announces the reward";
    // Closing by a tap moves the saved step from 0 to 1, unlike the escape key in the next test.
    EXPECT_EQ(Save(Star_Card::FILE_NAME)["m_Select_Index"], 1);
    Tap("UI_Top/Btn_Star");
    EXPECT_TRUE(Active("GO_Star_Card/TF_Info")) << "no stars left: the progress";
    EXPECT_EQ(Text_At("GO_Star_Card/TF_Info/Text_Star_Count"), "0/50");
}

TEST_F(Rewards_Lobby_Test, TheEscapeKeyClosesTheStarCardAndKeepsItsStep) {
    // Enough for two cards at 50 stars each: one to escape from and one to show which step comes
    // next.
    Open([](Game_MGR& game) { game.Star_Count(100); });
    Tap(START);
    Settle();
    Tap("UI_Top/Btn_Star");
    ASSERT_TRUE(Active("GO_Star_Card/TF_Reward"));
    Run(0.5f);
    Escape();
    EXPECT_FALSE(Active("GO_Star_Card"));
    EXPECT_FALSE(Active("Panel_Reward_Alarm")) << "the escape leaves quietly";
    EXPECT_EQ(main().m_PP_TYPE_Current, PP_TYPE::CARPORT) << "the escape closed only the card";
    EXPECT_EQ(Save(Star_Card::FILE_NAME)["m_Select_Index"], 0) << "the step stays";
    // Counted again because the first card has already paid one turbo.
    const int turbo = game().Get_Item(0);
    Tap("UI_Top/Btn_Star");
    EXPECT_EQ(game().Get_Item(0), turbo + 1) << "so the next card pays the same kind again";
}

TEST_F(Rewards_Lobby_Test, TheFirstRaceWithACarPaysItsBonusOnce) {
    // A begun race is what brings the first-race bonus up in this lobby.
    Open([](Game_MGR& game) { game.runtime().service<Race_Session>().Begin(); });
    ASSERT_TRUE(Active("Panel_FR_Bonus"));
    const int gold = game().Gold(), jewel = game().Jewel();
    // The panel takes a tap only after its opening animation.
    Run(1.0f);
    Tap("Panel_FR_Bonus");
    // The bonus is 40 percent of the price of car 1, with the fraction cut off and not rounded: a
    // price of 9999 would give 3999.
    EXPECT_EQ(game().Gold(), gold + static_cast<int>(game().Car_Price(1) * 0.4));
    EXPECT_EQ(game().Jewel(), jewel + 30);
    EXPECT_FALSE(Active("Panel_FR_Bonus"));
}

TEST_F(Rewards_Lobby_Test, SettingsSwitchesApplyAtOnceAndTheBackButtonCloses) {
    Open();
    Tap("UI_Main/Btn_Setting");
    ASSERT_TRUE(Active("PP_Setting"));
    const std::string switches = "PP_Setting/Panel_Switches/";
    EXPECT_EQ(Text_At(switches + "Btn_Sensitivity/Text"), "Sensitivity 3");
    Tap(switches + "Btn_Sensitivity");
    EXPECT_EQ(Text_At(switches + "Btn_Sensitivity/Text"), "Sensitivity 4");
    EXPECT_EQ(game().Game_UI_Sensitivity(), 4);
    Tap(switches + "Btn_Tilt");
    EXPECT_EQ(game().Game_UI_Tilt(), 1);
    EXPECT_TRUE(Active(switches + "Btn_Tilt/IMG_Icon_2")) << "the second pad shows its second icon";
    Tap(switches + "Btn_Sound");
    EXPECT_FALSE(game().Game_UI_Sound());
    Tap("PP_Setting/Btn_Back");
    EXPECT_FALSE(Active("PP_Setting"));
    // Settings is a popup over the title, so closing it must leave the current screen as it was.
    EXPECT_EQ(main().m_PP_TYPE_Current, PP_TYPE::TITLE);
    EXPECT_EQ(Missing_Report(), "");
}

// The jewel shop's advert offer: gone while its advert plays, back as soon as the next advert
// has loaded, without leaving the shop.
TEST_F(Rewards_Lobby_Test, TheJewelShopsAdvertOfferComesBackWhenTheNextAdvertIsReady) {
    Open();
    Tap(START);
    Settle();
    // This wait comes before the shop opens, so that the offer is already there on the first look.
    Run(1.0f);  // the adverts load
    Tap("UI_Top/IMG_BG_Jewel");
    Settle();
    const std::string offer = "Panel_Jewel_Shop/Panel_Offers/Btn_Slot_AD";
    ASSERT_TRUE(Active(offer));
    Tap(offer + "/Btn_Buy");
    EXPECT_FALSE(Active(offer)) << "the offer goes while its advert plays";
    Run(0.5f);
    // The close button belongs to the advert overlay and not to a lobby panel. A failed click
    // means that no advert was showing, and the rest would then prove nothing.
    ASSERT_TRUE(ui::click(runtime(), ads::Ad_Overlay::kCloseButton)) << "no advert on screen";
    Run(1.0f);  // the next advert loads
    EXPECT_TRUE(Active(offer)) << "the offer is back while the shop stays open";
}

// The top bar points at what waits: the jewel counter pulses while the free gift is ready, the
// box button while a box is affordable.
TEST_F(Rewards_Lobby_Test, TheTopBarPulsesAtAFreeGiftAndAnAffordableBox) {
    // A missing object or animation also counts as not pulsing. Both paths are expected to pulse
    // at some point below, which shows that the negative checks are not passing on a wrong path.
    auto pulsing = [this](const char* path) {
        engine::SceneObject* object = runtime().find(std::string("Canvas/UI_Top/") + path);
        auto* pulse = object ? object->get<anim::Animation>() : nullptr;
        return pulse && pulse->is_playing();
    };
    // The box prices are 100 stars and 60 jewels, so both counts sit one below the point where the
    // button starts to pulse.
    Open([](Game_MGR& game) {
        game.Star_Count(99);
        game.Jewel(59);
    });
    Tap(START);
    Settle();
    EXPECT_TRUE(pulsing("IMG_BG_Jewel")) << "a first visit has the free gift ready";
    EXPECT_FALSE(pulsing("Btn_Random_Card")) << "one star and one jewel short of a box";
    Tap("UI_Top/IMG_BG_Jewel");
    Settle();
    Tap("Panel_Jewel_Shop/Panel_Offers/Btn_Slot_Time_Bonus/T_Bonus");
    // Stars are added while the shop is open, so the bar must pick up the new count by the time
    // the garage is back.
    game().Star_Count(100);
    Tap("Panel_Jewel_Shop/Btn_Back");
    Settle();
    EXPECT_FALSE(pulsing("IMG_BG_Jewel")) << "the gift was taken";
    EXPECT_TRUE(pulsing("Btn_Random_Card")) << "a star box is affordable";
}

// The star card's four steps with the pictures and sizes of the star-card table.
TEST_F(Rewards_Lobby_Test, EachStarCardStepShowsThePictureOfTheTable) {
    // Four cards at 50 stars each, so one full cycle uses up the whole amount.
    Open([](Game_MGR& game) { game.Star_Count(200); });
    Tap(START);
    Settle();
    // Rows follow the order of the cycle, starting with the new player's first step. The jewel
    // picture is the one drawn at double size.
    const struct {
        const char* icon;
        float scale;
    } steps[] = {{"Sprite/UI/img_turbo", 1.0f},
                 {"Sprite/UI/shop_gold_4", 1.0f},
                 {"Sprite/UI/shop_jewel_1", 2.0f},
                 {"Sprite/UI/img_nitro", 1.0f}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.icon);
        Tap("UI_Top/Btn_Star");
        engine::SceneObject* icon = runtime().find("Canvas/GO_Star_Card/TF_Reward/IMG_Icon");
        ASSERT_NE(icon, nullptr);
        // Compares with the sprite the resources return for the same path, so the picture itself
        // is checked and not just that one is set.
        EXPECT_EQ(icon->get<ui::Image>()->sprite, runtime().resources().load<engine::Sprite>(step.icon));
        EXPECT_EQ(icon->transform().local_scale().x, step.scale);
        Run(0.5f);
        // The tap is what moves the cycle on; leaving with escape would show the same step again
        // in the next round.
        Tap("GO_Star_Card");
    }
}

}  // namespace lobby_test
