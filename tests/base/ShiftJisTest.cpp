#include "base/ShiftJis.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace sjis = base::sjis;

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

const std::string kRobot3 = Bytes({0x8d, 0xec, 0x8b, 0xc6, 0x83, 0x8d, 0x83, 0x7b, 0x33, 0x8d, 0x86});

}  // namespace

TEST(ShiftJis, EncodesAndDecodesKnownBytes) {
  EXPECT_EQ(sjis::Encode("作業ロボ3号"), kRobot3);
  EXPECT_EQ(sjis::Decode(kRobot3), "作業ロボ3号");
  EXPECT_EQ(sjis::Width("作業ロボ3号"), 11u);
}

TEST(ShiftJis, HalfWidthKatakanaTakeOneByteEach) {
  // ﾊﾞｰｼﾞｮﾝ is seven half-width characters, 情報 two double-byte ones.
  const std::string text = "ﾊﾞｰｼﾞｮﾝ情報";
  const std::string bytes = Bytes({0xca, 0xde, 0xb0, 0xbc, 0xde, 0xae, 0xdd, 0x8f, 0xee, 0x95, 0xf1});
  EXPECT_EQ(sjis::Encode(text), bytes);
  EXPECT_EQ(sjis::Width(text), 11u);
  EXPECT_EQ(sjis::Decode(bytes), text);
  EXPECT_FALSE(sjis::IsLeadByte(0xca));
  EXPECT_TRUE(sjis::IsLeadByte(0x8f));
}

TEST(ShiftJis, WidthIsNotUtf8Size) {
  EXPECT_EQ(sjis::Width("本田"), 4u);  // six bytes of UTF-8
  EXPECT_EQ(sjis::Width("abc"), 3u);
  EXPECT_EQ(sjis::Width(""), 0u);
}

TEST(ShiftJis, FieldDecodeStopsAtFirstZero) {
  char field[9] = {};
  std::memcpy(field, "\x96\x7b\x93\x63\0\x41\x42", 7);  // 本田, then junk after the zero
  EXPECT_EQ(sjis::DecodeField(field), "本田");
  char full[4] = {'a', 'b', 'c', 'd'};  // no zero at all: the whole field
  EXPECT_EQ(sjis::DecodeField(full), "abcd");
}

struct CutCase {
  const char* text;
  std::size_t fieldBytes;
  const char* stored;
  bool whole;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.text << " in " << c.fieldBytes; }

class FieldEncode : public ::testing::TestWithParam<CutCase> {};

TEST_P(FieldEncode, CutsOnlyAtCharacterBoundaries) {
  const CutCase& c = GetParam();
  char field[32];
  std::memset(field, 0x55, sizeof field);
  bool whole = sjis::EncodeField(c.text, field, c.fieldBytes);
  EXPECT_EQ(whole, c.whole);
  EXPECT_EQ(sjis::DecodeField(field, c.fieldBytes), c.stored);
  // Everything after the text up to the end of the field is zero, nothing past it is touched.
  std::size_t used = sjis::Width(c.stored);
  for (std::size_t i = used; i < c.fieldBytes; ++i) EXPECT_EQ(field[i], 0) << i;
  EXPECT_EQ(static_cast<unsigned char>(field[c.fieldBytes]), 0x55);
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldEncode,
                         ::testing::Values(CutCase{"本田", 9, "本田", true},
                                           CutCase{"本田綴朗", 9, "本田綴朗", true},       // exactly 8 bytes
                                           CutCase{"本田綴朗様", 9, "本田綴朗", false},    // cut at a boundary
                                           CutCase{"a本田綴朗", 9, "a本田綴", false},      // 9th byte would split 朗
                                           CutCase{"作業ロボ3号", 12, "作業ロボ3号", true},
                                           CutCase{"作業ロボ3号", 11, "作業ロボ3", false},  // 号 would need 2
                                           CutCase{"ﾊﾞｰｼﾞｮﾝ情報", 9, "ﾊﾞｰｼﾞｮﾝ", false},
                                           CutCase{"", 9, "", true}),
                         [](const ::testing::TestParamInfo<CutCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

TEST(ShiftJis, CutToWidthKeepsWholeCharacters) {
  EXPECT_EQ(sjis::CutToWidth("作業ロボ3号", 9), "作業ロボ3");
  EXPECT_EQ(sjis::CutToWidth("作業ロボ3号", 10), "作業ロボ3");
  EXPECT_EQ(sjis::CutToWidth("作業", 3), "作");
  EXPECT_EQ(sjis::CutToWidth("作業", 4), "作業");
}

TEST(ShiftJis, InvalidBytesDecodeToAVisibleReplacement) {
  // 0x80 and 0xA0 are no character; 0x81 at the end lacks its second byte.
  std::string bad = Bytes({'A', 0x80, 'B', 0xA0, 0x81});
  EXPECT_EQ(sjis::Decode(bad), "A\uFFFDB\uFFFD\uFFFD");
  // A lead byte followed by a byte that cannot trail it: the following byte survives.
  EXPECT_EQ(sjis::Decode(Bytes({0x81, 0x0A, 'C'})), "\uFFFD\nC");
}

TEST(ShiftJis, PlayerTextWithAnUnencodableCharacterIsRefused) {
  std::string bad;
  EXPECT_FALSE(sjis::EncodeStrict("本田😀", &bad).has_value());
  EXPECT_EQ(bad, "😀");
  EXPECT_EQ(sjis::UnencodableMessage(bad), "「😀」は使えない文字です。");
  EXPECT_EQ(sjis::EncodeStrict("本田").value(), Bytes({0x96, 0x7b, 0x93, 0x63}));
}

TEST(ShiftJis, FileTextWithAnUnencodableCharacterIsReplaced) {
  EXPECT_EQ(sjis::Encode("A😀B"), Bytes({'A', 0x81, 0xAC, 'B'}));
  EXPECT_EQ(sjis::Decode(sjis::Encode("A😀B")), "A〓B");
  EXPECT_EQ(sjis::Width("A😀B"), 4u);
}
