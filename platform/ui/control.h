#pragma once

#include "ui/color.h"
#include "ui/component.h"
#include "ui/cursors.h"
#include "ui/event.h"
#include "ui/font.h"
#include "ui/geometry.h"
#include "ui/input.h"

#include <cstdint>
#include <string>

namespace ui {

class Canvas;
class WinControl;
class Form;

enum class Align { None, Top, Bottom, Left, Right, Client };

// What a second left press within the double-click time is to a control: the
// second half of a double click (DblClick, the press flagged Double), or
// just another press (for a control pressed again and again, such as a
// slider's thumb).
enum class RepeatPress : std::uint8_t { AsDoubleClick, AsPress };

using MouseEvent =
    Event<void(Component& sender, MouseButton button, ShiftState shift, int x, int y)>;
using MouseMoveEvent = Event<void(Component& sender, ShiftState shift, int x, int y)>;
using DragOverEvent =
    Event<void(Component& sender, Component& source, int x, int y, DragState state, bool& accept)>;
using DragDropEvent = Event<void(Component& sender, Component& source, int x, int y)>;
// target is nullptr when nothing took the drop.
using EndDragEvent = Event<void(Component& sender, Component* target, int x, int y)>;
using StartDragEvent = Event<void(Component& sender)>;

// The control base: a component with a parent, bounds in the parent's
// client coordinates, visibility, enabled state, colour and font (each
// optionally the parent's), cursor, hint, drag mode, and the mouse and drag
// events. A Control itself has no window: its parent paints it (Paint) and
// hit-tests it; WinControl adds a window.
//
// A control goes with its owner (the component tree); its parent only
// places it. Destroying a control takes it out of its parent.
class Control : public Component {
public:
    explicit Control(Component* owner);
    ~Control() override;

    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }

    WinControl* Parent() const { return m_parent; }
    // nullptr takes the control out of its parent.
    virtual void SetParent(WinControl* parent);
    // The form the control sits on (itself for a form), or nullptr.
    Form* ParentForm() const;
    virtual bool IsWindowed() const { return false; }

    int Left() const { return m_bounds.left; }
    int Top() const { return m_bounds.top; }
    int Width() const { return m_bounds.Width(); }
    int Height() const { return m_bounds.Height(); }
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
    // Negative sizes count as 0.
    virtual void SetBounds(int left, int top, int width, int height);
    Rect BoundsRect() const { return m_bounds; }
    // The client area in the control's own coordinates; a frame (such as a
    // list box's sunken edge) lies outside it.
    virtual Rect ClientRect() const { return {0, 0, Width(), Height()}; }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    // Where the client area starts inside the bounds.
    virtual Point ClientOffset() const { return {0, 0}; }

    Align GetAlign() const { return m_align; }
    void SetAlign(Align align);

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible here and in every parent up to a showing form.
    bool Showing() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);
    const std::string& Text() const { return Caption(); }
    void SetText(const std::string& text) { SetCaption(text); }

    Color GetColor() const { return m_color; }
    void SetColor(Color color);
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool parentColor);

    const Font& GetFont() const { return m_font; }
    void SetFont(const Font& font);
    bool ParentFont() const { return m_parentFont; }
    void SetParentFont(bool parentFont);

    CursorId GetCursor() const { return m_cursor; }
    void SetCursor(CursorId cursor);

    RepeatPress RepeatPressMode() const { return m_repeatPress; }
    void SetRepeatPressMode(RepeatPress mode) { m_repeatPress = mode; }

    const std::string& Hint() const { return m_hint; }
    void SetHint(const std::string& hint) { m_hint = hint; }
    // Follows the parent's while ParentShowHint is set; setting it clears that.
    bool ShowHint() const;
    void SetShowHint(bool show);
    bool ParentShowHint() const { return m_parentShowHint; }
    void SetParentShowHint(bool parent);

    DragMode GetDragMode() const { return m_dragMode; }
    void SetDragMode(DragMode mode) { m_dragMode = mode; }
    CursorId DragCursor() const { return m_dragCursor; }
    void SetDragCursor(CursorId cursor) { m_dragCursor = cursor; }
    // Starts a drag of this control: at once, or once the pointer has moved
    // `threshold` pixels from where it is now.
    void BeginDrag(DragStart start, int threshold = 5);
    bool Dragging() const;

    // Repainting: Invalidate marks the control for the next paint, Repaint
    // paints it now.
    void Invalidate();
    virtual void Repaint();

    Point ClientToScreen(Point p) const;
    Point ScreenToClient(Point p) const;
    // The point in the parent's client coordinates.
    Point ClientToParent(Point p) const;

    // Painting of a control without a window, in its own coordinates.
    virtual void Paint(Canvas&) {}
    // Whether a press at the point (own coordinates) belongs to this control.
    virtual bool HitTest(Point) const { return true; }

    // Input, delivered by the parent window (or the control's own window).
    // A press of a control in automatic drag mode starts a drag.
    virtual void MouseDown(MouseButton button, ShiftState shift, int x, int y);
    virtual void MouseMove(ShiftState shift, int x, int y);
    virtual void MouseUp(MouseButton button, ShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();
    // A drag of this control that never became active (or was cancelled)
    // ended at the point: it acts as a plain click there.
    virtual void DragNotActivated(MouseButton button, ShiftState shift, Point at);
    // An accelerator character typed on the form (with Alt, or as a dialog
    // character); true when this control acted on it.
    virtual bool DialogChar(char32_t) { return false; }

    // Drag machinery calls; they run the events.
    virtual void DragOver(Control& source, int x, int y, DragState state, bool& accept);
    virtual void DragDrop(Control& source, int x, int y);
    virtual void EndDrag(Control* target, int x, int y);
    virtual void StartDrag();

    // Notifications from the parent.
    virtual void ParentColorChanged();
    virtual void ParentFontChanged();
    virtual void EnabledChanged() {}
    virtual void VisibleChanged() {}
    virtual void TextChanged() {}
    virtual void ColorChanged() {}
    virtual void FontChanged() {}
    // After each change of width or height.
    virtual void SizeChanged() {}

    void SetStreamParent(Component& parent) override;

    MouseEvent OnMouseDown;
    MouseMoveEvent OnMouseMove;
    MouseEvent OnMouseUp;
    NotifyEvent OnClick;
    NotifyEvent OnDblClick;
    DragOverEvent OnDragOver;
    DragDropEvent OnDragDrop;
    EndDragEvent OnEndDrag;
    StartDragEvent OnStartDrag;

protected:
    // Whether a left release inside the control after a left press on it
    // clicks (buttons do; windowed controls with native clicks do not).
    virtual bool ClicksOnRelease() const { return true; }
    virtual void BoundsChanged(const Rect& old);
    bool m_pressedLeft = false;

private:
    friend class WinControl;
    friend class Form;
    WinControl* m_parent = nullptr;
    Rect m_bounds;
    Align m_align = Align::None;
    bool m_visible = true;
    bool m_enabled = true;
    std::string m_caption;
    Color m_color = Color::System(SystemColor::ButtonFace);
    bool m_parentColor = false;
    Font m_font;
    bool m_parentFont = true;
    CursorId m_cursor = cursors::Default;
    std::string m_hint;
    bool m_showHint = false;
    bool m_parentShowHint = true;
    DragMode m_dragMode = DragMode::Manual;
    CursorId m_dragCursor = cursors::Drag;
    RepeatPress m_repeatPress = RepeatPress::AsDoubleClick;
};

} // namespace ui
