// The silent abort error: it ends the current event or response handler like any error, but
// carries no message, and the application-wide handler shows nothing for it. Raised where a
// caller is expected to catch it (the QR code of a link that cannot be encoded).
#pragma once

#include <exception>

class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return ""; }
};
