#pragma once

#include "web/limits.h"
#include "web/response.h"

#include <curl/curl.h>

#include <memory>
#include <string>

namespace web {

// One configured curl easy handle and the answer it collects. The handle points back at
// this object for its callbacks, so a Transfer never moves.
class Transfer {
public:
    Transfer(const std::string& url, double timeout_seconds, const Limits& limits);
    // Makes the transfer a POST of this body (kept by the transfer while curl sends it).
    void post(std::string body, const std::string& content_type);
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* handle() const { return handle_.get(); }
    // Turns curl's result for this handle into a Response; called once, after the transfer ended.
    Response finish(CURLcode code);

private:
    static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* self);
    std::string describe_failure(CURLcode code) const;

    std::unique_ptr<CURL, void (*)(CURL*)> handle_;
    double timeout_seconds_;
    Limits limits_;
    std::string body_;
    std::string sent_body_;
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers_{nullptr, curl_slist_free_all};
    bool body_too_large_ = false;
    char error_detail_[CURL_ERROR_SIZE] = {};
};

}  // namespace web
