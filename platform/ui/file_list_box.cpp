#include "ui/file_list_box.h"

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

// ---------------------------------------------------------------- FileListBox

const ClassInfo& FileListBox::StaticClass() {
    static const ClassInfo info =
        ClassBuilder<FileListBox>("FileListBox", &ListBox::StaticClass())
            .String("Mask", &FileListBox::Mask, &FileListBox::SetMask)
            .Boolean("ShowGlyphs", &FileListBox::ShowGlyphs, &FileListBox::SetShowGlyphs)
            .Default(false)
            .Build();
    static const bool registered = (ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

FileListBox::FileListBox(Component* owner) : ListBox(owner) {
    m_directory = sys::CurrentFolder();
    Update();
}

void FileListBox::SetMask(const std::string& mask) {
    if (mask == m_mask) return;
    m_mask = mask;
    if (!HasState(ComponentState::Reading)) Update();
}

void FileListBox::SetDirectory(const std::string& folder) {
    m_directory = folder;
    if (!HasState(ComponentState::Reading)) Update();
}

void FileListBox::SetShowGlyphs(bool show) {
    m_showGlyphs = show;
    if (show) {
        SetStyle(ListBoxStyle::OwnerDrawFixed);
        if (!OnDrawItem)
            OnDrawItem = [this](Component& sender, int index, Rect rect, OwnerDrawState state) {
                DrawFile(sender, index, rect, state);
            };
    }
    InvalidateRect(ClientRect());
}

void FileListBox::Update() {
    if (!m_directory.empty()) sys::SetCurrentFolder(m_directory);
    std::vector<std::string> names;
    for (const sys::FolderEntry& entry : List(m_directory))
        if (!entry.folder && MatchesMask(entry.name, m_mask)) names.push_back(entry.name);
    std::sort(names.begin(), names.end(), NameLess);
    SetItems(std::move(names));
}

void FileListBox::Loaded() {
    ListBox::Loaded();
    Update();
}

namespace {
// The middle rows of a picture taller than the row it goes into, so that
// it stays inside its row.
Icon MiddleRows(const Icon& picture, int rows) {
    int top = (picture.Height() - rows) / 2;
    Bitmap image(picture.Width(), rows);
    std::vector<std::uint8_t> transparent;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            image.Set(x, y, picture.Image().At(x, top + y));
            transparent.push_back(picture.Transparent(x, top + y) ? 1 : 0);
        }
    return Icon(std::move(image), std::move(transparent));
}
} // namespace

void FileListBox::DrawFile(Component&, int index, Rect rect, OwnerDrawState) {
    // DrawItemOn has set the row's brush and text colour (the selection's
    // for a selected row); the picture's background lets the row show.
    ui::Canvas& canvas = Canvas();
    canvas.FillRect(rect);
    if (index < 0 || index >= Count()) return;
    const std::string& name = Item(index);
    int x = rect.left + 2;
    if (m_showGlyphs) {
        const Icon& picture = FileTypePicture(FileTypeOf(name));
        int rows = std::min(picture.Height(), rect.Height());
        int y = rect.top + (rect.Height() - rows) / 2;
        if (rows == picture.Height())
            canvas.DrawIcon(x, y, picture);
        else if (rows > 0)
            canvas.DrawIcon(x, y, MiddleRows(picture, rows));
        x += kPictureWidth + 2;
    }
    int textHeight = canvas.TextExtent(name).height;
    canvas.TextOut(x, rect.top + std::max(0, (rect.Height() - textHeight) / 2), name);
}

// ---------------------------------------------------------------- DirectoryListBox

const ClassInfo& DirectoryListBox::StaticClass() {
    static const ClassInfo info =
        ClassBuilder<DirectoryListBox>("DirectoryListBox", &ListBox::StaticClass())
            .String("FileList", &DirectoryListBox::FileListName, &DirectoryListBox::SetFileListName)
            .Stored([](const DirectoryListBox& d) { return !d.FileListName().empty(); })
            .Event("OnChange", &DirectoryListBox::OnChange)
            .Build();
    static const bool registered = (ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

DirectoryListBox::DirectoryListBox(Component* owner) : ListBox(owner) {
    m_directory = sys::CurrentFolder();
    Fill();
}

FileListBox* DirectoryListBox::FileList() const {
    if (m_fileList) return m_fileList;
    if (m_fileListName.empty() || !Owner()) return nullptr;
    return dynamic_cast<FileListBox*>(Owner()->FindComponent(m_fileListName));
}

void DirectoryListBox::SetFileList(FileListBox* list) {
    if (m_fileList) m_fileList->RemoveFreeNotification(*this);
    m_fileList = list;
    if (list) {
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
    if (folder.empty() || !sys::FolderExists(folder)) folder = d + "\\";
    SetDirectory(folder);
}

std::string DirectoryListBox::FolderAt(int row) const {
    std::vector<std::string> parts = SplitFolder(m_directory);
    if (row < 0) return {};
    if (row < m_pathRows) return JoinFolder(parts, static_cast<std::size_t>(row) + 1);
    std::size_t sub = static_cast<std::size_t>(row - m_pathRows);
    if (sub >= m_subfolders.size()) return {};
    return JoinPath(m_directory, m_subfolders[sub]);
}

void DirectoryListBox::Fill() {
    if (std::string drive = DriveOf(m_directory); !drive.empty())
        m_driveFolders[drive] = m_directory;
    std::vector<std::string> parts = SplitFolder(m_directory);
    m_subfolders.clear();
    for (const sys::FolderEntry& entry : List(m_directory))
        if (entry.folder) m_subfolders.push_back(entry.name);
    std::sort(m_subfolders.begin(), m_subfolders.end(), NameLess);
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < parts.size(); ++i)
        rows.push_back(i == 0 ? UpperCaseAscii(parts[i]) : parts[i]);
    m_pathRows = static_cast<int>(rows.size());
    rows.insert(rows.end(), m_subfolders.begin(), m_subfolders.end());
    SetItems(std::move(rows));
    SetItemIndex(m_pathRows - 1);
}

void DirectoryListBox::DblClick() {
    ListBox::DblClick();
    std::string folder = FolderAt(ItemIndex());
    if (!folder.empty()) SetDirectory(folder);
}

void DirectoryListBox::KeyDown(std::uint16_t& key, ShiftState shift) {
    ListBox::KeyDown(key, shift);
    if (key == keys::Return) {
        std::string folder = FolderAt(ItemIndex());
        if (!folder.empty()) SetDirectory(folder);
        key = 0;
    }
}

void DirectoryListBox::Loaded() {
    ListBox::Loaded();
    if (FileListBox* list = FileList()) list->SetDirectory(m_directory);
}

// ---------------------------------------------------------------- DriveComboBox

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
