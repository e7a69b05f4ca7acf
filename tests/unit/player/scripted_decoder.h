#pragma once

#include "headless/headless_services.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace test {

// An in-process stand-in for mpegdll.dll, registered with the headless
// services under the bare name "mpegdll.dll": its 21 entries record every
// call with its arguments and answer scripted results; LastError answers the
// code scripted for the most recent other call (0 unless scripted). One at a
// time; entries are called on the test's thread.
class ScriptedDecoder {
public:
    // `missing`: an entry left out of the module's table.
    explicit ScriptedDecoder(sys::HeadlessServices& services, const std::string& missing = "");
    ~ScriptedDecoder();
    ScriptedDecoder(const ScriptedDecoder&) = delete;
    ScriptedDecoder& operator=(const ScriptedDecoder&) = delete;

    static const std::vector<std::string>& EntryNames();
    // Registers the module again after a test has taken it away.
    void Register();

    // What an entry answers (0 unless set) and the code it leaves for LastError.
    void SetResult(const std::string& entry, std::int32_t result) { m_results[entry] = result; }
    void SetError(const std::string& entry, std::int32_t code) { m_errors[entry] = code; }
    void ClearErrors() { m_errors.clear(); }
    // Runs inside the entry, after it is recorded.
    void OnCall(const std::string& entry, std::function<void()> action) {
        m_actions[entry] = std::move(action);
    }

    // The calls since the last ClearCalls, separated by spaces, as
    // Name(arg,...); Calls leaves out LastError.
    std::string Calls() const;
    std::string AllCalls() const;
    int Count(const std::string& entry) const;
    void ClearCalls() { m_calls.clear(); }

    // What the last Open and Play handed over.
    struct StreamArgs {
        void* open = nullptr;
        void* close = nullptr;
        void* restart = nullptr;
        void* read = nullptr;
        void* seek = nullptr;
        void* size = nullptr;
        void* user = nullptr;
    };
    const StreamArgs& Stream() const { return m_stream; }
    std::uint8_t* EndFlag() const { return m_endFlag; }
    // The library's side of the end of play: sets the byte atomically.
    void EndPlayback();

    // Used by the entry functions.
    static ScriptedDecoder& Current();
    std::int32_t Enter(const std::string& entry, const std::string& args = "");
    std::int32_t LastErrorCall();
    void SetStream(const StreamArgs& stream) { m_stream = stream; }
    void SetEndFlag(std::uint8_t* flag) { m_endFlag = flag; }

private:
    sys::HeadlessServices& m_services;
    sys::HeadlessServices::EntryTable m_table;
    std::vector<std::string> m_calls;
    std::map<std::string, std::int32_t> m_results, m_errors;
    std::map<std::string, std::function<void()>> m_actions;
    std::int32_t m_lastError = 0;
    StreamArgs m_stream;
    std::uint8_t* m_endFlag = nullptr;
};

} // namespace test
