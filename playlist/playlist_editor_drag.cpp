// Dragging between and within the editor's lists, the drop marker, the
// auto-scroll and the drawing of the playlist's rows.
#include "playlist_editor.h"

#include "ui/canvas.h"
#include "ui/file_list_box.h"
#include "ui/screen.h"
#include "ui/timer.h"

#include <memory>

namespace {

// A copy of the picture with the pixels of one colour in another.
ui::Bitmap Recoloured(const ui::Bitmap& picture, ui::Pixel from, ui::Pixel to) {
    // Works on a copy because the stored glyph is used again for other rows. Only exact matches
    // change; near shades stay.
    ui::Bitmap copy = picture;
    for (int y = 0; y < copy.Height(); ++y)
        for (ui::Pixel* p = copy.Row(y); p != copy.Row(y) + copy.Width(); ++p)
            if (*p == from) *p = to;
    return copy;
}

bool InClientArea(const ui::Control& control, ui::Point p) {
    return control.ClientRect().Contains(p);
}

} // namespace

// Compares addresses, which is what makes the casts to ListBox in ListDragOver valid.
bool TPlaylistEditor::IsListBox(const ui::Component& c) const {
    return &c == PlayListBox || &c == FileListBox;
}

void TPlaylistEditor::ListDragOver(ui::Component& sender, ui::Component& source, int x, int y,
                                   ui::DragState state, bool& accept) {
    // Leaves `accept` as the caller set it when either side is not one of the two lists.
    if (!IsListBox(sender) || !IsListBox(source)) return;
    auto& target = static_cast<ui::ListBox&>(sender);
    auto& from = static_cast<ui::ListBox&>(source);
    accept = true;
    if (state == ui::DragState::Enter) {
        const bool same = &target == &from;
        // The cursor is set on the source box but depends on the box entered, so it is chosen anew
        // on each Enter.
        from.SetDragCursor(same                   ? playlist::kTrackDragCursor
                           : &from == PlayListBox ? playlist::kTrackDeleteCursor
                                                  : playlist::kTrackAddCursor);
        m_scrollTimer->SetEnabled(false);
        // Kept after Leave on purpose: the timer started there scrolls this box while the pointer
        // is outside it.
        m_dragTarget = &target;
    } else if (state == ui::DragState::Leave) {
        m_scrollTimer->SetEnabled(true);
    }
    // Does not return yet, because the marker below still has to follow or be erased.
    if (!InClientArea(target, {x, y})) accept = false;
    if (&target != PlayListBox) return;
    std::int32_t index = DropIndexAt(*PlayListBox, {x, y});
    // An unchanged index needs no redraw, but Leave must get through to erase the marker. Going
    // from row 3 to row 4 calls DrawDropMarker(3, 4); leaving then calls it with (4, -1).
    if (index == m_markerIndex && state != ui::DragState::Leave) return;
    // No marker is on screen when a drag enters, so an index left from before must not be erased.
    if (state == ui::DragState::Enter) m_markerIndex = -1;
    if (state == ui::DragState::Leave) index = -1;
    DrawDropMarker(m_markerIndex, index);
    m_markerIndex = index;
}

std::int32_t TPlaylistEditor::DropIndexAt(const ui::ListBox& box, ui::Point point) const {
    // A point outside the client area gives -1, which AddSelectedFiles takes as the end and
    // MoveSelected as row 0.
    const std::int32_t row =
        InClientArea(box, point) ? box.ItemAtPos(point, ui::RowHit::OrAfterLast) : -1;
    const int visible = VisibleRowsOf(box);
    // The rule below lets a drop go past the last visible row of a full box. With height 130, rows
    // of 13 and top row 5, the bottom row is 14; y up to 124 means 14, and from 125 on it means
    // 15.
    if (box.Count() < visible) return row;
    // The lowest pixels of the bottom row of the view mean "after it".
    if (row == box.TopIndex() + visible - 1 && point.y > box.Height() - box.ItemHeight() / 2)
        return row + 1;
    return row;
}

void TPlaylistEditor::MoveSelected(std::int32_t target) {
    // Returns before the refill, so a list too short to reorder keeps its selection.
    if (PlayListBox->Count() < 2) return;
    m_list.MoveSelected(SelectedRows(), target);
    FillPlayListBox();
}

void TPlaylistEditor::DrawDropMarker(std::int32_t oldIndex, std::int32_t newIndex) {
    // Without a window there is nothing to draw on.
    if (!HandleAllocated()) return;
    std::unique_ptr<ui::Canvas> canvas = Peer()->OpenCanvas();
    if (!canvas) return;
    // The marker is drawn on the form and not in the box, hence the box's Top. With top row 4,
    // rows of 13 and Top 40, index 6 gives (6 - 4) * 13 + 40 - 5 = 61, five pixels above the edge
    // where row 6 begins.
    const auto markerTop = [this](std::int32_t index) {
        return (index - PlayListBox->TopIndex()) * PlayListBox->ItemHeight() + PlayListBox->Top() -
               5;
    };
    // Erasing comes first: the square is 15 pixels high, so with lower rows the old and new places
    // overlap and erasing later would cut into the new icon.
    if (oldIndex != -1) {
        canvas->SetBrush({GetColor(), ui::BrushStyle::Solid});
        canvas->FillRect(ui::Rect::FromSize(2, markerTop(oldIndex), 15, 15));
    }
    if (newIndex != -1) canvas->DrawIcon(2, markerTop(newIndex), m_markerIcon);
}

void TPlaylistEditor::ScrollTimerTick(ui::Component&) {
    if (!m_dragTarget) return;
    // Converted to the form's coordinates, in which the box's Left and Top are given.
    const ui::Point p = ScreenToClient(ui::Screen::Instance().CursorPos());
    ui::ListBox& box = *m_dragTarget;
    if (!(p.x > box.Left() && p.x < box.Left() + box.Width())) return;
    // Moves one row a tick and stops at either end: with 30 rows and 10 visible the top row goes
    // no further than 20.
    if (p.y < box.Top() && box.TopIndex() > 0)
        box.SetTopIndex(box.TopIndex() - 1);
    else if (p.y > box.Top() + box.Height() && box.TopIndex() < box.Count() - VisibleRowsOf(box))
        box.SetTopIndex(box.TopIndex() + 1);
}

void TPlaylistEditor::ListDragDrop(ui::Component& sender, ui::Component& source, int x, int y) {
    if (!IsListBox(sender) || !IsListBox(source)) return;
    if (&sender == FileListBox) {
        // Playlist rows dropped on the file list are taken out of the playlist; no file is
        // touched. Files dropped on their own list do nothing.
        if (&source == PlayListBox) RemoveSelected();
        return;
    }
    const std::int32_t index = DropIndexAt(*PlayListBox, {x, y});
    if (&source == FileListBox)
        AddSelectedFiles(index);
    else
        MoveSelected(index);
}

void TPlaylistEditor::ListEndDrag(ui::Component&, ui::Component*, int, int) {
    m_scrollTimer->SetEnabled(false);
    // Makes ScrollTimerTick return at once, should it still be called.
    m_dragTarget = nullptr;
}

void TPlaylistEditor::ListDrawItem(ui::Component& control, int index, ui::Rect rect,
                                   ui::OwnerDrawState state) {
    auto& box = static_cast<ui::ListBox&>(control);
    ui::Canvas& canvas = box.Canvas();
    canvas.FillRect(rect);
    // The row's own background colour replaces the glyph's, which is white in the normal note and
    // black in the inverted one, so the note seems to stand directly on the row.
    const ui::Pixel brush = canvas.CurrentBrush().color.ToPixel();
    if (state.selected)
        canvas.Draw(rect.left + 1, rect.top, Recoloured(m_invertedNoteGlyph, 0x000000, brush));
    else
        canvas.Draw(rect.left + 1, rect.top, Recoloured(m_noteGlyph, 0xFFFFFF, brush));
    // An index outside the list gets background and note but no text. With a glyph 12 wide, drawn
    // at left + 1, the text starts at left + 18 and leaves a gap of 5.
    if (index >= 0 && index < box.Count())
        canvas.TextOut(rect.left + m_noteGlyph.Width() + 6, rect.top, box.Item(index));
}
