/*
 * Turns keys and characters into moves through a form's live menu. The state is a form, its root
 * item's command and one command per open level; KeyDown and Char first rebuild it as a path of
 * live items through Path, change that path, then put it back with Store or act on it with Enter.
 * The last entry of a path is the highlight, and the entries before it are the items whose popups
 * are open. Choosing an item clears the state before the click runs.
 */
#include "headless/menu_keyboard.h"

#include "ui/accelerator.h"
#include "ui/form.h"
#include "ui/input.h"
#include "ui/main_menu.h"
#include "ui/screen.h"

#include <algorithm>

namespace ui {

namespace {

bool Selectable(const MenuItem& item) {
    return item.Enabled() && !item.IsSeparator();
}

// The next selectable item of the popup after `from` (nullptr: from the
// start or the end), wrapping around; nullptr when there is none.
MenuItem* Step(const MenuItem& popup, const MenuItem* from, int direction) {
    // With `from` null or not in the popup, the search begins just outside the list: at -1 going
    // forward, at n going back. The last step comes back to `from` itself, so a sole selectable
    // item is its own neighbour. An empty popup skips the loop, and with it the division by n.
    const std::vector<MenuItem*>& items = popup.Items();
    auto n = static_cast<int>(items.size());
    int at = direction > 0 ? -1 : n;
    for (int i = 0; i < n; ++i)
        if (items[static_cast<std::size_t>(i)] == from) at = i;
    for (int step = 1; step <= n; ++step) {
        // The added n keeps the index positive: with n = 3, going back from 0 gives (-1 % 3 + 3) %
        // 3 = 2.
        int i = ((at + direction * step) % n + n) % n;
        MenuItem* item = items[static_cast<std::size_t>(i)];
        if (Selectable(*item)) return item;
    }
    return nullptr;
}

MenuItem* First(const MenuItem& popup) {
    return Step(popup, nullptr, 1);
}

std::vector<MenuItem*> Matching(const MenuItem& popup, char32_t ch) {
    std::vector<MenuItem*> found;
    for (MenuItem* item : popup.Items()) {
        if (!Selectable(*item)) continue;
        std::optional<char32_t> accelerator = AcceleratorOf(item->Caption());
        if (accelerator && SameLetter(*accelerator, ch)) found.push_back(item);
    }
    return found;
}

} // namespace

std::vector<MenuItem*> MenuKeyboard::Resolve() const {
    std::vector<MenuItem*> path;
    if (m_levels.empty()) return path;
    // Pointers are compared before they are used: the form may be gone.
    const std::vector<Form*>& forms = Screen::Instance().Forms();
    if (std::find(forms.begin(), forms.end(), m_form) == forms.end()) return path;
    if (!m_form->Visible() || !m_form->Enabled() || !m_form->Menu()) return path;
    const MenuItem* popup = &m_form->Menu()->Items();
    // A replaced menu shows up as a root item with another command.
    if (popup->Command() != m_bar) return path;
    for (std::uint32_t command : m_levels) {
        MenuItem* item = command ? MenuItem::FindByCommand(command) : nullptr;
        if (item && (item->Parent() != popup || !Selectable(*item))) item = nullptr;
        // Losing the top-level item ends the menu, while a loss further down leaves a null entry:
        // the popup stays open with no highlight. So the first entry of a path is never null, and
        // a null can only be the last.
        if (!item && path.empty()) return path;
        path.push_back(item);
        // Nothing deeper is open below nothing, or below an item without a popup.
        if (!item || item->Items().empty()) break;
        popup = item;
    }
    return path;
}

std::vector<MenuItem*> MenuKeyboard::Path() const {
    std::vector<MenuItem*> path = Resolve();
    // What a look found is kept: an ended menu stays ended, a lost highlight
    // stays lost, even when the menu is put back as it was.
    Store(path);
    return path;
}

void MenuKeyboard::Store(const std::vector<MenuItem*>& path) const {
    m_levels.clear();
    for (const MenuItem* item : path)
        m_levels.push_back(item ? item->Command() : 0);
    if (m_levels.empty()) {
        m_form = nullptr;
        m_bar = 0;
    }
}

Form* MenuKeyboard::GetForm() const {
    return Active() ? m_form : nullptr;
}

std::vector<MenuItem*> MenuKeyboard::OpenItems() const {
    std::vector<MenuItem*> path = Path();
    if (!path.empty()) path.pop_back();
    return path;
}

MenuItem* MenuKeyboard::Highlighted() const {
    std::vector<MenuItem*> path = Path();
    return path.empty() ? nullptr : path.back();
}

const MenuItem& MenuKeyboard::Bar() const {
    // Needs a form with a menu, so it is called only after Start succeeded or Path came back
    // non-empty.
    return m_form->Menu()->Items();
}

bool MenuKeyboard::Start(Form& form) {
    // Closing first means that a refused start leaves no earlier menu active. After success the
    // menu still counts as inactive until Store records a level.
    Close();
    if (!form.Menu() || !form.Visible() || !form.Enabled()) return false;
    m_form = &form;
    m_bar = form.Menu()->Items().Command();
    return true;
}

bool MenuKeyboard::SelectBar(Form& form) {
    if (!Start(form)) return false;
    if (MenuItem* first = First(Bar())) Store({first});
    return Active();
}

bool MenuKeyboard::OpenByAccelerator(Form& form, char32_t ch) {
    if (!Start(form)) return false;
    std::vector<MenuItem*> found = Matching(Bar(), ch);
    if (found.empty()) return false;
    Enter({found.front()});
    return true;
}

void MenuKeyboard::Close() {
    m_form = nullptr;
    m_bar = 0;
    m_levels.clear();
}

void MenuKeyboard::Enter(std::vector<MenuItem*> path) {
    // The last entry must not be null. A popup with nothing selectable still opens, with a null
    // highlight.
    MenuItem* item = path.back();
    if (item->Items().empty()) {
        Choose(*item);
        return;
    }
    path.push_back(First(*item));
    Store(path);
}

void MenuKeyboard::Choose(MenuItem& item) {
    // The state is cleared before the click, so it stays cleared if the handler throws.
    Close();
    item.Click();
}

std::vector<MenuItem*> MenuKeyboard::Neighbour(const std::vector<MenuItem*>& path,
                                               int direction) const {
    MenuItem* top = Step(Bar(), path.front(), direction);
    if (!top) return path;
    std::vector<MenuItem*> moved{top};
    // A popup opens under the new top-level item only if one was open before; on the bar alone,
    // just the highlight moves.
    if (path.size() > 1 && !top->Items().empty()) moved.push_back(First(*top));
    return moved;
}

void MenuKeyboard::KeyDown(std::uint16_t key) {
    std::vector<MenuItem*> path = Path();
    if (path.empty()) {
        Close();
        return;
    }
    MenuItem* current = path.back();
    switch (key) {
    case keys::Escape:
        // On the bar this empties the path, and Store then ends the menu.
        path.pop_back();
        break;
    case keys::Menu:
    case kMenuBarKey:
        Close();
        return;
    case keys::Left:
        // At two levels the open popup belongs to the bar, so Left moves to the neighbouring
        // top-level item; only from three levels on is there a sub-menu to close.
        if (path.size() > 2)
            path.pop_back();
        else
            path = Neighbour(path, -1);
        break;
    case keys::Right:
        if (path.size() > 1 && current && !current->Items().empty())
            path.push_back(First(*current));
        else
            path = Neighbour(path, 1);
        break;
    case keys::Down:
    case keys::Up:
        if (path.size() == 1) {
            if (!current->Items().empty()) path.push_back(First(*current));
        } else {
            // The entry before the last owns the popup being walked; a null highlight starts from
            // the popup's first or last item.
            path.back() = Step(*path[path.size() - 2], current, key == keys::Down ? 1 : -1);
        }
        break;
    case keys::Return:
        if (!current) return;
        Enter(path);
        return;
    default:
        return;
    }
    Store(path);
}

void MenuKeyboard::Char(char32_t ch) {
    std::vector<MenuItem*> path = Path();
    if (path.empty()) {
        Close();
        return;
    }
    // The letter is looked up among the siblings of the highlight, not in the popup below it.
    const MenuItem& popup = path.size() == 1 ? Bar() : *path[path.size() - 2];
    std::vector<MenuItem*> found = Matching(popup, ch);
    if (found.empty()) return;
    if (found.size() == 1) {
        path.back() = found.front();
        Enter(path);
        return;
    }
    auto at = std::find(found.begin(), found.end(), path.back());
    // With matches A, B and C, repeated presses go A, B, C, A; a highlight outside the matches
    // also goes to A.
    path.back() = at == found.end() || at + 1 == found.end() ? found.front() : *(at + 1);
    Store(path);
}

} // namespace ui
