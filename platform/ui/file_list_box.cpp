/*
 * Fills a list box with the names of the files in one folder that pass a mask, and can draw each
 * row itself with a picture before the name. A change of mask or folder leads to Update, which
 * makes the folder current, lists it, filters, sorts and replaces the items. While the component
 * is being read, the setters only store their values, and Loaded then does one Update for both.
 */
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
    // Registers the class once, on the first call; the comma expression only gives the static a
    // value to hold.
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

// Unlike SetMask this does not skip an equal value, so setting the same folder again rereads it.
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
    // The caller asks for fewer rows than the picture has, so top is not negative: 16 rows cut to
    // 13 give top 1 and keep rows 1 to 13.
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
    // The background is filled before this check, so an index outside the items still leaves a
    // cleared row.
    if (index < 0 || index >= Count()) return;
    const std::string& name = Item(index);
    int x = rect.left + 2;
    if (m_showGlyphs) {
        const Icon& picture = FileTypePicture(FileTypeOf(name));
        // A 20 pixel row puts a 16 pixel picture 2 pixels down; a 13 pixel row gets the 13 middle
        // rows at its top edge.
        int rows = std::min(picture.Height(), rect.Height());
        int y = rect.top + (rect.Height() - rows) / 2;
        if (rows == picture.Height())
            canvas.DrawIcon(x, y, picture);
        else if (rows > 0)
            canvas.DrawIcon(x, y, MiddleRows(picture, rows));
        // Advances by the fixed width, not the picture's own, so the names line up even beside a
        // narrower or empty picture.
        x += kPictureWidth + 2;
    }
    int textHeight = canvas.TextExtent(name).height;
    // Text taller than the row starts at the row's top edge instead of above it.
    canvas.TextOut(x, rect.top + std::max(0, (rect.Height() - textHeight) / 2), name);
}

} // namespace ui
