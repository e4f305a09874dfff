#pragma once
// The .NET binary object-serialization stream ([MS-NRBF]): a record writer and a strict reader.
//
// The reader turns a stream into a flat graph: every object (string, class instance, array) sits
// in one table under its object id, and member values point at it by id, whether the stream
// wrote the object inline or through a MemberReference. It trusts nothing: every read is bounds
// checked, every length and count is checked against the bytes that remain, ids must be unique,
// references and library ids must resolve, nesting is bounded, and anything it does not expect
// throws nrbf::Error. It never reads outside the bytes it was given.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace spire::nrbf {

// Every reader failure, and misuse of the writer.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The root (or a member) is not of the type the caller asked for.
class InvalidCast : public Error {
 public:
  using Error::Error;
};

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

enum class BinaryArrayType : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// One primitive value. Integers of every width are kept in `integer` (signed types sign
// extended), Single and Double in `real`, Char and Decimal as their UTF-8 text in `text`.
struct Primitive {
  PrimitiveType type = PrimitiveType::Int32;
  int64_t integer = 0;  // Boolean (0/1), Byte..UInt64, TimeSpan and DateTime ticks
  uint64_t unsignedBits = 0;  // UInt64 values above INT64_MAX keep their bits here
  double real = 0;
  std::string text;

  static Primitive int32(int32_t v) { Primitive p; p.type = PrimitiveType::Int32; p.integer = v; return p; }
  static Primitive single(float v) { Primitive p; p.type = PrimitiveType::Single; p.real = v; return p; }
  bool operator==(const Primitive&) const = default;
};

struct Null {
  bool operator==(const Null&) const = default;
};
struct ObjectRef {
  int32_t id = 0;
  bool operator==(const ObjectRef&) const = default;
};
// A member or array element: null, an inline primitive, or an object of the graph.
using Value = std::variant<Null, Primitive, ObjectRef>;

// What a class record declares for one member.
struct MemberType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray
  std::string className;                           // SystemClass and Class
  int32_t libraryId = 0;                           // Class
  bool operator==(const MemberType&) const = default;
};

struct Member {
  std::string name;
  MemberType type;
  Value value;
};

struct Object {
  enum class Kind { String, Class, PrimitiveArray, ObjectArray };
  Kind kind = Kind::Class;
  int32_t id = 0;
  // String
  std::string text;
  // Class: name as written, the library it came from (0 for system classes), members in order.
  std::string className;
  int32_t libraryId = 0;
  bool systemClass = false;
  std::vector<Member> members;
  // Arrays: element type and elements (PrimitiveArray holds Primitive values only).
  PrimitiveType elementPrimitive = PrimitiveType::Int32;
  std::vector<Value> elements;

  const Member* member(std::string_view name) const;
};

struct Graph {
  int32_t rootId = 0;
  std::map<int32_t, std::string> libraries;
  std::map<int32_t, Object> objects;

  const Object& root() const { return object(rootId); }
  // The object behind an id; throws Error when the graph holds none.
  const Object& object(int32_t id) const;
  // The object a value points at, or null for Null; throws InvalidCast for a primitive.
  const Object* deref(const Value& v) const;
};

struct ReaderLimits {
  int maxDepth = 64;                 // nested inline records
  size_t maxElements = size_t(1) << 20;  // array elements and members over the whole stream
};

// Reads one whole stream: header, records, MessageEnd, and nothing after it.
Graph read(std::span<const uint8_t> bytes, const ReaderLimits& limits = {});

// Appends records to a byte buffer in the published layout. The caller decides the graph's
// shape; the writer only encodes, and checks what it can (a member list matching its types).
class Writer {
 public:
  std::vector<uint8_t>& bytes() { return out_; }
  std::vector<uint8_t> take() { return std::move(out_); }

  void header(int32_t rootId, int32_t headerId = -1);
  void library(int32_t libraryId, std::string_view name);
  // Starts a class record; the members' values follow through the calls below, in order.
  void classWithMembersAndTypes(int32_t objectId, std::string_view className,
                                const std::vector<std::pair<std::string, MemberType>>& members,
                                int32_t libraryId);
  void systemClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                      const std::vector<std::pair<std::string, MemberType>>& members);
  void classWithId(int32_t objectId, int32_t metadataId);
  void objectString(int32_t objectId, std::string_view text);
  void memberReference(int32_t idRef);
  void objectNull();
  void arraySinglePrimitive(int32_t objectId, const std::vector<Primitive>& values, PrimitiveType type);
  void messageEnd();

  // An untyped primitive member value (a Primitive member of a class record).
  void primitive(const Primitive& p);
  void int32(int32_t v);
  void uint8(uint8_t v) { out_.push_back(v); }
  void lengthPrefixedString(std::string_view s);

 private:
  void memberTypeInfo(const std::vector<std::pair<std::string, MemberType>>& members);
  std::vector<uint8_t> out_;
};

// Size in bytes of one untyped primitive, or 0 for the variable-length ones (Char, Decimal).
size_t primitiveSize(PrimitiveType t);
const char* recordTypeName(RecordType t);

}  // namespace spire::nrbf
