/*
 * Holds the state of a control and passes each change on to its parent, which does the painting
 * and layout. Most setters follow one path: return if nothing changes, store the value, call a
 * virtual hook such as TextChanged, then invalidate; the hook therefore reads the new value.
 * Colour, font and hint display can come from the parent, and setting one directly ends that link.
 * Mouse input becomes clicks, events and drags, with the drag itself left to the shared
 * DragMachine.
 */
#include "ui/control.h"

#include "ui/control_properties.h"
#include "ui/drag_machine.h"
#include "ui/form.h"
#include "ui/screen.h"
#include "ui/win_control.h"

#include <algorithm>

namespace ui {

// The table is built on the first call and shared by the Cursor and DragCursor properties.
const std::vector<std::pair<std::string, std::int32_t>>& CursorIdents() {
    static const std::vector<std::pair<std::string, std::int32_t>> idents = {
        {"Default", cursors::Default},
        {"None", cursors::None},
        {"Arrow", cursors::Arrow},
        {"Cross", cursors::Cross},
        {"IBeam", cursors::IBeam},
        {"SizeAll", cursors::SizeAll},
        {"SizeNESW", cursors::SizeNESW},
        {"SizeNS", cursors::SizeNS},
        {"SizeNWSE", cursors::SizeNWSE},
        {"SizeWE", cursors::SizeWE},
        {"UpArrow", cursors::UpArrow},
        {"HourGlass", cursors::HourGlass},
        {"Drag", cursors::Drag},
        {"NoDrop", cursors::NoDrop},
        {"No", cursors::No},
        {"AppStart", cursors::AppStart},
        {"Help", cursors::Help},
        {"HandPoint", cursors::HandPoint},
    };
    return idents;
}

const std::vector<std::pair<std::string, std::int32_t>>& CharsetIdents() {
    static const std::vector<std::pair<std::string, std::int32_t>> idents = {
        {"Ansi", 0}, {"Default", 1}, {"Russian", 204}};
    return idents;
}

// Color and ShowHint are stored only when they are the control's own, because their setters clear
// the parent flag: reading back an inherited value would cut the control off from its parent. Text
// is a second name for Caption and is not stored, which keeps the same string from being written
// twice.
const ClassInfo& Control::StaticClass() {
    static const ClassInfo info = [] {
        ClassBuilder<Control> b("Control", &Component::StaticClass());
        b.Integer("Left", &Control::Left, &Control::SetLeft)
            .Integer("Top", &Control::Top, &Control::SetTop)
            .Integer("Width", &Control::Width, &Control::SetWidth)
            .Integer("Height", &Control::Height, &Control::SetHeight)
            .Enumeration("Align", {"None", "Top", "Bottom", "Left", "Right", "Client"},
                         &Control::GetAlign, &Control::SetAlign)
            .Default(EnumIdent{"None"})
            .Boolean("Visible", &Control::Visible, &Control::SetVisible)
            .Default(true)
            .Boolean("Enabled", &Control::Enabled, &Control::SetEnabled)
            .Default(true)
            .String("Caption", &Control::Caption, &Control::SetCaption)
            .Stored([](const Control& c) { return !c.Caption().empty(); })
            .String("Text", &Control::Caption, &Control::SetCaption)
            .NotStored()
            .Integer(
                "Color", [](const Control& c) { return c.GetColor().ToInt(); },
                [](Control& c, std::int32_t v) { c.SetColor(Color::FromInt(v)); })
            .Colors()
            .Stored([](const Control& c) { return !c.ParentColor(); })
            .Boolean("ParentColor", &Control::ParentColor, &Control::SetParentColor)
            .Default(false);
        PublishFont(b);
        b.Boolean("ParentFont", &Control::ParentFont, &Control::SetParentFont)
            .Default(true)
            .Integer("Cursor", &Control::GetCursor, &Control::SetCursor)
            .Idents(CursorIdents())
            .Default(std::int32_t{cursors::Default})
            .String("Hint", &Control::Hint, &Control::SetHint)
            .Stored([](const Control& c) { return !c.Hint().empty(); })
            .Boolean("ShowHint", &Control::ShowHint, &Control::SetShowHint)
            .Stored([](const Control& c) { return !c.ParentShowHint(); })
            .Boolean("ParentShowHint", &Control::ParentShowHint, &Control::SetParentShowHint)
            .Default(true)
            .Enumeration("DragMode", {"Manual", "Automatic"}, &Control::GetDragMode,
                         &Control::SetDragMode)
            .Default(EnumIdent{"Manual"})
            .Integer("DragCursor", &Control::DragCursor, &Control::SetDragCursor)
            .Idents(CursorIdents())
            .Default(std::int32_t{cursors::Drag})
            .Event("OnMouseDown", &Control::OnMouseDown)
            .Event("OnMouseMove", &Control::OnMouseMove)
            .Event("OnMouseUp", &Control::OnMouseUp)
            .Event("OnClick", &Control::OnClick)
            .Event("OnDblClick", &Control::OnDblClick)
            .Event("OnDragOver", &Control::OnDragOver)
            .Event("OnDragDrop", &Control::OnDragDrop)
            .Event("OnEndDrag", &Control::OnEndDrag)
            .Event("OnStartDrag", &Control::OnStartDrag);
        ClassInfo built = b.Build();
        return built;
    }();
    return info;
}

Control::Control(Component* owner) : Component(owner) {}

Control::~Control() {
    DragMachine::Instance().Forget(*this);
    Screen::Instance().Forget(*this);
    if (m_parent) {
        Rect area = m_bounds;
        WinControl* parent = m_parent;
        // The control leaves the parent before its area is invalidated, and a parent that is
        // itself being destroyed is not asked to repaint.
        parent->Remove(*this);
        m_parent = nullptr;
        if (!parent->HasState(ComponentState::Destroying)) parent->InvalidateRect(area);
    }
}

// The self-parent check comes before any change, so a throw leaves the control where it was. The
// old area is invalidated while the old parent is still known. Inherited colour and font are then
// copied straight into the fields, without the ColorChanged and FontChanged hooks.
void Control::SetParent(WinControl* parent) {
    if (parent == m_parent) return;
    if (parent == this) throw ComponentError("A control cannot be its own parent");
    if (m_parent) {
        m_parent->InvalidateRect(m_bounds);
        m_parent->Remove(*this);
    }
    m_parent = parent;
    if (m_parent) {
        m_parent->Insert(*this);
        if (m_parentColor) m_color = m_parent->GetColor();
        if (m_parentFont) m_font = m_parent->GetFont();
        if (m_align != Align::None) m_parent->Realign();
        Invalidate();
    }
}

// Climbs to the topmost parent and only then tests for a form, so a control whose topmost parent
// is something else gets nullptr.
Form* Control::ParentForm() const {
    const Control* c = this;
    while (c->m_parent)
        c = c->m_parent;
    return dynamic_cast<Form*>(const_cast<Control*>(c));
}

// All the position and size setters end here. SetWidth(-5) gives width 0, and bounds equal to the
// present ones return early, so setting them again from inside BoundsChanged does not recurse.
void Control::SetBounds(int left, int top, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    Rect next = Rect::FromSize(left, top, width, height);
    if (next == m_bounds) return;
    Rect old = m_bounds;
    m_bounds = next;
    BoundsChanged(old);
}

// A control without a window must clear its old place and draw its new one. Moving one of width 80
// from left 10 to 50 invalidates 10 to 90 and 50 to 130, and does not call SizeChanged.
void Control::BoundsChanged(const Rect& old) {
    if (m_parent && !IsWindowed()) {
        m_parent->InvalidateRect(old);
        m_parent->InvalidateRect(m_bounds);
    }
    if (m_parent && m_align != Align::None) m_parent->Realign();
    if (old.Width() != m_bounds.Width() || old.Height() != m_bounds.Height()) SizeChanged();
}

void Control::SetAlign(Align align) {
    if (align == m_align) return;
    m_align = align;
    // Realign runs for a change to None as well, since the space the control was aligned to may
    // now go to its siblings.
    if (m_parent) m_parent->Realign();
}

void Control::SetVisible(bool visible) {
    if (visible == m_visible) return;
    if (!IsWindowed() && m_parent) m_parent->InvalidateRect(m_bounds);
    m_visible = visible;
    VisibleChanged();
    if (m_parent && m_align != Align::None) m_parent->Realign();
}

// One hidden ancestor is enough for false, and so is a topmost parent that is not a form, even if
// everything on the way is visible.
bool Control::Showing() const {
    const Control* c = this;
    while (c) {
        if (!c->m_visible) return false;
        if (!c->m_parent) return c->IsWindowed() && dynamic_cast<const Form*>(c) != nullptr;
        c = c->m_parent;
    }
    return false;
}

void Control::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    EnabledChanged();
    Invalidate();
}

void Control::SetCaption(const std::string& caption) {
    if (caption == m_caption) return;
    m_caption = caption;
    TextChanged();
    Invalidate();
}

void Control::SetColor(Color color) {
    // Cleared before the comparison: setting the colour the control already inherits still pins
    // it, and later changes of the parent's colour no longer reach it.
    m_parentColor = false;
    if (color == m_color) return;
    m_color = color;
    ColorChanged();
    Invalidate();
}

// Turning the flag off keeps the present colour. Turning it on without a parent only records the
// wish, which SetParent carries out later.
void Control::SetParentColor(bool parentColor) {
    m_parentColor = parentColor;
    if (parentColor && m_parent && !(m_parent->GetColor() == m_color)) {
        m_color = m_parent->GetColor();
        ColorChanged();
        Invalidate();
    }
}

// Unlike SetParentColor, this does not compare first, so ColorChanged runs even when the colour is
// the same.
void Control::ParentColorChanged() {
    if (m_parentColor && m_parent) {
        m_color = m_parent->GetColor();
        ColorChanged();
        Invalidate();
    }
}

void Control::SetFont(const Font& font) {
    // As with the colour, even an equal font ends the link to the parent.
    m_parentFont = false;
    if (font == m_font) return;
    m_font = font;
    FontChanged();
    Invalidate();
}

void Control::SetParentFont(bool parentFont) {
    m_parentFont = parentFont;
    if (parentFont && m_parent && !(m_parent->GetFont() == m_font)) {
        m_font = m_parent->GetFont();
        FontChanged();
        Invalidate();
    }
}

void Control::ParentFontChanged() {
    if (m_parentFont && m_parent) {
        m_font = m_parent->GetFont();
        FontChanged();
        Invalidate();
    }
}

void Control::SetCursor(CursorId cursor) {
    m_cursor = cursor;
}

void Control::SetShowHint(bool show) {
    m_showHint = show;
    m_parentShowHint = false;
}

void Control::SetParentShowHint(bool parent) {
    if (parent == m_parentShowHint) return;
    // Must run before the flag changes, while ShowHint still asks the parent. If the parent shows
    // hints and the own value is false, the control keeps showing them after the switch.
    if (!parent) m_showHint = ShowHint();
    m_parentShowHint = parent;
}

// The first control up the chain with the flag clear decides; if none has it clear, the topmost
// one's own value does.
bool Control::ShowHint() const {
    if (m_parentShowHint && m_parent) return m_parent->ShowHint();
    return m_showHint;
}

void Control::BeginDrag(DragStart start, int threshold) {
    DragMachine::Instance().Begin(*this, start, threshold);
}

bool Control::Dragging() const {
    return DragMachine::Instance().Source() == this;
}

// Has no effect for a windowed control or one without a parent.
void Control::Invalidate() {
    if (m_parent && !IsWindowed()) m_parent->InvalidateRect(m_bounds);
}

void Control::Repaint() {
    Invalidate();
    if (m_parent) m_parent->Repaint();
}

// With Left 10 and a client offset of 2, client x 5 becomes 10 + 2 + 5 = 17 in the parent.
Point Control::ClientToParent(Point p) const {
    Point offset = ClientOffset();
    return {p.x + Left() + offset.x, p.y + Top() + offset.y};
}

// Goes up one parent at a time; the topmost control's Left and Top count as screen coordinates.
// Continuing the example, x 17 in a topmost parent at Left 100 with offset 4 gives 121.
Point Control::ClientToScreen(Point p) const {
    if (!m_parent) {
        Point offset = ClientOffset();
        return {p.x + Left() + offset.x, p.y + Top() + offset.y};
    }
    return m_parent->ClientToScreen(ClientToParent(p));
}

// The mapping is a pure shift, so subtracting the screen position of the client origin undoes it.
// With the origin at x 116, screen x 121 gives 5 again.
Point Control::ScreenToClient(Point p) const {
    Point origin = ClientToScreen({0, 0});
    return {p.x - origin.x, p.y - origin.y};
}

// DblClick comes before OnMouseDown, and the automatic drag starts last, so a handler that
// switches the drag mode to Manual prevents it. A press flagged Double never starts a drag, but it
// does arm the next click: a full double click on a control that clicks on release runs Click,
// DblClick, Click.
void Control::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
    if (button == MouseButton::Left) m_pressedLeft = true;
    if (shift.Has(ShiftKey::Double) && button == MouseButton::Left) DblClick();
    if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
    if (button == MouseButton::Left && m_dragMode == DragMode::Automatic &&
        !shift.Has(ShiftKey::Double))
        DragMachine::Instance().Begin(*this, DragStart::AfterThreshold, 5, ClientToScreen({x, y}));
}

void Control::MouseMove(ShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(*this, shift, x, y);
}

void Control::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
    // Decided before the pressed flag is cleared, since a click needs a press that began on this
    // control. A release outside the client area gives no click but still fires OnMouseUp;
    // otherwise Click runs first.
    bool click = button == MouseButton::Left && m_pressedLeft && ClicksOnRelease() &&
                 ClientRect().Contains({x, y});
    if (button == MouseButton::Left) m_pressedLeft = false;
    if (click) Click();
    if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}

void Control::Click() {
    if (OnClick) OnClick(*this);
}

void Control::DblClick() {
    if (OnDblClick) OnDblClick(*this);
}

// The press left the pressed flag set, so passing the release to MouseUp can still produce the
// click. The point must be in client coordinates, as MouseUp tests it against ClientRect.
void Control::DragNotActivated(MouseButton button, ShiftState shift, Point at) {
    MouseUp(button, shift, at.x, at.y);
}

// Without a handler the drop is refused. With one, accept keeps the caller's value unless the
// handler sets it.
void Control::DragOver(Control& source, int x, int y, DragState state, bool& accept) {
    if (OnDragOver)
        OnDragOver(*this, source, x, y, state, accept);
    else
        accept = false;
}

void Control::DragDrop(Control& source, int x, int y) {
    if (OnDragDrop) OnDragDrop(*this, source, x, y);
}

void Control::EndDrag(Control* target, int x, int y) {
    if (OnEndDrag) OnEndDrag(*this, target, x, y);
}

void Control::StartDrag() {
    if (OnStartDrag) OnStartDrag(*this);
}

void Control::SetStreamParent(Component& parent) {
    // A parent record that is not a WinControl is ignored, and the control's present parent stays
    // as it is.
    if (auto* window = dynamic_cast<WinControl*>(&parent)) SetParent(window);
}

} // namespace ui
