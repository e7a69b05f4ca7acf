#pragma once

#include "decoder_entries.h"
#include "sys/services.h"

#include <cstdint>
#include <string>

namespace player {

// The binding to the decoder library mpegdll.dll: its module handle, the 21
// entries found by name and the last error code the library reported.
// Failures are raised as TMPEGError; after a failed Load nothing stays loaded.
class DecoderBinding {
public:
    DecoderBinding() = default;
    DecoderBinding(const DecoderBinding&) = delete;
    DecoderBinding& operator=(const DecoderBinding&) = delete;

    // The library's path in a folder: a backslash is put between them unless
    // the folder is empty or ends in a backslash or colon.
    static std::string LibraryPath(const std::string& folder);

    // Loads the library from the folder, looks up every entry and calls init.
    void Load(const std::string& folder);
    // Calls deinit when it is resolved, releases the library and clears the
    // entries. Nothing when no library is loaded.
    void Release();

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

    sys::ModuleHandle m_module = 0;
    DecoderEntries m_entries;
    std::int32_t m_lastError = 0;
};

// Raises the message of a library code with its low byte as the error code.
[[noreturn]] void RaiseDecoderError(std::int32_t code);

} // namespace player
