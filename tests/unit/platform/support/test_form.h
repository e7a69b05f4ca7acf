/*
 * Declares a widget and a root form whose plain public fields let a test set up a component tree
 * and inspect it after streaming. Published properties go through the getters and setters that
 * StaticClass lists, while the blob goes through DefineProperties. The tree is whatever the test
 * puts in children and topLevel, which StreamChildren hands out. Loaded in both classes appends to
 * the one log in TestWidget, so the order across widgets and forms can be compared.
 */
#pragma once

#include "ui/bitmap.h"
#include "ui/class_builder.h"
#include "ui/component.h"
#include "ui/event.h"
#include "ui/property_filer.h"

#include <string>
#include <vector>

namespace test {

// The order must match the names given to the "Mode" property in TestWidget::StaticClass.
enum class WidgetMode { First, Second, Third };

// A component with one published property of every kind, a defined binary
// property "Blob", and a record of its after-loading steps and parent.
class TestWidget : public ui::Component {
public:
    explicit TestWidget(ui::Component* owner) : Component(owner) {}
    static const ui::ClassInfo& StaticClass();
    // Virtual, so code holding only a Component reference still gets this class's property table.
    const ui::ClassInfo& ClassType() const override { return StaticClass(); }

    std::string caption;
    std::int32_t count = 0;
    bool flag = false;
    WidgetMode mode = WidgetMode::First;
    std::uint32_t parts = 0;
    std::int32_t tint = 0;
    ui::Bitmap picture;
    ui::Binary blob;
    ui::NotifyEvent OnAction;

    const std::string& Caption() const { return caption; }
    void SetCaption(const std::string& v) { caption = v; }
    std::int32_t Count() const { return count; }
    // Refuses values above 1000 silently, as property setters do.
    void SetCount(std::int32_t v) {
        // 1000 is stored, while 1001 leaves the former count in place. Negative values pass.
        if (v <= 1000) count = v;
    }
    bool Flag() const { return flag; }
    void SetFlag(bool v) { flag = v; }
    WidgetMode Mode() const { return mode; }
    void SetMode(WidgetMode v) { mode = v; }
    std::uint32_t Parts() const { return parts; }
    void SetParts(std::uint32_t v) { parts = v; }
    std::int32_t Tint() const { return tint; }
    void SetTint(std::int32_t v) { tint = v; }
    ui::Binary PictureData() const { return ui::Binary(picture.WriteData()); }
    void SetPictureData(const ui::Binary& v) { picture.ReadData(v); }

    void DefineProperties(ui::PropertyFiler& filer) override {
        // The last argument is false while the blob has no bytes. Both lambdas work on this
        // widget's blob, so they must not outlive it.
        filer.DefineBinaryProperty(
            "Blob", [this](const ui::Binary& b) { blob = b; }, [this] { return blob; },
            !blob.empty());
    }
    std::vector<ui::Component*> StreamChildren() const override { return children; }
    void SetStreamParent(ui::Component& parent) override { streamParent = &parent; }
    void Loaded() override {
        // Either flag gives true, so a false entry means that both were already down when Loaded
        // ran.
        loadedStates.push_back(HasState(ui::ComponentState::Loading) ||
                               HasState(ui::ComponentState::Reading));
        LoadLog().push_back(Name());
    }

    std::vector<ui::Component*> children;
    ui::Component* streamParent = nullptr;
    std::vector<bool> loadedStates; // one entry per Loaded: was a loading state still set?

    static std::vector<std::string>& LoadLog();
};

// The root: a form with two handlers that the stream binds by name.
class TestForm : public ui::Component {
public:
    explicit TestForm(ui::Component* owner = nullptr);
    static const ui::ClassInfo& StaticClass();
    const ui::ClassInfo& ClassType() const override { return StaticClass(); }

    std::string caption;
    std::int32_t count = 0;
    // Left, top, width and height, in that order, as StaticClass indexes them.
    std::int32_t bounds[4] = {};
    ui::NotifyEvent OnAction;
    std::vector<std::string> calls;
    std::vector<ui::Component*> topLevel;

    const std::string& Caption() const { return caption; }
    void SetCaption(const std::string& v) { caption = v; }
    std::int32_t Count() const { return count; }
    // Takes any value, without the limit that TestWidget has.
    void SetCount(std::int32_t v) { count = v; }
    std::vector<ui::Component*> StreamChildren() const override { return topLevel; }
    void Loaded() override { TestWidget::LoadLog().push_back(Name()); }
};

} // namespace test
