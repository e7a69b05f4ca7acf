/*
 * Keeps at most one open key in m_key and sends each operation to the current-user store of the
 * installed services. A caller opens a key first, then reads or writes; the former key is closed
 * before the new attempt, so a failed open leaves none open. Reads report trouble as nullopt,
 * while writes throw.
 */
#include "sys/registry.h"

#include "sys/services.h"

namespace sys {

namespace {

RegistryStore& Store() {
    return CurrentServices().CurrentUserRegistry();
}

[[noreturn]] void RaiseWriteError(const std::string& name) {
    throw RegistryError(FormatMessage("Сбой при установке даты для '%s'", name));
}

} // namespace

Registry::~Registry() {
    CloseKey();
}

bool Registry::OpenExisting(const std::string& path) {
    CloseKey();
    for (RegistryAccess access : {RegistryAccess::Full, RegistryAccess::Read}) {
        m_key = Store().OpenKey(path, access, KeyCreation::MustExist);
        if (m_key) {
            m_access = access;
            return true;
        }
    }
    return false;
}

bool Registry::OpenOrCreate(const std::string& path) {
    CloseKey();
    m_key = Store().OpenKey(path, RegistryAccess::Full, KeyCreation::CreateIfMissing);
    // Set even when the open fails, so Access() has a meaning only while IsOpen() is true.
    m_access = RegistryAccess::Full;
    return m_key.has_value();
}

void Registry::CloseKey() {
    // The store is reached only with a key open, so destroying a Registry that holds none needs no
    // installed services.
    if (m_key) Store().CloseKey(*m_key);
    m_key.reset();
}

bool Registry::HasValue(const std::string& name) {
    return m_key && Store().QueryValue(*m_key, name).has_value();
}

std::optional<std::int32_t> Registry::ReadInteger(const std::string& name) {
    if (!m_key) return std::nullopt;
    std::optional<RegistryValue> value = Store().QueryValue(*m_key, name);
    if (!value || value->type != RegistryType::Dword) return std::nullopt;
    // The cast brings back the sign that WriteInteger casts away: -1 is stored as 4294967295 and
    // read as -1.
    return static_cast<std::int32_t>(value->number);
}

std::optional<std::string> Registry::ReadString(const std::string& name) {
    if (!m_key) return std::nullopt;
    std::optional<RegistryValue> value = Store().QueryValue(*m_key, name);
    // QueryValue gives nullopt for a missing and for an unreadable value alike, so both read as an
    // empty text.
    if (!value) return std::string();
    if (value->type != RegistryType::String && value->type != RegistryType::ExpandString)
        return std::nullopt;
    return value->text;
}

void Registry::WriteInteger(const std::string& name, std::int32_t value) {
    if (!m_key ||
        !Store().SetValue(*m_key, name, RegistryValue::Dword(static_cast<std::uint32_t>(value))))
        RaiseWriteError(name);
}

void Registry::WriteString(const std::string& name, const std::string& value) {
    if (!m_key || !Store().SetValue(*m_key, name, RegistryValue::String(value)))
        RaiseWriteError(name);
}

} // namespace sys
