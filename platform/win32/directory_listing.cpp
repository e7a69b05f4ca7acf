/*
 * Lists a folder by opening it once and asking ntdll for batches of entries until none are left.
 * ListDirectory resolves the system function, opens the folder through FolderHandle, which closes
 * it on every way out, and hands each name to the sink while walking a batch. A failure midway
 * therefore comes after some names were already delivered.
 */
#include "win32/directory_listing.h"

#include <winternl.h>

#include <cstddef>
#include <memory>

namespace sys {

namespace {

// Large enough for a folder of some thousands of names in one call, small
// enough to be a passing allocation.
constexpr ULONG kListingBuffer = 256 * 1024;
constexpr NTSTATUS kNoMoreFiles = static_cast<NTSTATUS>(0x80000006);
// Names are read straight from the system's records, so the declared layout has to match them.
static_assert(offsetof(FILE_DIRECTORY_INFORMATION, FileName) == 64);

using QueryDirectoryFile = NTSTATUS(NTAPI*)(HANDLE, HANDLE, void*, void*, IO_STATUS_BLOCK*, void*,
                                            ULONG, FILE_INFORMATION_CLASS, BOOLEAN, UNICODE_STRING*,
                                            BOOLEAN);

QueryDirectoryFile QueryDirectory() {
    // Looked up once; ntdll is loaded in every process, so no LoadLibrary is needed.
    static const auto query = reinterpret_cast<QueryDirectoryFile>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryDirectoryFile")));
    return query;
}

class FolderHandle {
public:
    explicit FolderHandle(const std::wstring& folder) {
        // "x\." is the folder x itself, also for "" (the current folder)
        // and "c:" (the drive's current folder).
        const std::wstring path = folder + L".";
        // CreateFileW opens a directory only with FILE_FLAG_BACKUP_SEMANTICS. Without
        // FILE_FLAG_OVERLAPPED the handle is synchronous, so a query is complete when it returns.
        m_handle = CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | SYNCHRONIZE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    }
    ~FolderHandle() {
        if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
    }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
};

} // namespace

bool ListDirectory(const std::wstring& folder, const ListedEntrySink& take) {
    const QueryDirectoryFile query = QueryDirectory();
    if (!query) return false;
    FolderHandle handle(folder);
    if (handle.Get() == INVALID_HANDLE_VALUE) return false;
    // Entries are aligned to 8 bytes within the buffer.
    const std::unique_ptr<LONGLONG[]> buffer(new LONGLONG[kListingBuffer / sizeof(LONGLONG)]);
    // Only the first query restarts the scan; later ones continue after the previous batch.
    for (bool first = true;; first = false) {
        IO_STATUS_BLOCK io{};
        const NTSTATUS status =
            query(handle.Get(), nullptr, nullptr, nullptr, &io, buffer.get(), kListingBuffer,
                  FileDirectoryInformation, FALSE, nullptr, first);
        // The normal end is also a nonzero status, so it is tested before the failure check.
        if (status == kNoMoreFiles) return true;
        if (status != 0) return false;
        for (const char* at = reinterpret_cast<const char*>(buffer.get());;) {
            const auto* entry = reinterpret_cast<const FILE_DIRECTORY_INFORMATION*>(at);
            // The name has no terminator and its length is in bytes: 10 bytes are 5 characters.
            take(entry->FileName, entry->FileNameLength / sizeof(wchar_t), entry->FileAttributes);
            if (entry->NextEntryOffset == 0) break;
            at += entry->NextEntryOffset;
        }
    }
}

} // namespace sys
