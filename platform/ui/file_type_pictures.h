#pragma once

#include "ui/icon.h"

#include <string>

namespace ui {

// The kinds of file a file list tells apart by picture.
enum class FileType { Audio, Program, Document };

// The kind of a file by its extension, letter case ignored: the player's
// sound files (.wav, .mp1, .mp2, .mp3, .mpa, .l1, .l2, .l3, .atx) are
// Audio, .exe, .com, .bat and .cmd are Program, anything else (no
// extension too) is Document.
FileType FileTypeOf(const std::string& name);

// The picture of a kind: at most 16 x 16, transparent around the shape,
// from the platform's own embedded pictures, read once. Empty if the
// picture cannot be read.
const Icon& FileTypePicture(FileType type);

} // namespace ui
