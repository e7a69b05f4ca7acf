// A form's main menu on the headless backend: shortcut keys through the
// model's key path, the menu worked with the keyboard, and menus written to
// and read from the form stream.
#include "controls_fixture.h"

#include "logged_menu_item.h"
#include "test_platform.h"
#include "ui/form_stream.h"
#include "ui/form_tags.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/main_menu.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using ui::ShiftKey;
using ui::ShiftState;
namespace keys = ui::keys;

// The fixture's form with a focused list box that logs the keys it gets,
// and this menu (shortcuts in brackets):
//   &Файл      &Новый плэйлист [Ctrl+N], &Открыть плэйлист..,
//              &Записать плэйлист [Ctrl+S] (disabled), -, &Выход [Alt+X]
//   &Правка    &Вид > (&Крупно, &Мелко [Ctrl+M]), &Отменить [Ctrl+Z],
//              &Копировать, Вставить &копию
//   &Справка   (disabled) &О программе [F1]
//   &Тихо      (no popup) [Ctrl+Q]
class FormMenus : public ::testing::Test, public ControlsFixture {
protected:
    // Builds the tree first, then attaches it to the form and focuses the list box. The items and
    // the list box write to one log, so a test can see which of them a key reached.
    FormMenus() {
        list = new ui::ListBox(&GetForm());
        list->SetParent(&GetForm());
        list->SetBounds(10, 10, 100, 100);
        list->SetItems({"a", "b", "c"});
        // The handler logs the key and leaves its value alone, so the key is not marked as used.
        list->OnKeyDown = [this](ui::Component&, std::uint16_t& key, ShiftState) {
            log.push_back("list key " + std::to_string(key));
        };
        menu = new ui::MainMenu(&GetForm());
        file = Top("&Файл");
        // A shortcut is a key code with modifier bits added by OR; 0, the default, means none.
        newItem = Item(*file, "&Новый плэйлист", 'N' | ui::shortcut::Ctrl);
        open = Item(*file, "&Открыть плэйлист..");
        save = Item(*file, "&Записать плэйлист", 'S' | ui::shortcut::Ctrl);
        save->SetEnabled(false);
        separator = Item(*file, "-");
        exit = Item(*file, "&Выход", 'X' | ui::shortcut::Alt);
        edit = Top("&Правка");
        view = Item(*edit, "&Вид");
        large = Item(*view, "&Крупно");
        small = Item(*view, "&Мелко", 'M' | ui::shortcut::Ctrl);
        undo = Item(*edit, "&Отменить", 'Z' | ui::shortcut::Ctrl);
        copy = Item(*edit, "&Копировать");
        paste = Item(*edit, "Вставить &копию");
        help = Top("&Справка");
        help->SetEnabled(false);
        // The item itself is enabled. Only its parent is disabled, which must be enough to block
        // its shortcut.
        about = Item(*help, "&О программе", 0x70);
        quiet = Top("&Тихо");
        quiet->SetShortCut('Q' | ui::shortcut::Ctrl);
        GetForm().SetMenu(menu);
        list->SetFocus();
        // Discards boxes left from earlier tests, so that a test counts only its own.
        Platform::Get().TakeMessageBoxes();
    }

    // Top-level items are children of the menu's root item and are otherwise made like the rest.
    ui::MenuItem* Top(const std::string& caption) { return Item(menu->Items(), caption); }
    ui::MenuItem* Item(ui::MenuItem& parent, const std::string& caption,
                       std::int32_t shortCut = 0) {
        return AddLoggedItem(&GetForm(), parent, caption, shortCut, log);
    }

    const ui::MenuKeyboard& Keyboard() { return Input().Menu(); }
    // The items whose popups are open, outermost first. It is empty both when the menu is inactive
    // and when only the bar is selected, so tests check Active() to tell these apart.
    std::vector<ui::MenuItem*> Open() { return Keyboard().OpenItems(); }
    // Null when nothing is highlighted, which can also happen in an open popup once its
    // highlighted item is deleted or disabled.
    ui::MenuItem* Lit() { return Keyboard().Highlighted(); }

    ui::ListBox* list;
    ui::MainMenu* menu;
    ui::MenuItem *file, *newItem, *open, *save, *separator, *exit;
    ui::MenuItem *edit, *view, *large, *small, *undo, *copy, *paste;
    ui::MenuItem *help, *about, *quiet;
};

TEST_F(FormMenus, AShortcutClicksItsItemBeforeTheFocusedControlSeesTheKey) {
    struct Case {
        const char* what;
        std::uint16_t key;
        ShiftState shift;
        // The modifiers must match exactly, so Ctrl+Shift+N is not Ctrl+N; mouse buttons in the
        // shift state are left out of the comparison.
        const char* clicked; // nullptr: the key reaches the list box
    } cases[] = {
        {"Ctrl", 'N', ShiftKey::Ctrl, "&Новый плэйлист"},
        {"Alt", 'X', ShiftKey::Alt, "&Выход"},
        {"in a sub-menu", 'M', ShiftKey::Ctrl, "&Мелко"},
        {"of a top-level item", 'Q', ShiftKey::Ctrl, "&Тихо"},
        {"held mouse buttons do not count", 'Z', ShiftKey::Ctrl | ShiftKey::Left, "&Отменить"},
        {"other modifiers", 'N', ShiftKey::Ctrl | ShiftKey::Shift, nullptr},
        {"no modifier", 'N', {}, nullptr},
        {"disabled item", 'S', ShiftKey::Ctrl, nullptr},
        {"under a disabled item", 0x70, {}, nullptr},
        {"no item", 'K', ShiftKey::Ctrl, nullptr},
    };
    for (const Case& c : cases) {
        log.clear();
        Input().KeyDown(c.key, c.shift);
        // Exactly one entry is expected: the item's caption or the list box's key. A shortcut that
        // clicked and still let the key through would give two.
        std::vector<std::string> expected{c.clicked ? std::string(c.clicked)
                                                    : "list key " + std::to_string(c.key)};
        EXPECT_EQ(log, expected) << c.what;
        EXPECT_FALSE(Keyboard().Active()) << c.what;
        Input().KeyUp(c.key, c.shift);
    }
    // With no control focused the form itself has the key.
    GetForm().SetActiveControl(nullptr);
    log.clear();
    Input().Key('N', ShiftKey::Ctrl);
    EXPECT_EQ(log, std::vector<std::string>{"&Новый плэйлист"});
}

TEST_F(FormMenus, AShortcutsHandlerErrorGoesToTheErrorBoxAndTheKeyStaysUsed) {
    // Assigning OnClick replaces the logging handler, so anything in the log could come only from
    // the list box.
    newItem->OnClick = [](ui::Component&) { throw sys::Exception("Нет места на диске"); };
    Input().Key('N', ShiftKey::Ctrl);
    auto boxes = Platform::Get().TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The error box adds the full stop that the exception text lacks.
    EXPECT_EQ(boxes[0].text, "Нет места на диске.");
    EXPECT_TRUE(log.empty()) << "the list box did not get the key";
}

TEST_F(FormMenus, AFormWithoutAMenuLeavesEveryKeyToItsControls) {
    GetForm().SetMenu(nullptr);
    Input().Key('N', ShiftKey::Ctrl);
    Input().Key(ui::kMenuBarKey);
    // This sends the character alone, without a key press, and so adds nothing to the log; 78, 121
    // and 70 are N, F10 and F.
    Input().AltChar(U'ф');
    Input().Key('F', ShiftKey::Alt);
    EXPECT_FALSE(Keyboard().Active());
    EXPECT_EQ(log, (std::vector<std::string>{"list key 78", "list key 121", "list key 70"}));
}

TEST_F(FormMenus, AltWithAnAcceleratorOpensItsPopupAndTheArrowsSkipWhatCannotBeChosen) {
    // The capital letter finds the same accelerator as the small one used in later tests, and
    // opening the popup highlights its first item.
    Input().AltChar(U'Ф');
    EXPECT_EQ(Open(), std::vector<ui::MenuItem*>{file});
    EXPECT_EQ(Lit(), newItem);
    EXPECT_EQ(Keyboard().GetForm(), &GetForm());
    struct Step {
        std::uint16_t key;
        ui::MenuItem* lit;
    } steps[] = {
        {keys::Down, open},    {keys::Down, exit}, // past the disabled item and the separator
        {keys::Down, newItem}, {keys::Up, exit},   {keys::Up, open},
    };
    for (const Step& s : steps) {
        Input().Key(s.key);
        EXPECT_EQ(Lit(), s.lit) << s.key;
    }
    Input().Key(keys::Return);
    EXPECT_FALSE(Keyboard().Active());
    EXPECT_EQ(log, std::vector<std::string>{"&Открыть плэйлист.."});
    // The menu had the keys: the list box got none, nor did its selection move.
    EXPECT_EQ(list->ItemIndex(), -1);
    // With the menu closed the same key belongs to the list box again.
    Input().Key(keys::Down);
    EXPECT_EQ(log.back(), "list key 40");
}

TEST_F(FormMenus, ALetterChoosesTheItemWithThatAccelerator) {
    Input().AltChar(U'ф');
    Input().Type("з"); // the disabled item's
    EXPECT_TRUE(Keyboard().Active());
    EXPECT_EQ(Lit(), newItem);
    // The first letter alone picks the item and closes the menu, so the second finds no menu and
    // adds nothing to the log.
    Input().Type("ВЫ");
    EXPECT_EQ(log, std::vector<std::string>{"&Выход"});
    EXPECT_FALSE(Keyboard().Active());
    // Several items with one letter are highlighted in turn and not clicked.
    log.clear();
    Input().AltChar(U'п');
    EXPECT_EQ(Lit(), view);
    // The search starts after the highlighted item and wraps, so the third press returns to the
    // first match.
    for (ui::MenuItem* expected : {copy, paste, copy}) {
        Input().Type("к");
        EXPECT_EQ(Lit(), expected);
    }
    // One that opens a sub-menu opens it.
    Input().Type("в");
    // Only the letter after the ampersand counts. The paste caption also begins with this letter,
    // but its accelerator is another one, so the match is unique and acts at once.
    EXPECT_EQ(Open(), (std::vector<ui::MenuItem*>{edit, view}));
    EXPECT_EQ(Lit(), large);
    Input().Type("м");
    EXPECT_EQ(log, std::vector<std::string>{"&Мелко"});
    // A top-level item without a popup is clicked at once; a disabled one
    // does not open, nor does a letter that no item has.
    log.clear();
    // Of these three, only the first clicks an item. The last is a key press, which the list box
    // logs as 81; the Ctrl+Q shortcut does not match it, as the modifier differs.
    Input().AltChar(U'т');
    Input().AltChar(U'с');
    Input().Key('Q', ShiftKey::Alt);
    EXPECT_EQ(log, (std::vector<std::string>{"&Тихо", "list key 81"}));
    EXPECT_FALSE(Keyboard().Active());
}

TEST_F(FormMenus, AltWithALatinKeyUsesTheKeysOwnLetter) {
    file->SetCaption("&File");
    // An accelerator is tried only after the focused control has seen the key, whereas a shortcut
    // is taken before it. The log therefore has an entry although the popup opens.
    Input().Key('F', ShiftKey::Alt);
    EXPECT_EQ(Open(), std::vector<ui::MenuItem*>{file});
    EXPECT_EQ(log, std::vector<std::string>{"list key 70"}) << "the control saw the key first";
}

TEST_F(FormMenus, AFormsAcceleratorComesBeforeTheMenuBars) {
    auto* label = new ui::Label(&GetForm());
    label->SetParent(&GetForm());
    label->SetCaption("&Файлы:");
    auto* other = new ui::ListBox(&GetForm());
    other->SetParent(&GetForm());
    other->SetBounds(150, 10, 100, 100);
    // The label and the first top-level item share an accelerator letter. The label's focus target
    // tells which of the two was served.
    label->SetFocusControl(other);
    Input().AltChar(U'ф');
    EXPECT_FALSE(Keyboard().Active());
    EXPECT_TRUE(other->Focused());
}

TEST_F(FormMenus, F10AndTheArrowsWalkTheBarAndTheSubMenus) {
    Input().Key(ui::kMenuBarKey);
    // F10 selects the bar without opening anything: the first item is highlighted and the list of
    // open popups stays empty.
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(Lit(), file);
    using Path = std::vector<ui::MenuItem*>;
    struct Step {
        const char* what;
        std::uint16_t key;
        Path open;
        ui::MenuItem* lit;
    } steps[] = {
        {"Left wraps", keys::Left, {}, quiet},
        {"Right wraps", keys::Right, {}, file},
        {"Right on the bar moves", keys::Right, {}, edit},
        {"Down opens", keys::Down, {edit}, view},
        {"Right opens the sub-menu", keys::Right, {edit, view}, large},
        {"Left closes it", keys::Left, {edit}, view},
        {"Right again", keys::Right, {edit, view}, large},
        {"Right on a plain item: the next top-level item, past the disabled one",
         keys::Right,
         {},
         quiet},
        {"Left to one with a popup, which stays closed", keys::Left, {}, edit},
        {"Return opens", keys::Return, {edit}, view},
        {"Left from a popup opens the previous one", keys::Left, {file}, newItem},
        {"Esc closes the popup", keys::Escape, {}, file},
        {"Up opens too", keys::Up, {file}, newItem},
        {"a key without a meaning here", keys::Tab, {file}, newItem},
    };
    for (const Step& s : steps) {
        Input().Key(s.key);
        EXPECT_EQ(Open(), s.open) << s.what;
        EXPECT_EQ(Lit(), s.lit) << s.what;
    }
    // Esc goes back one level at a time: the first closes the popup, the second leaves the bar and
    // ends the menu.
    Input().Key(keys::Escape);
    Input().Key(keys::Escape);
    EXPECT_FALSE(Keyboard().Active());
    Input().Key(keys::Escape);
    // The list box saw F10, as a window sees it before the system, and then
    // only the Esc after the menu ended.
    EXPECT_EQ(log, (std::vector<std::string>{"list key 121", "list key 27"}));
}

TEST_F(FormMenus, AltPressedAndReleasedAloneSelectsTheBarAndEndsIt) {
    Input().KeyDown(keys::Menu, ShiftKey::Alt);
    // The bar is selected when Alt comes up, not when it goes down, because only then is it known
    // that no other key was pressed in between.
    Input().KeyUp(keys::Menu);
    EXPECT_EQ(Lit(), file);
    Input().Key(keys::Menu, ShiftKey::Alt);
    EXPECT_FALSE(Keyboard().Active());
    // Not when another key came between; nor F10 with Shift.
    Input().KeyDown(keys::Menu, ShiftKey::Alt);
    Input().Key('K', ShiftKey::Alt);
    Input().KeyUp(keys::Menu);
    Input().Key(ui::kMenuBarKey, ShiftKey::Shift);
    EXPECT_FALSE(Keyboard().Active());
    // The same key starts and ends the menu, as Alt does above.
    Input().Key(ui::kMenuBarKey);
    Input().Key(ui::kMenuBarKey);
    EXPECT_FALSE(Keyboard().Active()) << "F10 ends the menu";
}

TEST_F(FormMenus, AChosenItemsErrorGoesToTheErrorBoxWithTheMenuClosed) {
    // Starts as true so that the check below fails if the handler is never called.
    bool activeInHandler = true;
    exit->OnClick = [&](ui::Component&) {
        // The menu must be closed before the handler runs; otherwise an error box would appear
        // over an open popup.
        activeInHandler = Keyboard().Active();
        throw sys::Exception("Сбой");
    };
    Input().AltChar(U'ф');
    Input().Type("в");
    EXPECT_FALSE(activeInHandler);
    EXPECT_EQ(Platform::Get().TakeMessageBoxes().size(), 1u);
    EXPECT_FALSE(Keyboard().Active());
}

TEST_F(FormMenus, APressWhileTheMenuIsOpenOnlyClosesIt) {
    auto* button = new ui::GlyphButton(&GetForm());
    button->SetParent(&GetForm());
    button->SetBounds(150, 150, 20, 20);
    int clicks = 0;
    button->OnClick = [&](ui::Component&) { ++clicks; };
    Input().AltChar(U'ф');
    // The press is used up by closing the menu, so the button under the pointer sees nothing. The
    // same click repeated afterwards works as usual.
    Input().Click(At(*button, 5, 5));
    EXPECT_FALSE(Keyboard().Active());
    EXPECT_EQ(clicks, 0);
    Input().Click(At(*button, 5, 5));
    EXPECT_EQ(clicks, 1);
}

TEST_F(FormMenus, TheOpenMenuFollowsChangesToTheMenu) {
    Input().AltChar(U'ф');
    Input().Key(keys::Up);
    ASSERT_EQ(Lit(), exit);
    // Deleting the highlighted item must also clear the keyboard's pointer to it. The popup stays
    // open with nothing highlighted.
    delete exit;
    EXPECT_EQ(Open(), std::vector<ui::MenuItem*>{file});
    EXPECT_EQ(Lit(), nullptr);
    // With no highlighted item Return clicks nothing and leaves the menu open.
    Input().Key(keys::Return);
    EXPECT_TRUE(log.empty());
    // Without a highlight, Down starts from the top of the popup.
    Input().Key(keys::Down);
    EXPECT_EQ(Lit(), newItem);
    newItem->SetEnabled(false);
    EXPECT_EQ(Lit(), nullptr);
    // The first item is now disabled, the third was already, the separator cannot be chosen and
    // the last one is deleted, which leaves one candidate.
    Input().Key(keys::Up);
    EXPECT_EQ(Lit(), open);

    // A popup closes when its item loses its sub-items.
    Input().Key(keys::Right);
    // The first Right went from a plain item to the next top-level popup and highlighted its first
    // item; this one opens that item's sub-menu.
    Input().Key(keys::Right);
    ASSERT_EQ(Open(), (std::vector<ui::MenuItem*>{edit, view}));
    // One sub-item would still keep the popup open. Only when both are gone does it close, with
    // the highlight back on the parent.
    view->Remove(*large);
    view->Remove(*small);
    EXPECT_EQ(Open(), std::vector<ui::MenuItem*>{edit});
    EXPECT_EQ(Lit(), view);

    // The menu ends when the open top-level item goes...
    delete edit;
    // Deleting the item under the open popup ends the whole menu, so the next Down is the list
    // box's.
    EXPECT_FALSE(Keyboard().Active());
    Input().Key(keys::Down);
    EXPECT_EQ(log, std::vector<std::string>{"list key 40"});
    // ...when the form's menu is taken away or replaced...
    Input().AltChar(U'ф');
    ASSERT_TRUE(Keyboard().Active());
    GetForm().SetMenu(nullptr);
    EXPECT_FALSE(Keyboard().Active());
    GetForm().SetMenu(menu);
    // Putting the menu back does not bring the earlier keyboard state with it.
    EXPECT_FALSE(Keyboard().Active());
    // ...and when the form hides.
    Input().AltChar(U'ф');
    GetForm().Hide();
    EXPECT_FALSE(Keyboard().Active());
    EXPECT_EQ(Keyboard().GetForm(), nullptr);
}

TEST(MenuKeyboard, TheMenuEndsWithItsForm) {
    HeadlessOnly();
    // Works on a keyboard object of its own, without the input helper, so the test can free the
    // form while the menu is active.
    ui::MenuKeyboard keyboard;
    auto* form = new ui::Form(nullptr);
    auto* menu = new ui::MainMenu(form);
    auto* file = new ui::MenuItem(form);
    file->SetCaption("&Файл");
    menu->Items().Add(*file);
    form->SetMenu(menu);
    EXPECT_FALSE(keyboard.SelectBar(*form)) << "a hidden form";
    form->Show();
    ASSERT_TRUE(keyboard.SelectBar(*form));
    // The menu and its item belong to the form and go with it, so the keyboard must drop its form
    // and highlight before they become dangling pointers.
    ui::Form::Free(form);
    EXPECT_FALSE(keyboard.Active());
    EXPECT_EQ(keyboard.Highlighted(), nullptr);
    // Keys that arrive after the form is gone must find nothing to act on.
    keyboard.KeyDown(keys::Down);
    keyboard.Char(U'ф');
    EXPECT_FALSE(keyboard.Active());
}

TEST(MenuItems, AnItemCannotBeAddedToItselfOrBelowItself) {
    ui::MenuItem top(nullptr), middle(nullptr), bottom(nullptr);
    top.Add(middle);
    middle.Add(bottom);
    // Either addition would close a loop, and anything that walks the tree, such as Describe
    // below, would never end. The refused calls must leave parents and children as they were.
    EXPECT_THROW(top.Add(top), sys::Exception);
    EXPECT_THROW(bottom.Add(top), sys::Exception);
    EXPECT_EQ(top.Parent(), nullptr);
    EXPECT_EQ(middle.Items(), std::vector<ui::MenuItem*>{&bottom});
    // Parent and owner differ here. Locals are destroyed in reverse order, so bottom goes first
    // while its child lives on until top frees it; the child must cope with losing its parent.
    bottom.Add(*new ui::MenuItem(&top)); // owned by top, freed with it
    EXPECT_EQ(bottom.Items().size(), 1u);
}

// A form with a two-level menu whose handlers the stream binds by name.
class StreamForm : public ui::Form {
public:
    StreamForm() : Form(nullptr) {
        // Each handler captures its own form, so the calls list shows which form a stream was
        // bound to. The name is a pointer to a string literal, which outlives the form.
        for (const char* name : {"NewClick", "ZoomClick"})
            PublishHandler<void(ui::Component&)>(name, [this, name](ui::Component& sender) {
                calls.push_back(std::string(name) + " " + sender.Name());
            });
    }
    std::vector<std::string> calls;
};

// The form owns the item, while the parent only places it in the menu. The name is needed to find
// the item again after reading.
ui::MenuItem* AddItem(ui::Form& form, ui::MenuItem& parent, const std::string& name,
                      const std::string& caption) {
    auto* item = new ui::MenuItem(&form);
    item->SetName(name);
    item->SetCaption(caption);
    parent.Add(*item);
    return item;
}

// Names, captions, shortcuts, states and handlers of a menu tree, in order.
void Describe(const ui::MenuItem& parent, int depth, std::vector<std::string>& out) {
    for (const ui::MenuItem* item : parent.Items()) {
        // One line for each item, with a '>' for each level of depth. The handler name comes last,
        // so a line without a handler ends in a space, as in ">Exit1 &Выход 0 ".
        out.push_back(std::string(static_cast<std::size_t>(depth), '>') + item->Name() + " " +
                      item->Caption() + " " + std::to_string(item->ShortCut()) +
                      (item->Enabled() ? "" : " disabled") + (item->Checked() ? " checked" : "") +
                      " " + item->OnClick.HandlerName());
        // Children follow directly after their parent, so the order of lines together with the
        // depth marks fixes the whole tree.
        Describe(*item, depth + 1, out);
    }
}

class MenuStream : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessOnly();
        menu = new ui::MainMenu(&source);
        menu->SetName("MainMenu1");
        ui::MenuItem& bar = menu->Items();
        ui::MenuItem* file = AddItem(source, bar, "File1", "&Файл");
        ui::MenuItem* newItem = AddItem(source, *file, "NewPlaylist1", "&Новый плэйлист");
        newItem->SetShortCut('N' | ui::shortcut::Ctrl);
        // The body is empty because only the name goes into the stream; it must be one that
        // StreamForm publishes, or the reader could not bind it.
        newItem->OnClick.Bind([](ui::Component&) {}, "NewClick");
        AddItem(source, *file, "N1", "-");
        ui::MenuItem* zoom = AddItem(source, *file, "Zoom1", "&Масштаб");
        ui::MenuItem* big = AddItem(source, *zoom, "Big1", "&Крупно");
        big->SetChecked(true);
        big->OnClick.Bind([](ui::Component&) {}, "ZoomClick");
        AddItem(source, *zoom, "Small1", "&Мелко")->SetEnabled(false);
        AddItem(source, *file, "Exit1", "&Выход")->SetShortCut('X' | ui::shortcut::Alt);
        AddItem(source, bar, "Help1", "&Справка");
        source.SetMenu(menu);
    }

    StreamForm source;
    ui::MainMenu* menu = nullptr;
};

TEST_F(MenuStream, AMenuWrittenAndReadBackIsTheSameMenu) {
    std::vector<std::uint8_t> stream = ui::WriteForm(source);
    // Each item is written once, inside its menu or parent item.
    ui::FormRecord record = ui::ParseForm(stream);
    // The menu is the form's only direct child in the stream. Below it come 2 top-level items, and
    // the first of them has 4.
    ASSERT_EQ(record.children.size(), 1u);
    EXPECT_EQ(record.children[0].className, "MainMenu");
    ASSERT_EQ(record.children[0].children.size(), 2u);
    EXPECT_EQ(record.children[0].children[0].children.size(), 4u);

    StreamForm target;
    ui::ReadForm(stream, target);
    ASSERT_NE(target.Menu(), nullptr);
    EXPECT_EQ(target.Menu()->Name(), "MainMenu1");
    std::vector<std::string> expected, got;
    Describe(menu->Items(), 0, expected);
    Describe(target.Menu()->Items(), 0, got);
    EXPECT_EQ(got, expected);
    // Guards against two empty lists passing as equal: the fixture makes 8 items on three levels.
    EXPECT_EQ(got.size(), 8u);
    EXPECT_EQ(target.BoundsRect(), source.BoundsRect()) << "the menu bar is not added twice";
    // Writing the copy must give the same bytes, which also covers what Describe leaves out.
    EXPECT_EQ(ui::WriteForm(target), stream);

    // The handlers are the target's own.
    auto* big = dynamic_cast<ui::MenuItem*>(target.FindComponent("Big1"));
    ASSERT_NE(big, nullptr);
    big->Click();
    std::uint16_t key = 'N';
    // The key is passed by reference and set to 0 when a shortcut takes it; the same call has
    // already clicked the item.
    EXPECT_TRUE(target.IsShortCut(key, ShiftKey::Ctrl));
    EXPECT_EQ(key, 0);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"ZoomClick Big1", "NewClick NewPlaylist1"}));
    // The source form publishes handlers with the same names, so a binding to the wrong form would
    // show up here.
    EXPECT_TRUE(source.calls.empty());
}

// Builds the bytes of a stream: signature, then tags, names and ends.
class StreamBytes {
public:
    StreamBytes() : m_bytes(ui::tag::kSignature, ui::tag::kSignature + 4) {}
    // Opens a record without closing it. The caller ends the property list with one End() and the
    // list of children with another, so nesting follows from where the ends are put.
    StreamBytes& Record(const std::string& className, const std::string& name) {
        m_bytes.push_back(ui::tag::kRecord);
        return Ident(className).Ident(name);
    }
    StreamBytes& Caption(const std::string& caption) {
        Ident("Caption");
        m_bytes.push_back(ui::tag::kString);
        // The length takes four bytes, lowest first, and counts bytes rather than letters: "&Файл"
        // is 9 bytes in UTF-8, since each Cyrillic letter takes two.
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<std::uint8_t>(caption.size() >> (8 * i)));
        m_bytes.insert(m_bytes.end(), caption.begin(), caption.end());
        return *this;
    }
    StreamBytes& End(int count = 1) {
        // A zero byte ends whichever list is open, properties or children; several in a row close
        // nested levels from the inside out.
        m_bytes.insert(m_bytes.end(), static_cast<std::size_t>(count), 0);
        return *this;
    }
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    StreamBytes& Ident(const std::string& s) {
        // The length is a single byte, so a name can have at most 255 bytes.
        m_bytes.push_back(static_cast<std::uint8_t>(s.size()));
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        return *this;
    }
    std::vector<std::uint8_t> m_bytes;
};

TEST_F(MenuStream, AStreamWithItemsAlsoAtTheFormsLevelReadsAsItsMenu) {
    // Items listed by the form too, as streams were once written.
    StreamBytes b;
    b.Record("Form", "F").End();
    // The first pass writes the item tree inside the menu, the second repeats it directly under
    // the form.
    for (int copy = 0; copy < 2; ++copy) {
        if (copy == 0) b.Record("MainMenu", "MainMenu1").End();
        b.Record("MenuItem", "File1").Caption("&Файл").End();
        // Two ends close the inner item's properties and its empty list of children, which leaves
        // the outer item open.
        b.Record("MenuItem", "Exit1").Caption("&Выход").End(2);
        // The first pass has two lists to close, those of the outer item and of the menu; the
        // second has only the outer item's.
        b.End(copy == 0 ? 2 : 1);
    }
    b.Record("MenuItem", "Exit1").Caption("&Выход").End(2);
    b.End();
    StreamForm target;
    ui::ReadForm(b.Bytes(), target);
    auto* read = dynamic_cast<ui::MainMenu*>(target.FindComponent("MainMenu1"));
    ASSERT_NE(read, nullptr);
    std::vector<std::string> got;
    Describe(read->Items(), 0, got);
    // The inner item came three times and the outer one twice, yet each appears once and in its
    // place: repeated names lead back to the item already read.
    EXPECT_EQ(got, (std::vector<std::string>{"File1 &Файл 0 ", ">Exit1 &Выход 0 "}));
}

TEST_F(MenuStream, AnItemNestedInItselfIsRefused) {
    StreamBytes b;
    b.Record("Form", "F").End();
    b.Record("MainMenu", "M").End();
    b.Record("MenuItem", "A").End();
    // The inner record has the name of the one around it, so by name it would be its own child.
    b.Record("MenuItem", "A").End(2);
    // Closes the children of the outer item, of the menu and of the form. The stream is thus
    // complete, and only the nesting can be the reason for the refusal.
    b.End(3);
    StreamForm target;
    EXPECT_THROW(ui::ReadForm(b.Bytes(), target), sys::Exception);
    // A failed read must leave no half-built menu on the form.
    EXPECT_TRUE(target.Components().empty());
}

} // namespace
} // namespace test
