/*
 * Keeps a combo box's items, selected index, text and open state in step with its native peer, and
 * paints the closed box. Changes made by the program update the fields and then notify the peer
 * through PeerChanged. Changes made by the user arrive through the Window methods, which update
 * the same fields and raise events through the application's Dispatch. Every change of the open
 * state goes through DroppedDownChanged, so a repeated request raises no second event. Losing
 * focus, visibility, the enabled state or the parent closes the list.
 */
#include "ui/combo_box.h"

#include "ui/application.h"
#include "ui/canvas.h"
#include "ui/class_builder.h"
#include "ui/frame_drawing.h"
#include "ui/identifiers.h"
#include "ui/items_text.h"

#include <algorithm>

namespace ui {

const ClassInfo& ComboBox::StaticClass() {
    // An item list is stored when it has entries. ItemHeight has no default and is therefore
    // always stored.
    static const ClassInfo info =
        ClassBuilder<ComboBox>("ComboBox", &WinControl::StaticClass())
            .String("Items.Text", &ComboBox::ItemsText, &ComboBox::SetItemsText)
            .Stored([](const ComboBox& c) { return c.Count() > 0; })
            .Integer("ItemHeight", &ComboBox::ItemHeight, &ComboBox::SetItemHeight)
            .Integer("DropDownCount", &ComboBox::DropDownCount, &ComboBox::SetDropDownCount)
            .Default(std::int32_t{8})
            .Event("OnChange", &ComboBox::OnChange)
            .Event("OnDropDown", &ComboBox::OnDropDown)
            .Event("OnCloseUp", &ComboBox::OnCloseUp)
            .Build();
    static const bool registered = (ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

ComboBox::ComboBox(Component* owner) : WinControl(owner) {
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    SetColor(Color::System(SystemColor::Window));
}

void ComboBox::SetItems(std::vector<std::string> items) {
    m_items = std::move(items);
    if (m_upperCase)
        for (std::string& item : m_items)
            item = UpperCaseAscii(item);
    // The old index may not fit the new list, so the selection is dropped before the peer is told;
    // the text stays as it was.
    m_itemIndex = -1;
    PeerChanged(PeerChange::Items);
}

int ComboBox::AddItem(const std::string& text) {
    m_items.push_back(m_upperCase ? UpperCaseAscii(text) : text);
    PeerChanged(PeerChange::Items);
    return Count() - 1;
}

void ComboBox::Clear() {
    SetItems({});
    SetText("");
}

std::string ComboBox::ItemsText() const {
    return ItemsToText(m_items);
}

void ComboBox::SetItemsText(const std::string& text) {
    SetItems(ItemsFromText(text));
}

void ComboBox::SetItemIndex(int index) {
    // -1 is valid and clears both selection and text; other indexes outside the list are ignored.
    // Change is not called here, unlike for a choice made by the user.
    if (index < -1 || index >= Count()) return;
    m_itemIndex = index;
    SetText(index >= 0 ? m_items[static_cast<std::size_t>(index)] : std::string());
    PeerChanged(PeerChange::Selection);
}

void ComboBox::SetItemHeight(int height) {
    if (height < 1) return;
    m_itemHeight = height;
    PeerChanged(PeerChange::ItemHeight);
}

void ComboBox::SetDropDownCount(int count) {
    if (count < 1) return;
    m_dropDownCount = count;
    // The native window's height takes in the list.
    PeerChanged(PeerChange::Bounds);
}

void ComboBox::SetUpperCase(bool upper) {
    m_upperCase = upper;
    if (upper) {
        // SetItems resets the index, so it is saved first and then restored, which also brings the
        // text to upper case. Turning the option off leaves the items as they are.
        int index = m_itemIndex;
        SetItems(m_items);
        SetItemIndex(index);
    }
}

void ComboBox::Change() {
    if (OnChange) OnChange(*this);
}

void ComboBox::WindowTextEdited(const std::string& text) {
    m_itemIndex = -1;
    // The match is exact, including letter case, and the last of several equal items wins: "a",
    // "b", "a" gives 2. Text that matches no item leaves -1.
    for (int i = 0; i < Count(); ++i)
        if (m_items[static_cast<std::size_t>(i)] == text) m_itemIndex = i;
    // The native control shows the text already; the model only follows.
    SetText(text);
    Application::Instance().Dispatch([this] { Change(); });
}

void ComboBox::WindowItemChosen(int index) {
    if (index < 0 || index >= Count()) return;
    m_itemIndex = index;
    SetText(m_items[static_cast<std::size_t>(index)]);
    Application::Instance().Dispatch([this] { Change(); });
}

void ComboBox::SetDroppedDown(bool dropped) {
    if (dropped == m_droppedDown) return;
    // Opening needs a control that can take focus; closing must work without that, since hiding
    // and disabling rely on it.
    if (dropped && !CanFocus()) return;
    DroppedDownChanged(dropped);
    // The peer reads the state as it is now: a handler may have closed the
    // list again.
    PeerChanged(PeerChange::DropDown);
}

void ComboBox::WindowDropDownChanged(bool dropped) {
    // The native list has already changed, so the peer is not notified. The comparison also drops
    // an echo of a change that SetDroppedDown made.
    if (dropped != m_droppedDown) DroppedDownChanged(dropped);
}

void ComboBox::DroppedDownChanged(bool dropped) {
    // The state is set before the handlers run, so they see the new value and may reverse it. The
    // lambda keeps its own copy of dropped, so the event chosen does not depend on such a
    // reversal.
    m_droppedDown = dropped;
    Application::Instance().Dispatch([this, dropped] {
        if (dropped)
            DropDown();
        else
            CloseUp();
    });
}

void ComboBox::DropDown() {
    if (OnDropDown) OnDropDown(*this);
}

void ComboBox::CloseUp() {
    if (OnCloseUp) OnCloseUp(*this);
}

void ComboBox::KeyDown(std::uint16_t& key, ShiftState shift) {
    // The inherited handling comes first and may change the key, which is passed by reference; the
    // test below uses what is left.
    WinControl::KeyDown(key, shift);
    if (m_droppedDown && (key == keys::Return || key == keys::Escape)) {
        SetDroppedDown(false);
        // Zero tells the caller that the key was used up by closing the list. With the list
        // closed, Return and Escape pass through unchanged.
        key = 0;
    }
}

void ComboBox::FocusChanged(WinControl* focused) {
    WinControl::FocusChanged(focused);
    if (focused != this) SetDroppedDown(false);
}

void ComboBox::SetParent(WinControl* parent) {
    // Closes the list while the old parent is still in place; setting the same parent again leaves
    // it open.
    if (parent != Parent()) SetDroppedDown(false);
    WinControl::SetParent(parent);
}

void ComboBox::VisibleChanged() {
    if (!Visible()) SetDroppedDown(false);
    WinControl::VisibleChanged();
}

void ComboBox::EnabledChanged() {
    if (!Enabled()) SetDroppedDown(false);
    WinControl::EnabledChanged();
}

void ComboBox::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
    if (CanFocus() && !Focused()) SetFocus();
    WinControl::MouseDown(button, shift, x, y);
}

Rect ComboBox::ButtonRect() const {
    Rect r = ClientRect();
    int arrow = std::min(16, r.Width());
    // The button is inset two pixels for the bevel: a client area of 145 by 21 gives 127, 2, 143,
    // 19.
    return {r.right - arrow - 2, r.top + 2, r.right - 2, r.bottom - 2};
}

void ComboBox::Paint(Canvas& canvas) {
    Rect r = ClientRect();
    DrawBevel(canvas, r, BevelCut::Lowered);
    Rect button = ButtonRect();
    canvas.SetBrush({Color::System(SystemColor::ButtonFace), BrushStyle::Solid});
    canvas.FillRect(button);
    DrawBevel(canvas, button, BevelCut::Raised);
    int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2 - 1;
    canvas.SetBrush({Color::System(SystemColor::WindowText), BrushStyle::Solid});
    // Draws the arrow as four rows, 7, 5, 3 and 1 pixels wide, each one pixel lower and centred on
    // cx.
    for (int i = 0; i < 4; ++i)
        canvas.FillRect({cx - 3 + i, cy + i, cx + 4 - i, cy + i + 1});
    canvas.SetFont(GetFont());
    // The clear brush keeps TextOut from filling the background behind the text.
    canvas.SetBrush({GetColor(), BrushStyle::Clear});
    canvas.TextOut(4, (r.Height() - GetFont().height) / 2, Text());
}

} // namespace ui
