// A routine waits for a web answer through the runtime service, as game code does.
#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "loopback_server.h"
#include "web/web_service.h"

namespace {

class Fetcher : public engine::Component {
public:
    std::string url;
    std::vector<std::string> seen;
    engine::Routine Fetch() {
        auto& client = runtime().service<web::WebService>().client();
        // Nothing but the awaiter keeps this request, and the reference outlives the awaiter: the
        // answer must be the routine's own (AddressSanitizer sees it when it is not).
        const web::Response& response = co_await web::answer(client.get_text(url, 5));
        seen.push_back(std::to_string(response.status) + " " + response.body);
    }
};

}  // namespace

TEST(WebRoutine, ARoutineResumesWithTheAnswerOnALaterFrame) {
    LoopbackServer server([](httplib::Server& s) {
        s.Get("/cfg", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"ok\":1}", "application/json");
        });
    });
    engine::Runtime runtime;
    auto& fetcher = runtime.create_object("Fetcher").add<Fetcher>();
    fetcher.url = server.url("/cfg");
    fetcher.start_routine("Fetch", fetcher.Fetch());
    EXPECT_TRUE(fetcher.routine_running("Fetch"));
    for (int frame = 0; frame < 500 && fetcher.routine_running("Fetch"); ++frame) {
        runtime.tick(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(fetcher.seen, (std::vector<std::string>{"200 {\"ok\":1}"}));
}

TEST(WebRoutine, ARefusedRequestStillEndsTheWait) {
    engine::Runtime runtime;
    auto& fetcher = runtime.create_object("Fetcher").add<Fetcher>();
    fetcher.url = "ftp://127.0.0.1/nothing";
    fetcher.start_routine("Fetch", fetcher.Fetch());
    runtime.tick(1.0f / 60.0f);
    EXPECT_EQ(fetcher.seen, (std::vector<std::string>{"0 "}));
}
