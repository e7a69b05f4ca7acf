/*
 * Passes what a control reports on to the surface of the form it sits in: Changed and Invalidate
 * mark the surface dirty, Update and OpenCanvas paint it if it is. Without a parent form there is
 * no surface, so changes are only counted and OpenCanvas gives nullptr.
 */
#include "headless/headless_peer.h"

#include "headless/headless_window_system.h"
#include "ui/form.h"
#include "ui/sub_canvas.h"

namespace ui {

namespace {

// A canvas on a form's surface, moved to a child window's client area.
class WindowCanvas : public SubCanvas {
public:
    WindowCanvas(Canvas& base, const Rect& area) : SubCanvas(base, area) {}
};

} // namespace

HeadlessPeer::HeadlessPeer(HeadlessWindowSystem& windows, WinControl& control)
    : m_windows(windows), m_control(control) {}

HeadlessPeer::~HeadlessPeer() {
    // A top-level form's surface goes with its window.
    m_windows.Drop(m_control);
}

void HeadlessPeer::Changed(PeerChange what) {
    auto index = static_cast<std::size_t>(what);
    if (index < std::size(m_changes)) ++m_changes[index];
    if (Form* form = m_control.ParentForm()) m_windows.Dirty(*form);
}

void HeadlessPeer::Invalidate(const Rect&) {
    if (Form* form = m_control.ParentForm()) m_windows.Dirty(*form);
}

void HeadlessPeer::Update() {
    Form* form = m_control.ParentForm();
    if (form && form->Visible()) m_windows.Render(*form);
}

std::unique_ptr<Canvas> HeadlessPeer::OpenCanvas() {
    Form* form = m_control.ParentForm();
    if (!form) return nullptr;
    HeadlessWindowSystem::Surface& s = m_windows.SurfaceOf(*form);
    // Pending changes are painted first, so that the next Render does not paint them over what is
    // drawn through this canvas.
    if (s.dirty) m_windows.Paint(*form);
    Point origin = m_control.ClientToScreen({0, 0});
    Point formOrigin = form->ClientToScreen({0, 0});
    Rect client = m_control.ClientRect();
    // A control at screen (110, 70) on a form whose client area starts at (100, 50) draws from
    // (10, 20) of the surface.
    return std::make_unique<WindowCanvas>(
        *s.canvas, Rect::FromSize(origin.x - formOrigin.x, origin.y - formOrigin.y, client.Width(),
                                  client.Height()));
}

} // namespace ui
