/*
 * Calls StaticClass on the stock controls, menus, dialogs and timer purely for its side effect. In
 * classes such as DirectoryListBox and OpenDialog, the first call builds a function-local static
 * and enters it in ClassRegistry, so the class is registered even if nothing has created an
 * instance yet.
 */
#include "ui/control_classes.h"

#include "ui/bevel.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/directory_list_box.h"
#include "ui/drive_combo_box.h"
#include "ui/file_dialog.h"
#include "ui/file_list_box.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/main_menu.h"
#include "ui/panel.h"
#include "ui/picture.h"
#include "ui/timer.h"

namespace ui {

void RegisterControlClasses() {
    Panel::StaticClass();
    Button::StaticClass();
    GlyphButton::StaticClass();
    Label::StaticClass();
    ShadowLabel::StaticClass();
    Picture::StaticClass();
    Bevel::StaticClass();
    ComboBox::StaticClass();
    ListBox::StaticClass();
    FileListBox::StaticClass();
    DirectoryListBox::StaticClass();
    DriveComboBox::StaticClass();
    MainMenu::StaticClass();
    MenuItem::StaticClass();
    OpenDialog::StaticClass();
    SaveDialog::StaticClass();
    Timer::StaticClass();
}

} // namespace ui
