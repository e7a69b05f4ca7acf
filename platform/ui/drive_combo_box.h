#pragma once

#include "ui/combo_box.h"
#include "ui/directory_list_box.h"

#include <string>

namespace ui {

// The drives, names in upper case; choosing one sets its folder list's drive.
// A drive chosen whose root cannot be read (no disc, gone) raises the error
// "Не могу прочитать диск X:" after the box has gone back to the drive of its
// folder list, whose folders stay as they were.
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

    void Notification(Component& component, Operation operation) override;

protected:
    void Change() override;

private:
    std::string m_drive;
    DirectoryListBox* m_dirList = nullptr;
    std::string m_dirListName;
};

} // namespace ui
