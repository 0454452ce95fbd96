/*
 * Sets up one curl easy handle, gathers the answer's body and turns curl's result into a Response.
 * The constructor fixes the options common to GET and POST, and post() adds the body and its
 * header before the handle is started. While curl runs, on_body() appends each chunk to body_, and
 * finish() later moves that body out. curl keeps raw pointers into this object (error buffer, sent
 * body, header list, callback target), so it has to outlive the transfer.
 */
#include "web/transfer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace web {
namespace {

// Holds for every hop of a redirect too, so a server cannot send us to file:// or ftp://.
constexpr const char* kWebProtocols = "http,https";
constexpr const char* kUserAgent = "DashOrbit/0.1";

// Default stream formatting drops trailing zeros: 10.0 becomes "10" and 2.5 stays "2.5".
std::string seconds_text(double seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
}

}  // namespace

Transfer::Transfer(const std::string& url, double timeout_seconds, const Limits& limits)
    : handle_(curl_easy_init(), curl_easy_cleanup), timeout_seconds_(timeout_seconds), limits_(limits) {
    if (!handle_) throw std::runtime_error("curl_easy_init failed");
    CURL* h = handle_.get();
    // Never below 1 ms: curl reads a time-out of 0 as "no time-out".
    const long timeout_ms = std::max(1L, std::lround(timeout_seconds * 1000.0));
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, kWebProtocols);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, limits.max_redirects);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeout_ms);
    // Rejects an announced oversized body before reading it; on_body catches the unannounced.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_body_bytes));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error_detail_);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Transfer::on_body);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
}

void Transfer::post(std::string body, const std::string& content_type) {
    // curl does not copy CURLOPT_POSTFIELDS, so the body is stored in the member before its data
    // pointer is handed over and must not change while the transfer runs.
    sent_body_ = std::move(body);
    headers_.reset(curl_slist_append(nullptr, ("Content-Type: " + content_type).c_str()));
    CURL* h = handle_.get();
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, sent_body_.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(sent_body_.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers_.get());
}

std::size_t Transfer::on_body(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::size_t bytes = size * count;
    // Comparing with the room left avoids overflow in a sum, and the subtraction cannot wrap
    // because body_ never grows past the limit. With a limit of 100 and 90 bytes held, a chunk of
    // 10 fits and one of 11 stops the transfer.
    if (bytes > transfer.limits_.max_body_bytes - transfer.body_.size()) {
        transfer.body_too_large_ = true;
        return 0;  // anything but `bytes` makes curl stop the transfer
    }
    transfer.body_.append(data, bytes);
    return bytes;
}

Response Transfer::finish(CURLcode code) {
    Response response;
    // A failed transfer reports status 0 and no body, even if part of one had arrived.
    if (code != CURLE_OK) {
        response.transport_error = describe_failure(code);
        return response;
    }
    CURL* h = handle_.get();
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    const char* content_type = nullptr;
    curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &content_type);
    // The string belongs to curl and goes away with the handle, so it is copied; it is null when
    // the server sent no such header.
    if (content_type) response.content_type = content_type;
    response.body = std::move(body_);
    return response;
}

std::string Transfer::describe_failure(CURLcode code) const {
    const std::string detail = error_detail_[0] ? error_detail_ : curl_easy_strerror(code);
    const auto with_detail = [&](const std::string& summary) { return summary + " (" + detail + ")"; };
    const std::string too_large =
        "answer larger than the limit of " + std::to_string(limits_.max_body_bytes) + " bytes";
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return "timed out after " + seconds_text(timeout_seconds_) + " s";
        case CURLE_COULDNT_CONNECT: {
            long os_error = 0;
            curl_easy_getinfo(handle_.get(), CURLINFO_OS_ERRNO, &os_error);
            return with_detail(os_error == ECONNREFUSED ? "connection refused" : "could not connect");
        }
        case CURLE_COULDNT_RESOLVE_HOST:
            return with_detail("host not found");
        case CURLE_TOO_MANY_REDIRECTS:
            return "too many redirects (more than " + std::to_string(limits_.max_redirects) + ")";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return with_detail("only http:// and https:// addresses are fetched");
        case CURLE_FILESIZE_EXCEEDED:
            return too_large;
        // curl reports the stop asked for by on_body() as a plain write error; the flag tells it
        // apart from other write failures.
        case CURLE_WRITE_ERROR:
            return body_too_large_ ? too_large : with_detail(curl_easy_strerror(code));
        default:
            return with_detail(curl_easy_strerror(code));
    }
}

}  // namespace web
