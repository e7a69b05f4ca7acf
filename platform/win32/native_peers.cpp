#include "win32/native_peers.h"

#include "ui/application.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/list_box.h"
#include "win32/gdi_canvas.h"
#include "win32/wide_text.h"
#include "win32/win32_peer.h"

#include <algorithm>
#include <unordered_map>

namespace ui {

namespace {

HFONT MakeFont(const Font& font) {
    return CreateFontW(-font.height, 0, 0, 0, font.Has(FontStyle::Bold) ? FW_BOLD : FW_NORMAL,
                       font.Has(FontStyle::Italic), font.Has(FontStyle::Underline),
                       font.Has(FontStyle::StrikeOut), static_cast<BYTE>(font.charset),
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                       sys::Widen(font.name).c_str());
}

// What native controls share: the model's font as the window's.
class NativePeer : public Win32Peer {
public:
    NativePeer(WinControl& control, const CreateParams& params, const wchar_t* cls, DWORD style)
        : Win32Peer(control, params, cls, style) {
        ApplyFont();
    }
    ~NativePeer() override {
        if (m_font) DeleteObject(m_font);
    }
    void Changed(PeerChange what) override {
        if (what == PeerChange::Font) {
            ApplyFont();
            return;
        }
        if (what == PeerChange::Color) {
            InvalidateRect(Window(), nullptr, TRUE);
            return;
        }
        Win32Peer::Changed(what);
    }

protected:
    void ApplyFont() {
        HFONT old = m_font;
        m_font = MakeFont(Control().GetFont());
        SendMessageW(Window(), WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
        if (old) DeleteObject(old);
    }

private:
    HFONT m_font = nullptr;
};

class ListPeer : public NativePeer {
public:
    ListPeer(ListBox& list, const CreateParams& params)
        : NativePeer(list, params, L"LISTBOX", Style(list)), m_list(list) {
        SendMessageW(Window(), LB_SETITEMHEIGHT, 0, list.ItemHeight());
        Reset();
        ReportClientWidth();
    }

    static DWORD Style(const ListBox& list) {
        DWORD style = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS | WS_VSCROLL;
        if (list.MultiSelect()) style |= list.ExtendedSelect() ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
        if (list.Style() == ListBoxStyle::OwnerDrawFixed) style |= LBS_OWNERDRAWFIXED;
        return style;
    }

    void Changed(PeerChange what) override {
        Mirror(what);
        // Rows and size decide whether the scroll bar shows.
        ReportClientWidth();
    }

    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MOUSEMOVE:
            // The model selects and drags; the native control only shows it.
            Win32Peer::Handle(message, wParam, lParam, result);
            result = 0;
            return true;
        case WM_VSCROLL:
        case WM_MOUSEWHEEL:
            result = CallNative(message, wParam, lParam);
            m_list.WindowTopIndexChanged(
                static_cast<int>(SendMessageW(Window(), LB_GETTOPINDEX, 0, 0)));
            return true;
        case WM_SIZE:
            result = CallNative(message, wParam, lParam);
            ReportClientWidth();
            return true;
        }
        return Win32Peer::Handle(message, wParam, lParam, result);
    }

protected:
    bool Command(WORD code) override {
        if (code != LBN_SELCHANGE) return false;
        HWND w = Window();
        std::vector<bool> selected(static_cast<std::size_t>(m_list.Count()), false);
        int index;
        if (m_list.MultiSelect()) {
            selected = NativeSelection();
            index = static_cast<int>(SendMessageW(w, LB_GETCARETINDEX, 0, 0));
        } else {
            index = static_cast<int>(SendMessageW(w, LB_GETCURSEL, 0, 0));
            if (index >= 0 && index < m_list.Count())
                selected[static_cast<std::size_t>(index)] = true;
        }
        m_list.WindowSelectionChanged(selected, index,
                                      static_cast<int>(SendMessageW(w, LB_GETTOPINDEX, 0, 0)));
        return true;
    }

    bool DrawItem(const DRAWITEMSTRUCT& item) override {
        Rect rect{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
        RECT client;
        GetClientRect(Window(), &client);
        GdiCanvas canvas(item.hDC, {client.right, client.bottom});
        int index = static_cast<int>(item.itemID);
        if (index < 0 || index >= m_list.Count()) {
            if (item.itemState & ODS_FOCUS) canvas.DrawFocusRect(rect);
            return true;
        }
        if (item.itemAction == ODA_FOCUS) {
            canvas.DrawFocusRect(rect);
            return true;
        }
        OwnerDrawState state{m_list.Selected(index), false, (item.itemState & ODS_DISABLED) != 0};
        m_list.DrawItemOn(canvas, index, rect, state);
        if (item.itemState & ODS_FOCUS) canvas.DrawFocusRect(rect);
        return true;
    }

private:
    std::wstring Wide(int index) const { return sys::Widen(m_list.Item(index)); }

    void Mirror(PeerChange what) {
        HWND w = Window();
        switch (what) {
        case PeerChange::Items: {
            const ItemsChange& change = m_list.LastItemsChange();
            if (change.kind == ItemsChange::Kind::Insert) {
                SendMessageW(w, LB_INSERTSTRING, static_cast<WPARAM>(change.index),
                             reinterpret_cast<LPARAM>(Wide(change.index).c_str()));
            } else if (change.kind == ItemsChange::Kind::Delete) {
                SendMessageW(w, LB_DELETESTRING, static_cast<WPARAM>(change.index), 0);
            } else if (change.kind == ItemsChange::Kind::Set) {
                SendMessageW(w, LB_DELETESTRING, static_cast<WPARAM>(change.index), 0);
                SendMessageW(w, LB_INSERTSTRING, static_cast<WPARAM>(change.index),
                             reinterpret_cast<LPARAM>(Wide(change.index).c_str()));
            } else {
                Reset();
                return;
            }
            Selection();
            return;
        }
        case PeerChange::Selection:
            Selection();
            return;
        case PeerChange::TopRow:
            SendMessageW(w, LB_SETTOPINDEX, static_cast<WPARAM>(m_list.TopIndex()), 0);
            return;
        case PeerChange::ItemHeight:
            SendMessageW(w, LB_SETITEMHEIGHT, 0, m_list.ItemHeight());
            return;
        default:
            NativePeer::Changed(what);
        }
    }

    // The native list shows its vertical scroll bar only when the rows do
    // not fit, and its client area is narrower then.
    void ReportClientWidth() {
        RECT client;
        if (GetClientRect(Window(), &client)) m_list.WindowClientWidthChanged(client.right);
    }

    void Reset() {
        HWND w = Window();
        SendMessageW(w, WM_SETREDRAW, FALSE, 0);
        SendMessageW(w, LB_RESETCONTENT, 0, 0);
        SendMessageW(w, LB_INITSTORAGE, static_cast<WPARAM>(m_list.Count()), 32 * m_list.Count());
        for (int i = 0; i < m_list.Count(); ++i)
            SendMessageW(w, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(i).c_str()));
        Selection(); // the top row too
        SendMessageW(w, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(w, nullptr, TRUE);
    }

    // The native control's selected flags, one per model row, read in one
    // request rather than one per row.
    std::vector<bool> NativeSelection() const {
        HWND w = Window();
        std::vector<bool> selected(static_cast<std::size_t>(m_list.Count()), false);
        auto count = static_cast<int>(SendMessageW(w, LB_GETSELCOUNT, 0, 0));
        if (count <= 0) return selected;
        std::vector<int> rows(static_cast<std::size_t>(count));
        count = static_cast<int>(SendMessageW(w, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                              reinterpret_cast<LPARAM>(rows.data())));
        rows.resize(static_cast<std::size_t>(std::max(count, 0)));
        for (int row : rows)
            if (row >= 0 && row < m_list.Count()) selected[static_cast<std::size_t>(row)] = true;
        return selected;
    }

    void Selection() {
        HWND w = Window();
        if (m_list.MultiSelect()) {
            std::vector<bool> now = NativeSelection();
            for (int i = 0; i < m_list.Count(); ++i)
                if (now[static_cast<std::size_t>(i)] != m_list.Selected(i))
                    SendMessageW(w, LB_SETSEL, m_list.Selected(i), i);
            if (m_list.ItemIndex() >= 0)
                SendMessageW(w, LB_SETCARETINDEX, static_cast<WPARAM>(m_list.ItemIndex()), FALSE);
        } else {
            SendMessageW(w, LB_SETCURSEL, static_cast<WPARAM>(m_list.ItemIndex()), 0);
        }
        SendMessageW(w, LB_SETTOPINDEX, static_cast<WPARAM>(m_list.TopIndex()), 0);
    }

    ListBox& m_list;
};

bool IsKeyMessage(UINT message) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        return true;
    }
    return false;
}

class ComboPeer;

// The combo box peer of each subclassed edit field.
std::unordered_map<HWND, ComboPeer*>& ComboOfEdit() {
    static std::unordered_map<HWND, ComboPeer*> combos;
    return combos;
}

// The editable drop-down combo box. The focus lives in its inner edit
// field, so the keys arrive there: the edit is subclassed and hands them to
// the combo box's own key path (the model's key events, then the form's
// Tab, Enter, Esc and accelerators) before the edit sees them. The list's
// opening and closing go both ways: CB_SHOWDROPDOWN from the model,
// CBN_DROPDOWN and CBN_CLOSEUP back to it.
class ComboPeer : public NativePeer {
public:
    ComboPeer(ComboBox& combo, const CreateParams& params)
        : NativePeer(combo, params, L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL),
          m_combo(combo) {
        Items();
        Changed(PeerChange::Bounds);
        SetWindowTextW(Window(), sys::Widen(combo.Text()).c_str());
        SubclassEdit();
    }

    ~ComboPeer() override {
        // The control is gone by now; only the windows are touched.
        if (!m_edit) return;
        SetWindowLongPtrW(m_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_editProc));
        ComboOfEdit().erase(m_edit);
    }

    void Changed(PeerChange what) override {
        HWND w = Window();
        switch (what) {
        case PeerChange::Bounds: {
            // The window's height takes in the drop-down list.
            Rect b = m_combo.BoundsRect();
            int list = m_combo.ItemHeight() * m_combo.DropDownCount() + 4;
            SetWindowPos(w, nullptr, b.left, b.top, b.Width(), b.Height() + list,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return;
        }
        case PeerChange::Items:
            Items();
            return;
        case PeerChange::Selection:
            SendMessageW(w, CB_SETCURSEL, static_cast<WPARAM>(m_combo.ItemIndex()), 0);
            return;
        case PeerChange::ItemHeight:
            SendMessageW(w, CB_SETITEMHEIGHT, 0, m_combo.ItemHeight());
            Changed(PeerChange::Bounds);
            return;
        case PeerChange::DropDown: {
            bool dropped = m_combo.DroppedDown();
            if ((SendMessageW(w, CB_GETDROPPEDSTATE, 0, 0) != 0) != dropped)
                SendMessageW(w, CB_SHOWDROPDOWN, dropped, 0);
            // The window may have refused; the model follows what is shown.
            m_combo.WindowDropDownChanged(SendMessageW(w, CB_GETDROPPEDSTATE, 0, 0) != 0);
            return;
        }
        default:
            NativePeer::Changed(what);
        }
    }

    // The native control keeps the pointer itself.
    void SetCapture(bool) override {}

    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        // What the edit field passes on to the combo box while it handles a
        // key of its own is the native controls' business; the model had
        // that key already.
        if (m_inEditKey && IsKeyMessage(message)) return false;
        // The edit field and the list ask the combo box for their colours:
        // the combo box's own.
        if ((message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX) &&
            IsChildPart(reinterpret_cast<HWND>(lParam)))
            lParam = reinterpret_cast<LPARAM>(Window());
        return NativePeer::Handle(message, wParam, lParam, result);
    }

protected:
    bool Command(WORD code) override {
        HWND w = Window();
        switch (code) {
        case CBN_EDITCHANGE: {
            int n = GetWindowTextLengthW(w);
            std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
            GetWindowTextW(w, text.data(), n + 1);
            text.resize(static_cast<std::size_t>(n));
            m_combo.WindowTextEdited(sys::Narrow(text));
            return true;
        }
        case CBN_SETFOCUS:
            // The focus went to the edit field inside.
            m_combo.WindowFocused();
            return false;
        case CBN_SELCHANGE:
            m_combo.WindowItemChosen(static_cast<int>(SendMessageW(w, CB_GETCURSEL, 0, 0)));
            return true;
        case CBN_DROPDOWN:
            m_combo.WindowDropDownChanged(true);
            return true;
        case CBN_CLOSEUP:
            m_combo.WindowDropDownChanged(false);
            return true;
        }
        return false;
    }

private:
    void Items() {
        HWND w = Window();
        std::wstring text = sys::Widen(m_combo.Text());
        SendMessageW(w, CB_RESETCONTENT, 0, 0);
        for (const std::string& item : m_combo.Items())
            SendMessageW(w, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sys::Widen(item).c_str()));
        SendMessageW(w, CB_SETITEMHEIGHT, 0, m_combo.ItemHeight());
        if (m_combo.ItemIndex() >= 0)
            SendMessageW(w, CB_SETCURSEL, static_cast<WPARAM>(m_combo.ItemIndex()), 0);
        else
            SetWindowTextW(w, text.c_str());
    }

    bool IsChildPart(HWND window) const {
        return window && (window == m_edit || window == m_dropList);
    }

    void SubclassEdit() {
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        bool known = GetComboBoxInfo(Window(), &info);
        m_dropList = known ? info.hwndList : nullptr;
        HWND edit = known ? info.hwndItem : nullptr;
        if (!edit || edit == Window()) edit = GetWindow(Window(), GW_CHILD);
        if (!edit) return;
        m_edit = edit;
        ComboOfEdit()[edit] = this;
        m_editProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
    }

    static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
        auto& combos = ComboOfEdit();
        auto found = combos.find(edit);
        if (found == combos.end()) return DefWindowProcW(edit, message, wParam, lParam);
        ComboPeer* peer = found->second;
        WNDPROC native = peer->m_editProc;
        if (!IsKeyMessage(message)) return CallWindowProcW(native, edit, message, wParam, lParam);
        LRESULT result = 0;
        bool taken = false;
        // Nothing may unwind through the system's window procedure.
        try {
            taken = peer->EditKey(message, wParam, lParam, result);
        } catch (...) {
            Application::Instance().HandleException();
            taken = true;
        }
        if (taken) return result;
        // A handler may have destroyed the combo box, and its edit with it.
        found = combos.find(edit);
        if (found == combos.end() || found->second != peer) return 0;
        peer->m_inEditKey = true;
        result = CallWindowProcW(native, edit, message, wParam, lParam);
        // The edit is still there only while the peer is.
        found = combos.find(edit);
        if (found != combos.end() && found->second == peer) peer->m_inEditKey = false;
        return result;
    }

    // A key message of the edit field through the combo box's key path;
    // true when it goes no further.
    bool EditKey(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        bool keyDown = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        bool character = message == WM_CHAR || message == WM_SYSCHAR;
        if (character && m_charTaken) {
            // The character that the message loop made of a key-down that was
            // taken is kept from the edit. The model's key press sees it as on
            // any control; the accelerators had its key-down already.
            m_charTaken = false;
            if (message == WM_CHAR) Handle(message, wParam, lParam, result);
            result = 0;
            return true;
        }
        m_charTaken = false;
        HWND edit = m_edit;
        bool taken = Handle(message, wParam, lParam, result);
        // A handler may have destroyed this peer; then nothing of it is used.
        auto found = ComboOfEdit().find(edit);
        if (keyDown && taken && found != ComboOfEdit().end() && found->second == this)
            m_charTaken = true;
        return taken;
    }

    ComboBox& m_combo;
    HWND m_edit = nullptr;
    HWND m_dropList = nullptr;
    WNDPROC m_editProc = nullptr;
    bool m_inEditKey = false;
    bool m_charTaken = false;
};

class ButtonPeer : public NativePeer {
public:
    ButtonPeer(Button& button, const CreateParams& params)
        : NativePeer(button, params, L"BUTTON",
                     button.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
          m_button(button) {}

    void Changed(PeerChange what) override {
        if (what == PeerChange::Default) {
            SendMessageW(Window(), BM_SETSTYLE,
                         m_button.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
            return;
        }
        NativePeer::Changed(what);
    }
    void SetCapture(bool) override {}

protected:
    bool Command(WORD code) override {
        if (code != BN_CLICKED) return false;
        m_button.WindowClicked();
        return true;
    }

private:
    Button& m_button;
};

} // namespace

std::unique_ptr<WinPeer> CreateNativePeer(WinControl& control, const CreateParams& params) {
    if (auto* list = dynamic_cast<ListBox*>(&control))
        return std::make_unique<ListPeer>(*list, params);
    if (auto* combo = dynamic_cast<ComboBox*>(&control))
        return std::make_unique<ComboPeer>(*combo, params);
    if (auto* button = dynamic_cast<Button*>(&control))
        return std::make_unique<ButtonPeer>(*button, params);
    return nullptr;
}

} // namespace ui
