#pragma once
// The web client as a runtime service: it is pumped at the start of every frame, and routines
// wait for a request with `const web::Response r = co_await web::answer(request);`.
#include <memory>

#include "engine/routine.h"
#include "engine/runtime.h"
#include "engine/subsystem.h"
#include "web/client.h"

namespace web {

class WebService : public engine::Subsystem {
public:
    explicit WebService(engine::Runtime&) {}
    Client& client() { return client_; }
    int order() const override { return -50; }
    void begin_frame() override { client_.pump(); }

private:
    Client client_;
};

struct AnswerAwaiter {
    std::shared_ptr<Request> request;
    bool await_ready() const noexcept { return request->done(); }
    void await_suspend(engine::Routine::Handle handle) {
        engine::detail::begin_wait(handle.promise(), engine::RoutineWait{engine::RoutineWait::Kind::Condition, 0, 0.0,
                                                                         [r = request] { return r->done(); }});
    }
    // A copy: the awaiter, and with it perhaps the last owner of the request, is gone once the
    // co_await expression ends, so a reference into the request would dangle.
    Response await_resume() const { return request->response(); }
};

// Waits in a routine until the request is answered (or has failed) and gives its response, which
// the caller owns: `co_await web::answer(client.get_text(...))` is safe although nothing else
// keeps the request.
inline AnswerAwaiter answer(std::shared_ptr<Request> request) { return AnswerAwaiter{std::move(request)}; }

}  // namespace web
