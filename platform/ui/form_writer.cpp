/*
 * Writes a component tree into a byte vector in two passes over StreamChildren(). FindNested()
 * first collects the components listed by something other than their owner; Record() then writes
 * depth first and leaves such a component out under its owner. The nested set carries the result
 * of the first pass to the second, so Root() has to run them in this order, and a Writer serves
 * one tree.
 */
#include "ui/component.h"
#include "ui/form_stream.h"
#include "ui/form_tags.h"
#include "ui/property_filer.h"

#include <set>

namespace ui {

namespace {

class Writer {
public:
    std::vector<std::uint8_t> bytes;

    void Root(const Component& root) {
        FindNested(root, 1);
        // The root counts as written from the start, so a tree that lists it again further down is
        // refused instead of recursing.
        m_written.insert(&root);
        Record(root, 1);
    }

    // A component is listed by its owner and may also be nested by another
    // component (a menu item by its menu or parent item); it is written once,
    // where it is nested, so that reading puts it back there.
    void FindNested(const Component& c, int depth) {
        // The visited set ends the walk on cycles and on components reached by two paths. Excess
        // depth just stops the walk here; raising the error is left to Record().
        if (depth > kMaxFormDepth || !m_visited.insert(&c).second) return;
        for (const Component* child : c.StreamChildren()) {
            if (child->Owner() != &c) m_nested.insert(child);
            FindNested(*child, depth + 1);
        }
    }

    void Byte(std::uint8_t b) { bytes.push_back(b); }
    // Low byte first whatever the machine: 0x01020304 goes out as 04 03 02 01.
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            Byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    enum class Empty { Refused, Allowed };
    void Ident(const std::string& name, Empty empty = Empty::Refused) {
        // The length must fit the single byte before the text, hence 255. Empty names are refused
        // by default because their lone zero byte would read back as the end of a list.
        if (name.size() > 255 || (name.empty() && empty == Empty::Refused))
            throw FormStreamError("Cannot store the name '" + name + "'");
        Byte(static_cast<std::uint8_t>(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
    }
    void Bytes(const void* data, std::size_t size) {
        // The length field has 32 bits; without this check the cast would drop the high bits and
        // the length would not match the data.
        if (size > 0xFFFFFFFFu) throw FormStreamError("Value too large for a form stream");
        U32(static_cast<std::uint32_t>(size));
        auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }

    void Value(const PropertyInfo& info, const PropertyValue& value) {
        if (const auto* n = std::get_if<std::int32_t>(&value)) {
            // A number that has a name is stored as that name, the first one if several share the
            // number. The reader looks it up in the integerIdents of the property again.
            for (const auto& [ident, number] : info.integerIdents)
                if (number == *n) {
                    Byte(tag::kEnumeration);
                    Ident(ident);
                    return;
                }
        }
        WriteValue(value);
    }

    void WriteValue(const PropertyValue& value) {
        std::visit(
            [this](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::int32_t>) {
                    Byte(tag::kInteger);
                    U32(static_cast<std::uint32_t>(v));
                } else if constexpr (std::is_same_v<V, bool>) {
                    Byte(v ? tag::kTrue : tag::kFalse);
                } else if constexpr (std::is_same_v<V, EnumIdent>) {
                    Byte(tag::kEnumeration);
                    Ident(v.name);
                } else if constexpr (std::is_same_v<V, SetValue>) {
                    Byte(tag::kSet);
                    for (const std::string& element : v.names)
                        Ident(element);
                    Byte(0);
                } else if constexpr (std::is_same_v<V, std::string>) {
                    Byte(tag::kString);
                    Bytes(v.data(), v.size());
                } else if constexpr (std::is_same_v<V, Binary>) {
                    Byte(tag::kBinary);
                    Bytes(v.data(), v.size());
                } else {
                    // Only the event binding is left for this branch. A new alternative without a
                    // branch of its own would land here too, and fail to compile unless it had a
                    // handler.
                    Byte(tag::kEvent);
                    Ident(v.handler);
                }
            },
            value);
    }

    void Record(const Component& c, int depth) {
        if (depth > kMaxFormDepth) throw FormStreamError("Components nest too deeply to store");
        Byte(tag::kRecord);
        Ident(c.ClassType().name);
        Ident(c.Name(), Empty::Allowed);
        for (const PropertyInfo* p : c.ClassType().AllProperties()) {
            if (!p->IsStored(c)) continue;
            PropertyValue value = p->get(c);
            // An unbound event has nothing to store.
            if (const auto* e = std::get_if<EventBinding>(&value); e && e->handler.empty())
                continue;
            Ident(p->name);
            Value(*p, value);
        }
        // Defined properties belong to the same list as the published ones, so they must be
        // written before the zero byte that closes it.
        DefinedWriter defined(*this);
        // DefineProperties() is not const, but DefinedWriter uses only the write callback and
        // never calls the one that takes data in.
        const_cast<Component&>(c).DefineProperties(defined);
        Byte(0);
        for (const Component* child : c.StreamChildren()) {
            // A menu item owned by the form may be listed by the form and by its menu: the form
            // skips it here, and the menu, not being its owner, writes it.
            if (child->Owner() == &c && m_nested.count(child)) continue;
            // The insert fails when two components nest the same child, or one lists it twice.
            if (!m_written.insert(child).second)
                throw FormStreamError("Cannot store " + child->Name() + " twice");
            Record(*child, depth + 1);
        }
        Byte(0);
    }

    class DefinedWriter : public PropertyFiler {
    public:
        explicit DefinedWriter(Writer& writer) : m_writer(writer) {}
        void DefineBinaryProperty(const std::string& name,
                                  const std::function<void(const Binary&)>&,
                                  const std::function<Binary()>& write, bool hasData) override {
            // Without data not even the name is written, and the write callback is not called.
            if (!hasData) return;
            m_writer.Ident(name);
            m_writer.WriteValue(write());
        }

    private:
        Writer& m_writer;
    };

private:
    std::set<const Component*> m_visited;
    std::set<const Component*> m_nested;
    std::set<const Component*> m_written;
};

} // namespace

std::vector<std::uint8_t> WriteForm(const Component& root) {
    Writer w;
    w.bytes.assign(tag::kSignature, tag::kSignature + 4);
    w.Root(root);
    // The buffer is a member of a local object, so a plain return would copy it.
    return std::move(w.bytes);
}

} // namespace ui
