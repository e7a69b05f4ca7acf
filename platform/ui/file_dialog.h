#pragma once

#include "ui/component.h"
#include "ui/file_dialog_request.h"

#include <string>

namespace ui {

// A standard open or save dialog as a component: title, filter, default
// extension (added to a name typed without one), file name, initial folder
// and options. Execute shows it modally; after the user confirms, FileName
// is the chosen file and the process's current folder is its folder. The
// dialog keeps its file name and folder from one showing to the next.
class FileDialog : public Component {
public:
    FileDialog(Component* owner, FileDialogKind kind);

    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }

    FileDialogKind Kind() const { return m_kind; }
    const std::string& Title() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }
    const std::string& Filter() const { return m_filter; }
    void SetFilter(const std::string& filter) { m_filter = filter; }
    int FilterIndex() const { return m_filterIndex; }
    void SetFilterIndex(int index) { m_filterIndex = index; }
    // Stored without a leading "*." or ".".
    const std::string& DefaultExt() const { return m_defaultExt; }
    void SetDefaultExt(const std::string& extension);
    const std::string& FileName() const { return m_fileName; }
    void SetFileName(const std::string& name) { m_fileName = name; }
    const std::string& InitialDir() const { return m_initialDir; }
    void SetInitialDir(const std::string& folder) { m_initialDir = folder; }
    // FileDialogOption bits.
    std::uint32_t Options() const { return m_options; }
    void SetOptions(std::uint32_t options) { m_options = options; }

    // True when the user confirmed a file.
    bool Execute();

private:
    FileDialogKind m_kind;
    std::string m_title;
    std::string m_filter;
    int m_filterIndex = 1;
    std::string m_defaultExt;
    std::string m_fileName;
    std::string m_initialDir;
    std::uint32_t m_options = 0;
};

class OpenDialog : public FileDialog {
public:
    explicit OpenDialog(Component* owner) : FileDialog(owner, FileDialogKind::Open) {}
    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }
};

class SaveDialog : public FileDialog {
public:
    explicit SaveDialog(Component* owner) : FileDialog(owner, FileDialogKind::Save) {}
    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }
};

} // namespace ui
