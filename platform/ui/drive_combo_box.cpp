#include "ui/drive_combo_box.h"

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

const ClassInfo& DriveComboBox::StaticClass() {
    static const ClassInfo info =
        ClassBuilder<DriveComboBox>("DriveComboBox", &ComboBox::StaticClass())
            .String("DirList", &DriveComboBox::DirListName, &DriveComboBox::SetDirListName)
            .Stored([](const DriveComboBox& d) { return !d.DirListName().empty(); })
            .Build();
    static const bool registered = (ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

DriveComboBox::DriveComboBox(Component* owner) : ComboBox(owner) {
    SetUpperCase(true);
    std::vector<std::string> drives = sys::CurrentServices().Files().Drives();
    SetItems(drives);
    std::string current = DriveOf(sys::CurrentFolder());
    if (current.empty() && !drives.empty()) current = drives.front();
    SetDrive(current);
}

void DriveComboBox::SetDrive(const std::string& drive) {
    std::string d = drive.size() >= 2 ? std::string(1, static_cast<char>(std::tolower(
                                                           static_cast<unsigned char>(drive[0])))) +
                                            ":"
                                      : std::string();
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items()[static_cast<std::size_t>(i)], d)) {
            m_drive = d;
            SetItemIndex(i);
            if (DirectoryListBox* list = DirList()) list->SetDrive(m_drive);
            return;
        }
}

DirectoryListBox* DriveComboBox::DirList() const {
    if (m_dirList) return m_dirList;
    if (m_dirListName.empty() || !Owner()) return nullptr;
    return dynamic_cast<DirectoryListBox*>(Owner()->FindComponent(m_dirListName));
}

void DriveComboBox::SetDirList(DirectoryListBox* list) {
    if (m_dirList) m_dirList->RemoveFreeNotification(*this);
    m_dirList = list;
    if (list) list->FreeNotification(*this);
}

void DriveComboBox::Notification(Component& component, Operation operation) {
    ComboBox::Notification(component, operation);
    if (operation == Operation::Remove && &component == m_dirList) m_dirList = nullptr;
}

void DriveComboBox::Loaded() {
    ComboBox::Loaded();
}

void DriveComboBox::Change() {
    if (ItemIndex() >= 0) SetDrive(Items()[static_cast<std::size_t>(ItemIndex())]);
    ComboBox::Change();
}

} // namespace ui
