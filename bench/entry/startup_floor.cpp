// The floor of the player's start-up: a bare user32/gdi32 program that makes
// the player's window tree (a 209 x 107 borderless window owned by the
// host's, its two panels, an editable drop-down combo box with its edit and
// list parts under the display panel, in the player's font, the seek slider
// and its thumb), shows it at the player's place and paints a 209 x 107
// picture, measured to "nothing left to paint" as open_bench measures the
// player. One cold process is one measurement:
//   startup_floor      prints "windows N  shown X  painted Y ms"
#include "paint_settle.h"

#include <cstdio>

namespace {

HBITMAP g_picture = nullptr;

// The picture: the player's silver face with its black display.
HBITMAP MakePicture(HDC like) {
    HDC dc = CreateCompatibleDC(like);
    HBITMAP picture = CreateCompatibleBitmap(like, 209, 107);
    HGDIOBJ old = SelectObject(dc, picture);
    RECT all{0, 0, 209, 107}, display{8, 12, 201, 65};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    DrawEdge(dc, &all, EDGE_RAISED, BF_RECT);
    FillRect(dc, &display, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DrawEdge(dc, &display, EDGE_SUNKEN, BF_RECT);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 255, 0));
    TextOutW(dc, 18, 44, L"NO FILE", 7);
    SelectObject(dc, old);
    DeleteDC(dc);
    return picture;
}

LRESULT CALLBACK Face(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message != WM_PAINT) return DefWindowProcW(window, message, w, l);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!g_picture) g_picture = MakePicture(dc);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, g_picture);
    // Each window shows its own part of the one picture.
    POINT origin{0, 0};
    MapWindowPoints(window, GetAncestor(window, GA_ROOT), &origin, 1);
    RECT r;
    GetClientRect(window, &r);
    BitBlt(dc, 0, 0, r.right, r.bottom, source, origin.x, origin.y, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    EndPaint(window, &paint);
    return 0;
}

} // namespace

int main() {
    // A hidden window first, as open_bench's host, so that the count of
    // windows made holds the same on both sides.
    HWND host = CreateWindowExW(0, L"STATIC", L"floor host", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                nullptr, nullptr);
    const int before = bench::ThreadWindowCount();
    const double start = bench::NowMs();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW face{};
    face.lpfnWndProc = Face;
    face.hInstance = instance;
    face.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    face.lpszClassName = L"FloorFace";
    RegisterClassW(&face);
    const DWORD child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    // Owned by the host's window, as the player's window is.
    HWND top = CreateWindowExW(0, L"FloorFace", L"Korvel-soft", WS_POPUP | WS_CLIPCHILDREN, 279, 65,
                               209, 107, host, nullptr, instance, nullptr);
    HWND panel1 = CreateWindowExW(0, L"FloorFace", nullptr, child, 0, 0, 209, 107, top, nullptr,
                                  instance, nullptr);
    // The player's combo box: its style, its design font (which makes it
    // 21 pixels high) and room for 8 rows of 13 pixels below it.
    HWND combo = CreateWindowExW(0, L"COMBOBOX", nullptr,
                                 child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                                 8, 44, 193, 21 + 8 * 13 + 4, panel1, nullptr, instance, nullptr);
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                             0, L"MS Sans Serif");
    SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    // The display panel lies over the combo box, which it hides, as in the
    // player; a new child window comes under its older siblings.
    HWND panel2 = CreateWindowExW(0, L"FloorFace", nullptr, child, 8, 12, 193, 53, panel1, nullptr,
                                  instance, nullptr);
    SetWindowPos(panel2, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    HWND slider = CreateWindowExW(0, L"FloorFace", nullptr, child, 2, 16, 167, 17, panel2, nullptr,
                                  instance, nullptr);
    CreateWindowExW(0, L"FloorFace", nullptr, child, 1, 4, 10, 10, slider, nullptr, instance,
                    nullptr);
    ShowWindow(top, SW_SHOWNORMAL);
    UpdateWindow(top);
    const double shown = bench::NowMs();
    const double painted = bench::LastPaintMs(shown);
    std::printf("windows %d  shown %.2f  painted %.2f ms\n", bench::ThreadWindowCount() - before,
                shown - start, painted - start);
    DestroyWindow(top);
    DeleteObject(font);
    return 0;
}
