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
    bool body_too_large_ = false;
    char error_detail_[CURL_ERROR_SIZE] = {};
};

}  // namespace web
