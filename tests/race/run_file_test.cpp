// The run file: what goes in comes out, and a damaged or foreign file is refused with a reason.
// The run store: the best run of each day is kept, older days pruned, a broken file kept aside.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "race/run.h"
#include "race/run_check.h"
#include "race/run_store.h"

namespace {

::Run Sample_Run(int score = 12345, int daily = 0) {
    ::Run run;
    run.Start.Game_Version = "0.1.0";
    run.Start.Stage = "Stage_Beach";
    // Zero marks an ordinary race. A date marks a daily-road race, and the store tests below rely
    // on that to steer a run to the daily files.
    run.Start.Daily_Date = daily;
    run.Start.Random_State = 0x0123456789abcdefull;
    // 1/60 has no exact binary form, so a field that lost precision on the way through the file
    // would no longer compare equal.
    run.Start.Step_Phase = 1.0 / 60.0;
    run.Start.Select_Car = 2;
    run.Start.UI_Auto = 0;
    run.Start.UI_Tilt = 3;
    run.Start.UI_Sensitivity = 5;
    run.Start.UI_Camera = 1;
    run.Start.Item_Select = {1, 0, 1, 0};
    for (int i = 0; i < Run_Start::CARS; ++i) {
        Run_Car& car = run.Start.Cars[static_cast<std::size_t>(i)];
        // Only cars 0, 1 and 2 are owned. Select_Car 2 above is therefore valid, while the check
        // test below forges a 5 to get a car that is not owned.
        car.My = i < 3 ? 1 : 0;
        car.Select_Skin = i % 4;
        car.Skin[0] = 1;
        car.Skin[9] = i & 1;
        // The first ability and the skin levels change with the car's index, so cars that swapped
        // places in the file would not compare equal.
        car.Ability = {i, 2, 3, 4, 10};
        car.Skin_Lv.fill(1 + i);
    }
    // Every kind of event: held controls both ways, presses, early and late, measured values
    // of both signs, events in one frame and frames far apart.
    constexpr Run_Phase routing = Run_Phase::Routing;
    // Frames never go down through the list, though two events may share one. The last is at
    // 200000, before the race's end at frame 200100.
    run.Events = {
        {10, Run_Channel::Accel, routing, 1},
        {10, Run_Channel::Left, routing, 1},
        {25, Run_Channel::Left, routing, 0},
        {25, Run_Channel::Booster, routing, 1},
        {300, Run_Channel::Tilt, routing, -37},
        {301, Run_Channel::Tilt, routing, 12},
        {302, Run_Channel::Pointer_X, routing, 1279},
        {4000, Run_Channel::Pause, Run_Phase::After_Updates, 1},
        {4100, Run_Channel::Setting_Tilt, routing, 1},
        {4200, Run_Channel::Continue, routing, 1},
        {4300, Run_Channel::Pause, Run_Phase::Before_Frame, 1},
        {200000, Run_Channel::Handle, routing, 0},
    };
    run.End = {200100, 0xfeedfacecafebeefull, score};
    // The ë takes more than one byte in UTF-8, so the name's byte length differs from its letter
    // count.
    run.Start.Player_Name = "Zoë";
    // The first number goes negative and then stays at 126, while the second jumps from 1800 to
    // 250000: signs, no change and a large step in one short track.
    run.Track = {{0, 0}, {-355, 420}, {126, 1800}, {126, 250000}};
    return run;
}

TEST(Run_File, WhatGoesInComesOut) {
    const ::Run run = Sample_Run();
    std::string reason;
    const std::optional<::Run> back = Decode_Run(Encode_Run(run), reason);
    ASSERT_TRUE(back) << reason;
    EXPECT_EQ(*back, run);

    // A default run has no events and no track, so the empty lists must survive the trip as well.
    const ::Run empty;
    const std::optional<::Run> empty_back = Decode_Run(Encode_Run(empty), reason);
    ASSERT_TRUE(empty_back) << reason;
    EXPECT_EQ(*empty_back, empty);
}

TEST(Run_File, ThreeMinutesOfSteeringFitInEightKilobytes) {
    // A steering change every ten frames for three minutes, the throttle and booster often, and
    // the car's track of a fast race.
    ::Run run = Sample_Run();
    // Only the events and the track are replaced. The sample's start, with all its cars, still
    // counts towards the size.
    run.Events.clear();
    run.Track.clear();
    // Three minutes at 60 frames a second are 10800 frames. The first number sweeps -350 to 349,
    // and frame * frame stays below 117 million, well inside 32 bits.
    for (std::uint32_t frame = 0; frame < 3 * 60 * 60; frame += Run_Track_Point::TRACK_STEP)
        run.Track.push_back({static_cast<int>(frame * 37 % 700) - 350, static_cast<int>(frame * frame / 80)});
    // Each pass presses one side and releases the same side five frames later: Right at 0, Left at
    // 10, Right at 20. That makes 1080 passes and 2160 steering events.
    for (std::uint32_t frame = 0; frame < 3 * 60 * 60; frame += 10) {
        run.Events.push_back({frame, frame % 20 ? Run_Channel::Left : Run_Channel::Right, Run_Phase::Routing, 1});
        run.Events.push_back({frame + 5, frame % 20 ? Run_Channel::Left : Run_Channel::Right, Run_Phase::Routing, 0});
        // Every twelfth pass adds a booster event, 90 in all. At frame + 7 it falls after the
        // release at + 5 and before the next press at + 10, so the list stays in frame order.
        if (frame % 120 == 0)
            run.Events.push_back({frame + 7, Run_Channel::Booster, Run_Phase::Routing, (frame / 120) % 2 ? 1 : 0});
    }
    // With 2250 events in 8192 bytes, an event has to average under four bytes even before the
    // start and the track are counted.
    EXPECT_LE(Encode_Run(run).size(), 8u * 1024u);
}

TEST(Run_File, ADamagedOrForeignFileIsRefusedWithAReason) {
    const std::string bytes = Encode_Run(Sample_Run());
    std::string reason;
    // Cut anywhere short of its end.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        // Cleared on each pass, so a reason left by the previous cut cannot pass for this one's.
        reason.clear();
        EXPECT_FALSE(Decode_Run(std::string_view(bytes).substr(0, size), reason)) << "cut at " << size;
        EXPECT_FALSE(reason.empty());
    }
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    std::string other_version = bytes;
    // Byte 5 carries the format number, which the refusal must quote back as "format 9".
    other_version[5] = 9;
    // With a default end and no track, the tail is 1 byte of frames, 8 of hash, 1 of score and 1
    // of track count, 11 in all. The event's last byte is then at size - 12, which the subtraction
    // below spells out field by field.
    std::string unknown_control = Encode_Run(::Run{.Events = {{1, Run_Channel::Left, Run_Phase::Routing, 1}}});
    // The event's code comes before the end's frames, hash, score and the empty track's count.
    unknown_control[unknown_control.size() - 1 - 1 - 8 - 1 - 1] = static_cast<char>(0x7f);
    for (const Case& c :
         {Case{"another file", "GIF89a-not-a-run", "not a run file"}, Case{"another format", other_version, "format 9"},
          Case{"trailing bytes", bytes + "x", "bytes after its end"},
          Case{"unknown control", unknown_control, "unknown control"}}) {
        SCOPED_TRACE(c.what);
        reason.clear();
        EXPECT_FALSE(Decode_Run(c.bytes, reason));
        // The expected text need only occur somewhere in the reason, so the rest of the wording
        // may change.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}

TEST(Run_Check, OnlyARaceFromAPossibleGarageIsReplayed) {
    // The untouched sample must pass first. Each case below changes one thing in a fresh copy, so
    // its refusal comes from that change.
    EXPECT_EQ(Run_Start_Problem(Sample_Run()), "");
    struct Case {
        const char* what;
        void (*forge)(::Run&);
    };
    const Case cases[] = {
        {"the lobby instead of a race", [](::Run& r) { r.Start.Stage = "Scene_Main"; }},
        {"a race of a billion frames", [](::Run& r) { r.End.Frames = 1'000'000'000; }},
        {"a car nobody has", [](::Run& r) { r.Start.Select_Car = 42; }},
        {"a car not owned", [](::Run& r) { r.Start.Select_Car = 5; }},
        {"an ability beyond the table", [](::Run& r) { r.Start.Cars[2].Ability[0] = 1000; }},
        {"a skin level beyond the top", [](::Run& r) { r.Start.Cars[4].Skin_Lv[3] = 99; }},
        {"an item chosen twice", [](::Run& r) { r.Start.Item_Select[1] = 2; }},
        {"a steering scheme that does not exist", [](::Run& r) { r.Start.UI_Tilt = 7; }},
        {"a skin that does not exist", [](::Run& r) { r.Start.Cars[0].Select_Skin = -1; }},
    };
    for (const Case& c : cases) {
        ::Run run = Sample_Run();
        c.forge(run);
        EXPECT_NE(Run_Start_Problem(run), "") << c.what;
    }
}

TEST(Run_File, TheEndLineNamesHashAndScore) {
    // The hash is padded to 16 hex digits. The replay tests compare this line as a whole with the
    // program's output, so its format must stay stable.
    EXPECT_EQ(Run_End_Line({100, 0x00ab, 42}), "race end: hash 0x00000000000000ab score 42");
}

class Run_Store_Test : public ::testing::Test {
protected:
    Run_Store_Test() {
        engine::log::set_quiet(true);
        // The process id keeps test processes that run side by side out of each other's folder.
        // Ids are reused, so leftovers are removed before the folder is created.
        m_Root = std::filesystem::temp_directory_path() / ("dash-runs-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
    }
    ~Run_Store_Test() override { std::filesystem::remove_all(m_Root); }
    std::filesystem::path Runs() const { return m_Root / Run_Store::FOLDER; }

    std::filesystem::path m_Root;
};

TEST_F(Run_Store_Test, KeepsTheLastRunAndTheBestOfEachDay) {
    const Run_Store store(m_Root);
    store.Keep(Sample_Run(500), 20270103);
    store.Keep(Sample_Run(900), 20270103);
    store.Keep(Sample_Run(700), 20270103);
    store.Keep(Sample_Run(300), 20270104);
    EXPECT_EQ(store.Read(Run_Store::Best_Name(20270103))->End.Score, 900) << "a worse run never replaces the best";
    EXPECT_EQ(store.Read(Run_Store::Best_Name(20270104))->End.Score, 300);
    // Last follows the order of the Keep calls, not the score: 300 came last and wins over the
    // earlier 900.
    EXPECT_EQ(store.Last()->End.Score, 300);

    // The daily road goes by the road's date, whatever day the race ended.
    store.Keep(Sample_Run(800, 20270102), 20270103);
    store.Keep(Sample_Run(600, 20270103), 20270103);
    store.Keep(Sample_Run(650, 20270103), 20270103);
    EXPECT_EQ(store.Daily_Best(20270102)->End.Score, 800);
    EXPECT_EQ(store.Daily_Best(20270103)->End.Score, 650);
    const std::vector<Run_Store::Day_Score> history = store.Daily_History();
    // One entry per road date: the two runs on 20270103 share one, and the four ordinary races add
    // none. The assert also guards the indexing below.
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].Date, 20270103) << "newest first";
    EXPECT_EQ(history[0].Score, 650);
    EXPECT_EQ(history[1].Date, 20270102);
}

// Age is counted from the date of the newest Keep, and the limit lies between 29 and 30 days:
// 20261205 stays, 20261204 goes.
TEST_F(Run_Store_Test, DaysOlderThanAMonthArePruned) {
    const Run_Store store(m_Root);
    store.Keep(Sample_Run(100), 20261130);
    store.Keep(Sample_Run(100, 20261205), 20261205);
    store.Keep(Sample_Run(100), 20261204);
    store.Keep(Sample_Run(100), 20270103);  // 34, 29 and 30 days later
    EXPECT_FALSE(std::filesystem::exists(Runs() / Run_Store::Best_Name(20261130)));
    EXPECT_FALSE(std::filesystem::exists(Runs() / Run_Store::Best_Name(20261204)));
    EXPECT_TRUE(std::filesystem::exists(Runs() / Run_Store::Daily_Name(20261205)));
    EXPECT_TRUE(std::filesystem::exists(Runs() / Run_Store::Best_Name(20270103)));
}

TEST_F(Run_Store_Test, ABrokenDayFileIsKeptAsideAndReplaced) {
    const Run_Store store(m_Root);
    std::filesystem::create_directories(Runs());
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before Keep looks at it.
    std::ofstream(Runs() / Run_Store::Best_Name(20270103)) << "broken";
    store.Keep(Sample_Run(5), 20270103);
    EXPECT_EQ(store.Read(Run_Store::Best_Name(20270103))->End.Score, 5);
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Runs()))
        aside += entry.path().filename().string().starts_with(Run_Store::Best_Name(20270103) + ".unreadable");
    EXPECT_EQ(aside, 1);
}

TEST(Run_Date, CountsCalendarDays) {
    EXPECT_EQ(Run_Date(2027, 1, 3), 20270103);
    EXPECT_EQ(Run_Date_Days_Between(20261231, 20270101), 1);
    // The dates are packed as year, month, day, so plain subtraction would give 73 here. The count
    // goes over 29 February to 1 March, which makes 2.
    EXPECT_EQ(Run_Date_Days_Between(20240228, 20240301), 2) << "a leap year";
}

}  // namespace
