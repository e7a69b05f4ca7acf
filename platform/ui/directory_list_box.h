#pragma once

#include "ui/file_list_box.h"

#include <map>
#include <string>
#include <vector>

namespace ui {

// The current folder's path from its root, one row per level, followed by
// its subfolders; a double-click (or Enter) opens the row's folder. It sets
// the folder of its file list.
class DirectoryListBox : public ListBox {
public:
    explicit DirectoryListBox(Component* owner);

    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }

    const std::string& Directory() const { return m_directory; }
    void SetDirectory(const std::string& folder);
    // Moves to another drive ("d:", either case; the same drive or a bad
    // name does nothing): to the folder the list last showed there, else to
    // the drive's current folder (sys::DriveFolder), or to its root when
    // that folder no longer exists.
    void SetDrive(const std::string& drive);
    FileListBox* FileList() const;
    void SetFileList(FileListBox* list);
    const std::string& FileListName() const { return m_fileListName; }
    void SetFileListName(const std::string& name) { m_fileListName = name; }
    // The folder a row stands for.
    std::string FolderAt(int row) const;
    // How many rows the path takes (the subfolders follow).
    int PathRows() const { return m_pathRows; }

    void DblClick() override;
    void KeyDown(std::uint16_t& key, ShiftState shift) override;
    void Loaded() override;
    void Notification(Component& component, Operation operation) override;

    NotifyEvent OnChange;

private:
    void Fill();

    std::string m_directory;
    std::vector<std::string> m_subfolders;
    std::map<std::string, std::string> m_driveFolders; // "d:" -> last shown there
    int m_pathRows = 0;
    FileListBox* m_fileList = nullptr;
    std::string m_fileListName;
};

} // namespace ui
