/*
 * Plays the part of the decoder library for the player's tests: C functions with the library's
 * signatures pass each call to the one live ScriptedDecoder, found through g_current because such
 * functions carry no object. Enter handles all of them but LastError. It records the call, picks
 * the error code, works out the answer, moves the state if the call succeeded and then runs the
 * test's action. The constructor publishes the function table as a module, and the destructor
 * withdraws it before g_current is cleared.
 */
#include "scripted_decoder.h"

#include "mpegdll.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace test {

namespace {

ScriptedDecoder* g_current = nullptr;

ScriptedDecoder& D() {
    return ScriptedDecoder::Current();
}

// A null pointer is recorded as null without quotes, so a test can tell it from an empty string,
// which gives "".
std::string Quoted(const char* text) {
    if (!text) return "null";
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

#define ENTRY0(name)                                                                               \
    std::int32_t MPEGDLL_CALL name() {                                                             \
        return D().Enter(#name);                                                                   \
    }
#define ENTRY1(name)                                                                               \
    std::int32_t MPEGDLL_CALL name(std::int32_t a) {                                               \
        return D().Enter(#name, std::to_string(a));                                                \
    }

ENTRY0(init)
ENTRY0(deinit)
ENTRY0(Stop)
ENTRY0(Restart)
ENTRY1(SetPriority)
ENTRY0(Close)
ENTRY0(GetFrequency)
ENTRY0(GetBitrate)
ENTRY0(GetLayer)
ENTRY0(GetStereoMode)
ENTRY0(GetPlayerMode)
ENTRY0(GetCurrentPos)
ENTRY0(GetLength)
ENTRY0(ResetPlayerMode)
ENTRY1(Seek)
ENTRY1(SetSndDevice)

template <class F> void* Address(F f) {
    // Function pointers become void* to fit the module table; a null callback stays null, so
    // Stream() shows which ones Open was given.
    return reinterpret_cast<void*>(f);
}

std::int32_t MPEGDLL_CALL Pause(std::int32_t resume) {
    // The number goes in twice: as text for the record and as arg for Move, which needs it to tell
    // resume from pause.
    return D().Enter("Pause", std::to_string(resume), resume);
}

std::int32_t MPEGDLL_CALL Open(const char* name, std::int32_t mode, MpegDllOpenProc open,
                               MpegDllCloseProc close, MpegDllRestartProc restart,
                               MpegDllReadProc read, MpegDllSeekProc seek, MpegDllSizeProc size,
                               void* user) {
    // Stored before Enter, so an action on Open already sees the new arguments; they are kept even
    // when the call is refused.
    D().SetStream({Address(open), Address(close), Address(restart), Address(read), Address(seek),
                   Address(size), user});
    const bool callbacks = open || close || restart || read || seek || size || user;
    return D().Enter("Open",
                     Quoted(name) + "," + std::to_string(mode) + (callbacks ? ",callbacks" : ""));
}

std::int32_t MPEGDLL_CALL Play(std::int32_t start, std::int32_t end, std::uint8_t* flag) {
    // The caller keeps ownership of the byte, and it must live as long as EndPlayback or
    // SetEndByte may still write to it.
    D().SetEndFlag(flag);
    return D().Enter("Play", std::to_string(start) + "," + std::to_string(end));
}

std::int32_t MPEGDLL_CALL SetOutputDevice(std::int32_t device, const char* name) {
    return D().Enter("SetOutputDevice", std::to_string(device) + "," + Quoted(name));
}

std::int32_t MPEGDLL_CALL LastError() {
    return D().LastErrorCall();
}

std::int32_t MPEGDLL_CALL SetVolume(std::uint32_t volume) {
    const std::int32_t result = D().Enter("SetVolume", std::to_string(volume));
    // Before init or after deinit the call is recorded and answered as usual, but the volume stays
    // as it was.
    if (D().State() != MPEGDLL_STATE_NO_INIT) D().SetHandleVolume(volume);
    return result;
}

std::int32_t MPEGDLL_CALL GetVolume(std::uint32_t* volume) {
    const std::int32_t result = D().Enter("GetVolume");
    if (volume && D().State() != MPEGDLL_STATE_NO_INIT) *volume = D().HandleVolume();
    return result;
}

const std::map<std::string, void*>& AllEntries() {
    static const std::map<std::string, void*> entries = {
        {"init", Address(&init)},
        {"deinit", Address(&deinit)},
        {"Open", Address(&Open)},
        {"Pause", Address(&Pause)},
        {"Stop", Address(&Stop)},
        {"Play", Address(&Play)},
        {"Restart", Address(&Restart)},
        {"SetPriority", Address(&SetPriority)},
        {"SetOutputDevice", Address(&SetOutputDevice)},
        {"Close", Address(&Close)},
        {"GetFrequency", Address(&GetFrequency)},
        {"GetBitrate", Address(&GetBitrate)},
        {"GetLayer", Address(&GetLayer)},
        {"GetStereoMode", Address(&GetStereoMode)},
        {"GetPlayerMode", Address(&GetPlayerMode)},
        {"GetCurrentPos", Address(&GetCurrentPos)},
        {"GetLength", Address(&GetLength)},
        {"ResetPlayerMode", Address(&ResetPlayerMode)},
        {"Seek", Address(&Seek)},
        {"SetSndDevice", Address(&SetSndDevice)},
        {"LastError", Address(&LastError)},
        {"SetVolume", Address(&SetVolume)},
        {"GetVolume", Address(&GetVolume)},
    };
    return entries;
}

std::string Join(const std::vector<std::string>& calls, bool withLastError) {
    std::string text;
    for (const std::string& call : calls) {
        if (!withLastError && call == "LastError") continue;
        if (!text.empty()) text += ' ';
        text += call;
    }
    return text;
}

} // namespace

ScriptedDecoder::ScriptedDecoder(sys::HeadlessServices& services, const std::string& missing)
    : m_services(services) {
    // Thrown before g_current is set, so the decoder already there stays in use.
    if (g_current) throw std::logic_error("one scripted decoder at a time");
    g_current = this;
    // A copy, so that erasing the missing entry leaves the shared map whole; Entry still finds
    // that name.
    m_table = AllEntries();
    m_table.erase(missing);
    Register();
    // Unscripted entries answer 0, which Enter would take as a failed init, leaving the state at
    // NO_INIT.
    m_results["init"] = 1;
    m_results["SetVolume"] = 1;
    m_results["GetVolume"] = 1;
}

void ScriptedDecoder::Register() {
    m_services.RegisterModule("mpegdll.dll", m_table);
}

ScriptedDecoder::~ScriptedDecoder() {
    m_services.UnregisterModule("mpegdll.dll");
    g_current = nullptr;
}

const std::vector<std::string>& ScriptedDecoder::EntryNames() {
    static const std::vector<std::string> names = MPEGDLL_ENTRY_NAMES;
    return names;
}

ScriptedDecoder& ScriptedDecoder::Current() {
    if (!g_current) throw std::logic_error("no scripted decoder");
    return *g_current;
}

void* ScriptedDecoder::Entry(const std::string& name) {
    const auto found = AllEntries().find(name);
    return found == AllEntries().end() ? nullptr : found->second;
}

// A scripted code wins over the wrong-state table, even a scripted 0, which lets through a call
// the table would refuse.
std::int32_t ScriptedDecoder::CodeFor(const std::string& entry) const {
    auto error = m_errors.find(entry);
    if (error != m_errors.end()) return error->second;
    static const MpegDllStateRule rules[] = MPEGDLL_WRONG_STATE_TABLE;
    for (const MpegDllStateRule& rule : rules)
        if (entry == rule.entry && (rule.refusedIn & MPEGDLL_IN(m_state.load())) != 0)
            return MPEGDLL_WRONG_MODE;
    return MPEGDLL_OK;
}

// The library's moves between states (mpegdll.h), for a call that succeeded.
void ScriptedDecoder::Move(const std::string& entry, std::int32_t arg) {
    const MpegDllState state = m_state.load();
    if (entry == "deinit") {
        m_state = MPEGDLL_STATE_NO_INIT;
    } else if (entry == "init") {
        if (state == MPEGDLL_STATE_NO_INIT) m_state = MPEGDLL_STATE_CLOSED;
    } else if (entry == "Open") {
        m_state = MPEGDLL_STATE_OPENED;
        m_played = false;
    } else if (entry == "Close") {
        m_state = MPEGDLL_STATE_CLOSED;
    } else if (entry == "Play" || entry == "Restart") {
        m_played = true;
        m_state = MPEGDLL_STATE_PLAYING;
    } else if (entry == "Pause") {
        // Only the low byte counts: 256 & 0xFF is 0, so Pause(256) pauses.
        const bool resume = (arg & 0xFF) != 0;
        if (state == MPEGDLL_STATE_PLAYING && !resume) m_state = MPEGDLL_STATE_PAUSED;
        if (state == MPEGDLL_STATE_PAUSED && resume) m_state = MPEGDLL_STATE_PLAYING;
    } else if (entry == "Stop") {
        m_state = MPEGDLL_STATE_STOPPED;
    } else if (entry == "ResetPlayerMode") {
        if (state == MPEGDLL_STATE_ENDED) m_state = MPEGDLL_STATE_STOPPED;
    }
}

std::int32_t ScriptedDecoder::ModeOfState() const {
    switch (m_state.load()) {
    case MPEGDLL_STATE_OPENED:
    case MPEGDLL_STATE_STOPPED:
        return MPEGDLL_STOPPED;
    case MPEGDLL_STATE_PLAYING:
        return MPEGDLL_PLAYING;
    case MPEGDLL_STATE_PAUSED:
        return MPEGDLL_PAUSED;
    case MPEGDLL_STATE_ENDED:
        return MPEGDLL_ENDED;
    default:
        return MPEGDLL_CLOSED;
    }
}

std::int32_t ScriptedDecoder::Enter(const std::string& entry, const std::string& args,
                                    std::int32_t arg) {
    m_calls.push_back(args.empty() ? entry : entry + "(" + args + ")");
    const std::int32_t code = CodeFor(entry);
    const bool refused = code == MPEGDLL_WRONG_MODE && m_errors.find(entry) == m_errors.end();
    // Set before the action runs; an action that calls another entry through Enter replaces this
    // code.
    m_lastError = code;
    auto result = m_results.find(entry);
    std::int32_t answer = result == m_results.end() ? 0 : result->second;
    if (result == m_results.end() && entry == "GetPlayerMode") answer = ModeOfState();
    // Must be worked out before Move, which turns ENDED into STOPPED; afterwards the answer would
    // always be 0.
    if (result == m_results.end() && entry == "ResetPlayerMode")
        answer = code <= 0 && m_state.load() == MPEGDLL_STATE_ENDED;
    // With SetError("Play", 5) and no scripted result, Play answers 1, LastError gives 5 and the
    // state does not move.
    if (result == m_results.end() && entry == "Play" && code > 0) answer = 1;
    // init and Play move by their result too: a false init stays unready, a
    // Play that answers non-zero has not started.
    const bool failedByResult =
        (entry == "init" && (answer & 0xFF) == 0) || (entry == "Play" && answer != 0);
    // A failure the test scripted changes nothing, like a refused call.
    const bool scriptedFailure = failedByResult || (code > 0 && !refused);
    // Only a code above 0 counts as a failure, so a call with a negative scripted code still moves
    // the state unless its answer marks it as failed.
    if (!refused && !scriptedFailure) Move(entry, arg);
    // Runs after the move, so the action sees the new state; the answer is already fixed.
    auto action = m_actions.find(entry);
    if (action != m_actions.end() && action->second) action->second();
    return answer;
}

std::int32_t ScriptedDecoder::LastErrorCall() {
    m_calls.push_back("LastError");
    // Reading does not clear the code, so a second LastError gives the same one.
    return m_lastError;
}

std::string ScriptedDecoder::Calls() const {
    return Join(m_calls, false);
}
std::string ScriptedDecoder::AllCalls() const {
    return Join(m_calls, true);
}

int ScriptedDecoder::Count(const std::string& entry) const {
    return static_cast<int>(
        std::count_if(m_calls.begin(), m_calls.end(), [&](const std::string& c) {
            // Matches the bare name or the name with its bracket: Count("Play") finds
            // Play(0,13000), and a longer name that starts alike is not counted.
            return c == entry || c.rfind(entry + "(", 0) == 0;
        }));
}

void ScriptedDecoder::EndPlayback(Byte byte) {
    if (!m_endFlag) throw std::logic_error("Play has not been called");
    MpegDllState running = MPEGDLL_STATE_PLAYING;
    // Only a stream that is playing or paused becomes ENDED. A failed exchange writes the state it
    // found into running, so running must be set to PAUSED before the second try.
    if (!m_state.compare_exchange_strong(running, MPEGDLL_STATE_ENDED)) {
        running = MPEGDLL_STATE_PAUSED;
        m_state.compare_exchange_strong(running, MPEGDLL_STATE_ENDED);
    }
    if (byte == Byte::Now) SetEndByte();
}

void ScriptedDecoder::SetEndByte() {
    if (!m_endFlag) throw std::logic_error("Play has not been called");
    // The byte is a plain uint8_t that belongs to the caller, so atomic_ref is what makes this
    // write atomic.
    std::atomic_ref<std::uint8_t>(*m_endFlag).store(1);
}

} // namespace test
