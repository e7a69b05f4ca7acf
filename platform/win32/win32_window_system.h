#pragma once

#include "ui/backend/window_system.h"
#include "ui/icon.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace ui {

// The real window system: a window of our own class for every windowed
// control (painted by the model through a GDI canvas, double-buffered),
// the screen's metrics and pointer through the user32 API, cursors (the
// system's shapes and the screen table's pictures), a tracking tooltip for
// hints, and the common open and save dialogs. Text crosses as UTF-16.
class Win32WindowSystem : public WindowSystem {
public:
    Win32WindowSystem();
    ~Win32WindowSystem() override;
    Win32WindowSystem(const Win32WindowSystem&) = delete;
    Win32WindowSystem& operator=(const Win32WindowSystem&) = delete;

    // For automation and tests: answers file dialogs instead of showing them.
    void SetFileDialogHook(
        std::function<std::optional<FileDialogAnswer>(const FileDialogRequest&)> hook) {
        m_dialogHook = std::move(hook);
    }

    std::unique_ptr<WinPeer> CreatePeer(WinControl& control, const CreateParams& params) override;
    Insets FrameInsets(const CreateParams& params, MenuBar menu) override;
    Size MeasureText(const Font& font, const std::string& text) override;
    Size ScreenSize() override;
    std::vector<Rect> MonitorRects() override;
    int ScreenPixelsPerInch() override;
    Point CursorPos() override;
    void ShowCursor(CursorId number, const Icon* picture) override;
    void ShowHint(const std::string& text, Point at) override;
    void EnableForeignWindow(std::uintptr_t handle, bool enabled) override;
    std::vector<std::uintptr_t> ForeignThreadWindows() override;
    std::optional<FileDialogAnswer> RunFileDialog(const FileDialogRequest& request) override;

    // The text shown in the hint window now (empty when hidden).
    const std::string& HintText() const { return m_hintText; }
    void* HintWindow() const { return m_tooltip; }

private:
    struct MadeCursor {
        Icon picture;
        void* handle; // HCURSOR
    };
    std::map<CursorId, MadeCursor> m_cursors;
    void* m_tooltip = nullptr;
    std::wstring m_hintWide;
    std::string m_hintText;
    std::function<std::optional<FileDialogAnswer>(const FileDialogRequest&)> m_dialogHook;
};

} // namespace ui
