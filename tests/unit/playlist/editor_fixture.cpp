/*
 * Sets up a headless environment for one editor test and drives the editor form in it. The
 * constructor fills a folder named after the running test and points the shared host folder
 * setting into it. Showing the form reads the hand-off file from there, so a test writes that file
 * before calling Shown or RunModal. Selections go straight to the list boxes, without mouse input.
 */
#include "editor_fixture.h"

#include "QuavelResources.h"
#include "host_dir.h"

#include "ui/file_list_box.h"
#include "ui/screen.h"

namespace test {

namespace {
std::string TestFolderName() {
    return std::string("editor_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
}
} // namespace

EditorTest::EditorTest()
    : env(resources::QuavelResources()), folder(TestFolderName()), input(env.Backend().Windows()) {
    for (const char* name : {"a.mp3", "b.mp3", "c.wav", "d.mp2", "notes.txt"})
        folder.Write(name, "x");
    folder.MakeFolder("sub");
    folder.MakeFolder("host");
    playlist::SetHostDir(folder.File("host") + "\\");
}

EditorTest::~EditorTest() {
    // Freed in the body because the members, the headless environment among them, are destroyed
    // only after it has run.
    if (editor) ui::Form::Free(editor);
    playlist::SetHostDir("");
}

TPlaylistEditor& EditorTest::Make(const std::string& playlistName) {
    editor = new TPlaylistEditor(nullptr);
    editor->SetPlaylistName(playlistName);
    return *editor;
}

TPlaylistEditor& EditorTest::Shown(const std::string& playlistName) {
    if (!editor) Make(playlistName);
    editor->Show();
    return *editor;
}

ui::ModalResult EditorTest::RunModal(std::vector<std::function<void()>> actions) {
    if (!editor) Make();
    // Queued first, as ShowModal does not return until the form is closed.
    for (auto& action : actions)
        env.Backend().QueueIdleAction(std::move(action));
    return editor->ShowModal();
}

void EditorTest::SelectFiles(const std::vector<std::string>& names) {
    ui::FileListBox& files = *editor->FileListBox;
    files.ClearSelection();
    // A name the file list does not show is passed over silently.
    for (const std::string& name : names)
        for (int i = 0; i < files.Count(); ++i)
            if (files.Item(i) == name) files.SetSelected(i, true);
}

void EditorTest::SelectRows(const std::vector<int>& rows) {
    editor->PlayListBox->ClearSelection();
    for (int row : rows)
        editor->PlayListBox->SetSelected(row, true);
}

std::vector<std::string> EditorTest::Rows() const {
    return editor->PlayListBox->Items();
}

std::vector<std::string> EditorTest::TakeMessages() {
    std::vector<std::string> texts;
    for (const ui::MessageBoxRequest& box : env.Backend().MessageBoxes())
        texts.push_back(box.text);
    env.Backend().ClearMessageBoxes();
    return texts;
}

} // namespace test
