#pragma once

#include <string>

namespace Platform {

// The end of a messaging-token request; the token is set only when answered.
struct MessagingTokenAnswer {
    enum class Status { Answered, Faulted, Cancelled };
    Status status = Status::Cancelled;
    std::string token;
};

}  // namespace Platform
