// The types the programs and the platform layer pass between them.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

// A length-counted run of bytes, no encoding; positions count from 1 in the
// string operations of both faces.
using ByteString = std::string;

// 0xAARRGGBB on 32-bit images; a palette index 0..255 on 8-bit images.
using ColorValue = std::uint32_t;

// Face 1: negative for created or loaded images, 0 and up for screen pages,
// -1 for a failed load or creation.
using ImageHandle = std::int32_t;

// Face 1: typed character, scan code * 256, or 100300..100308 for lock and
// modifier keys; a release is the negated code.
using KeyCode = std::int32_t;

// Face 2: PC keyboard set-1 scan code 1..127.
using ScanCode = std::int32_t;

// Face 2: 1..255 names an open file; 0 is the screen and keyboard.
using FileNumber = std::int32_t;

// Face 1: 0 when the open failed.
using SoundHandle = std::int32_t;

}  // namespace plat
