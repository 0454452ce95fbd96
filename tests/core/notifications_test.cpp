// The seven daily reminders: scheduled when the game quits in the lobby, in the language of
// that moment, and cancelled at the next start.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/resources.h"
#include "localisation/language_mgr.h"
#include "notify/notification_service.h"
#include "notify/recording_backend.h"

namespace {

using core_test::Core_Test;
using notify::RecordingBackend;

// A table whose rows 99..101 are the reminder texts in a language of its own.
std::string Reminder_Table(const std::string& title, const std::string& first, const std::string& second) {
    std::string table = "ID\tT\n";
    for (int row = 0; row < 99; ++row) table += std::to_string(row) + "\trow\n";
    return table + "99\t" + title + "\n100\t" + first + "\n101\t" + second + "\n";
}

class core_Notifications : public Core_Test {
protected:
    // The managers on a restart, reminders going to a fresh recording.
    RecordingBackend& Start_Managers() {
        Game_MGR& game = Start();
        runtime().resources().add("Language_KO", std::make_shared<engine::TextAsset>(engine::TextAsset{
                                                     Reminder_Table("대시 오빗", "연료 가득!", "보상이 기다려요!")}));
        auto recording = std::make_unique<RecordingBackend>();
        RecordingBackend& backend = *recording;
        runtime().service<notify::NotificationService>().install(std::move(recording));
        game.object().add<Language_MGR>();
        runtime().register_scene(Game_MGR::SCENE_LOBBY, [](engine::Runtime&) {});
        runtime().register_scene("Stage_Beach", [](engine::Runtime&) {});
        return backend;
    }
};

TEST_F(core_Notifications, QuittingInTheLobbySchedulesSevenDailyRemindersInTheLanguageOfThatMoment) {
    RecordingBackend& backend = Start_Managers();
    Language_MGR::Instance->Set_Languge("Language_KO");
    ASSERT_TRUE(runtime().load_scene_now(Game_MGR::SCENE_LOBBY));
    runtime().tick(1.0f / 60.0f);
    runtime().notify_quit();
    // The language may change afterwards: what was scheduled stays as it was.
    Language_MGR::Instance->Set_Languge("Language_EN");

    ASSERT_EQ(backend.scheduled().size(), 7u);
    for (int id = 1; id <= 7; ++id) {
        SCOPED_TRACE(id);
        const notify::Notification& n = backend.scheduled().at(id);
        EXPECT_EQ(n.delay_ms, 86400000LL * id);
        EXPECT_EQ(n.title, "대시 오빗");
        EXPECT_EQ(n.message, id % 2 == 1 ? "연료 가득!" : "보상이 기다려요!");
        EXPECT_EQ(n.background, (notify::Colour{47, 119, 237, 255}));
        EXPECT_TRUE(n.sound && n.vibration && n.lights);
        EXPECT_EQ(n.large_icon, "app_icon");
        EXPECT_EQ(n.channel, "default");
    }
}

TEST_F(core_Notifications, QuittingAnywhereElseSchedulesNothing) {
    RecordingBackend& backend = Start_Managers();
    ASSERT_TRUE(runtime().load_scene_now("Stage_Beach"));
    runtime().tick(1.0f / 60.0f);
    runtime().notify_quit();
    EXPECT_TRUE(backend.calls().empty());
}

TEST_F(core_Notifications, NotificationOffCancelsTheSevenInOrder) {
    RecordingBackend& backend = Start_Managers();
    Game_MGR::Instance->Notification_On();
    Game_MGR::Instance->Notification_Off();
    EXPECT_TRUE(backend.scheduled().empty());
    ASSERT_EQ(backend.calls().size(), 14u);
    for (int id = 1; id <= 7; ++id)
        EXPECT_EQ(backend.calls()[6 + id], (RecordingBackend::Call{RecordingBackend::Call::Kind::Cancel, id}));
    EXPECT_TRUE(core_test::Logged(m_Log, "===>> 알림 종료!!"));
}

TEST_F(core_Notifications, WithoutADeviceServiceTheScheduleWaitsInTheDataFolderForTheNextStart) {
    // The default backend: the file schedule in the data folder (no process is started).
    Start();
    runtime().register_scene(Game_MGR::SCENE_LOBBY, [](engine::Runtime&) {});
    Game_MGR::Instance->object().add<Language_MGR>();
    ASSERT_TRUE(runtime().load_scene_now(Game_MGR::SCENE_LOBBY));
    runtime().tick(1.0f / 60.0f);
    runtime().notify_quit();
    ASSERT_TRUE(Has_File("Reminders.json"));
    EXPECT_EQ(engine::Json::parse(Read_File("Reminders.json"))["reminders"].size(), 7u);

    Start();  // a restart within the day: all seven go before any is due
    Game_MGR::Instance->Notification_Off();
    EXPECT_TRUE(engine::Json::parse(Read_File("Reminders.json"))["reminders"].empty());
    EXPECT_FALSE(core_test::Logged(m_Log, "reminder 1:")) << "nothing was due, nothing shown";
}

}  // namespace
