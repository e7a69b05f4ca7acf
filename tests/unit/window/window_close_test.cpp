// Closing the window: a closed window starts nothing, and the exit action
// (CloseDlg's) closes a playlist editor that shows over the window first.
#include "window_fixture.h"

#include "playlist/playlist_editor.h"
#include "quavel_player.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/resources.h"
#include "ui/screen.h"
#include "ui/timer.h"

#include <memory>

namespace test {
namespace {

class CloseTest : public WindowTest {
protected:
    CloseTest() {
        const std::string song = Put("music\\Song.mp3");
        SetDword("Left", 100);
        SetDword("Top", 100);
        SetString("start_file", song);
        SetString("play_list", "");
        SetDword("start_vol", 0x80008000u);
        SetDword("start_list", 0);
    }
    TPlaylistEditor* ShownEditor() const {
        return dynamic_cast<TPlaylistEditor*>(ui::Screen::Instance().ActiveForm());
    }
    bool OwnsEditor() const {
        for (ui::Component* owned : form->Components())
            if (dynamic_cast<TPlaylistEditor*>(owned)) return true;
        return false;
    }
    // Runs after the step that should have ended every modal loop: if one
    // still runs, it is recorded and ended, so that the test goes on.
    // A guard that runs later, in another loop, does nothing once disarmed.
    void GuardLoops() {
        guardArmed = true;
        env.Backend().QueueIdleAction([this] {
            if (!guardArmed) return;
            loopsLeft = true;
            if (TPlaylistEditor* editor = ShownEditor())
                editor->SetModalResult(ui::ModalResult::Cancel);
            form->SetModalResult(ui::ModalResult::Cancel);
        });
    }
    bool guardArmed = false;
    bool loopsLeft = false;
};

TEST_F(CloseTest, AWindowClosedBeforeItsAutostartStartsNothing) {
    // Quick openings and closings, each window left hidden as openDlg's are.
    std::vector<std::unique_ptr<TFormm, void (*)(TFormm*)>> windows;
    for (int cycle = 0; cycle < 12; ++cycle) {
        windows.emplace_back(new TFormm(nullptr, state), [](TFormm* w) { ui::Form::Free(w); });
        TFormm& window = *windows.back();
        window.Show();
        Advance(100);
        window.SpeedButton5Click(window);
        EXPECT_FALSE(window.Timer2->Enabled());
    }
    Advance(3000);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
    EXPECT_EQ(decoder.Count("Play"), 0);
}

TEST_F(CloseTest, AWindowLeftByASecondOneGoesOnAsIfAlone) {
    Show();
    Advance(700);
    ASSERT_FALSE(form->PlayBtn->Enabled()) << "the first window plays";
    auto second = std::unique_ptr<TFormm, void (*)(TFormm*)>(new TFormm(nullptr, state),
                                                             [](TFormm* w) { ui::Form::Free(w); });
    second->Show();
    Advance(700);
    // The second window's track replaced the first one's in the decoder.
    EXPECT_TRUE(form->PlayBtn->Enabled());
    EXPECT_FALSE(form->StopBtn->Enabled());
    EXPECT_FALSE(form->PauseBtn->Enabled());
    EXPECT_EQ(form->Label3->Caption(), "Stop");
    second->SpeedButton5Click(*second); // CloseDlg
    Advance(3000);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
    EXPECT_TRUE(form->MPlayer->IsLibraryLoaded());

    decoder.ClearCalls();
    ClickOn(*form->PlayBtn);
    Advance(2000);
    EXPECT_EQ(decoder.Count("Open"), 1);
    EXPECT_EQ(decoder.Count("Play"), 1);
    EXPECT_EQ(decoder.Count("init"), 0);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
    ClickOn(*form->SpeedButton5);
    EXPECT_FALSE(form->Visible()) << "one Exit press closes it";
    EXPECT_EQ(decoder.Count("deinit"), 1);
}

TEST_F(CloseTest, ExitOverTheEditorClosesBothAtOnce) {
    if (!ui::LoadFormResource("TPLAYLISTEDITOR"))
        GTEST_SKIP() << "the playlist editor's design is not among the resources";
    const struct {
        const char* name;
        bool modal;
    } cases[] = {{"modeless", false}, {"modal", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Create();
        bool editorShown = false;
        auto closeOverEditor = [&] {
            editorShown = ShownEditor() != nullptr;
            form->SpeedButton5Click(*form);
            GuardLoops();
        };
        if (c.modal) {
            env.Backend().QueueIdleAction([&] {
                env.Backend().QueueIdleAction(closeOverEditor);
                form->SpeedButton4Click(*form);
            });
            form->ShowModal();
        } else {
            Show();
            Advance(700);
            ASSERT_TRUE(form->MPlayer->IsLibraryLoaded());
            env.Backend().QueueIdleAction(closeOverEditor);
            form->SpeedButton4Click(*form);
        }
        guardArmed = false;
        EXPECT_TRUE(editorShown);
        EXPECT_FALSE(loopsLeft) << "a modal loop went on after the exit action";
        EXPECT_FALSE(OwnsEditor()) << "the editor is destroyed";
        EXPECT_FALSE(form->Visible());
        EXPECT_FALSE(form->MPlayer->IsLibraryLoaded());
        EXPECT_EQ(Value("Left"), sys::RegistryValue::Dword(100)) << "the settings were saved";
        // The editor's Cancel took nothing over, and nothing complains later.
        Advance(3000);
        EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
        Destroy();
        loopsLeft = false;
    }
}

} // namespace
} // namespace test
