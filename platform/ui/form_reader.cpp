/*
 * Turns the bytes of a form stream into a live component tree in two steps. Parser walks the span
 * with one cursor and builds plain FormRecord values; Applier then walks those records, finds or
 * creates each component under the root and sets its properties. Components are marked Reading
 * while records are applied and Loading until just before their own Loaded() call, which comes
 * after the whole tree is filled. An exception while records are applied clears both marks and
 * deletes what Applier created, then goes on to the caller.
 */
#include "ui/class_builder.h"
#include "ui/class_info.h"
#include "ui/component.h"
#include "ui/form_stream.h"
#include "ui/form_tags.h"
#include "ui/identifiers.h"
#include "ui/property_filer.h"

#include <cstring>
#include <optional>

namespace ui {

namespace {

class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> data) : m_data(data) {}

    FormRecord Stream() {
        if (m_data.size() < 4 || std::memcmp(m_data.data(), tag::kSignature, 4) != 0)
            Fail("not a form stream (bad signature)");
        m_at = 4;
        if (Byte() != tag::kRecord) Fail("a component record was expected");
        FormRecord root = Record(1);
        if (m_at != m_data.size()) Fail("data after the end of the form");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw FormStreamError("Form stream damaged at byte " + std::to_string(m_at) + ": " + what);
    }

    std::uint8_t Byte() {
        if (m_at >= m_data.size()) Fail("unexpected end of the stream");
        return m_data[m_at++];
    }

    std::uint32_t U32() {
        if (m_data.size() - m_at < 4) Fail("unexpected end of the stream");
        // The first byte is the lowest: 2C 01 00 00 gives 0x2C + (0x01 << 8) = 300.
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(m_data[m_at + i]) << (8 * i);
        m_at += 4;
        return v;
    }

    std::span<const std::uint8_t> Take(std::size_t size) {
        // Compares with the bytes that remain instead of computing m_at + size, which could wrap
        // for a huge length where size_t has 32 bits.
        if (m_data.size() - m_at < size) Fail("a length runs past the end of the stream");
        std::span<const std::uint8_t> part = m_data.subspan(m_at, size);
        m_at += size;
        return part;
    }

    static bool NameChar(std::uint8_t c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '.';
    }

    // An empty name is a lone zero byte, so the call that reads a name also reads the end of a
    // property list or a set. Where a name must be present, RequiredIdent() is used instead.
    std::string Ident() {
        std::uint8_t length = Byte();
        std::span<const std::uint8_t> bytes = Take(length);
        for (std::uint8_t c : bytes)
            if (!NameChar(c)) Fail("invalid character in a name");
        return std::string(bytes.begin(), bytes.end());
    }

    std::string RequiredIdent() {
        std::string name = Ident();
        if (name.empty()) Fail("empty name");
        return name;
    }

    PropertyValue Value() {
        switch (Byte()) {
        case tag::kInteger:
            // The cast keeps the bit pattern, so FF FF FF FF becomes -1.
            return static_cast<std::int32_t>(U32());
        case tag::kFalse:
            return false;
        case tag::kTrue:
            return true;
        case tag::kEnumeration:
            return EnumIdent{RequiredIdent()};
        case tag::kSet: {
            SetValue set;
            for (std::string element = Ident(); !element.empty(); element = Ident())
                set.names.push_back(std::move(element));
            return set;
        }
        case tag::kString: {
            std::span<const std::uint8_t> bytes = Take(U32());
            return std::string(bytes.begin(), bytes.end());
        }
        case tag::kBinary: {
            std::span<const std::uint8_t> bytes = Take(U32());
            return Binary(bytes.begin(), bytes.end());
        }
        case tag::kEvent:
            return EventBinding{RequiredIdent()};
        default:
            // Byte() has already moved past the tag; stepping back makes Fail() report the offset
            // of the tag itself.
            --m_at;
            Fail("unknown value tag");
        }
    }

    // The record tag has been read.
    FormRecord Record(int depth) {
        // The root is depth 1, so 32 levels pass and a 33rd fails. The limit also bounds the
        // recursion that a damaged stream can cause.
        if (depth > kMaxFormDepth) Fail("components nest too deeply");
        FormRecord record;
        record.className = RequiredIdent();
        record.name = Ident();
        // std::move by itself moves nothing: the pair is built after Value() has returned, so a
        // name is still whole while its value is parsed.
        for (std::string name = Ident(); !name.empty(); name = Ident())
            record.properties.emplace_back(std::move(name), Value());
        for (std::uint8_t next = Byte(); next != 0; next = Byte()) {
            if (next != tag::kRecord) {
                --m_at;
                Fail("a component record or its end was expected");
            }
            record.children.push_back(Record(depth + 1));
        }
        return record;
    }

    // A view of the caller's bytes, which must outlive the parser. The records hold copies and do
    // not depend on it.
    std::span<const std::uint8_t> m_data;
    // Offset of the next unread byte. It stays at or below m_data.size(), which keeps the
    // subtractions in U32() and Take() from wrapping.
    std::size_t m_at = 0;
};

// Finds one defined property by name.
class DefinedReader : public PropertyFiler {
public:
    explicit DefinedReader(const std::string& name) : m_name(name) {}
    // Each call offers one property. The read callback of the first matching name is copied; the
    // write callback and the flag are ignored.
    void DefineBinaryProperty(const std::string& name,
                              const std::function<void(const Binary&)>& read,
                              const std::function<Binary()>&, bool) override {
        if (!m_read && SameText(name, m_name)) m_read = read;
    }
    // Stays empty when no offered name matches, which Properties() reports as an unknown property.
    const std::function<void(const Binary&)>& Read() const { return m_read; }

private:
    std::string m_name;
    std::function<void(const Binary&)> m_read;
};

// Meant for one Apply() call: the lists of touched and created components are filled along the way
// and not emptied afterwards.
class Applier {
public:
    explicit Applier(Component& root) : m_root(root) {}

    void Apply(const FormRecord& record) {
        try {
            // Checked before Begin(), so a class mismatch leaves the root's name, states and
            // properties as they were.
            if (!SameText(record.className, m_root.ClassType().name))
                throw FormStreamError("The stream holds a " + record.className + ", not a " +
                                      m_root.ClassType().name);
            Begin(m_root);
            if (!record.name.empty()) m_root.SetName(record.name);
            Properties(m_root, record);
            Children(m_root, record);
        } catch (...) {
            // The states are cleared first, while the pointers are still valid; the next loop
            // deletes some of these components.
            for (Component* c : m_touched) {
                c->ClearState(ComponentState::Reading);
                c->ClearState(ComponentState::Loading);
            }
            // Newest first, so a created component goes before the created one it is nested in.
            // The root and components found by name are not in this list and survive.
            for (auto it = m_created.rbegin(); it != m_created.rend(); ++it)
                delete *it;
            throw;
        }
        // A loop of its own, so that no component is still Reading when the first Loaded() runs
        // and one that looks at others finds their streamed values set. Loading then ends one
        // component at a time in stream order, parents before children.
        for (Component* c : m_touched)
            c->ClearState(ComponentState::Reading);
        for (Component* c : m_touched) {
            c->ClearState(ComponentState::Loading);
            c->Loaded();
        }
    }

private:
    void Begin(Component& c) {
        // A component named by two records is read twice but loaded once.
        if (c.HasState(ComponentState::Reading)) return;
        c.SetState(ComponentState::Loading);
        c.SetState(ComponentState::Reading);
        m_touched.push_back(&c);
    }

    void Children(Component& parent, const FormRecord& record) {
        for (const FormRecord& child : record.children) {
            Component& c = Find(child);
            Begin(c);
            // Set before the properties, so that the setters run with the stream parent already
            // known.
            c.SetStreamParent(parent);
            Properties(c, child);
            Children(c, child);
        }
    }

    Component& Find(const FormRecord& record) {
        if (Component* existing = m_root.FindComponent(record.name)) {
            if (!SameText(existing->ClassType().name, record.className))
                throw FormStreamError(record.name + " is a " + existing->ClassType().name +
                                      ", not a " + record.className);
            return *existing;
        }
        const ClassInfo* info = ClassRegistry::Find(record.className);
        // A registered class without a create function is reported like an unknown class.
        if (!info || !info->create)
            throw FormStreamError((record.name.empty() ? "" : record.name + ": ") + "class " +
                                  record.className + " not found");
        Component* created = info->create(&m_root);
        // Recorded before SetName(), so that if the naming throws, the handler in Apply() still
        // deletes the component.
        m_created.push_back(created);
        created->SetName(record.name);
        return *created;
    }

    void Properties(Component& c, const FormRecord& record) {
        for (const auto& [name, value] : record.properties) {
            // Published properties come first; a name the class does not list is then offered to
            // DefineProperties(), which serves binary data.
            if (const PropertyInfo* p = c.ClassType().FindProperty(name)) {
                Set(c, *p, value);
                continue;
            }
            DefinedReader defined(name);
            c.DefineProperties(defined);
            if (!defined.Read()) throw Error(c, name, "no such property");
            const auto* bytes = std::get_if<Binary>(&value);
            if (!bytes) throw Error(c, name, "binary data was expected");
            defined.Read()(*bytes);
        }
    }

    void Set(Component& c, const PropertyInfo& p, const PropertyValue& value) {
        // Conversion comes before the kind check, so an identifier meant for a string or integer
        // property is not refused as the wrong kind.
        PropertyValue v = Converted(c, p, value);
        if (KindOf(v) != p.kind) throw Error(c, p.name, "a value of another kind was expected");
        try {
            p.set(c, v, m_root);
        } catch (const PropertyError& e) {
            // Adds the component and the property to the setter's message. Exceptions of other
            // types pass through unchanged.
            throw Error(c, p.name, e.Message());
        }
    }

    // Designs write every identifier-shaped text as an identifier, so an
    // identifier also fills a string or names an event's handler; an
    // integer takes its named values and, for a colour, "#RRGGBB" text.
    PropertyValue Converted(Component& c, const PropertyInfo& p, const PropertyValue& value) {
        const auto* ident = std::get_if<EnumIdent>(&value);
        switch (p.kind) {
        case ValueKind::String:
            if (ident) return ident->name;
            break;
        case ValueKind::Event:
            if (ident) return EventBinding{ident->name};
            [[fallthrough]];
        case ValueKind::Enumeration:
            // Text is refused here and not in Set(), so that the message can quote it. An
            // identifier for an enumeration needs no change and is returned as it is.
            if (const auto* text = std::get_if<std::string>(&value))
                throw Error(c, p.name, "invalid value '" + *text + "'");
            break;
        case ValueKind::Integer: {
            const auto* text = std::get_if<std::string>(&value);
            // A number needs no conversion. A value such as a bool also leaves here and is then
            // refused by the kind check in Set().
            if (!ident && !text) break;
            const std::string& name = ident ? ident->name : *text;
            // Named values are tried before integerFromText, so the table wins if both would
            // accept the text.
            for (const auto& [n, i] : p.integerIdents)
                if (SameText(n, name)) return i;
            if (p.integerFromText)
                if (std::optional<std::int32_t> number = p.integerFromText(name)) return *number;
            throw Error(c, p.name, "invalid value '" + name + "'");
        }
        default:
            break;
        }
        return value;
    }

    // An error in one property of one component, naming both.
    FormStreamError Error(const Component& c, const std::string& property,
                          const std::string& what) const {
        // A component "ok" of class "Button" is shown as "ok (Button)", one without a name as
        // "Button".
        std::string component =
            c.Name().empty() ? c.ClassType().name : c.Name() + " (" + c.ClassType().name + ")";
        return FormStreamError(component + ", property " + property + ": " + what);
    }

    Component& m_root;
    // In stream order, each component once because of the check in Begin().
    std::vector<Component*> m_touched;
    std::vector<Component*> m_created;
};

} // namespace

FormRecord ParseForm(std::span<const std::uint8_t> data) {
    return Parser(data).Stream();
}

void ReadForm(std::span<const std::uint8_t> data, Component& root) {
    FormRecord record = ParseForm(data);
    Applier(root).Apply(record);
}

} // namespace ui
