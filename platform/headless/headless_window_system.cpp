/*
 * Holds the state that a real window system would keep on the desktop, and a pixel surface for
 * each form. Peers made by CreatePeer call Dirty when their control changes; nothing is painted
 * then. Render, or Texts through it, later paints a dirty form once, however many changes came
 * before. Surfaces are keyed by the form's address and live until the form's peer calls Drop.
 */
#include "headless/headless_window_system.h"

#include "headless/headless_button_peer.h"
#include "headless/headless_combo_box_peer.h"
#include "headless/headless_list_box_peer.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/list_box.h"

namespace ui {

HeadlessWindowSystem::HeadlessWindowSystem() = default;
HeadlessWindowSystem::~HeadlessWindowSystem() = default;

bool HeadlessWindowSystem::ForeignWindowEnabled(std::uintptr_t handle) const {
    auto it = m_foreign.find(handle);
    // A handle that EnableForeignWindow was never called for counts as enabled.
    return it == m_foreign.end() || it->second;
}

// The casts match derived classes as well, so a control derived from ListBox also gets the list
// box peer.
std::unique_ptr<WinPeer> HeadlessWindowSystem::CreatePeer(WinControl& control,
                                                          const CreateParams&) {
    // One peer class per native kind, as on win32; every other control gets
    // a peer of the model's own windows.
    if (auto* list = dynamic_cast<ListBox*>(&control))
        return std::make_unique<HeadlessListBoxPeer>(*this, *list);
    if (auto* combo = dynamic_cast<ComboBox*>(&control))
        return std::make_unique<HeadlessComboBoxPeer>(*this, *combo);
    if (auto* button = dynamic_cast<Button*>(&control))
        return std::make_unique<HeadlessButtonPeer>(*this, *button);
    return std::make_unique<HeadlessPeer>(*this, control);
}

Insets HeadlessWindowSystem::FrameInsets(const CreateParams& params, MenuBar menu) {
    // The sizing border wins when several styles are set. A sizable window with caption and menu
    // bar gets 4 + 19 + 19 = 42 pixels on top and 4 on the other sides; a dialog-framed tool
    // window with a caption gets 3 + 16 = 19 on top.
    int frame = params.Has(WindowStyle::SizeBorder)                                       ? 4
                : params.Has(WindowStyle::DialogFrame) || params.Has(WindowStyle::Border) ? 3
                                                                                          : 0;
    int caption =
        params.Has(WindowStyle::Caption) ? (params.Has(WindowStyle::ToolWindow) ? 16 : 19) : 0;
    return {frame, frame + caption + (menu == MenuBar::Shown ? 19 : 0), frame, frame};
}

std::vector<Rect> HeadlessWindowSystem::MonitorRects() {
    std::vector<Rect> rects{Rect::FromSize(0, 0, m_screen.width, m_screen.height)};
    rects.insert(rects.end(), m_extraMonitors.begin(), m_extraMonitors.end());
    return rects;
}

Size HeadlessWindowSystem::MeasureText(const Font& font, const std::string& text) {
    // Nothing is drawn, so a bitmap without a size will do and no form is needed.
    Bitmap none;
    RasterCanvas measure(none);
    measure.SetFont(font);
    return measure.TextExtent(text);
}

void HeadlessWindowSystem::ShowCursor(CursorId number, const Icon*) {
    m_shownCursor = number;
}

void HeadlessWindowSystem::ShowHint(const std::string& text, Point at) {
    m_hints.push_back({text, at});
}

void HeadlessWindowSystem::EnableForeignWindow(std::uintptr_t handle, bool enabled) {
    m_foreign[handle] = enabled;
}

std::vector<std::uintptr_t> HeadlessWindowSystem::ForeignThreadWindows() {
    std::vector<std::uintptr_t> enabled;
    for (std::uintptr_t handle : m_threadWindows)
        if (ForeignWindowEnabled(handle)) enabled.push_back(handle);
    return enabled;
}

std::optional<FileDialogAnswer>
HeadlessWindowSystem::RunFileDialog(const FileDialogRequest& request) {
    // Recorded first, so cancelled dialogs are listed as well. A scripted nullopt also cancels,
    // but uses up its place in the queue.
    m_dialogs.push_back(request);
    if (m_answers.empty()) return std::nullopt;
    std::optional<FileDialogAnswer> answer = std::move(m_answers.front());
    m_answers.pop_front();
    return answer;
}

HeadlessWindowSystem::Surface& HeadlessWindowSystem::SurfaceOf(Form& form) {
    Surface& s = m_surfaces[&form];
    Rect client = form.ClientRect();
    // A change of client size replaces the canvas, so a pointer to the old one must not be kept
    // across it. The new surface has nothing painted yet and has to start dirty.
    if (s.pixels.Width() != client.Width() || s.pixels.Height() != client.Height() || !s.canvas) {
        s.pixels.SetSize(client.Width(), client.Height());
        s.canvas = std::make_unique<RasterCanvas>(s.pixels);
        s.dirty = true;
    }
    return s;
}

void HeadlessWindowSystem::Dirty(Form& form) {
    Surface& s = m_surfaces[&form];
    s.dirty = true;
    // Counts every call, also when the surface is already dirty: three calls before a Render give
    // 3 but one painting.
    ++s.invalidations;
}

void HeadlessWindowSystem::Drop(const WinControl& window) {
    // Without this, a later form created at the same address would find the old surface. For
    // controls other than forms there is nothing to erase.
    m_surfaces.erase(&window);
}

void HeadlessWindowSystem::Paint(Form& form) {
    Surface& s = SurfaceOf(form);
    // Paintings would otherwise add up, and Texts would return strings no longer shown.
    s.canvas->ClearTexts();
    s.canvas->SetFont(form.GetFont());
    form.PaintTree(*s.canvas);
    s.dirty = false;
}

const Bitmap& HeadlessWindowSystem::Render(Form& form) {
    Surface& s = SurfaceOf(form);
    if (s.dirty) Paint(form);
    // Reset even when nothing needed painting. A peer's Update comes through here and resets the
    // count too, whereas OpenCanvas calls Paint directly and leaves it.
    s.invalidations = 0;
    return s.pixels;
}

const std::vector<RasterCanvas::TextRecord>& HeadlessWindowSystem::Texts(Form& form) {
    // Brings the record up to date first; the list returned belongs to the form's canvas and
    // changes with its next painting.
    Render(form);
    return SurfaceOf(form).canvas->Texts();
}

int HeadlessWindowSystem::Invalidations(Form& form) {
    return m_surfaces[&form].invalidations;
}

} // namespace ui
