#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

enum class FileDialogKind { Open, Save };

// Options of the standard file dialogs (bits).
enum class FileDialogOption : std::uint32_t {
    HideReadOnly = 1,
    PathMustExist = 2,
    FileMustExist = 4,
    OverwritePrompt = 8,
    NoNetworkButton = 16,
};

// One showing of a standard open or save dialog. The filter is pairs of a
// text and a pattern ("mp3 files|*.mp3|All|*.*"); filterIndex counts from 1.
struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::string title;
    std::string filter;
    int filterIndex = 1;
    std::string defaultExtension;
    std::string fileName;
    std::string initialFolder;
    std::uint32_t options = 0;
    bool Has(FileDialogOption o) const { return (options & static_cast<std::uint32_t>(o)) != 0; }
};

// What the user confirmed: the full file name and the filter chosen.
struct FileDialogAnswer {
    std::string fileName;
    int filterIndex = 1;
};

} // namespace ui
