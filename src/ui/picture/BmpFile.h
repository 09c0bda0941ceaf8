// The BMP file format: reading any uncompressed BMP into a Bitmap and writing a Bitmap back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ui {
class Bitmap;
}

namespace ui::bmp {

// Reads a whole BMP file held in memory into `into` (which takes its size, depth and palette).
// Accepted: the 12-byte (OS/2), 40-byte and later info headers; 1, 4, 8, 24 and 32 bits per
// pixel, uncompressed (32-bit also with the plain bit-field masks); bottom-up or top-down rows.
// Anything else, or a file too short for what its header promises, is refused: the result is
// false, `into` is left as it was and error (when given) says what is wrong.
bool Read(const std::uint8_t* data, std::size_t size, Bitmap& into, std::string* error = nullptr);

// The bitmap as a BMP file: its own depth, its palette (written for every depth that has one),
// bottom-up rows, a 40-byte info header.
std::vector<std::uint8_t> Write(const Bitmap& bitmap);

}  // namespace ui::bmp
