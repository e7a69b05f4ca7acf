#include "scripted_decoder.h"

#include "decoder_entries.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace test {

namespace {

ScriptedDecoder* g_current = nullptr;

ScriptedDecoder& D() {
    return ScriptedDecoder::Current();
}

std::string Quoted(const char* text) {
    return text ? "\"" + std::string(text) + "\"" : "null";
}

#define ENTRY0(name)                                                                               \
    std::int32_t QUAVEL_STDCALL name() {                                                           \
        return D().Enter(#name);                                                                   \
    }
#define ENTRY1(name)                                                                               \
    std::int32_t QUAVEL_STDCALL name(std::int32_t a) {                                             \
        return D().Enter(#name, std::to_string(a));                                                \
    }

ENTRY0(init)
ENTRY0(deinit)
ENTRY1(Pause)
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

std::int32_t QUAVEL_STDCALL Open(const char* name, std::int32_t mode, void* open, void* close,
                                 void* restart, void* read, void* seek, void* size, void* user) {
    D().SetStream({open, close, restart, read, seek, size, user});
    const bool callbacks = open || close || restart || read || seek || size || user;
    return D().Enter("Open",
                     Quoted(name) + "," + std::to_string(mode) + (callbacks ? ",callbacks" : ""));
}

std::int32_t QUAVEL_STDCALL Play(std::int32_t start, std::int32_t end, std::uint8_t* flag) {
    D().SetEndFlag(flag);
    return D().Enter("Play", std::to_string(start) + "," + std::to_string(end));
}

std::int32_t QUAVEL_STDCALL SetOutputDevice(std::int32_t device, const char* name) {
    return D().Enter("SetOutputDevice", std::to_string(device) + "," + Quoted(name));
}

std::int32_t QUAVEL_STDCALL LastError() {
    return D().LastErrorCall();
}

template <class F> void* Address(F f) {
    return reinterpret_cast<void*>(f);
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
    if (g_current) throw std::logic_error("one scripted decoder at a time");
    g_current = this;
    m_table = AllEntries();
    m_table.erase(missing);
    Register();
    m_results["init"] = 1;
}

void ScriptedDecoder::Register() {
    m_services.RegisterModule("mpegdll.dll", m_table);
}

ScriptedDecoder::~ScriptedDecoder() {
    m_services.UnregisterModule("mpegdll.dll");
    g_current = nullptr;
}

const std::vector<std::string>& ScriptedDecoder::EntryNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, address] : AllEntries())
            n.push_back(name);
        return n;
    }();
    return names;
}

ScriptedDecoder& ScriptedDecoder::Current() {
    if (!g_current) throw std::logic_error("no scripted decoder");
    return *g_current;
}

std::int32_t ScriptedDecoder::Enter(const std::string& entry, const std::string& args) {
    m_calls.push_back(args.empty() ? entry : entry + "(" + args + ")");
    auto error = m_errors.find(entry);
    m_lastError = error == m_errors.end() ? 0 : error->second;
    auto action = m_actions.find(entry);
    if (action != m_actions.end() && action->second) action->second();
    auto result = m_results.find(entry);
    return result == m_results.end() ? 0 : result->second;
}

std::int32_t ScriptedDecoder::LastErrorCall() {
    m_calls.push_back("LastError");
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
            return c == entry || c.rfind(entry + "(", 0) == 0;
        }));
}

void ScriptedDecoder::EndPlayback() {
    if (!m_endFlag) throw std::logic_error("Play has not been called");
    std::atomic_ref<std::uint8_t>(*m_endFlag).store(1);
}

} // namespace test
