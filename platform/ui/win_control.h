#pragma once

#include "ui/backend/win_peer.h"
#include "ui/control.h"
#include "ui/window_timers.h"

#include <memory>
#include <vector>

namespace ui {

using KeyEvent = Event<void(Component& sender, std::uint16_t& key, ShiftState shift)>;
using KeyPressEvent = Event<void(Component& sender, char32_t& key)>;

// Which children WinControl::ControlAt takes in; only visible ones ever.
enum class Hit {
    EnabledOnly, // enabled non-windowed children: those a press reaches
    AnyState,    // non-windowed children, disabled ones too
    WindowsToo,  // every child, windowed and disabled ones too
};

// The children that one pass of painting draws.
enum class ChildLayer { Controls, Windows };

// How a move of a child window, its size kept, reaches the screen: the
// window system's way (it copies the window's picture over and the parent
// repaints the uncovered part later), or drawn at once: the parent draws
// the old and the new place in one go, the window's own picture included.
// The second is for a small window that moves often, such as a slider's
// thumb; a backend without a window system may treat both alike.
enum class MoveDrawing : std::uint8_t { BySystem, AtOnce };

// A control with a window of its own: children (in z-order, the last on
// top), a tab order, keyboard focus, keys, mouse capture, numbered window
// timers and the window creation parameters. Its window (the peer) is made
// when first needed: when the control, or a form it sits on, is shown or
// asked for its handle; until then the control is state only.
//
// A windowed control paints its background in its colour, then itself
// (Paint), then its non-windowed children in z-order. A press on it goes to
// the topmost visible and enabled non-windowed child under the pointer, or
// to the control itself; that control then gets the moves and the release
// until every button is up.
class WinControl : public Control {
public:
    explicit WinControl(Component* owner);
    ~WinControl() override;

    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }

    bool IsWindowed() const override { return true; }

    const std::vector<Control*>& Controls() const { return m_controls; }
    // What a stored form nests in this control's record: the components it
    // owns, then its child controls, so that reading gives them back their
    // parent.
    std::vector<Component*> StreamChildren() const override;
    // The topmost visible child whose bounds hold the point (client
    // coordinates), of those that `which` takes in.
    Control* ControlAt(Point p, Hit which) const;

    // The windowed children in tab order.
    const std::vector<WinControl*>& TabList() const { return m_tabList; }
    int TabOrder() const;
    // Moves the control in its parent's tab order (clamped); -1 leaves it.
    void SetTabOrder(int order);
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool tabStop) { m_tabStop = tabStop; }

    // Keyboard focus, through the form the control sits on.
    bool CanFocus() const;
    bool Focused() const;
    virtual void SetFocus();
    // Sent to every windowed control of a form when its focused control
    // changes, naming the newly focused one (nullptr for none).
    virtual void FocusChanged(WinControl* focused);
    virtual void DoEnter();
    virtual void DoExit();
    // The keys the control keeps from the dialog manager.
    virtual DialogCode WantedKeys() const { return DialogCode::None; }

    // Keys; a handler may set the key to 0 to consume it.
    virtual void KeyDown(std::uint16_t& key, ShiftState shift);
    virtual void KeyUp(std::uint16_t& key, ShiftState shift);
    virtual void KeyPress(char32_t& key);

    // Mouse capture: while set, every mouse event goes to this control.
    void SetMouseCapture(bool capture);
    bool MouseCapture() const;

    // Window timers by number; TimerTick runs for each tick.
    void StartWindowTimer(int number, std::uint32_t intervalMs);
    void StopWindowTimer(int number);
    virtual void TimerTick(int /*number*/) {}

    // The creation-parameters hook: the style the window is made with.
    virtual void CreateParams(ui::CreateParams& params);

    // The window: made on demand, with the parent's first.
    bool HandleAllocated() const { return m_peer != nullptr; }
    void HandleNeeded();
    WinPeer* Peer() const { return m_peer.get(); }
    void* Handle();
    void DestroyHandle();

    // The window paints: background, Paint, non-windowed children.
    void WindowPaint(Canvas& canvas);
    // The window and every windowed child at its place, as on the screen.
    void PaintTree(Canvas& canvas);
    // Paints the non-windowed children (Controls), or the windowed ones with
    // theirs (Windows), into the canvas, which covers this control's client
    // area.
    void PaintControls(Canvas& canvas, ChildLayer layer);
    // Whether the background fill is left to Paint.
    virtual bool PaintsOwnBackground() const { return false; }
    MoveDrawing MoveDrawingMode() const { return m_moveDrawing; }
    void SetMoveDrawingMode(MoveDrawing mode) { m_moveDrawing = mode; }
    void InvalidateRect(const Rect& area);
    void Repaint() override;

    // Entry points of the window: input as a real window receives it, in
    // client coordinates; the same on every backend.
    void WindowMouseDown(MouseButton button, ShiftState shift, Point at);
    void WindowMouseMove(ShiftState shift, Point at);
    void WindowMouseUp(MouseButton button, ShiftState shift, Point at);
    // True when the key was consumed before reaching the native control.
    bool WindowKeyDown(std::uint16_t key, ShiftState shift);
    bool WindowKeyUp(std::uint16_t key, ShiftState shift);
    bool WindowKeyPress(char32_t key);
    // The window got the focus from the window system (a click, the tab key
    // of a native dialog); the model follows.
    void WindowFocused();
    // The pointer moved over the window (for cursors and hints).
    void WindowSetCursor(Point at);
    // The pointer left the window, for another one or for none of ours: a
    // hint of the window or of its non-windowed children goes.
    void WindowMouseLeft();
    // The capture was taken away (another window took it, a modal box, or
    // Esc): the press in progress ends without its release.
    void WindowCaptureLost();
    // Runs at the end of WindowCaptureLost: a control that keeps state for a
    // press ends it here, as its release would, without acting on the point.
    virtual void CaptureLost() {}

    // Places the aligned children in the client area.
    void Realign();

    void SetParent(WinControl* parent) override;
    void ParentColorChanged() override;
    void ParentFontChanged() override;
    void ColorChanged() override;
    void FontChanged() override;
    void EnabledChanged() override;
    void VisibleChanged() override;
    void TextChanged() override;

    KeyEvent OnKeyDown;
    KeyEvent OnKeyUp;
    KeyPressEvent OnKeyPress;
    NotifyEvent OnEnter;
    NotifyEvent OnExit;

protected:
    // Tells the peer, when there is one.
    void PeerChanged(PeerChange what);
    // Runs after the peer was made and shows the state.
    virtual void HandleCreated() {}
    void BoundsChanged(const Rect& old) override;
    // Paints what lies between the bounds and the client area (a sunken
    // edge), in bounds coordinates.
    virtual void PaintFrame(Canvas& canvas);
    // The windowed child that a press at the point reaches, for the headless
    // window hit test and the drag machinery.
    friend class Control;
    friend class Screen;

private:
    void Insert(Control& child);
    void Remove(Control& child);
    void SendMouseUp(Control& target, MouseButton button, ShiftState shift, Point at);

    std::vector<Control*> m_controls;
    std::vector<WinControl*> m_tabList;
    std::unique_ptr<WinPeer> m_peer;
    bool m_tabStop = false;
    bool m_creatingHandle = false;
    WindowTimers m_timers;
    Control* m_mouseControl = nullptr; // the control that took the last press
    std::uint8_t m_buttonsDown = 0;
    bool m_autoCapture = false;
    bool m_aligning = false;
    MoveDrawing m_moveDrawing = MoveDrawing::BySystem;
};

} // namespace ui
