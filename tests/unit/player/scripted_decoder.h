#pragma once

#include "headless/headless_services.h"
#include "mpegdll.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace test {

// An in-process stand-in for mpegdll.dll, registered with the headless
// services under the bare name "mpegdll.dll": its 21 entries and its two
// volume entries record every call with its arguments and answer scripted
// results (the volume entries true unless scripted otherwise). It keeps the
// library's state as mpegdll.h describes it: LastError answers the code
// scripted for the most recent other call, else MPEGDLL_WRONG_MODE where the
// wrong-state table refuses the call, else 0; a call that succeeds moves the
// state as the library's would, a refused call or a scripted failure leaves
// it. GetPlayerMode and ResetPlayerMode answer from the state unless a
// result is scripted. One at a time; entries are called on the test's thread.
class ScriptedDecoder {
public:
    // `missing`: an entry left out of the module's table.
    explicit ScriptedDecoder(sys::HeadlessServices& services, const std::string& missing = "");
    ~ScriptedDecoder();
    ScriptedDecoder(const ScriptedDecoder&) = delete;
    ScriptedDecoder& operator=(const ScriptedDecoder&) = delete;

    // The 21 entries' names (not the volume entries, which may be missing).
    static const std::vector<std::string>& EntryNames();
    // The entry of that name, as the module table holds it.
    static void* Entry(const std::string& name);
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
    // The library's side of the end of play: the state becomes ENDED and the
    // byte is set atomically; with Byte::Later only the state, as in the
    // moment before the library's thread stores the byte (SetEndByte then).
    enum class Byte { Now, Later };
    void EndPlayback(Byte byte = Byte::Now);
    void SetEndByte();
    MpegDllState State() const { return m_state.load(); }
    // The volume of the library's wave-out handles: what SetVolume gave,
    // full at first as a new handle's; GetVolume answers it.
    std::uint32_t HandleVolume() const { return m_handleVolume; }
    void SetHandleVolume(std::uint32_t volume) { m_handleVolume = volume; }

    // Used by the entry functions.
    static ScriptedDecoder& Current();
    std::int32_t Enter(const std::string& entry, const std::string& args = "",
                       std::int32_t arg = 0);
    std::int32_t LastErrorCall();
    void SetStream(const StreamArgs& stream) { m_stream = stream; }
    void SetEndFlag(std::uint8_t* flag) { m_endFlag = flag; }

private:
    sys::HeadlessServices& m_services;
    sys::HeadlessServices::EntryTable m_table;
    std::vector<std::string> m_calls;
    std::map<std::string, std::int32_t> m_results, m_errors;
    std::map<std::string, std::function<void()>> m_actions;
    // The code of a call before its action runs, and the state it moves to.
    std::int32_t CodeFor(const std::string& entry) const;
    void Move(const std::string& entry, std::int32_t arg);
    std::int32_t ModeOfState() const;

    std::int32_t m_lastError = 0;
    // Atomic: EndPlayback may come from a thread of the test's own.
    std::atomic<MpegDllState> m_state{MPEGDLL_STATE_NO_INIT};
    std::uint32_t m_handleVolume = 0xFFFFFFFFu;
    bool m_played = false; // Play succeeded since the last Open
    StreamArgs m_stream;
    std::uint8_t* m_endFlag = nullptr;
};

} // namespace test
