/*
 * Implements the file system on the host's disk, with drive letters and share modes laid over it.
 * Program paths pass through HostPath on their way to the host, and CurrentFolder makes the
 * opposite translation. Open checks a new stream against those already open on the same file, then
 * hands out a HostFile that stays registered in a shared table until it is destroyed; moves and
 * deletions consult that table too. Injected faults are shared with open streams, so a change to
 * them reaches streams opened earlier.
 */
#include "headless/headless_files.h"

#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace sys {

namespace fs = std::filesystem;

namespace {

std::string Slashes(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// "d:" for a path on a drive, lower case; empty for any other.
std::string DriveOf(const std::string& path) {
    // Just the colon is checked here, so "1:" passes as a drive; MapDrive tests the letter itself.
    if (path.size() < 2 || path[1] != ':') return {};
    char letter = path[0];
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    return std::string(1, letter) + ":";
}

// The part of a host path below a host folder, with `inside` false when it
// is not there.
std::string Below(const std::string& path, const std::string& folder, bool& inside) {
    inside = false;
    // The root already ends in its separator, so the general test below, which looks for one after
    // the folder's name, would not match.
    if (folder == "/") {
        inside = !path.empty() && path[0] == '/';
        return inside ? path.substr(1) : std::string();
    }
    if (path == folder) {
        inside = true;
        return {};
    }
    // The separator must follow the folder's name: "/srv/ab" is not below "/srv/a", while
    // "/srv/a/b" gives "b".
    if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
        path[folder.size()] == '/') {
        inside = true;
        return path.substr(folder.size() + 1);
    }
    return {};
}

// Resolves links, dots and relative paths, so that different spellings of one file give the same
// key in the table of openers. The file need not exist.
std::string Identity(const fs::path& path) {
    std::error_code ec;
    fs::path full = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return full.string();
}

// Tells whether a stream opened with this share mode tolerates another one that reads or writes as
// given.
bool Allows(FileShare share, bool reads, bool writes) {
    switch (share) {
    case FileShare::Exclusive:
        return false;
    case FileShare::DenyWrite:
        return !writes;
    case FileShare::DenyRead:
        return !reads;
    case FileShare::DenyNone:
        return true;
    }
    return false;
}

} // namespace

// One open stream. It holds the table of openers and the faults by shared pointer, so it may
// outlive the HeadlessFiles that opened it, and it owns the C stream, closing it on destruction.
class HostFile : public FileHandle {
public:
    HostFile(std::FILE* file,
             std::shared_ptr<std::multimap<std::string, HeadlessFiles::Opener*>> openers,
             std::shared_ptr<HeadlessFiles::Faults> faults, std::string identity,
             HeadlessFiles::Opener opener)
        : m_file(file), m_openers(std::move(openers)), m_faults(std::move(faults)),
          m_identity(std::move(identity)), m_opener(opener) {
        // The table points at this object's own member, so a HostFile must stay at its address
        // while registered. Other insertions and erasures leave the stored iterator valid.
        m_entry = m_openers->emplace(m_identity, &m_opener);
    }
    ~HostFile() override {
        m_openers->erase(m_entry);
        std::fclose(m_file);
    }

    std::optional<std::size_t> Read(void* buffer, std::size_t count) override {
        if (!m_opener.reads) return std::nullopt;
        Switch(Last::Read);
        std::size_t got = std::fread(buffer, 1, count, m_file);
        // A short count is an error only when the stream says so; at the end of the file the bytes
        // read so far are returned, possibly 0.
        if (got < count && std::ferror(m_file)) return std::nullopt;
        return got;
    }
    std::optional<std::size_t> Write(const void* buffer, std::size_t count) override {
        if (!m_opener.writes) return std::nullopt;
        Switch(Last::Write);
        std::optional<std::size_t>& budget = m_faults->writeBudget;
        // With a budget of 10, a write of 8 leaves 2, a second write of 8 puts 2 and returns 2,
        // and a third returns nullopt. The budget is spent by all streams together.
        const std::size_t allowed = budget ? std::min(count, *budget) : count;
        std::size_t put = std::fwrite(buffer, 1, allowed, m_file);
        if (budget) *budget -= put;
        // Flushing after each write brings a host error out in this call instead of a later one.
        if (std::fflush(m_file) != 0 || put < allowed) return std::nullopt;
        // A full disk takes what fits and refuses the rest.
        if (allowed < count) return put > 0 ? std::optional<std::size_t>(put) : std::nullopt;
        return put;
    }
    bool Flush() override {
        if (m_faults->failFlush) return false;
        // Two stages: this empties the C library's buffer into the system, and the call below asks
        // the system to write it to the device.
        if (std::fflush(m_file) != 0) return false;
#ifdef _WIN32
        return ::_commit(::_fileno(m_file)) == 0;
#else
        return ::fsync(::fileno(m_file)) == 0;
#endif
    }
    std::optional<std::int64_t> Seek(std::int64_t offset, SeekOrigin origin) override {
        int whence = origin == SeekOrigin::Begin     ? SEEK_SET
                     : origin == SeekOrigin::Current ? SEEK_CUR
                                                     : SEEK_END;
        if (std::fseek(m_file, static_cast<long>(offset), whence) != 0) return std::nullopt;
        // The seek just done already allows either a read or a write next.
        m_last = Last::None;
        long at = std::ftell(m_file);
        if (at < 0) return std::nullopt;
        return at;
    }
    std::optional<std::int64_t> Size() override {
        // The position is noted first and restored after measuring, so asking for the size does
        // not disturb reading or writing.
        long at = std::ftell(m_file);
        if (at < 0 || std::fseek(m_file, 0, SEEK_END) != 0) return std::nullopt;
        long end = std::ftell(m_file);
        std::fseek(m_file, at, SEEK_SET);
        m_last = Last::None;
        return end;
    }

private:
    enum class Last { None, Read, Write };
    // The C library needs a seek between reading and writing.
    void Switch(Last next) {
        // A seek of zero bytes meets that need without moving the position.
        if (m_last != Last::None && m_last != next) std::fseek(m_file, 0, SEEK_CUR);
        m_last = next;
    }

    std::FILE* m_file;
    std::shared_ptr<std::multimap<std::string, HeadlessFiles::Opener*>> m_openers;
    std::shared_ptr<HeadlessFiles::Faults> m_faults;
    std::string m_identity;
    HeadlessFiles::Opener m_opener;
    std::multimap<std::string, HeadlessFiles::Opener*>::iterator m_entry;
    Last m_last = Last::None;
};

HeadlessFiles::HeadlessFiles()
    : m_openers(std::make_shared<std::multimap<std::string, Opener*>>()) {
    std::error_code ec;
    // Where this link cannot be read the path stays empty until SetMainModulePath gives one.
    m_modulePath = fs::read_symlink("/proc/self/exe", ec).string();
}

HeadlessFiles::~HeadlessFiles() = default;

PathKind HeadlessFiles::KindOf(const std::string& path) {
    std::error_code ec;
    // Follows links, so a link to nowhere is Missing, as is a path whose status cannot be read.
    fs::file_status s = fs::status(fs::path(HostPath(path)), ec);
    if (ec || !fs::exists(s)) return PathKind::Missing;
    if (fs::is_regular_file(s)) return PathKind::File;
    if (fs::is_directory(s)) return PathKind::Folder;
    return PathKind::Device;
}

bool HeadlessFiles::MoveReplacing(const std::string& from, const std::string& to) {
    if (m_failMoves || !FileExists(from)) return false;
    const PathKind target = KindOf(to);
    if (target != PathKind::File && target != PathKind::Missing) return false;
    // Windows refuses to replace a file that is open without delete sharing.
    if (m_openers->count(Identity(fs::path(HostPath(to)))) ||
        m_openers->count(Identity(fs::path(HostPath(from)))))
        return false;
    std::error_code ec;
    // A rename does not copy between file systems; such a move fails and returns false.
    fs::rename(fs::path(HostPath(from)), fs::path(HostPath(to)), ec);
    return !ec;
}

bool HeadlessFiles::DeleteFile(const std::string& path) {
    if (!FileExists(path)) return false;
    std::error_code ec;
    std::string identity = Identity(fs::path(HostPath(path)));
    // Windows refuses to delete a file that is open without delete sharing.
    if (m_openers->count(identity)) return false;
    return fs::remove(fs::path(HostPath(path)), ec) && !ec;
}

std::string HeadlessFiles::CurrentFolder() {
    std::error_code ec;
    std::string host = fs::current_path(ec).string();
    // Inside a mapped drive the folder reads as a path on it; the innermost
    // mapping wins when they nest.
    std::string best, bestRest;
    std::size_t bestLength = 0;
    for (const auto& [drive, root] : m_driveRoots) {
        bool inside = false;
        std::string rest = Below(host, root, inside);
        // The strict comparison lets the first drive in letter order win when two are mapped to
        // the same folder.
        if (inside && (best.empty() || root.size() > bestLength)) {
            best = drive;
            bestRest = rest;
            bestLength = root.size();
        }
    }
    // With "c:" on "/srv/c", the host folder "/srv/c/a/b" reads as "c:\a\b", and "/srv/c" itself
    // as "c:\". Outside the mappings the host path is returned unchanged.
    if (best.empty()) return host;
    for (char& c : bestRest)
        if (c == '/') c = '\\';
    return best + "\\" + bestRest;
}

bool HeadlessFiles::SetCurrentFolder(const std::string& path) {
    // The drive being left keeps its folder, and so does the one entered.
    RememberDriveFolder(CurrentFolder());
    std::error_code ec;
    fs::current_path(fs::path(HostPath(path)), ec);
    if (ec) return false;
    // Asks for the folder afresh, since the path given may have been relative or spelled
    // differently.
    RememberDriveFolder(CurrentFolder());
    return true;
}

std::string HeadlessFiles::DriveFolder(const std::string& drive) {
    std::string current = CurrentFolder();
    // The live folder answers for the current drive; the remembered one serves the others, and a
    // drive not yet visited starts at its root.
    if (DriveOf(current) == DriveOf(drive)) return current;
    auto it = m_driveFolders.find(DriveOf(drive));
    return it != m_driveFolders.end() ? it->second : drive + "\\";
}

void HeadlessFiles::SetDrives(std::vector<std::string> drives) {
    m_drives = std::move(drives);
    // Compares lower-case keys, so naming "D:" keeps what is stored under "d:".
    auto named = [this](const std::string& drive) {
        for (const std::string& d : m_drives)
            if (DriveOf(d) == drive) return true;
        return false;
    };
    std::erase_if(m_driveRoots, [&](const auto& entry) { return !named(entry.first); });
    std::erase_if(m_driveFolders, [&](const auto& entry) { return !named(entry.first); });
}

bool HeadlessFiles::MapDrive(const std::string& drive, const std::string& hostFolder) {
    std::string key = DriveOf(drive);
    std::error_code ec;
    if (drive.size() != 2 || key.empty() || key[0] < 'a' || key[0] > 'z' ||
        !fs::is_directory(hostFolder, ec))
        return false;
    // Made canonical because CurrentFolder compares it as text with the folder the host reports,
    // where a link or a relative path would not match.
    std::string root = fs::weakly_canonical(fs::absolute(hostFolder, ec), ec).string();
    if (ec || root.empty()) return false;
    // Below expects no trailing separator, except for the root itself.
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    m_driveRoots[key] = root;
    // Finds the first drive not before the new one: "d:" goes between "c:" and "e:". A drive
    // already listed is not added twice, only its mapping is replaced.
    auto at = std::find_if(m_drives.begin(), m_drives.end(),
                           [&](const std::string& d) { return DriveOf(d) >= key; });
    if (at == m_drives.end() || DriveOf(*at) != key) m_drives.insert(at, key);
    return true;
}

// With "d:" on "/srv/d", "d:\a\b" becomes "/srv/d/a/b". Separators after the colon are dropped, so
// "d:a" also counts from the mapped folder, not from the drive's remembered one. A path on no
// mapped drive just has its backslashes turned.
std::string HeadlessFiles::HostPath(const std::string& path) const {
    auto root = m_driveRoots.find(DriveOf(path));
    if (root == m_driveRoots.end()) return Slashes(path);
    std::string rest = Slashes(path.substr(2));
    while (!rest.empty() && rest.front() == '/')
        rest.erase(0, 1);
    if (rest.empty()) return root->second;
    return root->second == "/" ? "/" + rest : root->second + "/" + rest;
}

void HeadlessFiles::RememberDriveFolder(const std::string& folder) {
    std::string drive = DriveOf(folder);
    if (!drive.empty()) m_driveFolders[drive] = folder;
}

std::string HeadlessFiles::MainModulePath() {
    return m_modulePath;
}

std::unique_ptr<FileHandle> HeadlessFiles::Open(const std::string& path, FileMode mode,
                                                FileShare share) {
    fs::path native = fs::path(HostPath(path));
    // Only regular files open: opening a pipe would wait for a writer, and
    // a device may never end.
    const PathKind kind = KindOf(path);
    if (kind != PathKind::File && !(kind == PathKind::Missing && mode == FileMode::Create))
        return nullptr;
    if (mode == FileMode::Create && m_faults->failCreate) return nullptr;
    // OpenRead only reads, OpenWrite only writes, and any other mode does both.
    Opener opener{mode != FileMode::OpenWrite, mode != FileMode::OpenRead, share};
    std::string identity = Identity(native);
    auto [first, last] = m_openers->equal_range(identity);
    // Each side must accept the other. A reader that denies writing keeps a later writer out, and
    // is itself refused while a writer is open, even one that denies nothing.
    for (auto it = first; it != last; ++it) {
        const Opener& other = *it->second;
        if (!Allows(other.share, opener.reads, opener.writes) ||
            !Allows(share, other.reads, other.writes))
            return nullptr;
    }
    const char* cmode = mode == FileMode::OpenRead ? "rb"
                        : mode == FileMode::Create ? "w+b"
                                                   : "r+b";
    // Must follow the share check, because "w+b" empties an existing file at once. "r+b" keeps the
    // contents.
    std::FILE* file = std::fopen(native.string().c_str(), cmode);
    if (!file) return nullptr;
    // What was opened may not be what was looked at a moment before.
    struct stat opened {};
    if (::fstat(::fileno(file), &opened) != 0 || !S_ISREG(opened.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return std::make_unique<HostFile>(file, m_openers, m_faults, identity, opener);
}

std::vector<FolderEntry> HeadlessFiles::ListFolder(const std::string& path) {
    std::vector<FolderEntry> entries;
    std::error_code ec;
    // An error ends the loop and leaves the entries gathered so far, or none when the folder
    // cannot be opened. An entry whose type cannot be read is listed as not being a folder.
    for (fs::directory_iterator it(fs::path(HostPath(path)), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code typeError;
        entries.push_back({it->path().filename().string(), it->is_directory(typeError)});
    }
    return entries;
}

std::optional<std::vector<ListedName>> HeadlessFiles::ListForLookup(const std::string& folder) {
    std::vector<ListedName> names;
    std::error_code ec;
    // An empty name stands for the current folder.
    fs::directory_iterator it(fs::path(folder.empty() ? "." : HostPath(folder)), ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        // FileExists follows links; a link is left to it.
        std::error_code typeError;
        ListedName::Kind kind = ListedName::Kind::Unsure;
        if (!it->is_symlink(typeError) && !typeError)
            kind = it->is_directory(typeError) ? ListedName::Kind::Folder : ListedName::Kind::File;
        if (typeError) kind = ListedName::Kind::Unsure;
        names.push_back({it->path().filename().string(), kind});
    }
    // A listing cut short is discarded, so a caller cannot take a name it lacks for a file that
    // does not exist.
    if (ec) return std::nullopt;
    return names;
}

std::optional<std::string> HeadlessFiles::ShortPath(const std::string& path) {
    auto it = m_shortPaths.find(path);
    // The short form is given out only while it names an existing file itself. The lookup uses the
    // exact text passed to SetShortPath.
    if (it == m_shortPaths.end() || !FileExists(it->second)) return std::nullopt;
    return it->second;
}

} // namespace sys
