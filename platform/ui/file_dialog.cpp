/*
 * Describes the open and save dialogs to the class system and runs them through the backend.
 * Execute copies the properties into a request, and only a confirmed, non-empty answer is written
 * back, so a cancelled dialog leaves the component as it was. A confirmed file name and filter
 * index become the starting values of the next showing.
 */
#include "ui/file_dialog.h"

#include "sys/files.h"
#include "sys/win_path.h"
#include "ui/backend/backend.h"
#include "ui/backend/window_system.h"
#include "ui/class_builder.h"
#include "ui/folder_path.h"

namespace ui {

namespace {
const std::vector<std::string> kOptionNames{"HideReadOnly", "PathMustExist", "FileMustExist",
                                            "OverwritePrompt", "NoNetworkButton"};

// Templated on the dialog class so that the accessors are bound to that exact type. Each Stored or
// Default applies to the property just before it; an empty title, file name or initial folder is
// not stored.
template <class T> ClassBuilder<T> DialogProperties(const char* name) {
    ClassBuilder<T> b(name, &Component::StaticClass());
    b.String("Title", &T::Title, &T::SetTitle)
        .Stored([](const T& d) { return !d.Title().empty(); })
        .String("Filter", &T::Filter, &T::SetFilter)
        .Integer("FilterIndex", &T::FilterIndex, &T::SetFilterIndex)
        .Default(std::int32_t{1})
        .String("DefaultExt", &T::DefaultExt, &T::SetDefaultExt)
        .String("FileName", &T::FileName, &T::SetFileName)
        .Stored([](const T& d) { return !d.FileName().empty(); })
        .String("InitialDir", &T::InitialDir, &T::SetInitialDir)
        .Stored([](const T& d) { return !d.InitialDir().empty(); })
        .Set("Options", kOptionNames, &T::Options, &T::SetOptions);
    return b;
}
} // namespace

const ClassInfo& FileDialog::StaticClass() {
    static const ClassInfo info = DialogProperties<FileDialog>("FileDialog").Build();
    return info;
}

const ClassInfo& OpenDialog::StaticClass() {
    static const ClassInfo info = [] {
        ClassInfo i = DialogProperties<OpenDialog>("OpenDialog").Build();
        // The shared builder names Component as the base, so the base is redirected to FileDialog
        // before the description is frozen in the const static.
        i.base = &FileDialog::StaticClass();
        return i;
    }();
    // Registration happens once, on the first call. FileDialog itself is not registered, only its
    // open and save forms.
    static const bool registered = (ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

const ClassInfo& SaveDialog::StaticClass() {
    static const ClassInfo info = [] {
        ClassInfo i = DialogProperties<SaveDialog>("SaveDialog").Build();
        i.base = &FileDialog::StaticClass();
        return i;
    }();
    static const bool registered = (ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

FileDialog::FileDialog(Component* owner, FileDialogKind kind) : Component(owner), m_kind(kind) {}

void FileDialog::SetDefaultExt(const std::string& extension) {
    std::string e = extension;
    // "*.txt" and ".txt" both become "txt", so Execute can add its own dot without doubling it.
    // The longer prefix is tested first, and only one prefix is removed.
    if (e.rfind("*.", 0) == 0)
        e.erase(0, 2);
    else if (e.rfind(".", 0) == 0)
        e.erase(0, 1);
    m_defaultExt = e;
}

bool FileDialog::Execute() {
    FileDialogRequest request;
    request.kind = m_kind;
    request.title = m_title;
    request.filter = m_filter;
    request.filterIndex = m_filterIndex;
    request.defaultExtension = m_defaultExt;
    request.fileName = m_fileName;
    request.initialFolder = m_initialDir;
    request.options = m_options;
    std::optional<FileDialogAnswer> answer = CurrentBackend().Windows().RunFileDialog(request);
    // Cancelling and an empty name are treated alike: nothing is changed, not even the current
    // folder.
    if (!answer || answer->fileName.empty()) return false;
    std::string name = answer->fileName;
    // With the default "txt", "notes" becomes "notes.txt", while a name that already contains a
    // dot is kept. Only the name part is searched, so a dot in a folder's name does not count.
    if (!m_defaultExt.empty() && sys::SplitPath(name).name.find('.') == std::string::npos)
        name += "." + m_defaultExt;
    m_fileName = name;
    m_filterIndex = answer->filterIndex;
    std::string folder = FolderOf(name);
    // Changes the current folder for the whole process, so relative paths used afterwards resolve
    // against the chosen file's folder. A name without a folder leaves it alone.
    if (!folder.empty()) sys::SetCurrentFolder(folder);
    return true;
}

} // namespace ui
