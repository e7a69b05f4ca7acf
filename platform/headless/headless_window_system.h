#pragma once

#include "ui/backend/window_system.h"
#include "ui/raster_canvas.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class Form;

// The headless window system: peers that record instead of showing, a
// screen of a settable size and density, a pointer moved by HeadlessInput,
// the cursor and hints last shown, and file dialogs answered by script.
// Each shown form renders into a memory bitmap of its client area through
// the raster canvas (text recorded, not drawn).
class HeadlessWindowSystem : public WindowSystem {
public:
    HeadlessWindowSystem();
    ~HeadlessWindowSystem() override;

    void SetScreenSize(Size size) { m_screen = size; }
    // Screens beside the primary one, which covers the screen size at 0, 0.
    void SetExtraMonitors(std::vector<Rect> monitors) { m_extraMonitors = std::move(monitors); }
    void SetPixelsPerInch(int ppi) { m_ppi = ppi; }
    void SetCursorPos(Point p) { m_cursorPos = p; }
    CursorId ShownCursor() const { return m_shownCursor; }
    struct HintRecord {
        std::string text;
        Point at;
    };
    // Every hint shown (an empty text: hidden), in order.
    const std::vector<HintRecord>& Hints() const { return m_hints; }
    bool ForeignWindowEnabled(std::uintptr_t handle) const;
    // A window of the UI thread that is not a control of this program,
    // shown and enabled.
    void AddThreadWindow(std::uintptr_t handle) { m_threadWindows.push_back(handle); }

    // File dialogs shown so far; answers are taken in order, and a dialog
    // without one is cancelled.
    const std::vector<FileDialogRequest>& FileDialogs() const { return m_dialogs; }
    void ScriptFileDialogAnswer(std::optional<FileDialogAnswer> answer) {
        m_answers.push_back(std::move(answer));
    }

    // The form's client area as painted now (repainted first when anything
    // was invalidated), and the texts of that painting.
    const Bitmap& Render(Form& form);
    const std::vector<RasterCanvas::TextRecord>& Texts(Form& form);
    // How many times windows of the form were invalidated since the last
    // Render.
    int Invalidations(Form& form);

    std::unique_ptr<WinPeer> CreatePeer(WinControl& control, const CreateParams& params) override;
    Insets FrameInsets(const CreateParams& params, MenuBar menu) override;
    Size MeasureText(const Font& font, const std::string& text) override;
    Size ScreenSize() override { return m_screen; }
    std::vector<Rect> MonitorRects() override;
    int ScreenPixelsPerInch() override { return m_ppi; }
    Point CursorPos() override { return m_cursorPos; }
    void ShowCursor(CursorId number, const Icon* picture) override;
    void ShowHint(const std::string& text, Point at) override;
    void EnableForeignWindow(std::uintptr_t handle, bool enabled) override;
    std::vector<std::uintptr_t> ForeignThreadWindows() override;
    std::optional<FileDialogAnswer> RunFileDialog(const FileDialogRequest& request) override;

    // Called by the peers.
    struct Surface {
        Bitmap pixels;
        std::unique_ptr<RasterCanvas> canvas;
        bool dirty = true;
        int invalidations = 0;
    };
    Surface& SurfaceOf(Form& form);
    void Dirty(Form& form);
    // Forgets the surface of a window that goes (only forms have one).
    void Drop(const WinControl& window);
    void Paint(Form& form);

private:
    Size m_screen{1280, 1024};
    std::vector<Rect> m_extraMonitors;
    int m_ppi = 96;
    Point m_cursorPos;
    CursorId m_shownCursor = cursors::Arrow;
    std::vector<HintRecord> m_hints;
    std::map<std::uintptr_t, bool> m_foreign;
    std::vector<std::uintptr_t> m_threadWindows;
    std::vector<FileDialogRequest> m_dialogs;
    std::deque<std::optional<FileDialogAnswer>> m_answers;
    std::map<const WinControl*, Surface> m_surfaces;
};

} // namespace ui
