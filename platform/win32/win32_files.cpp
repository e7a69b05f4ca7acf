#include "win32/win32_files.h"

#include "win32/directory_listing.h"
#include "win32/wide_text.h"

#include "win32/windows_header.h"

#include <type_traits>
#include <vector>

namespace sys {

namespace {

class Win32File : public FileHandle {
public:
    explicit Win32File(HANDLE handle) : m_handle(handle) {}
    ~Win32File() override { CloseHandle(m_handle); }

    std::optional<std::size_t> Read(void* buffer, std::size_t count) override {
        DWORD got = 0;
        if (!ReadFile(m_handle, buffer, static_cast<DWORD>(count), &got, nullptr))
            return std::nullopt;
        return got;
    }
    std::optional<std::size_t> Write(const void* buffer, std::size_t count) override {
        DWORD put = 0;
        if (!WriteFile(m_handle, buffer, static_cast<DWORD>(count), &put, nullptr))
            return std::nullopt;
        return put;
    }
    std::optional<std::int64_t> Seek(std::int64_t offset, SeekOrigin origin) override {
        LARGE_INTEGER move, at;
        move.QuadPart = offset;
        DWORD method = origin == SeekOrigin::Begin     ? FILE_BEGIN
                       : origin == SeekOrigin::Current ? FILE_CURRENT
                                                       : FILE_END;
        if (!SetFilePointerEx(m_handle, move, &at, method)) return std::nullopt;
        return at.QuadPart;
    }
    std::optional<std::int64_t> Size() override {
        LARGE_INTEGER size;
        if (!GetFileSizeEx(m_handle, &size)) return std::nullopt;
        return size.QuadPart;
    }
    bool Flush() override { return FlushFileBuffers(m_handle) != 0; }

private:
    HANDLE m_handle;
};

// A drive without a disc must answer "not there" instead of showing the
// system's own "insert a disc" box, for this thread's calls only.
class QuietDriveErrors {
public:
    QuietDriveErrors() { SetThreadErrorMode(SEM_FAILCRITICALERRORS, &m_old); }
    ~QuietDriveErrors() { SetThreadErrorMode(m_old, nullptr); }
    QuietDriveErrors(const QuietDriveErrors&) = delete;
    QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;

private:
    DWORD m_old = 0;
};

// Whether the last part of a path is a name that Windows gives to a device
// in every folder: CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, in any
// letter case, also before an extension or trailing blanks.
bool IsDeviceName(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/:");
    std::wstring name = path.substr(slash == std::wstring::npos ? 0 : slash + 1);
    name = name.substr(0, name.find(L'.'));
    while (!name.empty() && name.back() == L' ')
        name.pop_back();
    for (wchar_t& c : name)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    if (name == L"CON" || name == L"PRN" || name == L"AUX" || name == L"NUL") return true;
    return name.size() == 4 && (name.starts_with(L"COM") || name.starts_with(L"LPT")) &&
           name[3] >= L'1' && name[3] <= L'9';
}

DWORD Attributes(const std::string& path) {
    QuietDriveErrors quiet;
    return GetFileAttributesW(Widen(path).c_str());
}

std::wstring CurrentDirectory() {
    DWORD n = GetCurrentDirectoryW(0, nullptr);
    std::vector<wchar_t> buffer(n + 1);
    n = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    return std::wstring(buffer.data(), n);
}

// Windows keeps the current folder of each drive in the hidden environment
// variables "=C:", "=D:", ..., which GetFullPathNameW(L"D:") reads; the
// command prompt and the C runtime's chdir set them, SetCurrentDirectoryW
// does not. Paths without a drive letter (UNC) have none.
void RememberDriveFolder(const std::wstring& folder) {
    if (folder.size() < 2 || folder[1] != L':') return;
    wchar_t letter = folder[0];
    if (letter >= L'a' && letter <= L'z') letter = static_cast<wchar_t>(letter - L'a' + L'A');
    const wchar_t name[] = {L'=', letter, L':', 0};
    SetEnvironmentVariableW(name, folder.c_str());
}

template <class Char> bool IsAscii(const Char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (static_cast<std::make_unsigned_t<Char>>(text[i]) >= 0x80) return false;
    return true;
}

bool IsAscii(const std::string& text) {
    return IsAscii(text.data(), text.size());
}

// ASCII upper-cased: the system's table changes nothing else there.
template <class Char> std::string AsciiUpper(const Char* text, std::size_t length) {
    std::string upper(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<char>(text[i]);
        upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return upper;
}

std::string AsciiUpper(const std::string& text) {
    return AsciiUpper(text.data(), text.size());
}

// A name's key, in UTF-8: the name upper-cased by the table the file system
// compares names with (ntdll's, which NTFS and Wine's lookup use alike).
std::string KeyOf(const wchar_t* name, std::size_t length) {
    if (IsAscii(name, length)) return AsciiUpper(name, length);
    using Upcase = WCHAR(WINAPI*)(WCHAR);
    static const auto upcase = reinterpret_cast<Upcase>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlUpcaseUnicodeChar")));
    std::wstring upper(name, length);
    if (upcase)
        for (wchar_t& c : upper)
            c = upcase(c);
    else
        CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    return Narrow(upper);
}

// A surrogate that is not one of a pair has no UTF-8 form.
bool HasLoneSurrogate(const wchar_t* name, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        const wchar_t c = name[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && name[i + 1] >= 0xDC00 &&
            name[i + 1] <= 0xDFFF) {
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

} // namespace

PathKind Win32Files::KindOf(const std::string& path) {
    const std::wstring wide = Widen(path);
    const DWORD a = Attributes(path);
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY)) return PathKind::Folder;
    // A file with attributes is a file, unless its name is one of the
    // devices every folder has ("NUL", "COM1.mp3"). A device or a pipe may
    // also answer no attributes at all ("\\.\COM1", a Unix device or pipe
    // through a drive of Wine): the kind of handle it opens to decides.
    // Opening without access reads nothing, blocks on no pipe and is refused
    // by no share mode.
    if (a != INVALID_FILE_ATTRIBUTES && !IsDeviceName(wide)) return PathKind::File;
    QuietDriveErrors quiet;
    HANDLE handle =
        CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return a == INVALID_FILE_ATTRIBUTES ? PathKind::Missing : PathKind::File;
    const DWORD type = GetFileType(handle);
    CloseHandle(handle);
    return type == FILE_TYPE_DISK ? PathKind::File : PathKind::Device;
}

bool Win32Files::MoveReplacing(const std::string& from, const std::string& to) {
    return MoveFileExW(Widen(from).c_str(), Widen(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool Win32Files::DeleteFile(const std::string& path) {
    return DeleteFileW(Widen(path).c_str()) != 0;
}

std::string Win32Files::CurrentFolder() {
    return Narrow(CurrentDirectory());
}

bool Win32Files::SetCurrentFolder(const std::string& path) {
    // The drive being left keeps its folder, and so does the one entered.
    RememberDriveFolder(CurrentDirectory());
    if (!SetCurrentDirectoryW(Widen(path).c_str())) return false;
    RememberDriveFolder(CurrentDirectory());
    return true;
}

std::string Win32Files::DriveFolder(const std::string& drive) {
    std::wstring relative = Widen(drive);
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD n = GetFullPathNameW(relative.c_str(), static_cast<DWORD>(buffer.size()),
                                   buffer.data(), nullptr);
        if (n == 0) return drive + "\\";
        if (n < buffer.size()) {
            // Wine answers the current drive with a trailing separator.
            if (n > 3 && buffer[n - 1] == L'\\') --n;
            return Narrow(buffer.data(), n);
        }
        buffer.resize(n + 1);
    }
}

std::optional<std::string> Win32Files::ShortPath(const std::string& path) {
    std::wstring wide = Widen(path);
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD n = GetShortPathNameW(wide.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return std::nullopt;
        if (n < buffer.size()) return Narrow(buffer.data(), n);
        buffer.resize(n + 1);
    }
}

std::string Win32Files::MainModulePath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n < buffer.size()) return Narrow(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

std::unique_ptr<FileHandle> Win32Files::Open(const std::string& path, FileMode mode,
                                             FileShare share) {
    DWORD access = mode == FileMode::OpenRead    ? GENERIC_READ
                   : mode == FileMode::OpenWrite ? GENERIC_WRITE
                                                 : GENERIC_READ | GENERIC_WRITE;
    DWORD shareMode = share == FileShare::Exclusive   ? 0
                      : share == FileShare::DenyWrite ? FILE_SHARE_READ
                      : share == FileShare::DenyRead  ? FILE_SHARE_WRITE
                                                      : FILE_SHARE_READ | FILE_SHARE_WRITE;
    DWORD disposition = mode == FileMode::Create ? CREATE_ALWAYS : OPEN_EXISTING;
    // Only regular files: a read of a device or a pipe may block for good.
    if (KindOf(path) == PathKind::Device) return nullptr;
    HANDLE handle = CreateFileW(Widen(path).c_str(), access, shareMode, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return nullptr;
    }
    return std::make_unique<Win32File>(handle);
}

std::vector<FolderEntry> Win32Files::ListFolder(const std::string& path) {
    std::vector<FolderEntry> entries;
    std::wstring pattern = Widen(path);
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW data;
    QuietDriveErrors quiet;
    HANDLE find = FindFirstFileW(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return entries;
    do {
        std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        entries.push_back({Narrow(name), (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return entries;
}

std::optional<std::vector<ListedName>> Win32Files::ListForLookup(const std::string& folder) {
    std::vector<ListedName> names;
    QuietDriveErrors quiet;
    const bool whole = ListDirectory(Widen(folder), [&names](const wchar_t* name,
                                                             std::size_t length, DWORD attributes) {
        if ((length == 1 && name[0] == L'.') || (length == 2 && name[0] == L'.' && name[1] == L'.'))
            return;
        ListedName listed{KeyOf(name, length), ListedName::Kind::File};
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) listed.kind = ListedName::Kind::Folder;
        // A link is looked up through its target; a name without an
        // exact UTF-8 form could meet another one's key.
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) || HasLoneSurrogate(name, length))
            listed.kind = ListedName::Kind::Unsure;
        names.push_back(std::move(listed));
    });
    if (!whole) return std::nullopt;
    return names;
}

std::string Win32Files::LookupKey(const std::string& name) {
    if (IsAscii(name)) return AsciiUpper(name);
    const std::wstring wide = Widen(name);
    return KeyOf(wide.data(), wide.size());
}

std::vector<std::string> Win32Files::Drives() {
    std::vector<std::string> drives;
    DWORD mask = GetLogicalDrives();
    for (int i = 0; i < 26; ++i)
        if (mask & (1u << i)) drives.push_back(std::string(1, static_cast<char>('a' + i)) + ":");
    return drives;
}

} // namespace sys
