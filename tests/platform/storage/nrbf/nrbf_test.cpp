// The binary object-serialization stream: hand-built byte strings laid out field by field as the
// published [MS-NRBF] format gives them, read by the reader and reproduced by the writer, and a
// table of broken streams that must each fail with nrbf::Error.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/storage/nrbf.h"

using namespace spire;
using namespace spire::nrbf;

namespace {

// Hex bytes, with 'quoted' runs taken as their ASCII bytes. Spaces and '|' only separate.
std::vector<uint8_t> hex(std::string_view s) {
  // Each byte needs two adjacent digits and each quote a closing one: "7F 'abc'" gives 7F 61 62
  // 63. Quotes are tested first, so a letter such as C inside them stays text instead of being
  // read as a hex digit.
  std::vector<uint8_t> out;
  for (size_t i = 0; i < s.size();) {
    char c = s[i];
    if (c == '\'') {
      size_t end = s.find('\'', i + 1);
      out.insert(out.end(), s.begin() + i + 1, s.begin() + end);
      i = end + 1;
    } else if (std::isxdigit(static_cast<unsigned char>(c))) {
      // The two digits are parsed together, so "C801" without spaces still gives C8 then 01.
      out.push_back(uint8_t(std::stoi(std::string(s.substr(i, 2)), nullptr, 16)));
      i += 2;
    } else {
      ++i;
    }
  }
  return out;
}

std::vector<uint8_t> cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Integers are little-endian: root id 1, header id -1, version 1.0. Every stream built on this
// header therefore needs an object with id 1 to be its root. These constants are initialised from
// top to bottom, so this one and kLibrary must stay above kPlayer, which copies them.
const std::vector<uint8_t> kHeader = hex("00 | 01000000 | FFFFFFFF | 01000000 | 00000000");
// Defines library id 2, which the class records below name; a class that uses it must come after
// this record.
const std::vector<uint8_t> kLibrary = hex("0C | 02000000 | 06 'MyGame'");

// class Game+Player { string name; int level; float[] history; string friend; string alias; }
// with name "Ann", level 42, history {1.5, -2}, friend null, alias the same string as name.
const std::vector<uint8_t> kPlayer = cat({
    kHeader,
    kLibrary,
    hex("05 | 01000000 | 0B 'Game+Player' | 05000000"         // ClassWithMembersAndTypes id 1
        "| 04 'name' | 05 'level' | 07 'history' | 06 'friend' | 05 'alias'"
        "| 01 00 07 01 01"                                      // String Primitive PrimitiveArray String String
        "| 08 | 0B"                                             // level Int32, history of Single
        "| 02000000"),                                          // library 2
    hex("06 | 03000000 | 03 'Ann'"),                            // name: BinaryObjectString id 3
    hex("2A000000"),                                            // level: 42, untyped
    hex("09 | 04000000"),                                       // history: MemberReference 4 (later)
    hex("0A"),                                                  // friend: ObjectNull
    hex("09 | 03000000"),                                       // alias: MemberReference 3 (earlier)
    hex("0F | 04000000 | 02000000 | 0B | 0000C03F | 000000C0"), // ArraySinglePrimitive id 4
    hex("0B"),                                                  // MessageEnd
});

MemberType prim(PrimitiveType p) { return {BinaryType::Primitive, p, "", 0}; }
MemberType primArray(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, "", 0}; }
// The Int32 is only a filler: a String member has no extra type information in the stream, as
// kPlayer shows with 08 and 0B for level and history alone.
MemberType str() { return {BinaryType::String, PrimitiveType::Int32, "", 0}; }

}  // namespace

TEST(Nrbf, ReadsHandBuiltStream) {
  Graph g = read(kPlayer);
  EXPECT_EQ(g.rootId, 1);
  EXPECT_EQ(g.libraries.at(2), "MyGame");
  const Object& root = g.root();
  ASSERT_EQ(root.kind, Object::Kind::Class);
  EXPECT_EQ(root.className, "Game+Player");
  EXPECT_EQ(root.libraryId, 2);
  ASSERT_EQ(root.members.size(), 5u);

  // The member holds a link to the string object rather than its text, so it has to go through
  // deref.
  const Object* name = g.deref(root.member("name")->value);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text, "Ann");
  EXPECT_EQ(std::get<Primitive>(root.member("level")->value), Primitive::int32(42));
  EXPECT_EQ(root.member("level")->type, prim(PrimitiveType::Int32));

  // The class refers to id 4 before the array with that id appears, so the link can only be
  // resolved once the later record has been read.
  const Object* history = g.deref(root.member("history")->value);
  ASSERT_NE(history, nullptr);
  ASSERT_EQ(history->kind, Object::Kind::PrimitiveArray);
  ASSERT_EQ(history->elements.size(), 2u);
  // 1.5 and -2 are exact in single precision, so widening them to real loses nothing and plain
  // equality is enough.
  EXPECT_EQ(std::get<Primitive>(history->elements[0]).real, 1.5);
  EXPECT_EQ(std::get<Primitive>(history->elements[1]).real, -2.0);

  EXPECT_TRUE(std::holds_alternative<Null>(root.member("friend")->value));
  // Compares pointers: both members must lead to the same object 3, where a second string reading
  // "Ann" would fail.
  EXPECT_EQ(g.deref(root.member("alias")->value), name);  // a reference, not a copy
}

TEST(Nrbf, WriterProducesThePublishedLayout) {
  Writer w;
  w.header(1);
  w.library(2, "MyGame");
  w.classWithMembersAndTypes(1, "Game+Player",
                             {{"name", str()},
                              {"level", prim(PrimitiveType::Int32)},
                              {"history", primArray(PrimitiveType::Single)},
                              {"friend", str()},
                              {"alias", str()}},
                             2);
  // Member values follow the class record in the order the members were declared: name, level,
  // history, friend, alias. The calls must keep that order because the values carry no member
  // names. The string is defined in place, while array 4 is only referred to here and written
  // after the class is complete.
  w.objectString(3, "Ann");
  w.int32(42);
  w.memberReference(4);
  w.objectNull();
  w.memberReference(3);
  w.arraySinglePrimitive(4, {Primitive::single(1.5f), Primitive::single(-2.f)}, PrimitiveType::Single);
  w.messageEnd();
  // Compares every byte with the hand-built stream, so the expected layout does not depend on the
  // reader.
  EXPECT_EQ(w.bytes(), kPlayer);
}

TEST(Nrbf, LengthPrefixUsesSevenBitGroups) {
  // 200 = 0xC8: low seven bits 0x48 with the continuation bit, then 0x01.
  Writer w;
  w.lengthPrefixedString(std::string(200, 'x'));
  // Two prefix bytes plus 200 characters; a length up to 127 would have needed only one prefix
  // byte.
  ASSERT_EQ(w.bytes().size(), 202u);
  EXPECT_EQ(w.bytes()[0], 0xC8);
  EXPECT_EQ(w.bytes()[1], 0x01);

  // The way back: C8 gives 72 and says another byte follows, 01 adds 128, and the reader must take
  // exactly 200 characters before the closing 0B.
  auto bytes = cat({kHeader, hex("06 01000000 C801"), std::vector<uint8_t>(200, 'x'), hex("0B")});
  EXPECT_EQ(read(bytes).root().text, std::string(200, 'x'));
}

TEST(Nrbf, ReadsOtherRecordsArraysAndSharedMetadata) {
  // Root: an object[] of 5 holding a Game+Pt{x:int}, a second Game+Pt through ClassWithId, two
  // nulls as one ObjectNullMultiple256, and a boxed double (MemberPrimitiveTyped).
  auto objects = cat({kHeader, kLibrary,
                      hex("10 | 01000000 | 05000000"),
                      hex("05 | 03000000 | 07 'Game+Pt' | 01000000 | 01 'x' | 00 | 08 | 02000000 | 07000000"),
                      hex("01 | 04000000 | 03000000 | 09000000"),
                      hex("0D | 02"),
                      hex("08 | 06 | 000000000000F03F"),
                      hex("0B")});
  // The elements fill up as 1 + 1 + 2 + 1 = 5, because the single 0D record counts for two of
  // them.
  Graph g = read(objects);
  const Object& arr = g.root();
  ASSERT_EQ(arr.kind, Object::Kind::ObjectArray);
  ASSERT_EQ(arr.elements.size(), 5u);
  EXPECT_EQ(std::get<Primitive>(g.deref(arr.elements[0])->member("x")->value).integer, 7);
  const Object* second = g.deref(arr.elements[1]);
  // The second point's record carries only its own id 4 and the metadata id 3, so its class name
  // and member list must come from object 3.
  EXPECT_EQ(second->className, "Game+Pt");
  EXPECT_EQ(std::get<Primitive>(second->member("x")->value).integer, 9);
  EXPECT_TRUE(std::holds_alternative<Null>(arr.elements[2]));
  EXPECT_TRUE(std::holds_alternative<Null>(arr.elements[3]));
  EXPECT_EQ(std::get<Primitive>(arr.elements[4]).real, 1.0);

  // A string[] and a BinaryArray of Int16, rank 1, under a system class.
  auto system = cat({kHeader,
                     hex("04 | 01000000 | 05 'Sys.X' | 02000000 | 01 'a' | 01 'b' | 06 07 | 07 |"),
                     hex("11 | 02000000 | 02000000 | 06 03000000 01 'p' | 0A"),
                     hex("07 | 04000000 | 00 | 01000000 | 03000000 | 00 | 07 | 0100 FFFF 0080"),
                     hex("0B")});
  // The 04 record names no library, so none has to be defined first. Both arrays stand directly in
  // the member positions instead of behind references, and each must match its declared type: 06
  // for a string array, 07 07 for an array of Int16.
  Graph s = read(system);
  const Object* strings = s.deref(s.root().member("a")->value);
  ASSERT_EQ(strings->elements.size(), 2u);
  EXPECT_EQ(s.deref(strings->elements[0])->text, "p");
  const Object* shorts = s.deref(s.root().member("b")->value);
  // A one-dimensional BinaryArray of primitives ends up as the same kind as an
  // ArraySinglePrimitive, so users of the graph need not tell the two records apart.
  ASSERT_EQ(shorts->kind, Object::Kind::PrimitiveArray);
  // FFFF is -1 and 0080, low byte first, is 0x8000 or -32768, so these two values check the sign
  // extension.
  EXPECT_EQ(std::get<Primitive>(shorts->elements[1]).integer, -1);
  EXPECT_EQ(std::get<Primitive>(shorts->elements[2]).integer, -32768);
}

TEST(Nrbf, EveryTruncationFailsCleanly) {
  // Stops one short of the full size, since the whole stream is valid. The last cut lacks only the
  // MessageEnd byte and must fail like the others.
  for (size_t n = 0; n < kPlayer.size(); ++n) {
    std::vector<uint8_t> cut(kPlayer.begin(), kPlayer.begin() + n);
    EXPECT_THROW(read(cut), Error) << "cut at " << n;
  }
}

TEST(Nrbf, RejectsMalformedStreams) {
  // A class record with id 1, name C and one member m, stopping just before the member's type. A
  // case appends the type byte, any extra type information, the library id and the value: "00 08
  // 02000000 01000000" makes m an Int32 of 1 in library 2.
  const std::string cls = "05 01000000 01 'C' 01000000 01 'm' ";
  struct Case {
    const char* what;
    const char* reason;  // a fragment of the error text: each case must fail for its own reason
    std::vector<uint8_t> bytes;
  };
  // Several cases turn on their numbers. The prefix FFFFFFFF0F decodes to 2^32-1, above the
  // largest signed length, and in 8080808080 the fifth byte still asks for another. FFFFFF7F as a
  // count is 2^31-1, which normally runs into the end of the stream. A null run can claim that
  // many elements in a few bytes, so that case needs a limit on elements instead. The rectangular
  // array asks for 65535 x 65535 = 4294836225 elements, more than a signed 32-bit count holds.
  const Case cases[] = {
      {"empty", "stream ends", {}},
      {"no header", "stream does not start with a serialization header", hex("0B")},
      {"version 2", "unsupported format version 2.0", hex("00 01000000 FFFFFFFF 02000000 00000000 06 01000000 00 0B")},
      {"unknown record type", "unknown record type 18", cat({kHeader, hex("12 0B")})},
      {"no message end", "stream ends", cat({kHeader, hex("06 01000000 01 'a'")})},
      {"bytes after the end", "1 bytes after the message end", cat({kHeader, hex("06 01000000 01 'a' 0B 00")})},
      {"root missing", "root object 1 is missing", cat({kHeader, hex("06 02000000 01 'a' 0B")})},
      {"object id used twice", "object id 1 used twice", cat({kHeader, hex("06 01000000 01 'a' 06 01000000 01 'b' 0B")})},
      {"object id 0", "object id 0", cat({kHeader, hex("06 00000000 01 'a' 0B")})},
      {"string longer than the stream", "stream ends", cat({kHeader, hex("06 01000000 7F 'abc' 0B")})},
      {"length prefix above 2^31-1", "string length out of range", cat({kHeader, hex("06 01000000 FFFFFFFF0F 0B")})},
      {"length prefix of six bytes", "string length out of range", cat({kHeader, hex("06 01000000 8080808080 00 0B")})},
      {"invalid UTF-8", "string is not valid UTF-8", cat({kHeader, hex("06 01000000 02 C328 0B")})},
      {"overlong UTF-8", "string is not valid UTF-8", cat({kHeader, hex("06 01000000 02 C0AF 0B")})},
      {"library never defined", "library 7 is used before it is defined", cat({kHeader, hex(cls + "00 08 07000000 01000000 0B")})},
      {"library defined after its class", "library 2 is used before it is defined", cat({kHeader, hex(cls + "00 08 02000000 01000000"), kLibrary, hex("0B")})},
      {"string with a negative id", "string record with the negative id -1", cat({kHeader, hex("06 FFFFFFFF 01 'a' 0B")})},
      {"library defined twice", "library id 2 defined twice", cat({kHeader, kLibrary, kLibrary, hex("06 01000000 00 0B")})},
      {"negative member count", "negative member count", cat({kHeader, kLibrary, hex("05 01000000 01 'C' FFFFFFFF 02000000 0B")})},
      {"member count beyond the stream", "stream ends", cat({kHeader, kLibrary, hex("05 01000000 01 'C' FFFFFF7F 0B")})},
      {"member declared twice", "member 'm' declared twice", cat({kHeader, kLibrary, hex("05 01000000 01 'C' 02000000 01 'm' 01 'm' 00 00 08 08 02000000 01000000 02000000 0B")})},
      {"unknown member type", "unknown member type 9", cat({kHeader, kLibrary, hex(cls + "09 02000000 0A 0B")})},
      {"unknown primitive type", "unknown primitive type 4", cat({kHeader, kLibrary, hex(cls + "00 04 02000000 00000000 0B")})},
      {"boolean other than 0 or 1", "boolean value 2", cat({kHeader, kLibrary, hex(cls + "00 01 02000000 02 0B")})},
      {"dangling reference", "reference to missing object 5", cat({kHeader, kLibrary, hex(cls + "01 02000000 09 05000000 0B")})},
      {"reference to the wrong kind", "object 3 does not match its member's type", cat({kHeader, kLibrary, hex(cls + "01 02000000 09 03000000 0F 03000000 00000000 08 0B")})},
      {"class record for a string member", "object 3 does not match its member's type", cat({kHeader, kLibrary, hex(cls + "01 02000000 05 03000000 01 'D' 00000000 02000000 0B")})},
      {"array of the wrong element type", "object 3 does not match its member's type", cat({kHeader, kLibrary, hex(cls + "07 0B 02000000 0F 03000000 00000000 08 0B")})},
      {"boxed primitive for a string member", "boxed primitive for a typed member", cat({kHeader, kLibrary, hex(cls + "01 02000000 08 08 01000000 0B")})},
      {"null run in a class", "unexpected ObjectNullMultiple256 record", cat({kHeader, kLibrary, hex(cls + "01 02000000 0D 01 0B")})},
      {"message end inside a class", "unexpected MessageEnd record", cat({kHeader, kLibrary, hex(cls + "01 02000000 0B")})},
      {"header inside a class", "unexpected SerializationHeader record", cat({kHeader, kLibrary, hex(cls + "01 02000000") , kHeader, hex("0B")})},
      {"reference at top level", "unexpected MemberReference record", cat({kHeader, hex("09 01000000 0B")})},
      {"metadata id not defined", "class metadata 7 not defined before use", cat({kHeader, hex("01 01000000 07000000 0B")})},
      {"array longer than the stream", "stream ends", cat({kHeader, hex("0F 01000000 FFFFFF7F 09 00 0B")})},
      {"negative array length", "negative array length", cat({kHeader, hex("10 01000000 FFFFFFFF 0B")})},
      {"null run overruns its array", "null run overruns its array", cat({kHeader, hex("10 01000000 02000000 0D 03 0B")})},
      {"huge object array of nulls", "too many members or elements", cat({kHeader, hex("10 01000000 FFFFFF7F 0E FFFFFF7F 0B")})},
      {"rank 0 array", "array rank 0", cat({kHeader, hex("07 01000000 02 00000000 00 08 0B")})},
      {"rectangular array too large", "array too large", cat({kHeader, hex("07 01000000 02 02000000 FFFF0000 FFFF0000 00 08 0B")})},
  };
  for (const Case& c : cases) {
    try {
      // The line after this is reached only if nothing was thrown. ADD_FAILURE records the failure
      // without leaving the loop, so the remaining cases still run. An exception of another type
      // is not caught here and fails the test.
      read(c.bytes);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const Error& e) {
      // Checking the text keeps a case from passing because its bytes broke some earlier rule than
      // the one it is meant to test.
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(Nrbf, BoundsNesting) {
  // Object arrays nested one inside the next, each holding the next as its one element.
  auto nested = [](int depth) {
    std::vector<uint8_t> b = kHeader;
    // Ids start at 1 so that the outermost array is the root named in kHeader. Each array has
    // length 1, so the record that follows is its only element: depth 2 gives array 1 holding
    // array 2 holding null.
    for (int i = 1; i <= depth; ++i) {
      auto rec = hex("10 00000000 01000000");
      // Only the low byte of the id, just after the record type, is set, so depth must stay at 255
      // or below for the ids to be distinct; the deepest use is 200.
      rec[1] = uint8_t(i);
      b.insert(b.end(), rec.begin(), rec.end());
    }
    b.push_back(0x0A);  // the innermost element: null
    b.push_back(0x0B);
    return b;
  };
  ReaderLimits limits;
  limits.maxDepth = 16;
  // Also shows that the builder makes a valid stream, so the failure at 40 comes from the depth
  // and not from the bytes.
  EXPECT_NO_THROW(read(nested(10), limits));
  EXPECT_THROW(read(nested(40), limits), Error);
  EXPECT_THROW(read(nested(200)), Error);  // the default limit, far below stack trouble
}
