/*
 * Checks four small engine services against fixed inputs: a seeded random generator, asset lookup
 * under added root folders, the language and country read from a locale name, and the filter in
 * front of the address opener. Each test builds the objects it needs, so the tests can run in any
 * order. The asset test is the one that touches the disk, in a temp folder it removes at its end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/application.h"
#include "engine/random.h"
#include "engine/resources.h"

TEST(Random, IntegersExcludeTheUpperBoundAndFloatsIncludeBoth) {
    engine::Random random(7);
    bool saw_low = false, saw_high = false;
    // A fair draw gives 2, 3 or 4, so over this many passes it is practically impossible that an
    // end value never turns up.
    for (int i = 0; i < 10000; ++i) {
        int n = random.range(2, 5);
        ASSERT_GE(n, 2);
        ASSERT_LT(n, 5);
        saw_low |= n == 2;
        saw_high |= n == 4;
        float f = random.range(-0.8f, 0.8f);
        ASSERT_GE(f, -0.8f);
        ASSERT_LE(f, 0.8f);
    }
    EXPECT_TRUE(saw_low && saw_high);
    EXPECT_EQ(random.range(3, 3), 3);
    // A reversed range answers its first bound, as the empty one above does: range(3, 1) is 3.
    EXPECT_EQ(random.range(3, 1), 3);
}

TEST(Random, SameSeedSameSequence) {
    engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        // Each generator draws once per pass, which keeps the three sequences in step.
        int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        // One difference in a hundred draws is enough, since two seeds may agree on a single draw
        // by chance.
        differs |= x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(Resources, MissingPathsAnswerNoneAndTextComesFromTheAssetFolders) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("dash-resources-test-" + std::to_string(::getpid()));
    fs::create_directories(root / "Text");
    std::ofstream(root / "Text" / "Table.txt") << "ID\tT\n0\tHello\n";
    engine::Resources resources;
    resources.add_root(root);
    // The bare name is found as Text/Table.txt: the asset type supplies the folder and the
    // extension.
    auto table = resources.load<engine::TextAsset>("Table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->text, "ID\tT\n0\tHello\n");
    EXPECT_EQ(resources.load<engine::TextAsset>("Nope"), nullptr);
    // Joined to the Text folder, this path would lead to the file that exists, so null here means
    // refused, not absent.
    EXPECT_EQ(resources.load<engine::TextAsset>("../Text/Table"), nullptr) << "paths stay inside the asset folders";
    EXPECT_EQ(resources.load<engine::Sprite>("Sprite/UI/none"), nullptr);
    EXPECT_EQ(resources.find_template("Prefabs/None"), nullptr);

    resources.add<engine::TextAsset>("Made", std::make_shared<engine::TextAsset>(engine::TextAsset{"in code"}));
    EXPECT_EQ(resources.load<engine::TextAsset>("Made")->text, "in code");
    fs::remove_all(root);
}

TEST(Application, DeviceFactsFromTheLocale) {
    struct Case {
        const char* locale;
        const char* language;
        const char* country;
    };
    // What follows the dot is ignored. For zh the country picks the script: TW and HK traditional,
    // CN and SG simplified, none plain "Chinese".
    const Case cases[] = {
        {"ko_KR.UTF-8", "Korean", "KR"},
        {"en_US", "English", "US"},
        {"zh_TW.UTF-8", "ChineseTraditional", "TW"},
        {"zh_CN", "ChineseSimplified", "CN"},
        {"C", "English", ""},
        {"pt_BR.utf8@euro", "Portuguese", "BR"},
        {"zh_HK.UTF-8", "ChineseTraditional", "HK"},
        {"zh_SG", "ChineseSimplified", "SG"},
        {"zh.UTF-8", "Chinese", ""},
        {"zh", "Chinese", ""},
        {"fa_IR", "Persian", "IR"},
        {"fo_FO", "Faroese", "FO"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::system_language_from_locale(c.locale), c.language) << c.locale;
        EXPECT_EQ(engine::country_from_locale(c.locale), c.country) << c.locale;
    }
}

TEST(Application, OnlyWebAndStoreAddressesAreOpened) {
    engine::Application app;
    std::vector<std::string> opened;
    // The recorder takes the place of the real opener, so the test can see exactly which addresses
    // get through, and in what order.
    app.address_opener = [&](const std::string& a) {
        opened.push_back(a);
        return true;
    };
    app.open_address("market://details?id=com.tovarno.kelvane");
    app.open_address("https://example.org/privacy");
    app.open_address("file:///etc/passwd");
    app.open_address("; rm -rf /");
    EXPECT_EQ(opened,
              (std::vector<std::string>{"market://details?id=com.tovarno.kelvane", "https://example.org/privacy"}));
}
