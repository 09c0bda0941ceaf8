// Reading the sample data's TOML sources with every value checked against the constraint its
// record declares. A failed check names the file, the record and the field, and is collected:
// the tool writes nothing while any check has failed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <toml++/toml.h>

namespace mkdata {

class Errors {
 public:
  void Add(std::string message) { list_.push_back(std::move(message)); }
  bool Any() const { return !list_.empty(); }
  const std::vector<std::string>& List() const { return list_; }

 private:
  std::vector<std::string> list_;
};

// One table of a source file, with the place it stands for in messages:
// "<file>: record <record>: field <field>: <what is wrong>".
class Node {
 public:
  Node(const toml::table* table, std::string file, std::string record, Errors* errors)
      : table_(table), file_(std::move(file)), record_(std::move(record)), errors_(errors) {}

  const std::string& File() const { return file_; }
  const std::string& Record() const { return record_; }
  // Checks failed so far in the whole source (a record's cross checks wait for its own fields).
  std::size_t FailureCount() const { return errors_->List().size(); }
  void Fail(const std::string& field, const std::string& what) const;

  bool Has(const std::string& key) const;
  std::int64_t Int(const std::string& key, std::int64_t min, std::int64_t max) const;
  // A text that must fit a char[fieldBytes] field: at most fieldBytes-1 Shift-JIS bytes.
  std::string Text(const std::string& key, std::size_t fieldBytes) const;
  std::vector<std::int64_t> Ints(const std::string& key, std::size_t count, std::int64_t min,
                                 std::int64_t max) const;
  std::vector<std::string> Texts(const std::string& key, std::size_t count, std::size_t fieldBytes) const;
  // A sub-table; a missing one is reported and read as empty.
  Node Table(const std::string& key) const;
  // An array of tables; each becomes a Node whose record is named by recordName(i).
  std::vector<Node> Records(const std::string& key, const std::string& recordPrefix) const;

 private:
  const toml::node* Get(const std::string& key) const;
  std::string CheckText(const std::string& field, const std::string& text, std::size_t fieldBytes) const;

  const toml::table* table_;
  std::string file_;
  std::string record_;
  Errors* errors_;
};

// A parsed source file; keeps the document alive for its nodes.
class SourceFile {
 public:
  static std::unique_ptr<SourceFile> Open(const std::filesystem::path& path, Errors& errors);
  Node Root(const std::string& record) const { return Node(&doc_, name_, record, errors_); }

 private:
  toml::table doc_;
  std::string name_;
  Errors* errors_ = nullptr;
};

}  // namespace mkdata
