#pragma once

#include "ui/list_box.h"

#include <string>

namespace ui {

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

} // namespace ui
