#pragma once

#include "win32/win32_native_peer.h"

#include <vector>

namespace ui {

class ListBox;

// The list box: a native LISTBOX that shows the model's rows, selection,
// top row and row height, and draws owner-drawn rows through the model.
// The model selects and drags: the mouse goes to the model only. The
// native control's own changes (keys, scrolling, its scroll bar coming or
// going) come back as the model's Window entries.
class Win32ListBoxPeer : public Win32NativePeer {
public:
    Win32ListBoxPeer(ListBox& list, const CreateParams& params);

    void Changed(PeerChange what) override;
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

protected:
    bool NativeTakesMouse() const override { return false; }
    bool Command(WORD code) override;
    bool DrawItem(const DRAWITEMSTRUCT& item) override;

private:
    // WM_VSCROLL, WM_MOUSEWHEEL: the native control scrolls, the model follows
    bool OnScroll(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // WM_SIZE: the native control resizes, the model hears its client width
    bool OnSize(WPARAM wParam, LPARAM lParam, LRESULT& result);

    void Mirror(PeerChange what);
    void MirrorItems();
    void MirrorSelection();
    void ReportClientWidth();
    void Reset();
    std::vector<bool> NativeSelection() const;
    std::wstring Wide(int index) const;

    ListBox& m_list;
};

} // namespace ui
