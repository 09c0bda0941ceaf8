// The one module that opens files. Whole files only: a read takes exactly the size asked for
// or nothing, and a write goes to a temporary file beside the target that is then renamed over
// it, so a failed write never destroys the file that was there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

enum class ReadStatus {
  Ok,
  Missing,    // no such file
  WrongSize,  // the file exists but is not exactly the size asked for; nothing was read
  IoError,    // the platform failed while opening, sizing or reading
};

// Reads the file into buffer when it is exactly `size` bytes. On any failure the buffer is untouched.
ReadStatus ReadExact(const std::filesystem::path& path, void* buffer, std::size_t size);

template <class Record>
ReadStatus ReadRecord(const std::filesystem::path& path, Record& record) {
  return ReadExact(path, &record, sizeof record);
}

// Reads a file of any size (pictures, help, sources). nullopt when missing or unreadable.
std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& path);
std::optional<std::string> ReadText(const std::filesystem::path& path);

// Writes a whole file through a temporary file and a rename. On failure returns false, leaves
// the old file as it was and, when error is given, describes the failure.
bool WriteWhole(const std::filesystem::path& path, const void* data, std::size_t size,
                std::string* error = nullptr);

template <class Record>
bool WriteRecord(const std::filesystem::path& path, const Record& record, std::string* error = nullptr) {
  return WriteWhole(path, &record, sizeof record, error);
}

bool FileExists(const std::filesystem::path& path);

// A file's modification time in local time.
struct FileTime {
  int year, month, day, hour, minute, second;
};
std::optional<FileTime> ModifiedTime(const std::filesystem::path& path);

// True for a plain file name: not empty, no path separator, not "." or "..".
bool IsPlainFileName(std::string_view name);

}  // namespace base
