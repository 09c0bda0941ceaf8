// Shift-JIS (CP932) text: the game keeps UTF-8 in memory and Shift-JIS in every file.
// Every length the game counts is a count of Shift-JIS bytes; Width() gives it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace base::sjis {

// Stands in for a character CP932 cannot hold when text comes from a file: 〓 (two bytes).
inline constexpr std::string_view kReplacement = "\xE3\x80\x93";
// Stands in for bytes that are not valid Shift-JIS when a file is read.
inline constexpr std::string_view kInvalid = "\xEF\xBF\xBD";

// True for a byte that opens a double-byte Shift-JIS character.
bool IsLeadByte(unsigned char b);

// Shift-JIS bytes of a UTF-8 text (a character CP932 cannot hold counts as its replacement).
std::size_t Width(std::string_view utf8);

// Shift-JIS bytes to UTF-8; invalid bytes become kInvalid.
std::string Decode(std::string_view sjis);

// The text of a fixed field: the bytes up to the first zero byte (or all n).
std::string DecodeField(const char* field, std::size_t n);
template <std::size_t N>
std::string DecodeField(const char (&field)[N]) { return DecodeField(field, N); }

// UTF-8 to Shift-JIS; characters CP932 cannot hold become kReplacement.
std::string Encode(std::string_view utf8);

// UTF-8 to Shift-JIS for text the player typed: refuses a character CP932 cannot hold.
// On refusal returns nullopt and, when badChar is given, stores the refused character.
std::optional<std::string> EncodeStrict(std::string_view utf8, std::string* badChar = nullptr);

// The message shown when the player's text holds a character CP932 cannot hold.
std::string UnencodableMessage(std::string_view badChar);

// Shift-JIS bytes cut to at most maxBytes, never inside a double-byte character.
std::string CutBytes(std::string_view sjis, std::size_t maxBytes);

// The UTF-8 text cut so that its Shift-JIS width is at most maxBytes, at a character boundary.
std::string CutToWidth(std::string_view utf8, std::size_t maxBytes);

// Stores a UTF-8 text into a fixed field of n bytes: at most n-1 bytes of Shift-JIS,
// cut at a character boundary, then zero bytes to the end. Returns false when it was cut.
bool EncodeField(std::string_view utf8, char* field, std::size_t n);
template <std::size_t N>
bool EncodeField(std::string_view utf8, char (&field)[N]) { return EncodeField(utf8, field, N); }

}  // namespace base::sjis
