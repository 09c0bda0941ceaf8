/*
 * Reads typed values out of a parsed TOML document and turns each bad one into a message instead
 * of an exception, so one run can gather many faults. SourceFile::Open parses the text, Root wraps
 * the document in a Node, and Table and Records step down to nested nodes. The value readers
 * return a usable fallback on failure, so callers carry on and must consult the shared error list
 * to know whether a value is real. Nodes hold bare pointers into the document and that list, so
 * both must outlive them.
 */
#include "mkdata/Source.h"

#include "base/FileStore.h"
#include "base/ShiftJis.h"

namespace mkdata {

void Node::Fail(const std::string& field, const std::string& what) const {
  errors_->Add(file_ + ": record " + record_ + ": field " + field + ": " + what);
}

// A Node may stand on a null table; every key then looks missing, which is how an absent sub-table
// is read without a crash.
const toml::node* Node::Get(const std::string& key) const {
  return table_ ? table_->get(key) : nullptr;
}

bool Node::Has(const std::string& key) const { return Get(key) != nullptr; }

// Both bounds are inclusive. Failure returns min, so callers that narrow the result still get a
// value inside their own range.
std::int64_t Node::Int(const std::string& key, std::int64_t min, std::int64_t max) const {
  const toml::node* n = Get(key);
  if (!n) {
    Fail(key, "missing");
    return min;
  }
  auto v = n->value<std::int64_t>();
  // value() alone is too lenient, as it would convert a float such as 3.0 to 3; is_integer()
  // insists on a real TOML integer.
  if (!v || !n->is_integer()) {
    Fail(key, "not a whole number");
    return min;
  }
  if (*v < min || *v > max) {
    Fail(key, std::to_string(*v) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
    return min;
  }
  return *v;
}

// Measures the text in Shift-JIS but returns it unconverted, so the caller encodes it afterwards.
// With fieldBytes 5, 中綴 takes 4 bytes and fits, though its UTF-8 form has 6. fieldBytes must be at
// least 1. An empty text passes as well, so an empty result does not by itself mean failure.
std::string Node::CheckText(const std::string& field, const std::string& text, std::size_t fieldBytes) const {
  std::string bad;
  auto sjis = base::sjis::EncodeStrict(text, &bad);
  if (!sjis) {
    Fail(field, "\"" + text + "\" holds " + bad + ", which Shift-JIS cannot hold");
    return {};
  }
  if (sjis->size() > fieldBytes - 1) {
    Fail(field, "\"" + text + "\" is " + std::to_string(sjis->size()) + " bytes, more than " +
                    std::to_string(fieldBytes - 1));
    return {};
  }
  return text;
}

std::string Node::Text(const std::string& key, std::size_t fieldBytes) const {
  const toml::node* n = Get(key);
  if (!n) {
    Fail(key, "missing");
    return {};
  }
  auto v = n->value<std::string>();
  if (!v || !n->is_string()) {
    Fail(key, "not a text");
    return {};
  }
  return CheckText(key, *v, fieldBytes);
}

namespace {
// A count of 0 accepts any length. A null result means the fault has already been reported, and a
// list of the wrong length is refused whole.
const toml::array* ArrayOf(const Node& node, const toml::node* n, const std::string& key, std::size_t count) {
  if (!n) {
    node.Fail(key, "missing");
    return nullptr;
  }
  const toml::array* a = n->as_array();
  if (!a) {
    node.Fail(key, "not a list");
    return nullptr;
  }
  if (count && a->size() != count) {
    node.Fail(key, "has " + std::to_string(a->size()) + " entries, not " + std::to_string(count));
    return nullptr;
  }
  return a;
}
}  // namespace

std::vector<std::int64_t> Node::Ints(const std::string& key, std::size_t count, std::int64_t min,
                                     std::int64_t max) const {
  // The result is count long whatever happens, with min in each failed place: for 1..5, [2, 9,
  // "x"] gives {2, 1, 1} and two messages. count must not be 0, because ArrayOf would then accept
  // any length while out stays empty.
  std::vector<std::int64_t> out(count, min);
  const toml::array* a = ArrayOf(*this, Get(key), key, count);
  if (!a) return out;
  for (std::size_t i = 0; i < a->size(); ++i) {
    std::string field = key + "[" + std::to_string(i) + "]";
    auto v = (*a)[i].value<std::int64_t>();
    if (!v || !(*a)[i].is_integer()) {
      Fail(field, "not a whole number");
    } else if (*v < min || *v > max) {
      Fail(field, std::to_string(*v) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
    } else {
      out[i] = *v;
    }
  }
  return out;
}

std::vector<std::string> Node::Texts(const std::string& key, std::size_t count, std::size_t fieldBytes) const {
  std::vector<std::string> out(count);
  const toml::array* a = ArrayOf(*this, Get(key), key, count);
  if (!a) return out;
  for (std::size_t i = 0; i < a->size(); ++i) {
    std::string field = key + "[" + std::to_string(i) + "]";
    auto v = (*a)[i].value<std::string>();
    if (!v || !(*a)[i].is_string())
      Fail(field, "not a text");
    else
      out[i] = CheckText(field, *v, fieldBytes);
  }
  return out;
}

Node Node::Table(const std::string& key) const {
  const toml::node* n = Get(key);
  const toml::table* t = n ? n->as_table() : nullptr;
  if (!t) Fail(key, n ? "not a table" : "missing");
  return Node(t, file_, record_ + "." + key, errors_);
}

// Records are named from 1 but list entries are indexed from 0, so a bad first entry is field
// order[0] of the list. It still yields a Node, on a null table, so later entries keep their
// positions, which callers use as ids.
std::vector<Node> Node::Records(const std::string& key, const std::string& recordPrefix) const {
  std::vector<Node> out;
  const toml::array* a = ArrayOf(*this, Get(key), key, 0);
  if (!a) return out;
  for (std::size_t i = 0; i < a->size(); ++i) {
    const toml::table* t = (*a)[i].as_table();
    std::string name = recordPrefix + " " + std::to_string(i + 1);
    if (!t) Fail(key + "[" + std::to_string(i) + "]", "not a table");
    out.emplace_back(t, file_, name, errors_);
  }
  return out;
}

std::unique_ptr<SourceFile> SourceFile::Open(const std::filesystem::path& path, Errors& errors) {
  std::string name = path.filename().string();
  auto text = base::ReadText(path);
  if (!text) {
    errors.Add(name + ": cannot read " + path.string());
    return nullptr;
  }
  // Held on the heap because Root hands out the address of doc_; moving the unique_ptr leaves that
  // address unchanged.
  auto file = std::make_unique<SourceFile>();
  file->name_ = name;
  file->errors_ = &errors;
  try {
    file->doc_ = toml::parse(*text, path.string());
  } catch (const toml::parse_error& e) {
    errors.Add(name + ": line " + std::to_string(e.source().begin.line) + ": " + std::string(e.description()));
    return nullptr;
  }
  return file;
}

}  // namespace mkdata
