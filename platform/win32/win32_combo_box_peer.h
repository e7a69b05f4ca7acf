#pragma once

#include "win32/win32_native_peer.h"

namespace ui {

class ComboBox;

// The editable drop-down combo box: a native COMBOBOX. The focus lives in
// its inner edit field, so keys and mouse input arrive there: the edit is
// subclassed and hands them to the model first.
// - Keys go through the combo box's own key path (the model's key events,
//   then the form's Tab, Enter, Esc and accelerators) before the edit sees
//   them.
// - A press reaches the model's mouse entries in the combo box's client
//   coordinates, as a press on the combo box itself would, and so do the
//   moves and the release of that press; meanwhile the edit holds the
//   capture that the model asks for. The edit sees the input too, unless
//   the model holds a drag from the combo box (automatic drag mode).
//   Moves without a press are the edit's alone.
// The list's opening and closing go both ways: CB_SHOWDROPDOWN from the
// model, CBN_DROPDOWN and CBN_CLOSEUP back to it.
class Win32ComboBoxPeer : public Win32NativePeer {
public:
    Win32ComboBoxPeer(ComboBox& combo, const CreateParams& params);
    ~Win32ComboBoxPeer() override;

    void Changed(PeerChange what) override;
    void SetCapture(bool capture) override;
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

protected:
    Win32Peer* ColorSource(HWND child) override;
    bool Command(WORD code) override;

private:
    // CBN_EDITCHANGE: the user edited the text
    bool OnEditChange();
    // CBN_SETFOCUS: the focus went to the edit field inside
    bool OnEditFocus();
    // CBN_SELCHANGE: the user chose an item
    bool OnSelectionChange();
    // CBN_DROPDOWN, CBN_CLOSEUP: the list opened or closed
    bool OnDropDown(bool dropped);

    void MirrorBounds();
    void MirrorDropDown();
    void Items();
    void SubclassEdit();

    static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
    // A key message of the edit field through the combo box's key path;
    // true when it goes no further.
    bool EditKey(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // A mouse message of the edit field to the model.
    void EditMouse(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_CAPTURECHANGED of the edit field: (the window that takes the capture)
    void OnEditCaptureChanged(HWND taker);
    // The text cursor over the edit field during its press, where the model
    // shows the default one.
    void KeepEditCursor();
    // Whether the edit field is kept from the mouse message just handled.
    bool KeepsMouseFromEdit(UINT message);

    ComboBox& m_combo;
    HWND m_edit = nullptr;
    HWND m_dropList = nullptr;
    WNDPROC m_editProc = nullptr;
    bool m_inEditKey = false;
    bool m_charTaken = false;
    bool m_editPress = false;    // a press that began in the edit lasts
    bool m_keptFromEdit = false; // and the edit did not see it
};

} // namespace ui
