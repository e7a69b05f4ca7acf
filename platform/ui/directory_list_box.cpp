/*
 * Shows a folder's path and subfolders as list rows and keeps a file list on the same folder.
 * Opening a row, by double-click or Return, turns it into a path with FolderAt and passes that to
 * SetDirectory, which refills the rows, updates the file list and then fires OnChange. SetDrive
 * picks a folder on the other drive and takes the same route. Fill sets the rows, m_pathRows and
 * m_subfolders together, and FolderAt relies on them matching.
 */
#include "ui/directory_list_box.h"

#include "sys/file_system.h"
#include "sys/files.h"
#include "sys/services.h"
#include "ui/application.h"
#include "ui/canvas.h"
#include "ui/class_builder.h"
#include "ui/file_type_pictures.h"
#include "ui/folder_path.h"
#include "ui/identifiers.h"

#include <algorithm>

namespace ui {

namespace {
std::vector<sys::FolderEntry> List(const std::string& folder) {
    return sys::CurrentServices().Files().ListFolder(folder);
}
} // namespace

const ClassInfo& DirectoryListBox::StaticClass() {
    static const ClassInfo info =
        ClassBuilder<DirectoryListBox>("DirectoryListBox", &ListBox::StaticClass())
            .String("FileList", &DirectoryListBox::FileListName, &DirectoryListBox::SetFileListName)
            .Stored([](const DirectoryListBox& d) { return !d.FileListName().empty(); })
            .Event("OnChange", &DirectoryListBox::OnChange)
            .Build();
    // A static initializer runs once, so repeated calls register the class a single time.
    static const bool registered = (ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

DirectoryListBox::DirectoryListBox(Component* owner) : ListBox(owner) {
    m_directory = sys::CurrentFolder();
    Fill();
}

FileListBox* DirectoryListBox::FileList() const {
    // A list set directly wins; otherwise the name is looked up among the owner's components on
    // every call, so it may be set before that component exists. A component of another type gives
    // null.
    if (m_fileList) return m_fileList;
    if (m_fileListName.empty() || !Owner()) return nullptr;
    return dynamic_cast<FileListBox*>(Owner()->FindComponent(m_fileListName));
}

void DirectoryListBox::SetFileList(FileListBox* list) {
    if (m_fileList) m_fileList->RemoveFreeNotification(*this);
    m_fileList = list;
    if (list) {
        // The free notification lets Notification clear the pointer when the list is destroyed.
        list->FreeNotification(*this);
        list->SetDirectory(m_directory);
    }
}

void DirectoryListBox::Notification(Component& component, Operation operation) {
    ListBox::Notification(component, operation);
    if (operation == Operation::Remove && &component == m_fileList) m_fileList = nullptr;
}

void DirectoryListBox::SetDirectory(const std::string& folder) {
    if (folder.empty()) return;
    m_directory = folder;
    Fill();
    // The file list moves before OnChange fires, so a handler already sees it on the new folder.
    if (FileListBox* list = FileList()) list->SetDirectory(m_directory);
    if (OnChange) OnChange(*this);
}

void DirectoryListBox::SetDrive(const std::string& drive) {
    std::string d = DriveOf(drive);
    if (d.empty() || DriveOf(m_directory) == d) return;
    // The folder this list last showed there, else the drive's current
    // folder as the system keeps it; the root when that folder is gone.
    auto shown = m_driveFolders.find(d);
    std::string folder = shown != m_driveFolders.end() ? shown->second : sys::DriveFolder(d);
    // A bare "d:" would mean the drive's current folder, so the backslash is needed to name the
    // root.
    if (folder.empty() || !sys::FolderExists(folder)) folder = d + "\\";
    SetDirectory(folder);
}

std::string DirectoryListBox::FolderAt(int row) const {
    std::vector<std::string> parts = SplitFolder(m_directory);
    if (row < 0) return {};
    // With three path rows, row 1 joins the first two parts of the path, and row 4 is
    // m_subfolders[1]. Negative rows and rows past the end give an empty string, which callers
    // treat as nothing to open.
    if (row < m_pathRows) return JoinFolder(parts, static_cast<std::size_t>(row) + 1);
    std::size_t sub = static_cast<std::size_t>(row - m_pathRows);
    if (sub >= m_subfolders.size()) return {};
    return JoinPath(m_directory, m_subfolders[sub]);
}

void DirectoryListBox::Fill() {
    // Remembered on every fill, so SetDrive can come back to this folder later.
    if (std::string drive = DriveOf(m_directory); !drive.empty())
        m_driveFolders[drive] = m_directory;
    std::vector<std::string> parts = SplitFolder(m_directory);
    m_subfolders.clear();
    for (const sys::FolderEntry& entry : List(m_directory))
        if (entry.folder) m_subfolders.push_back(entry.name);
    // Sorted before being copied into the rows, because FolderAt uses the same index for both.
    std::sort(m_subfolders.begin(), m_subfolders.end(), NameLess);
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < parts.size(); ++i)
        rows.push_back(i == 0 ? UpperCaseAscii(parts[i]) : parts[i]);
    m_pathRows = static_cast<int>(rows.size());
    rows.insert(rows.end(), m_subfolders.begin(), m_subfolders.end());
    SetItems(std::move(rows));
    // Selects the last path row, which is the current folder itself.
    SetItemIndex(m_pathRows - 1);
}

void DirectoryListBox::DblClick() {
    ListBox::DblClick();
    std::string folder = FolderAt(ItemIndex());
    if (!folder.empty()) SetDirectory(folder);
}

void DirectoryListBox::KeyDown(std::uint16_t& key, ShiftState shift) {
    ListBox::KeyDown(key, shift);
    // The key is tested after the base class has handled it, so a key cleared there opens nothing.
    if (key == keys::Return) {
        std::string folder = FolderAt(ItemIndex());
        if (!folder.empty()) SetDirectory(folder);
        key = 0;
    }
}

void DirectoryListBox::Loaded() {
    ListBox::Loaded();
    // While the form is being read, the named file list may not exist yet, so the folder is passed
    // on once loading is done.
    if (FileListBox* list = FileList()) list->SetDirectory(m_directory);
}

} // namespace ui
