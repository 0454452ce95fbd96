// Language choice, tables, the English fallback and the labels.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log.h"
#include "engine/runtime.h"
#include "localisation/language_mgr.h"
#include "localisation/text_local.h"
#include "tests/support/case_name.h"
#include "ui/text.h"

namespace {

// Gives each test its own temporary data folder, a captured log and a runtime that can be torn
// down and rebuilt. The folder outlives the runtimes, so a setting stored under one is read back
// under the next, which is how the tests play a restart.
class localisation_Language : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "dash-lang-XXXXXX").string();
        // mkdtemp writes the unique name over the six X characters in place, so pattern can be
        // taken as the folder only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        data_dir = pattern;
        engine::log::set_quiet(true);
        engine::log::set_capture(&log);
    }
    void TearDown() override {
        // The runtime goes first, while the log capture and the data folder it was given still
        // exist. The capture is then detached before the fixture, and the vector it points at, is
        // destroyed.
        runtime.reset();
        engine::log::set_capture(nullptr);
        std::filesystem::remove_all(data_dir);
    }
    // A restart on the same data folder with the device set to system_language.
    engine::Runtime& New_Runtime(const std::string& system_language = "English") {
        // make_unique builds the new runtime before the assignment drops the old one, so without
        // this reset two runtimes would share the data folder for a moment.
        runtime.reset();
        engine::RuntimeOptions options;
        options.data_dir = data_dir;
        options.asset_roots = {DASH_TEST_ASSETS_DIR};
        runtime = std::make_unique<engine::Runtime>(options);
        runtime->application().system_language = system_language;
        // Puts a two-row table in place of the shipped Korean one, before any Language_MGR exists
        // to load it. The tests rely on its size: indices 0 and 1 have texts, and everything from
        // 2 up is past the end.
        runtime->resources().add("Language_KO",
                                 std::make_shared<engine::TextAsset>(engine::TextAsset{"ID\tT\n0\t영\n1\t하나\n"}));
        return *runtime;
    }
    // The returned manager lives in the current runtime, so the reference is good only until the
    // next Start or New_Runtime.
    Language_MGR& Start(const std::string& system_language = "English") {
        return New_Runtime(system_language).create_object("Managers").add<Language_MGR>();
    }
    int Lines_With(const std::string& text) const {
        int n = 0;
        // The comparison adds 1 for a matching line and 0 otherwise, so a line that holds the text
        // twice still counts once.
        for (const auto& line : log) n += line.find(text) != std::string::npos;
        return n;
    }

    std::filesystem::path data_dir;
    std::unique_ptr<engine::Runtime> runtime;
    std::vector<std::string> log;
};

}  // namespace

// One case: the language name the device reports and the table code expected for it.
struct System_Language {
    const char* system;
    const char* code;
};

// GoogleTest finds this by argument-dependent lookup and prints the device language in failure
// messages instead of the struct's raw bytes.
void PrintTo(const System_Language& c, std::ostream* os) { *os << '"' << c.system << '"'; }

// Every table the game ships, by the system language that picks it.
const System_Language Shipped[] = {
    {"Arabic", "Language_AR"},
    {"Persian", "Language_FA"},
    {"French", "Language_FR"},
    {"German", "Language_DE"},
    {"Indonesian", "Language_ID"},
    {"Italian", "Language_IT"},
    {"Japanese", "Language_JA"},
    {"Korean", "Language_KO"},
    {"Portuguese", "Language_PT"},
    {"Russian", "Language_RU"},
    {"Spanish", "Language_ES"},
    {"Thai", "Language_TH"},
    {"Vietnamese", "Language_VI"},
    {"ChineseSimplified", "Language_ZH_CHS"},
    {"ChineseTraditional", "Language_ZH_CHT"},
    {"English", "Language_EN"},
};

class Language_Of_System : public ::testing::TestWithParam<System_Language> {};

TEST_P(Language_Of_System, Code) { EXPECT_EQ(Language_MGR::Language_Of_System(GetParam().system), GetParam().code); }

INSTANTIATE_TEST_SUITE_P(localisation, Language_Of_System, ::testing::ValuesIn(Shipped), [](const auto& test) {
    const auto& c = test.param;
    return test_support::case_name(*c.system ? c.system : "NoLanguage");
});

// Languages without a table of their own read English. Faroese must not land on the Persian
// table, and a Chinese device that names no script cannot be given either Chinese table.
INSTANTIATE_TEST_SUITE_P(
    localisation_Without_A_Table, Language_Of_System,
    ::testing::Values(System_Language{"Faroese", "Language_EN"}, System_Language{"Chinese", "Language_EN"},
                      System_Language{"Turkish", "Language_EN"}, System_Language{"korean", "Language_EN"},
                      System_Language{"Language_KO", "Language_EN"}, System_Language{"", "Language_EN"}),
    [](const auto& test) {
        // GoogleTest rejects empty test names, so the case with an empty system language is called
        // NoLanguage.
        const auto& c = test.param;
        return test_support::case_name(*c.system ? c.system : "NoLanguage");
    });

// A first start on a device in each language, with the tables as shipped.
class Shipped_Language : public ::testing::TestWithParam<System_Language> {};

TEST_P(Shipped_Language, FirstStartLoadsItsOwnTable) {
    std::string pattern = (std::filesystem::temp_directory_path() / "dash-lang-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    std::vector<std::string> log;
    engine::log::set_quiet(true);
    engine::log::set_capture(&log);
    {
        engine::RuntimeOptions options;
        options.data_dir = pattern;
        options.asset_roots = {DASH_TEST_ASSETS_DIR};
        // The enclosing block destroys this runtime before the capture is detached and the folder
        // removed below.
        engine::Runtime runtime(options);
        runtime.application().system_language = GetParam().system;
        Language_MGR& manager = runtime.create_object("Managers").add<Language_MGR>();
        EXPECT_EQ(manager.Get_Language(), GetParam().code);
        EXPECT_EQ(runtime.settings().get_string("QZ_Language"), GetParam().code);
        const Language_MGR::Table table = manager.Read(GetParam().code);
        // Every table has the English table's rows; an index past them reads as empty.
        ASSERT_EQ(table.size(), manager.Read("Language_EN").size());
        // The highest index read next is 132, which needs at least 133 rows; stopping here keeps
        // table[index] in bounds.
        ASSERT_GE(table.size(), 133u);
        for (int index : {1, 36, 45, 106, 132}) EXPECT_EQ(manager.Get_Text(index), table[index].at("T")) << index;
        EXPECT_EQ(manager.Get_Text(static_cast<int>(table.size())), "");
    }
    engine::log::set_capture(nullptr);
    // The manager logs "no texts" when it falls back to English, so a shipped table that failed to
    // load shows up here.
    for (const std::string& line : log) EXPECT_EQ(line.find("no texts"), std::string::npos) << line;
    std::filesystem::remove_all(pattern);
}

INSTANTIATE_TEST_SUITE_P(localisation, Shipped_Language, ::testing::ValuesIn(Shipped), [](const auto& test) {
    const auto& c = test.param;
    return test_support::case_name(*c.system ? c.system : "NoLanguage");
});

TEST_F(localisation_Language, FirstStartStoresTheSystemLanguageAndKeepsIt) {
    Language_MGR& first = Start("Korean");
    EXPECT_EQ(first.Get_Language(), "Language_KO");
    EXPECT_EQ(first.Get_Text(1), "하나");
    EXPECT_EQ(runtime->settings().get_string("QZ_Language"), "Language_KO");
    // This destroys the runtime that first belongs to, so first must not be used from here on.
    Language_MGR& later = Start("French");  // the device changed its language: the choice stays
    EXPECT_EQ(later.Get_Language(), "Language_KO");
    EXPECT_EQ(later.Get_Text(0), "영");
}

TEST_F(localisation_Language, StoredChoiceWinsOverTheSystem) {
    // The choice has to be stored before the manager is created, because the manager picks its
    // language as it is added.
    New_Runtime("Korean").settings().set_string("QZ_Language", "Language_EN");
    Language_MGR& manager = runtime->create_object("Managers").add<Language_MGR>();
    EXPECT_EQ(manager.Get_Language(), "Language_EN");
    EXPECT_FALSE(manager.Get_Text(106).empty());
}

TEST_F(localisation_Language, MissingTableShowsEnglishWithOneLogLine) {
    New_Runtime("German").settings().set_string("QZ_Language", "Language_TR");
    Language_MGR& manager = runtime->create_object("Managers").add<Language_MGR>();
    EXPECT_EQ(manager.Get_Language(), "Language_TR");  // the choice is kept for when its table arrives
    // The device is set to German, which has a table of its own, so "Ready" shows that the
    // fallback is English and not the system language.
    EXPECT_EQ(manager.Get_Text(36), "Ready");
    EXPECT_EQ(Lines_With("no texts for Language_TR"), 1);
}

TEST_F(localisation_Language, IndicesPastTheTableAreEmpty) {
    Language_MGR& manager = Start("Korean");
    EXPECT_EQ(manager.Get_Text(1), "하나");
    // The English fallback replaces a whole missing table, never single rows, so a short table
    // reads as empty here.
    EXPECT_EQ(manager.Get_Text(2), "");  // one past the last row
    EXPECT_EQ(manager.Get_Text(-1), "");
}

TEST_F(localisation_Language, RowWithoutTheTextColumnIsEmpty) {
    New_Runtime().resources().add(
        "Language_IT", std::make_shared<engine::TextAsset>(engine::TextAsset{"ID\tDESC\tT\n0\tnote\n1\tnote\tCiao\n"}));
    Language_MGR& manager = runtime->create_object("Managers").add<Language_MGR>();
    manager.Set_Languge("Language_IT");
    // Row 0 stops after DESC, so it has no T cell; the result must be empty rather than the
    // neighbouring "note".
    EXPECT_EQ(manager.Get_Text(0), "");
    EXPECT_EQ(manager.Get_Text(1), "Ciao");
    EXPECT_EQ(runtime->settings().get_string("QZ_Language"), "Language_IT");
}

TEST_F(localisation_Language, EnglishTableCoversTheGameTexts) {
    Language_MGR& manager = Start();
    for (int index = 106; index <= 121; ++index) EXPECT_FALSE(manager.Get_Text(index).empty()) << index;
    for (int index : {3, 4, 28, 39, 48, 85, 99, 100, 101, 129}) EXPECT_FALSE(manager.Get_Text(index).empty()) << index;
}

TEST_F(localisation_Language, LabelsShowTheirEntryAndFollowALanguageChange) {
    Language_MGR& manager = Start();
    engine::SceneObject& label = runtime->create_object("Label");
    auto& text = label.add<ui::Text>();
    label.add<Text_Local>(36);
    engine::SceneObject& title = runtime->create_object("Title");
    auto& title_text = title.add<ui::Text>();
    title.add<Text_Local>(Text_Local::KEY_SKIN_UPGRADE);
    EXPECT_EQ(text.text, "Ready");
    // This key joins two entries, 129 and 28, with a slash.
    EXPECT_EQ(title_text.text, manager.Get_Text(129) + "/" + manager.Get_Text(28));

    manager.Set_Languge("Language_KO");  // every label in the same call
    // The two-row Korean table has none of entries 36, 129 and 28, so the plain label goes empty
    // and the joined one keeps only its slash.
    EXPECT_EQ(text.text, "");
    EXPECT_EQ(title_text.text, "/");

    runtime->create_object("Bare").add<Text_Local>(0);  // no text component: nothing happens
}
