// The whole program against the real local service: the autoplayer presses the support button
// once per run, so the first run is issued an id, and a compensation booked for that id is paid
// by the next run and never again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/save_codec.h"
#include "rewards/customer_service.h"
#include "tests/services/game_services_fixture.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The search resumes one character after the last match, not after its end, so overlapping hits
// count too: "aa" is found twice in "aaa". No hit gives 0.
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class rewards_Program : public services_test::Services_Test {
protected:
    // Blocks until the started program ends, so its files can be read as soon as this returns.
    // Standard output and error both go to out.txt, which the shell empties at each start, so a
    // failure message shows the latest run only. The result is the status from std::system, where
    // 0 stands for a clean exit.
    int Play() {
        const std::string command = std::string(DASH_TEST_BINARY_DIR) +
                                    "/dashorbit --headless --autoplay --data-dir '" + m_Data_Dir.string() +
                                    "' --config '" + File("run-settings.json").string() +
                                    "' --seed 7 --races 1 --max-seconds 600 > '" + File("out.txt").string() + "' 2>&1";
        return std::system(command.c_str());
    }
};

}  // namespace

TEST_F(rewards_Program, ABookedCompensationIsPaidOnceAcrossTwoGameStarts) {
    server_test::RunningServices& service = Serve<server_test::RunningServices>();
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // the first run opens them.
    std::ofstream(File("run-settings.json")) << services_test::Settings_For(service).dump();

    ASSERT_EQ(Play(), 0) << Read(File("out.txt"));
    const engine::Json stored = engine::Json::parse(Read(File("settings.json")));
    ASSERT_TRUE(stored.contains(Customer_Service::CS_ID_SETTING)) << "the first run was issued an id";
    const std::string id = stored[Customer_Service::CS_ID_SETTING];
    EXPECT_TRUE(service.desk().knows(id));

    server::Compensation compensation;
    // The booking has to carry the id the first run stored, because that is the id the later runs
    // present to the service.
    compensation.csid = id;
    compensation.jewel = 50;
    ASSERT_TRUE(service.desk().book(compensation));

    // Two more runs follow the booking: one to be paid, and one that would show up as a second log
    // line if the payment were repeated.
    ASSERT_EQ(Play(), 0) << Read(File("out.txt"));
    ASSERT_EQ(Play(), 0) << Read(File("out.txt"));
    const std::string log = Read(File("dashorbit.log"));
    EXPECT_EQ(Count(log, "[CS] compensation: 50 jewels"), 1) << "paid by the second run only";
    EXPECT_FALSE(service.desk().pay_next(id)) << "nothing is left waiting";
    EXPECT_EQ(engine::Json::parse(Read(File("settings.json")))[Customer_Service::CS_ID_SETTING], id)
        << "the id is kept";
}
