/*
 * Loads the decoder library, resolves its entries and shares its process-wide state among the
 * bindings that use it. A static table keyed by module handle counts the users of each module and
 * notes whether init has run and whose stream is open. Load adds a user, and Release, Abandon and
 * the destructor remove one through Unbind, which decides whether deinit runs. TakeStream must
 * come before a stream is opened and DropStream after it ends, or the holder in the table would be
 * wrong. The table has no lock.
 */
#include "decoder_binding.h"

#include "decoder_error_messages.h"
#include "decoder_name.h"
#include "mpeg_error.h"
#include "sys/library.h"
#include "sys/win_path.h"

#include <map>

namespace player {

namespace {

// What the bindings of one loaded module share.
struct SharedLibrary {
    int users = 0;
    bool initialised = false;
    // Compared with a binding's own address to tell whose stream is open; Unbind clears it so that
    // it does not outlive that binding.
    const DecoderBinding* streamHolder = nullptr;
    std::function<void()> streamReplaced;
};

std::map<sys::ModuleHandle, SharedLibrary>& SharedLibraries() {
    static std::map<sys::ModuleHandle, SharedLibrary> libraries;
    return libraries;
}

// Writes the slot even when the name is missing, so a failed lookup leaves null, which callers of
// optional entries can test.
template <class F> bool Resolve(sys::ModuleHandle module, const char* name, F& slot) {
    void* entry = sys::LibraryEntry(module, name);
    slot = reinterpret_cast<F>(entry);
    return entry != nullptr;
}

} // namespace

// The text is chosen by the whole code while the exception carries its low byte: 261 is named as
// 261 in the message but raised with 5.
void RaiseDecoderError(std::int32_t code) {
    throw TMPEGError(DecoderErrorMessage(code), static_cast<std::uint8_t>(code & 0xFF));
}

std::string DecoderBinding::LibraryPath(const std::string& folder) {
    return sys::WithSeparator(folder) + "mpegdll.dll";
}

void DecoderBinding::Load(const std::string& folder) {
    // A folder with no ANSI form cannot be handed to the loader at all.
    const std::optional<std::string> path = ToAnsi(LibraryPath(folder));
    m_module = path ? sys::LoadLibrary(*path) : 0;
    if (!m_module) throw TMPEGError("Can't load MPEG library");

    if (!ResolveEntries()) {
        sys::FreeLibrary(m_module);
        Clear();
        throw TMPEGError(std::string(DecoderErrorMessages[kCodeNotLoaded]), kCodeNotLoaded);
    }
    // The table is touched after every required entry was found, so the earlier failures leave no
    // record to undo.
    SharedLibrary& shared = SharedLibraries()[m_module];
    if (!shared.initialised && !DecoderBoolean(m_entries.init())) {
        // Read while the library is still mapped, since the LastError entry is gone after the
        // release below. Clear leaves the stored code alone, so StoredError still answers it after
        // the failure.
        const std::int32_t code = StoreLastError();
        // Other users can exist here when an Abandon ended the library's state under them; their
        // record must then stay.
        if (shared.users == 0) SharedLibraries().erase(m_module);
        // Released like a library with a missing entry, so that nothing of
        // it stays mapped while the component counts as not loaded.
        sys::FreeLibrary(m_module);
        Clear();
        RaiseDecoderError(code);
    }
    shared.initialised = true;
    ++shared.users;
}

// The entries are looked up in the library's own order; all 21 must be
// there, GetLayer included, although it is never called. The volume entries
// may be missing.
bool DecoderBinding::ResolveEntries() {
    DecoderEntries& e = m_entries;
    const sys::ModuleHandle m = m_module;
    // The results are joined without short-circuiting, so one missing name does not keep the later
    // slots from being filled.
    bool all = true;
    all &= Resolve(m, "init", e.init);
    all &= Resolve(m, "deinit", e.deinit);
    all &= Resolve(m, "Open", e.Open);
    all &= Resolve(m, "Pause", e.Pause);
    all &= Resolve(m, "Restart", e.Restart);
    all &= Resolve(m, "Stop", e.Stop);
    all &= Resolve(m, "SetPriority", e.SetPriority);
    all &= Resolve(m, "SetOutputDevice", e.SetOutputDevice);
    all &= Resolve(m, "Play", e.Play);
    all &= Resolve(m, "Close", e.Close);
    all &= Resolve(m, "GetFrequency", e.GetFrequency);
    all &= Resolve(m, "GetBitrate", e.GetBitrate);
    all &= Resolve(m, "GetStereoMode", e.GetStereoMode);
    all &= Resolve(m, "GetLayer", e.GetLayer);
    all &= Resolve(m, "GetPlayerMode", e.GetPlayerMode);
    all &= Resolve(m, "GetCurrentPos", e.GetCurrentPos);
    all &= Resolve(m, "GetLength", e.GetLength);
    all &= Resolve(m, "ResetPlayerMode", e.ResetPlayerMode);
    all &= Resolve(m, "Seek", e.Seek);
    all &= Resolve(m, "SetSndDevice", e.SetSndDevice);
    all &= Resolve(m, "LastError", e.LastError);
    Resolve(m, "SetVolume", e.SetVolume);
    Resolve(m, "GetVolume", e.GetVolume);
    return all;
}

DecoderBinding::~DecoderBinding() {
    // A binding must not stay known as a user after it is gone.
    if (m_module) Unbind(Deinit::IfLastUser);
}

void DecoderBinding::Release() {
    if (m_module) Unbind(Deinit::IfLastUser);
}

// Deinit is forced when this binding holds the open stream; otherwise the other users keep the
// library running.
void DecoderBinding::Abandon() {
    if (m_module)
        Unbind(SharedLibraries()[m_module].streamHolder == this ? Deinit::Always
                                                                : Deinit::IfLastUser);
}

// Takes this binding out of the table, then ends and frees the library. If the stream's holder
// abandons one of three uses, deinit runs, the count falls to 2 and the record stays
// uninitialised, so the next Load calls init again.
void DecoderBinding::Unbind(Deinit deinit) {
    auto it = SharedLibraries().find(m_module);
    // Decided before the count is lowered: 1 means this binding is the last.
    const bool last = it == SharedLibraries().end() || it->second.users <= 1;
    if (it != SharedLibraries().end()) {
        SharedLibrary& shared = it->second;
        if (shared.streamHolder == this) {
            shared.streamHolder = nullptr;
            shared.streamReplaced = nullptr;
        }
        // The library's state ends with deinit; a binding that loads it
        // later initialises it again.
        if (last || deinit == Deinit::Always) shared.initialised = false;
        --shared.users;
        if (last) SharedLibraries().erase(it);
    }
    // Deinit has to run before FreeLibrary, which may unmap the code the pointer leads to.
    if ((last || deinit == Deinit::Always) && m_entries.deinit) m_entries.deinit();
    sys::FreeLibrary(m_module);
    Clear();
}

// A binding that already holds the stream merely swaps its callback and is not notified.
void DecoderBinding::TakeStream(std::function<void()> replaced) {
    if (!m_module) return;
    SharedLibrary& shared = SharedLibraries()[m_module];
    if (shared.streamHolder && shared.streamHolder != this && shared.streamReplaced) {
        // The callback is moved out and the holder cleared before the call. If the other binding
        // calls DropStream from it, that finds no stream of its own and does not destroy the
        // function being run.
        const std::function<void()> other = std::move(shared.streamReplaced);
        shared.streamHolder = nullptr;
        other();
    }
    // Looked up again: the other's handler may have changed the table.
    SharedLibrary& now = SharedLibraries()[m_module];
    now.streamHolder = this;
    now.streamReplaced = std::move(replaced);
}

// Does nothing unless this binding is the holder, so a late call cannot clear a stream another has
// taken since. An unloaded binding looks up handle 0, which the table never holds.
void DecoderBinding::DropStream() {
    auto it = SharedLibraries().find(m_module);
    if (it == SharedLibraries().end() || it->second.streamHolder != this) return;
    it->second.streamHolder = nullptr;
    it->second.streamReplaced = nullptr;
}

bool DecoderBinding::OtherStreamOpen() const {
    auto it = SharedLibraries().find(m_module);
    return it != SharedLibraries().end() && it->second.streamHolder &&
           it->second.streamHolder != this;
}

void DecoderBinding::Clear() {
    m_module = 0;
    m_entries = DecoderEntries{};
}

void DecoderBinding::RequireLoaded() const {
    if (!m_module)
        throw TMPEGError(std::string(DecoderErrorMessages[kCodeNotLoaded]), kCodeNotLoaded);
}

std::int32_t DecoderBinding::QueryLastError() const {
    return m_entries.LastError ? m_entries.LastError() : 0;
}

std::int32_t DecoderBinding::StoreLastError() {
    m_lastError = QueryLastError();
    return m_lastError;
}

// Codes of 0 and below count as success but are stored all the same, replacing an earlier error.
void DecoderBinding::Check() {
    const std::int32_t code = StoreLastError();
    if (code > 0) RaiseDecoderError(code);
}

} // namespace player
