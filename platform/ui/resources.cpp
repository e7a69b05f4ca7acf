/*
 * Fetches named resources from the current backend and turns their bytes into pictures or into the
 * contents of a component. A picture that cannot be decoded counts as missing, while a broken form
 * design raises an error. Icons and cursors share one loader that differs only in the resource
 * kind.
 */
#include "ui/resources.h"

#include "ui/backend/backend.h"
#include "ui/bmp_codec.h"
#include "ui/component.h"
#include "ui/form_stream.h"
#include "ui/identifiers.h"

namespace ui {

std::optional<Bitmap> LoadBitmapResource(const std::string& name) {
    auto bytes = CurrentBackend().FindResource(ResourceKind::Bitmap, name);
    if (!bytes) return std::nullopt;
    try {
        return ReadBmp(*bytes);
    } catch (const BmpError&) {
        return std::nullopt;
    }
}

namespace {
std::optional<Icon> LoadIconKind(ResourceKind kind, const std::string& name) {
    auto bytes = CurrentBackend().FindResource(kind, name);
    if (!bytes) return std::nullopt;
    try {
        return ReadIconFile(*bytes);
    } catch (const BmpError&) {
        return std::nullopt;
    }
}
} // namespace

std::optional<Icon> LoadIconResource(const std::string& name) {
    return LoadIconKind(ResourceKind::Icon, name);
}

std::optional<Cursor> LoadCursorResource(const std::string& name) {
    return LoadIconKind(ResourceKind::Cursor, name);
}

std::optional<std::vector<std::uint8_t>> LoadFormResource(const std::string& name) {
    return CurrentBackend().FindResource(ResourceKind::FormDesign, name);
}

bool ReadFormResource(Component& root) {
    // The lookup uses the class name in capitals, so a class MainForm needs a design stored as
    // MAINFORM.
    std::string name = UpperCaseAscii(root.ClassType().name);
    auto bytes = LoadFormResource(name);
    if (!bytes) return false;
    try {
        ReadForm(*bytes, root);
    } catch (const FormStreamError& e) {
        // Raised again with the design's name in front, since the reader is given just the bytes
        // and the root.
        throw FormStreamError("Form design " + name + ": " + e.Message());
    }
    return true;
}

} // namespace ui
