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

// Replaces the first "%s" of a message pattern by an argument, shortened as
// ShownName does: the argument is a name, and the box that shows the
// message must fit on the screen.
std::string FormatMessage(const std::string& pattern, const std::string& argument);

// The longest name a message shows whole, in characters.
constexpr std::size_t kShownNameLength = 100;
// A name as a message shows it: as it stands up to kShownNameLength
// characters; a longer one keeps its start and its end (where a path holds
// its drive and its file name) with "..." between, kShownNameLength
// characters in all. Cut between characters, never inside one.
std::string ShownName(const std::string& name);

} // namespace sys
