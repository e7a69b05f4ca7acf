#pragma once

#include "ui/combo_box.h"
#include "ui/list_box.h"

#include <map>
#include <string>
#include <vector>

namespace ui {

class DirectoryListBox;

// The files of a folder that match a mask of ';'-separated patterns,
// sorted by name; each row's text is the bare file name. Reading the
// folder makes it the process's current folder; a new list starts in the
// current folder. With ShowGlyphs the rows are drawn by the list (unless
// OnDrawItem is already assigned): the picture of the file's type (see
// file_type_pictures.h), vertically centred, then the name.
class FileListBox : public ListBox {
public:
    explicit FileListBox(Component* owner);

    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }

    const std::string& Mask() const { return m_mask; }
    void SetMask(const std::string& mask);
    const std::string& Directory() const { return m_directory; }
    void SetDirectory(const std::string& folder);
    bool ShowGlyphs() const { return m_showGlyphs; }
    void SetShowGlyphs(bool show);
    // Reads the folder again.
    void Update();

    void Loaded() override;

    // The room a row's picture takes, before the gap to the name.
    static constexpr int kPictureWidth = 16;

private:
    void DrawFile(Component&, int index, Rect rect, OwnerDrawState state);

    std::string m_mask = "*.*";
    std::string m_directory;
    bool m_showGlyphs = false;
};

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

// The drives, names in upper case; choosing one sets its folder list's drive.
class DriveComboBox : public ComboBox {
public:
    explicit DriveComboBox(Component* owner);

    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }

    // "c:", lower case; empty when there are no drives.
    const std::string& Drive() const { return m_drive; }
    void SetDrive(const std::string& drive);
    DirectoryListBox* DirList() const;
    void SetDirList(DirectoryListBox* list);
    const std::string& DirListName() const { return m_dirListName; }
    void SetDirListName(const std::string& name) { m_dirListName = name; }

    void Loaded() override;
    void Notification(Component& component, Operation operation) override;

protected:
    void Change() override;

private:
    std::string m_drive;
    DirectoryListBox* m_dirList = nullptr;
    std::string m_dirListName;
};

} // namespace ui
