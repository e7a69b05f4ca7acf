// The native peers under Wine: keys typed into a combo box's edit field
// take the model's path, the drop-down list's state goes both ways, a
// covered edit field's caret does not blink, and a list box's client width
// follows its scroll bar.
#include "test_platform.h"
#include "win32_test_window.h"

#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/panel.h"

#include "win32/windows_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace test {
namespace {

class Win32NativePeers : public ::testing::Test {
protected:
    Win32NativePeers() : form(new ui::Form(nullptr)) {
        form->SetBorderStyle(ui::FormBorderStyle::ToolWindow);
        form->SetBounds(100, 100, 420, 260);
        combo = new ui::ComboBox(form);
        combo->SetParent(form);
        combo->SetBounds(10, 10, 150, 21);
        combo->SetItems({"a.mp3", "b.mp3", "c.mp3"});
        combo->OnChange = [this](ui::Component&) { log.push_back("change " + combo->Text()); };
        combo->OnDropDown = [this](ui::Component&) { log.push_back("drop down"); };
        combo->OnCloseUp = [this](ui::Component&) { log.push_back("close up"); };
        ok = AddButton("OK", 10);
        ok->SetDefault(true);
        cancel = AddButton("Cancel", 40);
        cancel->SetCancel(true);
        form->Show();
        combo->SetFocus();
        Pump();
        log.clear();
    }
    ~Win32NativePeers() override { ui::Form::Free(form); }

    ui::Button* AddButton(const std::string& caption, int top) {
        auto* b = new ui::Button(form);
        b->SetParent(form);
        b->SetBounds(300, top, 75, 25);
        b->SetCaption(caption);
        b->OnClick = [this, caption](ui::Component&) { log.push_back("click " + caption); };
        return b;
    }
    COMBOBOXINFO Info() {
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        GetComboBoxInfo(Hwnd(*combo), &info);
        return info;
    }
    HWND Edit() { return Info().hwndItem; }
    bool NativeDropped() { return SendMessageW(Hwnd(*combo), CB_GETDROPPEDSTATE, 0, 0) != 0; }
    // A key as the keyboard gives it: posted, so that the message loop
    // makes its character, then released.
    void Key(HWND window, UINT vk) {
        LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
        PostMessageW(window, WM_KEYDOWN, vk, scan | 1);
        Pump();
        PostMessageW(window, WM_KEYUP, vk, scan | 1 | (3 << 30));
        Pump();
    }
    std::wstring EditText() {
        wchar_t text[64] = {};
        GetWindowTextW(Edit(), text, 64);
        return text;
    }

    ui::Form* form;
    ui::ComboBox* combo;
    ui::Button* ok;
    ui::Button* cancel;
    std::vector<std::string> log;
};

TEST_F(Win32NativePeers, KeysTypedIntoTheEditFieldReachTheModelFirst) {
    ASSERT_NE(Edit(), nullptr);
    combo->OnKeyDown = [this](ui::Component&, std::uint16_t& key, ui::ShiftState) {
        log.push_back("down " + std::to_string(key));
        if (key == 'B') key = 0;
    };
    combo->OnKeyPress = [this](ui::Component&, char32_t& ch) {
        log.push_back(std::string("press ") + static_cast<char>(ch));
        if (ch == 'c') ch = 0;
    };
    combo->OnKeyUp = [this](ui::Component&, std::uint16_t& key, ui::ShiftState) {
        log.push_back("up " + std::to_string(key));
    };
    for (UINT vk : {'A', 'B', 'C', 'D'})
        Key(Edit(), vk);
    // The zeroed key-down keeps its character from the edit field; the
    // model's key press still sees it, as on any control.
    EXPECT_EQ(log, (std::vector<std::string>{"down 65", "press a", "change a", "up 65", "down 66",
                                             "press b", "up 66", "down 67", "press c", "up 67",
                                             "down 68", "press d", "change ad", "up 68"}));
    EXPECT_EQ(EditText(), L"ad");
    EXPECT_EQ(combo->Text(), "ad");
}

TEST_F(Win32NativePeers, EnterAndEscInTheEditFieldCloseTheListOrReachTheFormsButtons) {
    struct Case {
        UINT vk;
        bool dropped;
        bool zeroedByHandler;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases{
        {VK_RETURN, false, false, {"click OK"}},
        {VK_ESCAPE, false, false, {"click Cancel"}},
        {VK_RETURN, true, false, {"close up"}},
        {VK_ESCAPE, true, false, {"close up"}},
        {VK_RETURN, false, true, {}},
        {VK_ESCAPE, false, true, {}},
    };
    for (const Case& c : cases) {
        combo->OnKeyDown = [&](ui::Component&, std::uint16_t& key, ui::ShiftState) {
            if (c.zeroedByHandler) key = 0;
        };
        combo->SetDroppedDown(c.dropped);
        ASSERT_EQ(NativeDropped(), c.dropped);
        Pump();
        log.clear();
        Key(Edit(), c.vk);
        EXPECT_EQ(log, c.log) << c.vk << " " << c.dropped << " " << c.zeroedByHandler;
        EXPECT_FALSE(combo->DroppedDown());
        EXPECT_FALSE(NativeDropped());
        EXPECT_TRUE(combo->Focused());
    }
}

TEST_F(Win32NativePeers, TabAndAcceleratorsFromTheEditFieldMoveTheFocus) {
    // The focus is checked in the model: other programs on the display may
    // take the window system's focus away at any time.
    Key(Edit(), VK_TAB);
    EXPECT_TRUE(ok->Focused());
    combo->SetFocus();
    Pump();
    auto* list = new ui::ListBox(form);
    list->SetParent(form);
    list->SetBounds(10, 100, 120, 80);
    auto* label = new ui::Label(form);
    label->SetParent(form);
    label->SetBounds(10, 80, 80, 13);
    label->SetCaption("&Плэйлист:");
    label->SetFocusControl(list);
    Pump();
    SendMessageW(Edit(), WM_SYSCHAR, L'п', KF_ALTDOWN << 16);
    Pump();
    EXPECT_TRUE(list->Focused());
    EXPECT_EQ(EditText(), L"");
}

TEST_F(Win32NativePeers, TheDroppedDownStateGoesBothWays) {
    combo->SetDroppedDown(true);
    EXPECT_TRUE(NativeDropped());
    EXPECT_TRUE(IsWindowVisible(Info().hwndList));
    combo->SetDroppedDown(false);
    EXPECT_FALSE(NativeDropped());
    // The keyboard's own way of opening and closing it, in the edit field.
    Key(Edit(), VK_F4);
    EXPECT_TRUE(combo->DroppedDown());
    EXPECT_TRUE(NativeDropped());
    SendMessageW(Hwnd(*combo), CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_FALSE(combo->DroppedDown());
    Pump();
    // Neither opening nor closing is a change of the text.
    EXPECT_EQ(log, (std::vector<std::string>{"drop down", "close up", "drop down", "close up"}));
}

TEST_F(Win32NativePeers, APressOnTheArrowOpensTheListAndAPressOnARowChoosesAnItem) {
    COMBOBOXINFO info = Info();
    POINT arrow{(info.rcButton.left + info.rcButton.right) / 2,
                (info.rcButton.top + info.rcButton.bottom) / 2};
    SendMessageW(Hwnd(*combo), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(arrow.x, arrow.y));
    SendMessageW(Hwnd(*combo), WM_LBUTTONUP, 0, MAKELPARAM(arrow.x, arrow.y));
    Pump();
    ASSERT_TRUE(combo->DroppedDown());
    ASSERT_TRUE(NativeDropped());
    // The list holds the pointer; a press and release on its second row.
    HWND list = info.hwndList;
    EXPECT_EQ(GetCapture(), list);
    int row = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(5, row + row / 2));
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, row + row / 2));
    SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(5, row + row / 2));
    Pump();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_FALSE(NativeDropped());
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "b.mp3");
    // Windows leaves the order of the choice and the closing open.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"change b.mp3", "close up", "drop down"}));
}

TEST_F(Win32NativePeers, AHiddenOrDisabledComboBoxDoesNotOpen) {
    combo->Hide();
    combo->SetDroppedDown(true);
    EXPECT_FALSE(NativeDropped());
    combo->Show();
    combo->SetEnabled(false);
    combo->SetDroppedDown(true);
    EXPECT_FALSE(NativeDropped());
    combo->SetEnabled(true);
    combo->SetDroppedDown(true);
    ASSERT_TRUE(NativeDropped());
    combo->SetEnabled(false);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_FALSE(NativeDropped());
    EXPECT_EQ(log, (std::vector<std::string>{"drop down", "close up"}));
}

TEST_F(Win32NativePeers, TheEditFieldAndTheListTakeTheComboBoxsColours) {
    combo->SetColor(ui::Color::Rgb(0, 255, 255));
    ui::Font font = combo->GetFont();
    font.color = ui::Color::Rgb(255, 0, 0);
    combo->SetFont(font);
    Pump();
    COMBOBOXINFO info = Info();
    HWND edit = info.hwndItem;
    // The edit field painted into a bitmap of our own: the screen may be
    // covered by other programs' windows.
    RECT r;
    GetClientRect(edit, &r);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageW(edit, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory),
                 PRF_CLIENT | PRF_ERASEBKGND);
    EXPECT_EQ(GetPixel(memory, r.right - 3, r.bottom / 2), RGB(0, 255, 255));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    // What the edit and the list ask their parent, the combo box, for.
    for (UINT message : {WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX}) {
        HDC memory = CreateCompatibleDC(nullptr);
        HWND asking = message == WM_CTLCOLOREDIT ? edit : info.hwndList;
        SendMessageW(Hwnd(*combo), message, reinterpret_cast<WPARAM>(memory),
                     reinterpret_cast<LPARAM>(asking));
        EXPECT_EQ(GetBkColor(memory), RGB(0, 255, 255)) << message;
        EXPECT_EQ(GetTextColor(memory), RGB(255, 0, 0)) << message;
        DeleteDC(memory);
    }
}

// A list box whose rows stop fitting gets a scroll bar, and loses it when
// they fit again; the model's client width, the rows it draws and the row at
// a point follow the native client area.
TEST_F(Win32NativePeers, PressesInTheEditFieldReachTheModelAndStartItsDrag) {
    ASSERT_NE(Edit(), nullptr);
    auto* target = new ui::ListBox(form);
    target->SetName("Target");
    target->SetParent(form);
    target->SetBounds(10, 100, 137, 100);
    combo->SetName("Source");
    combo->OnMouseDown = [this](ui::Component&, ui::MouseButton, ui::ShiftState, int x, int y) {
        log.push_back("press " + std::to_string(x) + "," + std::to_string(y));
    };
    target->OnDragOver = [this](ui::Component&, ui::Component& source, int, int,
                                ui::DragState state, bool& accept) {
        if (state != ui::DragState::Move)
            log.push_back("over " + std::to_string(static_cast<int>(state)) + " " + source.Name());
        accept = true;
    };
    target->OnDragDrop = [this](ui::Component&, ui::Component& source, int x, int y) {
        log.push_back("drop from " + source.Name() + " " + std::to_string(x) + "," +
                      std::to_string(y));
    };
    combo->OnEndDrag = [this](ui::Component&, ui::Component* to, int, int) {
        log.push_back(std::string("end ") + (to ? to->Name() : "-"));
    };
    Pump();
    RealMouse mouse;
    const POINT inEdit = ScreenPoint(*combo, 20, 8);
    ASSERT_EQ(WindowFromPoint(inEdit), Edit());

    // Manual drag mode: the model hears the press, in the combo box's
    // coordinates, and the edit field has it too.
    mouse.Send(WM_LBUTTONDOWN, inEdit, MK_LBUTTON);
    EXPECT_EQ(GetCapture(), Edit());
    mouse.Send(WM_MOUSEMOVE, {inEdit.x + 6, inEdit.y}, MK_LBUTTON);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_IBEAM));
    mouse.Send(WM_LBUTTONUP, {inEdit.x + 6, inEdit.y});
    EXPECT_EQ(log, (std::vector<std::string>{"press 20,8"}));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), Edit());

    // Automatic drag mode: a drag from the edit field onto the list box.
    log.clear();
    combo->SetDragMode(ui::DragMode::Automatic);
    mouse.Drag(inEdit, ScreenPoint(*target, 20, 30));
    EXPECT_EQ(log, (std::vector<std::string>{"press 20,8", "over 0 Source", "over 1 Source",
                                             "drop from Source 20,30", "end Target"}));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(combo->Dragging());
}

// The caret blinks by the window system's timer messages to the field.
HWND g_blinking = nullptr;
int g_blinks = 0;

LRESULT CALLBACK CountBlinks(int code, WPARAM wParam, LPARAM lParam) {
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (code >= 0 && msg->hwnd == g_blinking && msg->message == 0x0118 /* WM_SYSTIMER */)
        ++g_blinks;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

int CaretBlinks(HWND edit, unsigned ms) {
    g_blinking = edit;
    g_blinks = 0;
    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, CountBlinks, nullptr, GetCurrentThreadId());
    Pump(ms);
    UnhookWindowsHookEx(hook);
    return g_blinks;
}

TEST_F(Win32NativePeers, TheCaretOfAFocusedEditFieldBlinksUnlessASiblingCoversTheField) {
    EXPECT_GE(CaretBlinks(Edit(), 1600), 2) << "in sight";
    struct Cover {
        const char* what;
        ui::Rect bounds;
        int blinks; // at least that many, or none (0)
    };
    const Cover covers[] = {
        {"half covered", {10, 10, 80, 31}, 2},
        {"covered whole", {5, 5, 165, 40}, 0},
    };
    for (const Cover& c : covers) {
        auto* panel = new ui::Panel(form);
        panel->SetParent(form);
        panel->SetBounds(c.bounds.left, c.bounds.top, c.bounds.Width(), c.bounds.Height());
        ok->SetFocus();
        Pump();
        combo->SetFocus();
        Pump();
        ASSERT_EQ(GetFocus(), Edit()) << c.what;
        const int blinks = CaretBlinks(Edit(), 1600);
        if (c.blinks == 0)
            EXPECT_EQ(blinks, 0) << c.what;
        else
            EXPECT_GE(blinks, c.blinks) << c.what;
        // Typing still reaches the covered field.
        Key(Edit(), 'Q');
        EXPECT_EQ(combo->Text().back(), 'q') << c.what;
        delete panel;
    }
}

TEST_F(Win32NativePeers, AListBoxsClientWidthFollowsItsScrollBar) {
    auto* list = new ui::ListBox(form);
    list->SetStyle(ui::ListBoxStyle::OwnerDrawFixed);
    list->SetParent(form);
    list->SetBounds(10, 100, 137, 68);
    list->SetItemHeight(16);
    std::vector<ui::Rect> drawn;
    list->OnDrawItem = [&](ui::Component&, int, ui::Rect rect, ui::OwnerDrawState) {
        drawn.push_back(rect);
    };
    auto nativeWidth = [&] {
        RECT client;
        GetClientRect(Hwnd(*list), &client);
        return static_cast<int>(client.right);
    };
    list->SetItems({"1", "2"});
    Pump();
    const int full = list->Width() - 4;
    EXPECT_EQ(nativeWidth(), full);
    EXPECT_EQ(list->ClientWidth(), full);
    struct Step {
        int rows;
        bool scrollBar;
    };
    for (const Step& s : std::vector<Step>{{10, true}, {2, false}, {6, true}, {4, false}}) {
        std::vector<std::string> items;
        for (int i = 0; i < s.rows; ++i)
            items.push_back(std::to_string(i));
        list->SetItems(items);
        drawn.clear();
        RedrawWindow(Hwnd(*list), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        Pump();
        EXPECT_EQ(nativeWidth() < full, s.scrollBar) << s.rows;
        EXPECT_EQ(list->ClientWidth(), nativeWidth()) << s.rows;
        EXPECT_EQ(list->ItemRect(0).Width(), nativeWidth()) << s.rows;
        ASSERT_FALSE(drawn.empty()) << s.rows;
        for (const ui::Rect& r : drawn)
            EXPECT_EQ(r.Width(), nativeWidth()) << s.rows;
        EXPECT_EQ(list->ItemAtPos({full - 2, 5}, ui::RowHit::ExistingOnly), s.scrollBar ? -1 : 0)
            << s.rows;
    }
    // A resize keeps them in step too.
    list->SetItems({"0", "1", "2", "3", "4", "5"});
    list->SetBounds(10, 100, 180, 68);
    Pump();
    EXPECT_EQ(list->ClientWidth(), nativeWidth());
    list->SetBounds(10, 100, 180, 200);
    Pump();
    EXPECT_EQ(list->ClientWidth(), 176);
    EXPECT_EQ(nativeWidth(), 176);
}

} // namespace
} // namespace test
