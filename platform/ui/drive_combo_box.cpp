/*
 * Offers the system's drives in a combo box and steers a directory list with the choice. A user's
 * pick arrives in Change, which checks that the drive's root exists and then calls SetDrive; that
 * selects the row, stores the drive and passes it to the directory list. The list is either set
 * directly or found by name through the owner.
 */
#include "ui/drive_combo_box.h"

#include "sys/exception.h"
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
    // When the current folder has no drive letter, the first drive in the list is used.
    if (current.empty() && !drives.empty()) current = drives.front();
    SetDrive(current);
}

void DriveComboBox::SetDrive(const std::string& drive) {
    // Keeps only the first letter, in lower case, plus a colon: "C:\Work" becomes "c:". Text
    // shorter than two characters gives an empty string.
    std::string d = drive.size() >= 2 ? std::string(1, static_cast<char>(std::tolower(
                                                           static_cast<unsigned char>(drive[0])))) +
                                            ":"
                                      : std::string();
    // A drive not among the items changes nothing: m_drive, the selection and the folder list all
    // stay.
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items()[static_cast<std::size_t>(i)], d)) {
            m_drive = d;
            SetItemIndex(i);
            if (DirectoryListBox* list = DirList()) list->SetDrive(m_drive);
            return;
        }
}

DirectoryListBox* DriveComboBox::DirList() const {
    // The name is resolved on each call, so the directory list may be created after this box.
    if (m_dirList) return m_dirList;
    if (m_dirListName.empty() || !Owner()) return nullptr;
    return dynamic_cast<DirectoryListBox*>(Owner()->FindComponent(m_dirListName));
}

void DriveComboBox::SetDirList(DirectoryListBox* list) {
    if (m_dirList) m_dirList->RemoveFreeNotification(*this);
    m_dirList = list;
    // Asks to be told of the list's destruction, so that Notification can drop the pointer.
    if (list) list->FreeNotification(*this);
}

void DriveComboBox::Notification(Component& component, Operation operation) {
    ComboBox::Notification(component, operation);
    if (operation == Operation::Remove && &component == m_dirList) m_dirList = nullptr;
}

void DriveComboBox::Change() {
    // With no row selected there is no drive to check, only the base behaviour to run.
    if (ItemIndex() < 0) return ComboBox::Change();
    const std::string chosen = DriveOf(Items()[static_cast<std::size_t>(ItemIndex())]);
    if (!chosen.empty() && !sys::FolderExists(chosen + "\\")) {
        // A drive without a readable root (no disc, gone): the box goes back
        // to the drive its folder list shows, the lists stay as they are.
        DirectoryListBox* list = DirList();
        // m_drive still holds the previous drive here, because SetDrive has not run for the new
        // choice. It serves when there is no directory list or its folder has no drive.
        const std::string shown = list ? DriveOf(list->Directory()) : m_drive;
        // Done before the throw, so the box is consistent when the error reaches the caller. If
        // the list is already on this drive, its SetDrive returns early and the folder stays.
        SetDrive(shown.empty() ? m_drive : shown);
        throw sys::Exception(
            sys::FormatMessage("Не могу прочитать диск %s", UpperCaseAscii(chosen)));
    }
    SetDrive(chosen);
    // Runs last, after the box and the directory list have both moved to the new drive.
    ComboBox::Change();
}

} // namespace ui
