// A form's main menu on a real window under Wine: shortcuts reach the model
// through real key messages, and the native menu opens by its accelerator
// and picks an item with the keyboard.
#include "logged_menu_item.h"
#include "test_platform.h"
#include "win32_test_window.h"

#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/list_box.h"
#include "ui/main_menu.h"

#include "win32/windows_header.h"

#include <gtest/gtest.h>

#include <functional>

namespace test {
namespace {

// Keys as the keyboard sends them: through the system's input queue to the
// focused window, with the modifier state that goes with them.
void SendKeys(std::initializer_list<std::pair<WORD, bool>> strokes) {
    std::vector<INPUT> inputs;
    for (auto [key, down] : strokes) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = key;
        in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
        in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
        inputs.push_back(in);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void Tap(WORD key) {
    SendKeys({{key, true}, {key, false}});
}

class Win32Menu : public ::testing::Test {
protected:
    Win32Menu() : form(new ui::Form(nullptr)) {
        form->SetBorderStyle(ui::FormBorderStyle::Single);
        form->SetBounds(120, 120, 320, 200);
        list = new ui::ListBox(form);
        list->SetParent(form);
        list->SetBounds(10, 10, 120, 100);
        list->SetItems({"a", "b"});
        list->OnKeyDown = [this](ui::Component&, std::uint16_t& key, ui::ShiftState) {
            log.push_back("key " + std::to_string(key));
        };
        list->OnKeyPress = [this](ui::Component&, char32_t& ch) {
            log.push_back("char " + std::to_string(static_cast<unsigned>(ch)));
        };
        auto* menu = new ui::MainMenu(form);
        file = Item(menu->Items(), "&Файл");
        Item(*file, "&Новый плэйлист", 'N' | ui::shortcut::Ctrl);
        Item(*file, "&Открыть плэйлист..");
        Item(*file, "-");
        Item(*file, "&Выход", 'X' | ui::shortcut::Alt);
        form->SetMenu(menu);
        form->Show();
        list->SetFocus();
        Pump(30);
    }
    ~Win32Menu() override { ui::Form::Free(form); }

    ui::MenuItem* Item(ui::MenuItem& parent, const std::string& caption,
                       std::int32_t shortCut = 0) {
        return AddLoggedItem(form, parent, caption, shortCut, log);
    }

    ui::Form* form;
    ui::ListBox* list;
    ui::MenuItem* file;
    std::vector<std::string> log;
};

bool InMenuMode() {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE);
}

// Whether a menu's popup window shows.
bool PopupShown() {
    for (HWND w = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); w;
         w = FindWindowExW(nullptr, w, L"#32768", nullptr))
        if (IsWindowVisible(w)) return true;
    return false;
}

// Runs on a thread timer, which the native menu's own loop dispatches: once
// a popup shows, it does `act` (keys for the menu, which must not run a
// message loop of its own); it ends any menu still open after two seconds,
// so that a test cannot hang in the menu's loop.
struct MenuDriver {
    std::function<void()> act;
    bool sawPopup = false;
    bool sawMenuMode = false;
    bool endedByWatchdog = false;
    int ticks = 0;

    static MenuDriver*& Current() {
        static MenuDriver* current = nullptr;
        return current;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        MenuDriver* d = Current();
        if (!d) return;
        d->sawMenuMode = d->sawMenuMode || InMenuMode();
        if (PopupShown() && !d->sawPopup) {
            d->sawPopup = true;
            if (d->act) d->act();
        }
        if (++d->ticks > 40 && InMenuMode()) {
            d->endedByWatchdog = true;
            EndMenu();
        }
    }

    // Runs `trigger` with the driver ticking.
    void Run(const std::function<void()>& trigger) {
        Current() = this;
        UINT_PTR timer = SetTimer(nullptr, 0, 50, &Tick);
        trigger();
        Platform::Get().RunUntil([this] { return ticks > 3 && !InMenuMode(); }, 3000);
        KillTimer(nullptr, timer);
        Current() = nullptr;
        Pump(30);
    }
};

TEST_F(Win32Menu, ShortcutsWithCtrlAndAltReachTheModelThroughRealKeys) {
    struct Case {
        const char* what;
        WORD modifier;
        WORD key;
        std::vector<std::string> log;
    } cases[] = {
        // The modifier's own key-down reaches the control; the shortcut's
        // does not, nor does the character it would have made.
        {"Ctrl", VK_CONTROL, 'N', {"key 17", "&Новый плэйлист"}},
        {"Alt", VK_MENU, 'X', {"key 18", "&Выход"}},
        {"no item", VK_CONTROL, 'B', {"key 17", "key 66", "char 2"}},
    };
    // The focus in a list box, then in a combo box's edit field.
    auto* combo = new ui::ComboBox(form);
    combo->SetParent(form);
    combo->SetBounds(150, 10, 120, 21);
    combo->OnKeyDown = list->OnKeyDown;
    combo->OnKeyPress = list->OnKeyPress;
    for (ui::WinControl* focused : std::initializer_list<ui::WinControl*>{list, combo}) {
        focused->SetFocus();
        Pump(30);
        for (const Case& c : cases) {
            log.clear();
            MenuDriver driver;
            driver.Run([&] {
                SendKeys({{c.modifier, true}, {c.key, true}, {c.key, false}, {c.modifier, false}});
            });
            EXPECT_EQ(log, c.log) << c.what << " in " << (focused == list ? "list" : "combo");
            EXPECT_FALSE(driver.sawMenuMode) << c.what << ": the native menu stayed closed";
            EXPECT_FALSE(driver.endedByWatchdog) << c.what;
        }
    }
    EXPECT_EQ(combo->Text(), "");
}

TEST_F(Win32Menu, AButtonsAcceleratorOnTheRealKeyboardClicksItOnce) {
    // Alt with the letter: the key-down finds the accelerator; the character
    // that the message loop makes of it must not find it a second time.
    auto* button = new ui::Button(form);
    button->SetParent(form);
    button->SetBounds(150, 60, 90, 25);
    button->SetCaption("&Bravo");
    button->OnClick = [this](ui::Component&) { log.push_back("click"); };
    log.clear();
    MenuDriver driver;
    driver.Run([] { SendKeys({{VK_MENU, true}, {'B', true}, {'B', false}, {VK_MENU, false}}); });
    EXPECT_EQ(log, (std::vector<std::string>{"key 18", "key 66", "click"}));
    EXPECT_FALSE(driver.sawMenuMode) << "the native menu stayed closed";
}

TEST_F(Win32Menu, AltWithTheFileMenusLetterOpensItAndTheKeyboardPicksAnItem) {
    HWND window = Hwnd(*form);
    struct Case {
        const char* what;
        std::function<void()> keys;
        std::vector<std::string> log;
    } cases[] = {
        {"the item's letter",
         [window] { PostMessageW(window, WM_CHAR, L'о', 0); },
         {"&Открыть плэйлист.."}},
        // The first item is highlighted when the popup opens; the separator
        // is passed over.
        {"arrows and Enter",
         [] {
             Tap(VK_DOWN);
             Tap(VK_DOWN);
             Tap(VK_RETURN);
         },
         {"&Выход"}},
        {"Esc closes the popup, then the bar",
         [] {
             Tap(VK_ESCAPE);
             Tap(VK_ESCAPE);
         },
         {}},
    };
    for (const Case& c : cases) {
        log.clear();
        MenuDriver driver;
        driver.act = c.keys;
        // Alt with the key that gives "ф" in a Russian layout: the character
        // comes as the layout makes it (the display's keyboard has no "ф").
        driver.Run([&] { SendMessageW(GetFocus(), WM_SYSCHAR, L'ф', KF_ALTDOWN << 16); });
        EXPECT_TRUE(driver.sawPopup) << c.what << ": the File menu opened";
        EXPECT_FALSE(driver.endedByWatchdog) << c.what << ": the keys ended the menu";
        EXPECT_FALSE(InMenuMode()) << c.what;
        EXPECT_EQ(log, c.log) << c.what;
    }
}

} // namespace
} // namespace test
