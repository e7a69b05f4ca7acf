#pragma once

#include <stdexcept>
#include <string>

namespace sys {

// The platform's base exception: a UTF-8 message text. Every error that the
// platform or the system raises derives from it, so the application object's
// error box can show its message.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : m_message(std::move(message)) {}

    const std::string& Message() const { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// A silent abort: it unwinds like any error, but the application object shows
// nothing for it.
class Abort : public Exception {
public:
    Abort() : Exception("Operation aborted") {}
};

// Replaces the first "%s" of a message pattern by an argument.
std::string FormatMessage(const std::string& pattern, const std::string& argument);

} // namespace sys
