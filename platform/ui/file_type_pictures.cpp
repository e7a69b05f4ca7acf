/*
 * Sorts file names into types by their extension and hands out one shared icon per type, decoded
 * from the embedded resources.
 */
#include "ui/file_type_pictures.h"

#include "PlatformResources.h"
#include "ui/bmp_codec.h"
#include "ui/identifiers.h"

#include <string_view>

namespace ui {

namespace {

Icon Read(std::string_view name) {
    // The first icon of that name decides: if it cannot be decoded the result is an empty icon,
    // and no later entry is tried.
    for (const EmbeddedResource& r : resources::PlatformResources())
        if (r.kind == ResourceKind::Icon && name == r.name) try {
                return ReadIconFile({r.data, r.size});
            } catch (const BmpError&) {
                return {};
            }
    return {};
}

} // namespace

FileType FileTypeOf(const std::string& name) {
    // Separators are searched along with the dot, so a dot in a folder name does not count: in
    // "a.mp3\song" the last hit is the backslash.
    std::size_t dot = name.find_last_of(".\\/:");
    if (dot == std::string::npos || name[dot] != '.') return FileType::Document;
    std::string ext = UpperCaseAscii(name.substr(dot + 1));
    for (const char* audio : {"WAV", "MP1", "MP2", "MP3", "MPA", "L1", "L2", "L3", "ATX"})
        if (ext == audio) return FileType::Audio;
    for (const char* program : {"EXE", "COM", "BAT", "CMD"})
        if (ext == program) return FileType::Program;
    return FileType::Document;
}

const Icon& FileTypePicture(FileType type) {
    // The first call reads all three pictures, whatever type it asks for; the returned references
    // stay valid afterwards.
    static const Icon audio = Read("FILE_AUDIO");
    static const Icon program = Read("FILE_PROGRAM");
    static const Icon document = Read("FILE_DOCUMENT");
    switch (type) {
    case FileType::Audio:
        return audio;
    case FileType::Program:
        return program;
    case FileType::Document:
        break;
    }
    return document;
}

} // namespace ui
