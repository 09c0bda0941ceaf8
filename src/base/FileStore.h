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

// Reads the file into buffer when it is exactly `size` bytes. On any failure the buffer is
// untouched; on IoError, when error is given, it receives the box's text (MsgCannotRead).
ReadStatus ReadExact(const std::filesystem::path& path, void* buffer, std::size_t size,
                     std::string* error = nullptr);

template <class Record>
ReadStatus ReadRecord(const std::filesystem::path& path, Record& record) {
  return ReadExact(path, &record, sizeof record);
}

// Reads a file of any size (pictures, help, sources). nullopt when missing or unreadable.
std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& path);
std::optional<std::string> ReadText(const std::filesystem::path& path);

// Writes a whole file through a temporary file and a rename. On failure returns false, leaves
// the old file as it was and, when error is given, puts there the box's text (MsgCannotWrite).
bool WriteWhole(const std::filesystem::path& path, const void* data, std::size_t size,
                std::string* error = nullptr);

template <class Record>
bool WriteRecord(const std::filesystem::path& path, const Record& record, std::string* error = nullptr) {
  return WriteWhole(path, &record, sizeof record, error);
}

bool FileExists(const std::filesystem::path& path);

// The boxes for a file that could not be read or written: which file (its name), and why.
std::string MsgCannotWrite(std::string_view name, std::string_view why);  // "ファイル " + name + " に書き込めません（" + why + "）。"
std::string MsgCannotRead(std::string_view name, std::string_view why);   // "ファイル " + name + " を読み込めません（" + why + "）。"
inline constexpr const char* kWhyNoWritePermission = "書き込みが許可されていません";
inline constexpr const char* kWhyNoReadPermission = "読み込みが許可されていません";
inline constexpr const char* kWhyReadOnly = "読み取り専用になっています";
inline constexpr const char* kWhyDiskReadOnly = "ディスクが書き込み禁止になっています";
inline constexpr const char* kWhyNoSpace = "ディスクの空きが足りません";
inline constexpr const char* kWhyFolderInPlace = "同じ名前のフォルダがあります";
inline constexpr const char* kWhyNoFolder = "入れるフォルダがありません";
inline constexpr const char* kWhyDiskFailed = "ディスクの読み書きに失敗しました";
// The temporary file of a write cannot be made because a folder has its name.
std::string WhyTemporaryInTheWay(std::string_view temporaryName);  // "一時ファイルを作る場所にフォルダ " + name + " があります"
// Why, for the system's error number of a failed write or read.
std::string_view WriteFailureReason(int errorNumber);
std::string_view ReadFailureReason(int errorNumber);

// A file's modification time in local time.
struct FileTime {
  int year, month, day, hour, minute, second;
};
std::optional<FileTime> ModifiedTime(const std::filesystem::path& path);

// True for a plain file name: not empty, no path separator, not "." or "..".
bool IsPlainFileName(std::string_view name);

}  // namespace base
