#include "base/ShiftJis.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace base::sjis {
namespace {

// One converter per direction and thread; iconv keeps shift state, so reset it per call.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much as it can; returns false at the first byte it cannot take,
  // leaving `in` at that byte. `out` receives what was converted.
  bool Run(std::string_view& in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buf[256];
    bool ok = true;
    while (srcLeft > 0) {
      char* dst = buf;
      std::size_t dstLeft = sizeof buf;
      std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf, dst - buf);
      if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
        ok = false;
        break;
      }
    }
    in = std::string_view(src, srcLeft);
    return ok;
  }

 private:
  iconv_t cd_;
};

Converter& ToSjis() {
  thread_local Converter c("CP932", "UTF-8");
  return c;
}
Converter& FromSjis() {
  thread_local Converter c("UTF-8", "CP932");
  return c;
}

// Length of the UTF-8 sequence opened by b (1 for a stray byte, so that we always move on).
std::size_t Utf8Length(unsigned char b) {
  if (b >= 0xF0 && b <= 0xF4) return 4;
  if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
  if (b >= 0xC2) return 2;
  return 1;
}

// Encodes, calling onBad for every character CP932 cannot hold; onBad returns false to stop.
template <class OnBad>
bool EncodeWith(std::string_view utf8, std::string& out, OnBad onBad) {
  std::string_view rest = utf8;
  while (!ToSjis().Run(rest, out)) {
    std::size_t n = std::min(Utf8Length(static_cast<unsigned char>(rest[0])), rest.size());
    if (!onBad(rest.substr(0, n), out)) return false;
    rest.remove_prefix(n);
  }
  return true;
}

}  // namespace

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

std::string Encode(std::string_view utf8) {
  std::string out;
  EncodeWith(utf8, out, [](std::string_view, std::string& o) {
    o += "\x81\xAC";  // 〓
    return true;
  });
  return out;
}

std::size_t Width(std::string_view utf8) { return Encode(utf8).size(); }

std::optional<std::string> EncodeStrict(std::string_view utf8, std::string* badChar) {
  std::string out;
  bool ok = EncodeWith(utf8, out, [&](std::string_view bad, std::string&) {
    if (badChar) *badChar = std::string(bad);
    return false;
  });
  if (!ok) return std::nullopt;
  return out;
}

std::string UnencodableMessage(std::string_view badChar) {
  return "「" + std::string(badChar) + "」は使えない文字です。";
}

std::string Decode(std::string_view sjis) {
  std::string out;
  std::string_view rest = sjis;
  while (!FromSjis().Run(rest, out)) {
    out += kInvalid;
    // A lead byte with a bad trail byte: drop the lead only, so the trail gets its own chance.
    rest.remove_prefix(1);
  }
  return out;
}

std::string DecodeField(const char* field, std::size_t n) {
  const void* zero = std::memchr(field, 0, n);
  std::size_t len = zero ? static_cast<const char*>(zero) - field : n;
  return Decode(std::string_view(field, len));
}

std::string CutBytes(std::string_view sjis, std::size_t maxBytes) {
  std::size_t i = 0;
  while (i < sjis.size()) {
    std::size_t w = (IsLeadByte(static_cast<unsigned char>(sjis[i])) && i + 1 < sjis.size()) ? 2 : 1;
    if (i + w > maxBytes) break;
    i += w;
  }
  return std::string(sjis.substr(0, i));
}

std::string CutToWidth(std::string_view utf8, std::size_t maxBytes) {
  std::string sjis = Encode(utf8);
  if (sjis.size() <= maxBytes) return std::string(utf8);
  return Decode(CutBytes(sjis, maxBytes));
}

bool EncodeField(std::string_view utf8, char* field, std::size_t n) {
  if (n == 0) return utf8.empty();
  std::string sjis = Encode(utf8);
  std::string cut = CutBytes(sjis, n - 1);
  std::memset(field, 0, n);
  std::memcpy(field, cut.data(), cut.size());
  return cut.size() == sjis.size();
}

}  // namespace base::sjis
