/*
 * Runs HTTP requests for one thread on top of a single curl multi handle. start() checks the
 * address and the time-out, builds a Transfer, hands its easy handle to curl and files it in the
 * pending map under that handle. pump() lets curl work, then uses the handle in each finished
 * message to find the entry again, turns it into a Response and completes the Request the caller
 * holds. A request refused by start() is completed on the spot and does not enter the map.
 */
#include "web/client.h"

#include "web/image_decode.h"
#include "web/transfer.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <unordered_map>

namespace web {
namespace {

// curl's global set-up, done once per process before the first handle. It is never undone:
// handles may still be cleaned up by static objects at exit.
void initialise_curl_once() {
    // The static keeps the first result, so after a failed set-up later clients throw as well
    // instead of running on an uninitialised curl.
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) throw std::runtime_error("curl_global_init failed");
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool is_web_address(std::string_view url) {
    return starts_with_ignoring_case(url, "http://") || starts_with_ignoring_case(url, "https://");
}

Response failed(std::string why) {
    Response response;
    response.transport_error = std::move(why);
    return response;
}

}  // namespace

struct Client::State {
    struct Pending {
        std::unique_ptr<Transfer> transfer;
        std::shared_ptr<Request> request;
        bool decode_image = false;
    };

    // Declared first so it is destroyed last: curl wants easy handles cleaned up before it.
    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi{curl_multi_init(), curl_multi_cleanup};
    std::unordered_map<CURL*, Pending> pending;
};

Client::Client(Limits limits) : limits_(limits) {
    initialise_curl_once();
    state_ = std::make_unique<State>();
    if (!state_->multi) throw std::runtime_error("curl_multi_init failed");
}

Client::~Client() {
    // The handles leave the multi handle here, before State's destructor cleans them up, as curl
    // asks. Callers may still hold these requests, so completing them ends any wait on done().
    for (auto& [handle, pending] : state_->pending) {
        curl_multi_remove_handle(state_->multi.get(), handle);
        pending.request->complete(failed("cancelled: the web client was shut down"));
    }
}

std::shared_ptr<Request> Client::get_text(std::string url, double timeout_seconds) {
    return start(std::move(url), timeout_seconds, false);
}

std::shared_ptr<Request> Client::get_image(std::string url, double timeout_seconds) {
    return start(std::move(url), timeout_seconds, true);
}

std::shared_ptr<Request> Client::post_text(std::string url, std::string body, std::string content_type,
                                           double timeout_seconds) {
    return start(std::move(url), timeout_seconds, false, Post{std::move(body), std::move(content_type)});
}

std::shared_ptr<Request> Client::start(std::string url, double timeout_seconds, bool decode_image,
                                       std::optional<Post> post) {
    std::shared_ptr<Request> request(new Request(std::move(url)));
    if (!is_web_address(request->url())) {
        request->complete(failed("only http:// and https:// addresses are fetched: " + request->url()));
        return request;
    }
    // Written as a negated range test so that NaN, which fails any such comparison, is refused as
    // well.
    if (!(timeout_seconds > 0 && timeout_seconds <= kMaxTimeoutSeconds)) {
        request->complete(failed("time-out must be more than 0 and at most one day"));
        return request;
    }
    auto transfer = std::make_unique<Transfer>(request->url(), timeout_seconds, limits_);
    if (post) transfer->post(std::move(post->body), post->content_type);
    CURL* handle = transfer->handle();
    if (const CURLMcode code = curl_multi_add_handle(state_->multi.get(), handle); code != CURLM_OK) {
        request->complete(failed(std::string("could not start the transfer: ") + curl_multi_strerror(code)));
        return request;
    }
    // Moving the unique_ptr leaves the Transfer at its address, so the pointer curl holds to it
    // stays valid. The map shares ownership of the request, which is therefore completed even if
    // the caller drops it.
    state_->pending.emplace(handle, State::Pending{std::move(transfer), request, decode_image});
    return request;
}

void Client::pump() {
    CURLM* multi = state_->multi.get();
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message belongs to curl and goes stale once its handle leaves the multi handle.
        CURL* handle = message->easy_handle;
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(multi, handle);
        // Taking the entry out of the map lowers in_flight() at once, while the node keeps the
        // transfer and its easy handle alive until the end of this pass, which finish() needs.
        auto node = state_->pending.extract(handle);
        State::Pending& done = node.mapped();
        Response response = done.transfer->finish(result);
        // A 404 answer skips decoding, so image and decode_error both stay empty.
        if (done.decode_image && response.ok())
            response.image = web::decode_image(response.body, response.decode_error);
        done.request->complete(std::move(response));
    }
}

std::size_t Client::in_flight() const { return state_->pending.size(); }

}  // namespace web
