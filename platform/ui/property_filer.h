#pragma once

#include "ui/property_value.h"

#include <functional>
#include <string>

namespace ui {

// Passed to Component::DefineProperties by the form writer and reader. A
// component defines each stored property that is not published (such as
// binary image data) by name with a reader and a writer; hasData says
// whether the writer has something to store.
class PropertyFiler {
public:
    virtual ~PropertyFiler() = default;
    virtual void DefineBinaryProperty(const std::string& name,
                                      const std::function<void(const Binary&)>& read,
                                      const std::function<Binary()>& write, bool hasData) = 0;
};

} // namespace ui
