/*
 * Checks how whole files are read, written and named. The disk tests each work in a temporary
 * folder of their own: they put known files there, call the store, then look at both the result
 * and what is left in the folder. The writing tests together pin down one protocol: the bytes go
 * to a neighbour with .tmp added to its name, which is then renamed over the target, so a failure
 * at either step leaves the old content whole. The last test only joins paths.
 */
#include "base/FileStore.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/GameFolder.h"
#include "support/TempDir.h"

using base::ReadStatus;
using testing_support::TempDir;

namespace {

// The assertion ends only Put when it fails; the calling test carries on. Put itself goes through
// WriteWhole, so a broken writer fails the reading tests too.
void Put(const std::filesystem::path& p, std::size_t size, char fill) {
  std::string data(size, fill);
  ASSERT_TRUE(base::WriteWhole(p, data.data(), data.size()));
}

}  // namespace

TEST(FileStore, ReadsAFileOfExactlyTheSizeAsked) {
  TempDir dir;
  Put(dir / "f", 16, 'x');
  std::array<char, 16> buf{};
  EXPECT_EQ(base::ReadExact(dir / "f", buf.data(), buf.size()), ReadStatus::Ok);
  EXPECT_EQ(std::string(buf.data(), buf.size()), std::string(16, 'x'));
}

TEST(FileStore, AFileOfAnotherSizeIsNotReadAtAll) {
  TempDir dir;
  // One byte short, one byte long and empty: a mismatch in either direction is refused. The buffer
  // is refilled with dashes on each pass, so even a partial copy of the 15 bytes would show.
  for (std::size_t size : {15u, 17u, 0u}) {
    Put(dir / "f", size, 'x');
    std::array<char, 16> buf;
    buf.fill('-');
    EXPECT_EQ(base::ReadExact(dir / "f", buf.data(), buf.size()), ReadStatus::WrongSize) << size;
    EXPECT_EQ(std::string(buf.data(), buf.size()), std::string(16, '-')) << size;
  }
}

TEST(FileStore, AMissingFileIsReportedAndLeavesTheBuffer) {
  TempDir dir;
  std::array<char, 4> buf{'a', 'b', 'c', 'd'};
  EXPECT_EQ(base::ReadExact(dir / "none", buf.data(), buf.size()), ReadStatus::Missing);
  EXPECT_EQ(std::string(buf.data(), 4), "abcd");
  // A missing parent folder also counts as a missing file, not as an I/O error.
  EXPECT_EQ(base::ReadExact(dir / "none" / "deeper", buf.data(), buf.size()), ReadStatus::Missing);
  EXPECT_FALSE(base::ReadAll(dir / "none").has_value());
}

TEST(FileStore, AFolderIsNoFile) {
  TempDir dir;
  std::filesystem::create_directory(dir / "sub");
  char c;
  // Something does exist under this name, so the answer is IoError and not Missing.
  EXPECT_EQ(base::ReadExact(dir / "sub", &c, 1), ReadStatus::IoError);
  EXPECT_FALSE(base::FileExists(dir / "sub"));
}

TEST(FileStore, WriteReplacesTheWholeFile) {
  TempDir dir;
  Put(dir / "f", 100, 'a');
  // The second content is shorter than the first: writing over the old bytes in place would leave
  // bbb followed by 97 a's.
  Put(dir / "f", 3, 'b');
  EXPECT_EQ(base::ReadText(dir / "f").value(), "bbb");
  EXPECT_FALSE(std::filesystem::exists(dir / "f.tmp"));
}

TEST(FileStore, AFailedWriteLeavesTheOldFile) {
  TempDir dir;
  Put(dir / "sv1", 8, 'o');
  // A folder where the temporary file must go makes the write fail before the rename.
  std::filesystem::create_directory(dir / "sv1.tmp");
  std::string error;
  std::string data(8, 'n');
  EXPECT_FALSE(base::WriteWhole(dir / "sv1", data.data(), data.size(), &error));
  EXPECT_EQ(error, "ファイル sv1 に書き込めません（一時ファイルを作る場所にフォルダ sv1.tmp があります）。");
  // The blocking folder is kept, whereas a plain file left at the temporary name is cleared by the
  // next write.
  EXPECT_TRUE(std::filesystem::is_directory(dir / "sv1.tmp"));
  EXPECT_EQ(base::ReadText(dir / "sv1").value(), "oooooooo");
}

TEST(FileStore, AFailedRenameLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  // The target is a non-empty folder: the temporary file is written, the rename fails.
  std::filesystem::create_directories(dir / "target" / "inside");
  std::string data(4, 'n');
  std::string error;
  EXPECT_FALSE(base::WriteWhole(dir / "target", data.data(), data.size(), &error));
  EXPECT_EQ(error, "ファイル target に書き込めません（同じ名前のフォルダがあります）。");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "target" / "inside"));
  // The rename is the last step, so the temporary file already exists when it fails and the writer
  // has to remove it itself.
  EXPECT_FALSE(std::filesystem::exists(dir / "target.tmp"));
}

TEST(FileStore, ALinkPlantedAtTheTemporaryNameIsNeverWrittenThrough) {
  TempDir dir;
  Put(dir / "other", 5, 'k');
  Put(dir / "sv3", 8, 'o');
  // One link to a file of the player's, one to a file that does not exist yet.
  for (const char* to : {"other", "made-by-the-link"}) {
    SCOPED_TRACE(to);
    // create_symlink throws if the name is taken, so the second pass also depends on the first
    // write having removed its link.
    std::filesystem::create_symlink(dir / to, dir / "sv3.tmp");
    std::string data(8, 'n');
    std::string error;
    ASSERT_TRUE(base::WriteWhole(dir / "sv3", data.data(), data.size(), &error)) << error;
    EXPECT_EQ(base::ReadText(dir / "other").value(), "kkkkk");
    // Opening a dangling link for writing would create the file it points to.
    EXPECT_FALSE(std::filesystem::exists(dir / "made-by-the-link"));
    // Renaming the link itself over the target would turn sv3 into a link.
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "sv3"));
    EXPECT_EQ(base::ReadText(dir / "sv3").value(), "nnnnnnnn");
    // symlink_status looks at the link and not at its target. A plain exists() follows links and
    // would miss a dangling one left behind.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / "sv3.tmp")));
  }
}

TEST(FileStore, ATemporaryLeftByAKilledWriteIsClearedByTheNext) {
  TempDir dir;
  Put(dir / "sv3", 8, 'o');
  Put(dir / "sv3.tmp", 3, 'h');  // half a save, never renamed
  // Without write permission the leftover cannot simply be reopened and truncated by an ordinary
  // user; it has to be deleted first, which depends on the folder's permissions and not the
  // file's.
  std::filesystem::permissions(dir / "sv3.tmp", std::filesystem::perms::owner_read);
  std::string data(8, 'n');
  std::string error;
  ASSERT_TRUE(base::WriteWhole(dir / "sv3", data.data(), data.size(), &error)) << error;
  EXPECT_EQ(base::ReadText(dir / "sv3").value(), "nnnnnnnn");
  EXPECT_FALSE(std::filesystem::exists(dir / "sv3.tmp"));
}

TEST(FileStore, AFileMadeReadOnlyIsRefusedAndKept) {
  TempDir dir;
  Put(dir / "settei", 4, 'o');
  namespace fs = std::filesystem;
  fs::permissions(dir / "settei", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::string data(4, 'n');
  std::string error;
  // Refused by the file's mode, so even a user the system lets write everywhere is refused.
  EXPECT_FALSE(base::WriteWhole(dir / "settei", data.data(), data.size(), &error));
  EXPECT_EQ(error, "ファイル settei に書き込めません（読み取り専用になっています）。");
  EXPECT_EQ(base::ReadText(dir / "settei").value(), "oooo");
  // A refused write must not change the mode either, so the file stays read-only.
  EXPECT_EQ(fs::status(dir / "settei").permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_FALSE(fs::exists(dir / "settei.tmp"));
  // Made writable again, it is written.
  fs::permissions(dir / "settei", fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(base::WriteWhole(dir / "settei", data.data(), data.size()));
  EXPECT_EQ(base::ReadText(dir / "settei").value(), "nnnn");
}

TEST(FileStore, TheBoxesSayWhichFileAndWhyInJapanese) {
  TempDir dir;
  std::string error;
  char c = 'x';
  // The parent folder is missing here. The message names only the last part of the path, sv2, not
  // the folder.
  EXPECT_FALSE(base::WriteWhole(dir / "none" / "sv2", &c, 1, &error));
  EXPECT_EQ(error, "ファイル sv2 に書き込めません（入れるフォルダがありません）。");
  std::filesystem::create_directory(dir / "sv5");
  EXPECT_EQ(base::ReadExact(dir / "sv5", &c, 1, &error), ReadStatus::IoError);
  EXPECT_EQ(error, "ファイル sv5 を読み込めません（同じ名前のフォルダがあります）。");

  // The system's error numbers, as a full disk or a refused permission give them.
  struct Case {
    int number;
    const char* write;
    const char* read;
  };
  // One number can need two texts. ENOSPC and EDQUOT have a reason of their own only for writing,
  // and ENOENT there means the folder is missing; for reading all three fall back to the general
  // disk failure, as EIO does both ways.
  const Case cases[] = {
      {EACCES, "ファイル sv3 に書き込めません（書き込みが許可されていません）。",
       "ファイル sv3 を読み込めません（読み込みが許可されていません）。"},
      {EPERM, "ファイル sv3 に書き込めません（書き込みが許可されていません）。",
       "ファイル sv3 を読み込めません（読み込みが許可されていません）。"},
      {ENOSPC, "ファイル sv3 に書き込めません（ディスクの空きが足りません）。",
       "ファイル sv3 を読み込めません（ディスクの読み書きに失敗しました）。"},
      {EDQUOT, "ファイル sv3 に書き込めません（ディスクの空きが足りません）。",
       "ファイル sv3 を読み込めません（ディスクの読み書きに失敗しました）。"},
      {EISDIR, "ファイル sv3 に書き込めません（同じ名前のフォルダがあります）。",
       "ファイル sv3 を読み込めません（同じ名前のフォルダがあります）。"},
      {EROFS, "ファイル sv3 に書き込めません（ディスクが書き込み禁止になっています）。",
       "ファイル sv3 を読み込めません（ディスクの読み書きに失敗しました）。"},
      {ENOENT, "ファイル sv3 に書き込めません（入れるフォルダがありません）。",
       "ファイル sv3 を読み込めません（ディスクの読み書きに失敗しました）。"},
      {EIO, "ファイル sv3 に書き込めません（ディスクの読み書きに失敗しました）。",
       "ファイル sv3 を読み込めません（ディスクの読み書きに失敗しました）。"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.number);
    EXPECT_EQ(base::MsgCannotWrite("sv3", base::WriteFailureReason(k.number)), k.write);
    EXPECT_EQ(base::MsgCannotRead("sv3", base::ReadFailureReason(k.number)), k.read);
  }
}

TEST(FileStore, ModifiedTimeIsTheFilesLocalTime) {
  TempDir dir;
  Put(dir / "sv3", 1, 'x');
  auto t = base::ModifiedTime(dir / "sv3");
  ASSERT_TRUE(t.has_value());
  // Years are full and months start at 1, unlike the C library's tm, where 2024 is stored as 124
  // and January as 0.
  EXPECT_GE(t->year, 2024);
  EXPECT_GE(t->month, 1);
  EXPECT_LE(t->month, 12);
  EXPECT_FALSE(base::ModifiedTime(dir / "none").has_value());
}

TEST(FileStore, PlainFileNames) {
  EXPECT_TRUE(base::IsPlainFileName("chumon"));
  EXPECT_TRUE(base::IsPlainFileName("sv1"));
  // Both kinds of slash are refused, as are the empty name and the dot names. An absolute name
  // matters because joining it to a folder with the path operator / drops the folder.
  for (const char* bad : {"", ".", "..", "../sv1", "a/b", "a\\b", "/etc"})
    EXPECT_FALSE(base::IsPlainFileName(bad)) << bad;
}

TEST(GameFolder, PathsAreRelativeToTheFolderHandedIn) {
  base::GameFolder g("/games/korvat");
  EXPECT_EQ(g.File("sv1"), std::filesystem::path("/games/korvat/sv1"));
  EXPECT_EQ(g.DataFile("vj_data"), std::filesystem::path("/games/korvat/data/vj_data"));
}
