#pragma once

#include "decoder_entries.h"
#include "sys/services.h"

#include <cstdint>
#include <functional>
#include <string>

namespace player {

// The binding to the decoder library mpegdll.dll: its module handle, the 21
// entries found by name and the last error code the library reported.
// Failures are raised as TMPEGError; after a failed Load nothing stays loaded.
//
// The library keeps one state for the whole process: one init, one open
// stream. The bindings that load the same module share it: init runs for the
// first of them and deinit for the last, and the one whose stream is open is
// known to all, so that a binding that opens a stream can tell the one whose
// stream that replaces. All of them live on the UI thread.
class DecoderBinding {
public:
    DecoderBinding() = default;
    DecoderBinding(const DecoderBinding&) = delete;
    DecoderBinding& operator=(const DecoderBinding&) = delete;

    // The library's path in a folder: a backslash is put between them unless
    // the folder is empty or ends in a backslash or colon.
    static std::string LibraryPath(const std::string& folder);

    // Loads the library from the folder, looks up every entry and calls init
    // unless another binding has it initialised already.
    void Load(const std::string& folder);
    // Calls deinit (when resolved) unless another binding still uses the
    // library, releases the library and clears the entries. Nothing when no
    // library is loaded.
    void Release();
    // As Release, for a binding that goes while its library is loaded and
    // maybe still plays its stream: deinit then runs also when other bindings
    // use the library, so that the library ends that stream and keeps no
    // address of the binding's owner. The others' streams are gone as well.
    void Abandon();
    ~DecoderBinding();

    // Makes this binding's the library's one open stream, just before it
    // opens one; the binding whose stream is replaced hears it through the
    // `replaced` it gave. Nothing is called in the library.
    void TakeStream(std::function<void()> replaced);
    // This binding's stream is no longer open.
    void DropStream();
    // Another binding's stream is the library's open stream.
    bool OtherStreamOpen() const;

    bool Loaded() const { return m_module != 0; }
    const DecoderEntries& Entries() const { return m_entries; }

    // Raises "MPEG библиотека не считана" (code 0) when nothing is loaded.
    void RequireLoaded() const;
    // LastError now, or 0 when that entry is not resolved.
    std::int32_t QueryLastError() const;
    // Stores QueryLastError as the last error code and answers it.
    std::int32_t StoreLastError();
    // The check after a call: stores the code and raises its message when it
    // is above 0.
    void Check();
    // The code stored by the last StoreLastError or Check.
    std::int32_t StoredError() const { return m_lastError; }

private:
    bool ResolveEntries();
    void Clear();
    enum class Deinit { IfLastUser, Always };
    void Unbind(Deinit deinit);

    sys::ModuleHandle m_module = 0;
    DecoderEntries m_entries;
    std::int32_t m_lastError = 0;
};

// Raises the message of a library code with its low byte as the error code.
[[noreturn]] void RaiseDecoderError(std::int32_t code);

} // namespace player
