// TSlider's published interface and its stored form.
#include "slider.h"

#include "ui/class_builder.h"
#include "ui/property_filer.h"

namespace {

// A slot's image as a published binary property: stored only when the
// caller supplied it; reading fills the slot, and the after-loading step
// hands it on.
template <int Slot> ui::Binary SlotData(const TSlider& s) {
    return ui::Binary(s.Image(Slot).WriteData());
}
template <int Slot> void ReadSlotData(TSlider& s, const ui::Binary& data) {
    s.Image(Slot).ReadData(data);
}

} // namespace

const ui::ClassInfo& TSlider::StaticClass() {
    using S = TSlider;
    static const ui::ClassInfo info =
        ui::ClassBuilder<S>("TSlider", &ui::CustomControl::StaticClass())
            .BinaryData("ImageHThumb.Data", &SlotData<kHThumb>, &ReadSlotData<kHThumb>)
            .Stored([](const S& s) { return s.IsImageStored(kHThumb); })
            .BinaryData("ImageHRuler.Data", &SlotData<kHRuler>, &ReadSlotData<kHRuler>)
            .Stored([](const S& s) { return s.IsImageStored(kHRuler); })
            .BinaryData("ImageVThumb.Data", &SlotData<kVThumb>, &ReadSlotData<kVThumb>)
            .Stored([](const S& s) { return s.IsImageStored(kVThumb); })
            .BinaryData("ImageVRuler.Data", &SlotData<kVRuler>, &ReadSlotData<kVRuler>)
            .Stored([](const S& s) { return s.IsImageStored(kVRuler); })
            .Integer("EdgeSize", &S::EdgeSize, &S::SetEdgeSize)
            .Default(std::int32_t{2})
            .Integer(
                "NumThumbStates", &S::NumThumbStates,
                [](S& s, std::int32_t v) { s.SetNumThumbStates(static_cast<TNumThumbStates>(v)); })
            .Enumeration("Orientation", {"soHorizontal", "soVertical"}, &S::Orientation,
                         &S::SetOrientation)
            .Default(ui::EnumIdent{"soHorizontal"})
            .Set(
                "Options", {"soShowFocus", "soShowPoints", "soSmooth"},
                [](const S& s) { return std::uint32_t{s.Options().Bits()}; },
                [](S& s, std::uint32_t bits) { s.SetOptions(TSliderOptions::FromBits(bits)); })
            .Integer("Increment", &S::Increment, &S::SetIncrement)
            .Integer("MinValue", &S::MinValue, &S::SetMinValue)
            .Integer("MaxValue", &S::MaxValue, &S::SetMaxValue)
            .Integer("Value", &S::Value, &S::SetValue)
            .Event("OnChange", &S::OnChange)
            .Event("OnDrawPoints", &S::OnDrawPoints)
            .Event("OnStopTracking", &S::OnStopTracking)
            .Build();
    static const bool registered = (ui::ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

void TSlider::DefineProperties(ui::PropertyFiler& filer) {
    ui::CustomControl::DefineProperties(filer);
    // The platform's forms do not inherit from one another, so the set is
    // stored whenever it is not empty.
    filer.DefineBinaryProperty(
        "UserImages",
        [this](const ui::Binary& data) {
            m_userImages = data.empty() ? 0 : static_cast<std::uint8_t>(data[0] & 0x0Fu);
        },
        [this] { return ui::Binary{m_userImages}; }, m_userImages != 0);
}

void TSlider::Loaded() {
    ui::CustomControl::Loaded();
    if (std::optional<std::int32_t> edge = m_pendingEdgeSize) {
        m_pendingEdgeSize.reset();
        SetEdgeSize(*edge);
    }
    if (std::optional<std::int32_t> min = m_pendingMinValue) {
        m_pendingMinValue.reset();
        SetMinValue(*min);
    }
    for (int slot = 0; slot < 4; ++slot)
        if (IsImageStored(slot)) SetImage(slot, &m_images[slot]);
    // The size read from the form has not laid the slider out yet.
    if (m_userImages == 0) Relayout();
}
