/*
 * Creates and shows a fresh form for each test and frees it afterwards. The input and the window
 * system come from the same headless environment, so simulated input reaches that form.
 */
#include "controls_fixture.h"

#include "test_platform.h"
#include "ui/screen.h"

namespace test {

ControlsFixture::ControlsFixture()
    : m_form(new ui::Form(nullptr)), m_input(HeadlessOnly().Backend().Windows()) {
    m_form->SetBorderStyle(ui::FormBorderStyle::None);
    m_form->SetBounds(100, 50, 300, 200);
    m_form->Show();
}

ControlsFixture::~ControlsFixture() {
    ui::Form::Free(m_form);
}

ui::HeadlessEnvironment& ControlsFixture::Env() {
    return HeadlessOnly();
}

ui::HeadlessWindowSystem& ControlsFixture::Windows() {
    return HeadlessOnly().Backend().Windows();
}

} // namespace test
