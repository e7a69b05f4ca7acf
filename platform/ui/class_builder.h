#pragma once

#include "ui/class_info.h"
#include "ui/color.h"
#include "ui/component.h"
#include "ui/event.h"
#include "ui/identifiers.h"

#include <functional>
#include <stdexcept>
#include <type_traits>

namespace ui {

// Raised when a stream value does not fit the property it is read into.
class PropertyError : public sys::Exception {
public:
    using Exception::Exception;
};

// Builds a ClassInfo for the component class T from getters and setters
// (member function pointers or callables taking T). Properties are listed in
// declaration order; Default(), Stored(), Idents() and Colors() refine the
// last one.
//
//   static const ClassInfo info = ClassBuilder<Timer>("Timer", &Component::StaticClass())
//       .Boolean("Enabled", &Timer::Enabled, &Timer::SetEnabled).Default(true)
//       .Event("OnTimer", &Timer::OnTimer)
//       .Build();
template <class T> class ClassBuilder {
public:
    ClassBuilder(std::string name, const ClassInfo* base) {
        m_info.name = std::move(name);
        m_info.base = base;
        if constexpr (std::is_constructible_v<T, Component*> && !std::is_abstract_v<T>)
            m_info.create = [](Component* owner) -> Component* { return new T(owner); };
    }

    template <class G, class S> ClassBuilder& Integer(std::string name, G get, S set) {
        return Add(
            std::move(name), ValueKind::Integer,
            [get](const T& c) -> PropertyValue {
                return static_cast<std::int32_t>(std::invoke(get, c));
            },
            [set](T& c, const PropertyValue& v) {
                std::invoke(set, c, std::get<std::int32_t>(v));
            });
    }

    template <class G, class S> ClassBuilder& Boolean(std::string name, G get, S set) {
        return Add(
            std::move(name), ValueKind::Boolean,
            [get](const T& c) -> PropertyValue { return static_cast<bool>(std::invoke(get, c)); },
            [set](T& c, const PropertyValue& v) { std::invoke(set, c, std::get<bool>(v)); });
    }

    template <class G, class S> ClassBuilder& String(std::string name, G get, S set) {
        return Add(
            std::move(name), ValueKind::String,
            [get](const T& c) -> PropertyValue { return std::string(std::invoke(get, c)); },
            [set](T& c, const PropertyValue& v) { std::invoke(set, c, std::get<std::string>(v)); });
    }

    template <class G, class S> ClassBuilder& BinaryData(std::string name, G get, S set) {
        return Add(
            std::move(name), ValueKind::Binary,
            [get](const T& c) -> PropertyValue { return Binary(std::invoke(get, c)); },
            [set](T& c, const PropertyValue& v) { std::invoke(set, c, std::get<Binary>(v)); });
    }

    // An enumeration stored by identifier; names are listed by ordinal.
    template <class G, class S>
    ClassBuilder& Enumeration(std::string name, std::vector<std::string> names, G get, S set) {
        std::vector<std::string> table = names;
        Add(
            std::move(name), ValueKind::Enumeration,
            [get, table](const T& c) -> PropertyValue {
                auto ordinal = static_cast<std::size_t>(std::invoke(get, c));
                return EnumIdent{ordinal < table.size() ? table[ordinal] : std::string()};
            },
            [set, table](T& c, const PropertyValue& v) {
                const std::string& ident = std::get<EnumIdent>(v).name;
                for (std::size_t i = 0; i < table.size(); ++i)
                    if (SameText(table[i], ident)) {
                        using E = std::decay_t<decltype(std::invoke(std::declval<G>(), c))>;
                        std::invoke(set, c, static_cast<E>(i));
                        return;
                    }
                throw PropertyError("invalid value '" + ident + "'");
            });
        m_info.properties.back().names = std::move(names);
        return *this;
    }

    // A set over element names by bit (element i is bit 1 << i); the getter
    // and setter use the bits as an unsigned integer.
    template <class G, class S>
    ClassBuilder& Set(std::string name, std::vector<std::string> names, G get, S set) {
        std::vector<std::string> table = names;
        Add(
            std::move(name), ValueKind::Set,
            [get, table](const T& c) -> PropertyValue {
                auto bits = static_cast<std::uint32_t>(std::invoke(get, c));
                SetValue value;
                for (std::size_t i = 0; i < table.size() && i < 32; ++i)
                    if (bits & (1u << i)) value.names.push_back(table[i]);
                return value;
            },
            [set, table](T& c, const PropertyValue& v) {
                std::uint32_t bits = 0;
                for (const std::string& element : std::get<SetValue>(v).names) {
                    std::size_t i = 0;
                    while (i < table.size() && !SameText(table[i], element))
                        ++i;
                    if (i == table.size() || i >= 32)
                        throw PropertyError("invalid value '" + element + "'");
                    bits |= 1u << i;
                }
                std::invoke(set, c, bits);
            });
        m_info.properties.back().names = std::move(names);
        return *this;
    }

    // An event member of type ui::Event<Sig>; reading binds it to the root's
    // handler of that name, which must have the same signature.
    template <class Sig> ClassBuilder& Event(std::string name, ui::Event<Sig> T::*member) {
        return Add(
            std::move(name), ValueKind::Event,
            [member](const T& c) -> PropertyValue {
                return EventBinding{(c.*member).HandlerName()};
            },
            [member](T& c, const PropertyValue& v, Component& root) {
                const std::string& handler = std::get<EventBinding>(v).handler;
                auto* function = root.template FindHandler<Sig>(handler);
                if (!function)
                    throw PropertyError("handler '" + handler + "' not found in " +
                                        root.ClassType().name);
                (c.*member).Bind(*function, handler);
            });
    }

    // Stored only when the value differs from this default.
    ClassBuilder& Default(const PropertyValue& value) {
        PropertyInfo& p = m_info.properties.back();
        p.stored = StoredRule::WhenNotDefault;
        p.defaultValue = value;
        return *this;
    }
    ClassBuilder& Stored(std::function<bool(const T&)> when) {
        PropertyInfo& p = m_info.properties.back();
        p.stored = StoredRule::WhenPredicate;
        p.storedWhen = [when](const Component& c) { return when(static_cast<const T&>(c)); };
        return *this;
    }
    ClassBuilder& NotStored() {
        m_info.properties.back().stored = StoredRule::Never;
        return *this;
    }
    // Names for some integer values, written and read as identifiers.
    ClassBuilder& Idents(std::vector<std::pair<std::string, std::int32_t>> idents) {
        m_info.properties.back().integerIdents = std::move(idents);
        return *this;
    }
    // A colour in its stored integer form: written by colour name where it
    // has one, read from a colour name or "#RRGGBB".
    ClassBuilder& Colors() {
        PropertyInfo& p = m_info.properties.back();
        p.integerIdents = ColorIdents();
        p.integerFromText = [](const std::string& text) -> std::optional<std::int32_t> {
            if (std::optional<Color> color = ColorFromText(text)) return color->ToInt();
            return std::nullopt;
        };
        return *this;
    }

    ClassInfo Build() { return std::move(m_info); }

private:
    template <class Get, class SetFn>
    ClassBuilder& Add(std::string name, ValueKind kind, Get get, SetFn set) {
        PropertyInfo p;
        p.name = std::move(name);
        p.kind = kind;
        p.get = [get](const Component& c) { return get(static_cast<const T&>(c)); };
        if constexpr (std::is_invocable_v<SetFn, T&, const PropertyValue&, Component&>)
            p.set = [set](Component& c, const PropertyValue& v, Component& root) {
                set(static_cast<T&>(c), v, root);
            };
        else
            p.set = [set](Component& c, const PropertyValue& v, Component&) {
                set(static_cast<T&>(c), v);
            };
        m_info.properties.push_back(std::move(p));
        return *this;
    }

    ClassInfo m_info;
};

} // namespace ui
