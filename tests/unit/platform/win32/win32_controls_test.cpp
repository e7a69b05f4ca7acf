// The controls on real windows under Wine: the native control shows the
// model's state and the model follows the native control's; input arrives
// as real window messages, hit-tested and routed by the window manager.
#include "test_platform.h"
#include "win32_test_window.h"

#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/panel.h"
#include "ui/screen.h"
#include "ui/timer.h"
#include "win32/wide_text.h"

#include "win32/windows_header.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// Gives each test a fresh, visible form with a list box, a combo box and a button. The tests send
// messages to the native windows and read the model, or the other way round, so both sides have to
// exist before a test body starts.
class Win32Controls : public ::testing::Test {
protected:
    Win32Controls() : form(new ui::Form(nullptr)) {
        form->SetBorderStyle(ui::FormBorderStyle::ToolWindow);
        form->SetCaption("Проба окна");
        form->SetBounds(100, 100, 420, 260);
        list = new ui::ListBox(form);
        list->SetParent(form);
        list->SetBounds(10, 10, 137, 132);
        // The tests compute pointer positions from this height: row n starts at y = 16 * n while
        // the list is not scrolled.
        list->SetItemHeight(16);
        list->SetMultiSelect(true);
        list->SetItems({"Один", "Два", "Три", "Четыре", "Пять"});
        combo = new ui::ComboBox(form);
        combo->SetParent(form);
        combo->SetBounds(160, 10, 150, 21);
        combo->SetItems({"a.mp3", "b.mp3"});
        button = new ui::Button(form);
        button->SetParent(form);
        button->SetBounds(160, 50, 75, 25);
        button->SetCaption("&Да");
        button->SetModalResult(ui::ModalResult::Yes);
        form->Show();
        // Lets the messages caused by Show be handled, so that they don't mix with a test's own.
        Pump();
    }
    // Controls that tests add have the form as owner too, and no test frees them itself.
    ~Win32Controls() override { ui::Form::Free(form); }

    std::wstring WindowText(HWND w) {
        // Holds 255 characters and the final zero; longer text would be cut. Zero filling makes a
        // window without text give an empty string.
        wchar_t buffer[256] = {};
        GetWindowTextW(w, buffer, 256);
        return buffer;
    }

    ui::Form* form;
    ui::ListBox* list;
    ui::ComboBox* combo;
    ui::Button* button;
    RealMouse mouse;
};

TEST_F(Win32Controls, NativeControlsShowTheModelsState) {
    EXPECT_EQ(WindowText(Hwnd(*form)), L"Проба окна");
    EXPECT_EQ(WindowText(Hwnd(*button)), L"&Да");
    RECT client;
    GetClientRect(Hwnd(*form), &client);
    // A client rectangle starts at (0, 0), so right and bottom are the width and height.
    EXPECT_EQ(client.right, form->ClientWidth());
    EXPECT_EQ(client.bottom, form->ClientHeight());
    HWND lb = Hwnd(*list);
    EXPECT_EQ(SendMessageW(lb, LB_GETCOUNT, 0, 0), 5);
    wchar_t row[64] = {};
    SendMessageW(lb, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(row));
    EXPECT_STREQ(row, L"Четыре");
    list->SetSelected(1, true);
    list->SetSelected(3, true);
    // Pushes all rows down by one, so the selected rows 1 and 3 become 2 and 4. Row 3 must now
    // read as unselected: the selection moves with the items and does not stick to the indexes.
    list->InsertItem(0, "Ноль");
    EXPECT_EQ(SendMessageW(lb, LB_GETCOUNT, 0, 0), 6);
    EXPECT_EQ(SendMessageW(lb, LB_GETSEL, 2, 0), 1);
    EXPECT_EQ(SendMessageW(lb, LB_GETSEL, 4, 0), 1);
    EXPECT_EQ(SendMessageW(lb, LB_GETSEL, 3, 0), 0);
    EXPECT_EQ(SendMessageW(lb, LB_GETITEMHEIGHT, 0, 0), 16);
    combo->SetItemIndex(1);
    EXPECT_EQ(WindowText(Hwnd(*combo)), L"b.mp3");
    combo->SetText("свой текст");
    EXPECT_EQ(WindowText(Hwnd(*combo)), L"свой текст");
    // Disabling, hiding and moving are each asked of the native window, not of the model, which
    // would agree with itself anyway.
    list->SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(lb));
    list->Hide();
    EXPECT_FALSE(IsWindowVisible(lb));
    list->Show();
    list->SetBounds(20, 15, 140, 100);
    RECT r;
    GetWindowRect(lb, &r);
    // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points brings it
    // into the form's client area, where it can be compared with the bounds just set.
    MapWindowPoints(nullptr, Hwnd(*form), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.top, 15);
    EXPECT_EQ(r.right - r.left, 140);
}

TEST_F(Win32Controls, TheModelFollowsTheNativeControl) {
    int changes = 0;
    combo->OnChange = [&](ui::Component&) { ++changes; };
    // The edit field is a child window of the native combo box, and typing goes to that child.
    HWND edit = GetWindow(Hwnd(*combo), GW_CHILD);
    ASSERT_NE(edit, nullptr);
    SetFocus(edit);
    SendMessageW(edit, WM_CHAR, L'ж', 0);
    Pump();
    EXPECT_EQ(combo->Text(), "ж");
    EXPECT_EQ(changes, 1);
    // A change made by code must not raise OnChange, so the counter stays at 1.
    combo->SetText("by code");
    Pump();
    EXPECT_EQ(changes, 1);
    // Arrow keys move the native list box's selection; the model follows.
    list->SetFocus();
    Pump();
    EXPECT_EQ(GetFocus(), Hwnd(*list));
    // Puts the selection on row 1, from where one Down key must lead to row 2 and release row 1.
    list->UserClickRow(1, {});
    SendMessageW(Hwnd(*list), WM_KEYDOWN, VK_DOWN, 0);
    Pump();
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_TRUE(list->Selected(2));
    EXPECT_FALSE(list->Selected(1));
    // A native button click sets the form's modal result and clicks.
    int clicks = 0;
    button->OnClick = [&](ui::Component&) { ++clicks; };
    // BM_CLICK makes the native button go through press and release by itself, so the click comes
    // back as the control's own notification.
    SendMessageW(Hwnd(*button), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(clicks, 1);
    // The result is stored on the form even though it is not shown modally here.
    EXPECT_EQ(form->GetModalResult(), ui::ModalResult::Yes);
}

TEST_F(Win32Controls, MouseMessagesSelectRowsAndReachNonWindowedChildren) {
    // y = 35 lies in row 2, which covers 32 to 47. The second click, at y = 67 with Shift, extends
    // the selection to row 4, so rows 2, 3 and 4 are selected.
    mouse.Send(WM_LBUTTONDOWN, ScreenPoint(*list, 5, 16 * 2 + 3), MK_LBUTTON);
    mouse.Send(WM_LBUTTONUP, ScreenPoint(*list, 5, 16 * 2 + 3));
    mouse.Send(WM_LBUTTONDOWN, ScreenPoint(*list, 5, 16 * 4 + 3), MK_LBUTTON | MK_SHIFT);
    mouse.Send(WM_LBUTTONUP, ScreenPoint(*list, 5, 16 * 4 + 3));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(SendMessageW(Hwnd(*list), LB_GETSEL, static_cast<WPARAM>(i), 0) > 0, i >= 2) << i;
    EXPECT_EQ(list->SelCount(), 3);
    EXPECT_EQ(GetFocus(), Hwnd(*list));
    auto* panel = new ui::Panel(form);
    panel->SetParent(form);
    panel->SetBounds(250, 100, 100, 60);
    auto* glyph = new ui::GlyphButton(form);
    glyph->SetParent(panel);
    // Covers (10, 10) to (39, 29) of the panel, so the point (15, 15) used below is on the button.
    // It has no window of its own: the message goes to a window, and the model finds the child
    // under the pointer.
    glyph->SetBounds(10, 10, 30, 20);
    std::vector<std::string> got;
    glyph->OnClick = [&](ui::Component&) { got.push_back("glyph"); };
    panel->OnMouseDown = [&](ui::Component&, ui::MouseButton b, ui::ShiftState, int x, int y) {
        got.push_back("panel " + std::to_string(static_cast<int>(b)) + " " + std::to_string(x) +
                      "," + std::to_string(y));
    };
    Pump();
    mouse.Send(WM_LBUTTONDOWN, ScreenPoint(*panel, 15, 15), MK_LBUTTON);
    mouse.Send(WM_LBUTTONUP, ScreenPoint(*panel, 15, 15));
    // A disabled button lets the press through to its parent, which sees it at (15, 15) in its own
    // coordinates. The 1 in the expected text is the right button's number.
    glyph->SetEnabled(false);
    mouse.Send(WM_RBUTTONDOWN, ScreenPoint(*panel, 15, 15), MK_RBUTTON);
    mouse.Send(WM_RBUTTONUP, ScreenPoint(*panel, 15, 15));
    EXPECT_EQ(got, (std::vector<std::string>{"glyph", "panel 1 15,15"}));
}

TEST_F(Win32Controls, AHintGoesWhenThePointerLeavesTheWindow) {
    auto* glyph = new ui::GlyphButton(form);
    glyph->SetParent(form);
    glyph->SetBounds(260, 50, 30, 20);
    glyph->SetHint("Стоп");
    glyph->SetShowHint(true);
    ui::Screen& screen = ui::Screen::Instance();
    auto hintShown = [&] { return screen.HintShown(); };
    // The pointer on the button: the window hears of it as it would from
    // the mouse, and the hint shows after its pause.
    mouse.Send(WM_MOUSEMOVE, ScreenPoint(*glyph, 5, 5));
    // Kept in screen coordinates for the move away: 600 right and 500 down from any point in a 420
    // by 260 form is outside it.
    POINT at = ScreenPoint(*glyph, 5, 5);
    SendMessageW(Hwnd(*form), WM_SETCURSOR, reinterpret_cast<WPARAM>(Hwnd(*form)),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // The 2000 ms are a limit, not a fixed wait. It is an assertion because the rest says nothing
    // unless a hint was showing.
    ASSERT_TRUE(Platform::Get().RunUntil(hintShown, 2000));
    ASSERT_EQ(screen.HintControl(), glyph);
    // Then it goes off the window, onto the bare screen.
    SetCursorPos(at.x + 600, at.y + 500);
    EXPECT_TRUE(Platform::Get().RunUntil([&] { return !hintShown(); }, 2000));
    EXPECT_EQ(screen.HintControl(), nullptr);
}

TEST_F(Win32Controls, DragAndDropThroughRealMouseMessages) {
    auto* target = new ui::ListBox(form);
    // The handlers log components by name, so both lists need one.
    target->SetName("Target");
    target->SetParent(form);
    target->SetBounds(250, 100, 137, 100);
    target->SetItems({"x"});
    list->SetName("Source");
    list->SetDragMode(ui::DragMode::Automatic);
    list->SetDragCursor(ui::cursors::Help);
    std::vector<std::string> got;
    target->OnDragOver = [&](ui::Component&, ui::Component& source, int, int, ui::DragState state,
                             bool& accept) {
        got.push_back(std::string("over ") + std::to_string(static_cast<int>(state)) + " " +
                      source.Name());
        // Without acceptance there would be no drop to log.
        accept = true;
    };
    target->OnDragDrop = [&](ui::Component& sender, ui::Component& source, int x, int y) {
        got.push_back("drop " + sender.Name() + " from " + source.Name() + " " + std::to_string(x) +
                      "," + std::to_string(y));
    };
    list->OnEndDrag = [&](ui::Component&, ui::Component* to, int, int) {
        got.push_back(std::string("end ") + (to ? to->Name() : "-"));
    };
    Pump();
    list->UserClickRow(1, {});
    // Starts at y = 21, inside row 1, which was selected just before, and ends at (20, 30) of the
    // target, the position that the drop must report.
    mouse.Drag(ScreenPoint(*list, 10, 16 + 5), ScreenPoint(*target, 20, 30));
    // The number of moves in between is not fixed, so only the first entry and the last three are
    // compared: enter, then leave, drop and end.
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got.front(), "over 0 Source");
    EXPECT_EQ(got[got.size() - 3], "over 1 Source");
    EXPECT_EQ(got[got.size() - 2], "drop Target from Source 20,30");
    EXPECT_EQ(got.back(), "end Target");
    // The drag must give the mouse capture back, or later input would still go to the source list.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(list->SelCount(), 1);
    // A press released before the pointer moved 5 pixels is a click.
    got.clear();
    list->UserClickRow(1, {});
    // Adds row 3 to row 1, so two rows are selected before the press.
    list->UserClickRow(3, ui::ShiftKey::Ctrl);
    // y = 53 is in row 3, and the pointer moves only from x 10 to 13. The drag ends with no target
    // and no "over" entry, and the press counts as a plain click that leaves row 3 alone selected.
    mouse.Send(WM_LBUTTONDOWN, ScreenPoint(*list, 10, 16 * 3 + 5), MK_LBUTTON);
    mouse.Send(WM_MOUSEMOVE, ScreenPoint(*list, 13, 16 * 3 + 5), MK_LBUTTON);
    mouse.Send(WM_LBUTTONUP, ScreenPoint(*list, 13, 16 * 3 + 5));
    EXPECT_EQ(got, (std::vector<std::string>{"end -"}));
    EXPECT_EQ(list->SelCount(), 1);
    EXPECT_TRUE(list->Selected(3));
    // The native list must have dropped row 1 too, not just the model.
    EXPECT_EQ(SendMessageW(Hwnd(*list), LB_GETSEL, 1, 0), 0);
}

TEST_F(Win32Controls, IconAndAcceleratorsOfTheCurrentLayout) {
    // One byte for each of the 256 pixels; a single one differs from the rest.
    std::vector<std::uint8_t> clear(16 * 16, 0);
    clear[0] = 1;
    form->SetIcon(ui::Icon(ui::Bitmap(16, 16, 0x0000FF), clear));
    EXPECT_NE(SendMessageW(Hwnd(*form), WM_GETICON, ICON_SMALL, 0), 0);
    auto* label = new ui::Label(form);
    label->SetParent(form);
    label->SetBounds(10, 150, 80, 13);
    // The letter after "&" is a capital, while the message below carries the small one, so the
    // match has to ignore case.
    label->SetCaption("&Плэйлист:");
    label->SetFocusControl(list);
    // Focus starts elsewhere, so finding it on the list afterwards shows that the accelerator
    // moved it there.
    button->SetFocus();
    Pump();
    // Alt with the key that gives "п" in a Russian layout.
    SendMessageW(GetFocus(), WM_SYSCHAR, L'п', KF_ALTDOWN << 16);
    Pump();
    EXPECT_TRUE(list->Focused());
    EXPECT_EQ(GetFocus(), Hwnd(*list));
}

TEST_F(Win32Controls, AModalFormEndsWithTheButtonsResult) {
    ui::Form dialog(nullptr);
    dialog.SetBorderStyle(ui::FormBorderStyle::Dialog);
    dialog.SetPosition(ui::FormPosition::ScreenCenter);
    dialog.SetBounds(0, 0, 200, 120);
    ui::Button* ok = AddDefaultOkButton(dialog);
    bool mainDisabled = false;
    // ShowModal does not return until the dialog ends, so the checks and the key have to come from
    // a timer that runs inside its loop.
    ui::Timer probe(nullptr);
    probe.SetInterval(30);
    probe.OnTimer = [&](ui::Component&) {
        // A tick before the dialog is up does nothing, and the next one, 30 ms later, tries again.
        if (!dialog.Visible()) return;
        mainDisabled = !IsWindowEnabled(Hwnd(*form));
        // Posted, not sent, so the dialog's own loop handles the key after this handler has
        // returned. Return on the default button gives the result Ok.
        PostMessageW(Hwnd(*ok), WM_KEYDOWN, VK_RETURN, 0);
        probe.SetEnabled(false);
    };
    EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Ok);
    EXPECT_TRUE(mainDisabled);
    // The main form has to be usable again once the dialog is over; the dialog's window is hidden
    // but still exists, so it can be asked.
    EXPECT_TRUE(IsWindowEnabled(Hwnd(*form)));
    EXPECT_FALSE(IsWindowVisible(Hwnd(dialog)));
}

} // namespace
} // namespace test
