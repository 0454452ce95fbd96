// The lobby in the player's language: its fixed labels come from the language table, the
// language popup opened from the settings rewrites every visible label in the frame of the
// choice, and the lobby's tutorial highlights keep their order across restarts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_mgr.h"
#include "core/text_rows.h"
#include "engine/scene_object.h"
#include "lobby/panel_language.h"
#include "lobby/panel_setting.h"
#include "lobby/script_main.h"
#include "lobby_fixture.h"
#include "localisation/language_mgr.h"
#include "localisation/text_local.h"
#include "localisation/tutorial_mgr.h"
#include "scenes/lobby_scene.h"
#include "scenes/scenes.h"
#include "ui/text.h"

namespace lobby_test {
namespace {

constexpr const char* SETTING = "UI_Main/Btn_Setting";
constexpr const char* OPEN_LANGUAGE = "PP_Setting/Btn_Language";
constexpr const char* LANGUAGE_OK = "PP_Language/IMG_Panel/Btn_OK";

class Language_Test : public Lobby_Test {
protected:
    // The lobby of a new player who chose the language `code`.
    Script_Main& Load_In(const std::string& code) {
        return Load_Lobby([code](Game_MGR&) { Language_MGR::Instance->Set_Languge(code); });
    }
    // Every label with a table row on an active object, and what it shows.
    std::vector<std::pair<const Text_Local*, std::string>> Visible_Labels() {
        std::vector<std::pair<const Text_Local*, std::string>> labels;
        for (const Text_Local* label : runtime().find_components<Text_Local>())
            if (label->object().active_in_hierarchy())
                labels.emplace_back(label, label->object().get<ui::Text>()->text);
        return labels;
    }
    // A label whose text is not its row of the current table, or "" when all agree.
    std::string Stale_Label() {
        for (const auto& [label, shown] : Visible_Labels()) {
            const std::string want = label->key == Text_Local::KEY_SKIN_UPGRADE
                                         ? Language_MGR::Instance->Get_Text(text_row::Title_Skin) + "/" +
                                               Language_MGR::Instance->Get_Text(text_row::Title_Upgrade)
                                         : Language_MGR::Instance->Get_Text(label->key);
            if (shown != want)
                return label->object().name() + " shows \"" + shown + "\" for row " + std::to_string(label->key.index);
        }
        return "";
    }
    std::vector<std::string> Shown_Marks() const {
        std::vector<std::string> marks;
        for (const auto& entry : Panel_Language::LANGUAGES) {
            const std::string button = "PP_Language/Panel/" + Panel_Language::Button_Name(entry.code);
            if (Active(button + "/IMG_Mark")) marks.push_back(Panel_Language::Button_Name(entry.code));
        }
        return marks;
    }
};

TEST_F(Language_Test, TheLobbysFixedLabelsReadTheTableOfThePlayersLanguage) {
    Load_In("Language_KO");
    EXPECT_EQ(Text_At("UI_Main/Panel_Menu/Btn_Start/Label"), "시작");
    EXPECT_EQ(Text_At("UI_Main/Panel_Menu/Btn_MoreGame/Label"), "더 많은 게임");
    EXPECT_EQ(Stale_Label(), "");

    // Every screen, not only the title: the garage and the ready screen after their presses.
    Tap("UI_Main/Panel_Menu/Btn_Start");
    Settle();
    EXPECT_EQ(Text_At("PP_Carport/Panel_Menu/Btn_Next/Label"), "다음");
    EXPECT_EQ(Stale_Label(), "");
    Tap("PP_Carport/Panel_Menu/Btn_Next");
    Settle();
    EXPECT_EQ(Text_At("PP_Match/Panel_Ready/Btn_Match_Start/Text"), "레이스!");
    EXPECT_EQ(Stale_Label(), "");
    EXPECT_GT(Visible_Labels().size(), 5u);
}

TEST_F(Language_Test, ThePopupOpensFromTheSettingsAndMarksTheCurrentLanguage) {
    Load_In("Language_EN");
    Tap(SETTING);
    Tap(OPEN_LANGUAGE);
    EXPECT_TRUE(Active("PP_Language"));
    EXPECT_FALSE(Active("PP_Setting")) << "the settings hide while the languages show";
    EXPECT_EQ(Shown_Marks(), std::vector<std::string>{"Btn_EN"});
    int buttons = 0;
    for (const auto& entry : Panel_Language::LANGUAGES)
        buttons += Active("PP_Language/Panel/" + Panel_Language::Button_Name(entry.code));
    EXPECT_EQ(buttons, 16);
}

TEST_F(Language_Test, AStoredCodeWithoutATableReadsEnglishAndMarksNoButton) {
    Load_In("Language_XX");
    EXPECT_EQ(Text_At("UI_Main/Panel_Menu/Btn_Start/Label"), "Start");
    Tap(SETTING);
    Tap(OPEN_LANGUAGE);
    EXPECT_TRUE(Shown_Marks().empty());
    Tap("PP_Language/Panel/Btn_FA");
    EXPECT_EQ(Shown_Marks(), std::vector<std::string>{"Btn_FA"});
    EXPECT_EQ(Text_At("PP_Language/IMG_Panel/Text_Title"), "زبان");
}

TEST_F(Language_Test, AChoiceRewritesEveryVisibleLabelInTheSameFrameAndIsKept) {
    Load_In("Language_EN");
    Tap(SETTING);
    Tap(OPEN_LANGUAGE);
    const std::string english_title = Text_At("PP_Language/IMG_Panel/Text_Title");

    // Straight from the button's handler, with no frame in between.
    Panel_Language& popup = *runtime().find_component<Panel_Language>();
    for (const char* code : {"Language_AR", "Language_JA", "Language_TH"}) {
        popup.Btn_PP_Language_Select(code);
        EXPECT_EQ(Stale_Label(), "") << code;
        EXPECT_EQ(Shown_Marks(), std::vector<std::string>{Panel_Language::Button_Name(code)});
        EXPECT_EQ(runtime().settings().get_string(Language_MGR::LANGUAGE_SETTING, ""), code);
    }
    EXPECT_NE(Text_At("PP_Language/IMG_Panel/Text_Title"), english_title);

    // Through the button as a finger presses it.
    Tap("PP_Language/Panel/Btn_KO");
    EXPECT_EQ(Language_MGR::Instance->Get_Language(), "Language_KO");
    EXPECT_EQ(Text_At("PP_Language/IMG_Panel/Text_Title"), "언어");
    EXPECT_EQ(Shown_Marks(), std::vector<std::string>{"Btn_KO"});

    // OK goes back to the settings, whose labels read Korean too; the title follows.
    Tap(LANGUAGE_OK);
    EXPECT_FALSE(Active("PP_Language"));
    EXPECT_TRUE(Active("PP_Setting"));
    EXPECT_EQ(Text_At("PP_Setting/IMG_Panel/Text_Title"), "설정");
    Escape();
    EXPECT_FALSE(Active("PP_Setting"));
    EXPECT_EQ(Text_At("UI_Main/Panel_Menu/Btn_Start/Label"), "시작");
    EXPECT_EQ(Stale_Label(), "");
}

TEST_F(Language_Test, TheBackKeyLeavesTheLanguagesForTheSettingsFirst) {
    Load_In("Language_EN");
    Tap(SETTING);
    Tap(OPEN_LANGUAGE);
    Escape();
    EXPECT_FALSE(Active("PP_Language"));
    EXPECT_TRUE(Active("PP_Setting"));
    Escape();
    EXPECT_FALSE(Active("PP_Setting"));
    EXPECT_TRUE(Active("UI_Main"));
}

}  // namespace
}  // namespace lobby_test
