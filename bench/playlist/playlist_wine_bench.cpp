// The playlist at 10,000 entries on the win32 backend, real windows and
// files under Wine, beside its floor in one run, the two alternated: the
// floor is 10,000 GetFileAttributesW calls on the entries' names (what a
// check of each entry costs at the least); ours are LoadPlaylistFile of a
// playlist whose entries all name existing files, and that plus
// FillPlayListBox into the native list box (the editor's Open), and apart the
// check that LoadPlaylistFile makes of the entries (FilesExist), and the
// fill's own floor: a bare list box of the same styles and size, in a bare
// window that draws its rows' text, filled with the same 10,000 rows as
// FillPlayListBox fills (storage set aside, redrawing off while the rows go
// in, then painted). Prints per
// figure the median, the spread and the runs in milliseconds, and the
// ratios to the floor pair by pair; exits with 1 when a median ratio misses
// the goal of at most 0.5 x the floor. No benchmark library exists for the
// mingw target, so this is a small harness of its own.
//   playlist_wine_bench [runs, default 15]
#include "host_dir.h"
#include "playlist_editor.h"
#include "playlist_file.h"

#include "sys/existing_files.h"
#include "ui/application.h"
#include "ui/list_box.h"
#include "win32/win32_environment.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kEntries = 10000;
constexpr double kGoal = 0.5;

double TimeMs(const std::function<void()>& run) {
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void Report(const char* name, const std::vector<double>& v, const char* unit) {
    std::printf("%-44s median %9.3f %-2s min %9.3f  max %9.3f  runs %zu\n", name, Median(v), unit,
                *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()),
                v.size());
}

LRESULT CALLBACK BareWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.itemID != static_cast<UINT>(-1)) {
            wchar_t text[MAX_PATH];
            const auto length = SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID,
                                             reinterpret_cast<LPARAM>(text));
            RECT rect = item.rcItem;
            FillRect(item.hDC, &rect, GetSysColorBrush(COLOR_INFOBK));
            DrawTextW(item.hDC, text, static_cast<int>(length), &rect, DT_SINGLELINE | DT_VCENTER);
        }
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A bare window holding a list box made as the editor's list box is made.
HWND MakeBareListBox() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = BareWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"BareListWindow";
    RegisterClassW(&wc);
    HWND window = CreateWindowW(wc.lpszClassName, L"bare", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                400, 300, nullptr, nullptr, wc.hInstance, nullptr);
    HWND box =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                        WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                            LBS_HASSTRINGS | LBS_EXTENDEDSEL | LBS_OWNERDRAWFIXED,
                        16, 24, 137, 132, window, nullptr, wc.hInstance, nullptr);
    SendMessageW(box, LB_SETITEMHEIGHT, 0, 16);
    return box;
}

void FillBare(HWND box, const std::vector<std::wstring>& rows) {
    SendMessageW(box, WM_SETREDRAW, FALSE, 0);
    SendMessageW(box, LB_RESETCONTENT, 0, 0);
    SendMessageW(box, LB_INITSTORAGE, rows.size(), 32 * rows.size());
    for (const std::wstring& row : rows)
        SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    SendMessageW(box, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(box, nullptr, TRUE);
    ui::Application::Instance().ProcessMessages();
}

std::vector<double> Ratios(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> r;
    for (std::size_t i = 0; i < a.size(); ++i)
        r.push_back(a[i] / b[i]);
    return r;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const fs::path folder = fs::temp_directory_path() / "quavel_playlist_wine_bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::vector<std::wstring> wideNames;
    {
        std::ofstream list(folder / "list.m3u", std::ios::binary);
        for (int i = 0; i < kEntries; ++i) {
            const std::string name = "Track " + std::to_string(i) + ".mp3";
            std::ofstream(folder / name) << "";
            list << name << "\r\n";
            wideNames.push_back(fs::path(name).wstring());
        }
    }
    fs::copy_file(folder / "list.m3u", folder / "list.tmp");
    fs::current_path(folder);

    ui::Win32Environment env;
    playlist::SetHostDir(folder.string() + "\\");
    auto* editor = new TPlaylistEditor(nullptr);
    editor->SetPlaylistName("noname.m3u");
    editor->Show(); // reads the hand-off file into the entries
    ui::Application::Instance().ProcessMessages();
    if (editor->Entries().size() != kEntries) std::printf("the hand-off did not read\n");

    std::vector<std::string> names;
    for (const std::wstring& name : wideNames)
        names.emplace_back(name.begin(), name.end()); // the names are ASCII
    const HWND bareBox = MakeBareListBox();
    std::vector<double> floor, load, fill, loadAndFill, checks, bareFill;
    for (int run = 0; run <= runs; ++run) {
        int found = 0;
        const double f = TimeMs([&] {
            for (const std::wstring& name : wideNames)
                if (GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES) ++found;
        });
        std::vector<std::string> entries;
        const double l = TimeMs([&] { playlist::LoadPlaylistFile("list.m3u", entries); });
        const double p = TimeMs([editor] {
            editor->FillPlayListBox();
            ui::Application::Instance().ProcessMessages();
        });
        std::vector<bool> exist;
        const double c = TimeMs([&] { exist = sys::FilesExist(names); });
        const double b = TimeMs([&] { FillBare(bareBox, wideNames); });
        if (found != kEntries || entries.size() != kEntries ||
            std::count(exist.begin(), exist.end(), true) != kEntries ||
            SendMessageW(bareBox, LB_GETCOUNT, 0, 0) != kEntries) {
            std::printf("the files or the playlist did not read\n");
            return 1;
        }
        if (run == 0) continue; // the warm-up
        floor.push_back(f);
        load.push_back(l);
        fill.push_back(p);
        loadAndFill.push_back(l + p);
        checks.push_back(c);
        bareFill.push_back(b);
    }
    ui::Form::Free(editor);

    Report("floor: 10000 GetFileAttributesW", floor, "ms");
    Report("LoadPlaylistFile, 10000 entries", load, "ms");
    Report("  the check it makes: FilesExist of them", checks, "ms");
    Report("FillPlayListBox, 10000 rows", fill, "ms");
    Report("  its floor: a bare list box filled", bareFill, "ms");
    Report("LoadPlaylistFile + FillPlayListBox", loadAndFill, "ms");
    const auto loadRatio = Ratios(load, floor), bothRatio = Ratios(loadAndFill, floor);
    Report("LoadPlaylistFile / floor", loadRatio, "x");
    Report("LoadPlaylistFile + FillPlayListBox / floor", bothRatio, "x");
    Report("FillPlayListBox / the bare fill", Ratios(fill, bareFill), "x");
    const bool ok = Median(loadRatio) <= kGoal && Median(bothRatio) <= kGoal;
    std::printf("goal: load, and load and fill, each <= %.1f x the floor: %s\n", kGoal,
                ok ? "met" : "missed");

    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
    return ok ? 0 : 1;
}
