// The editor's handlers by the names its design binds them with.
#include "playlist_editor.h"

#include <functional>

namespace {

using Notify = void(ui::Component&);

} // namespace

// Each callable published here holds the bare `this`, so it must not be called once the editor is
// gone. The names are plain strings with no tie to the methods beside them: renaming a method
// leaves its string as it was, and a mistyped string still compiles.
void TPlaylistEditor::PublishHandlers() {
    const struct {
        const char* name;
        // One member pointer type for the whole table is what lets a single loop publish it. A
        // handler with other parameters does not convert to this type and needs a call of its own,
        // as the list handlers below have.
        void (TPlaylistEditor::*handler)(ui::Component&);
    } notifies[] = {
        {"FormCreate", &TPlaylistEditor::FormCreate},
        {"FormDestroy", &TPlaylistEditor::FormDestroy},
        {"FormShow", &TPlaylistEditor::FormShow},
        {"FormHide", &TPlaylistEditor::FormHide},
        {"OKButtonClick", &TPlaylistEditor::OKButtonClick},
        {"AddButtonClick", &TPlaylistEditor::AddButtonClick},
        {"RemoveButtonClick", &TPlaylistEditor::RemoveButtonClick},
        {"ClearButtonClick", &TPlaylistEditor::ClearButtonClick},
        {"RandomizeButtonClick", &TPlaylistEditor::RandomizeButtonClick},
        {"NewPlaylist1Click", &TPlaylistEditor::NewPlaylist1Click},
        {"OpenPlaylist1Click", &TPlaylistEditor::OpenPlaylist1Click},
        {"SavePlaylist1Click", &TPlaylistEditor::SavePlaylist1Click},
        {"SavePlaylistAs1Click", &TPlaylistEditor::SavePlaylistAs1Click},
        {"AppendPlaylist1Click", &TPlaylistEditor::AppendPlaylist1Click},
        {"Exit1Click", &TPlaylistEditor::Exit1Click},
    };
    // bind_front fixes the editor as the object, which leaves a callable that takes the sender
    // alone.
    for (const auto& n : notifies)
        PublishHandler<Notify>(n.name, std::function<Notify>(std::bind_front(n.handler, this)));

    PublishHandler<void(ui::Component&, ui::MouseButton, ui::ShiftState, int, int)>(
        "ListMouseUp", std::bind_front(&TPlaylistEditor::ListMouseUp, this));
    // The key travels by reference, so a change the handler makes to it reaches the caller.
    PublishHandler<void(ui::Component&, std::uint16_t&, ui::ShiftState)>(
        "ListKeyUp", std::bind_front(&TPlaylistEditor::ListKeyUp, this));
    PublishHandler<void(ui::Component&, ui::Component&, int, int, ui::DragState, bool&)>(
        "ListDragOver", std::bind_front(&TPlaylistEditor::ListDragOver, this));
    PublishHandler<void(ui::Component&, ui::Component&, int, int)>(
        "ListDragDrop", std::bind_front(&TPlaylistEditor::ListDragDrop, this));
    // The second component is a pointer here but a reference in the two drag handlers above, so
    // only this handler can be given null for it.
    PublishHandler<void(ui::Component&, ui::Component*, int, int)>(
        "ListEndDrag", std::bind_front(&TPlaylistEditor::ListEndDrag, this));
    PublishHandler<void(ui::Component&, int, ui::Rect, ui::OwnerDrawState)>(
        "ListDrawItem", std::bind_front(&TPlaylistEditor::ListDrawItem, this));
}
