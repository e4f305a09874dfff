/*
 * Turns a stream of typed binary records into a graph of objects, and writes such records out. The
 * reader makes one forward pass: each class, string or array enters the graph under its id, with
 * nested records read recursively in place. References may point forward, so they are collected
 * and checked after the pass. Class layouts are remembered by id for records that reuse them. The
 * writer appends bytes and checks neither ids nor order, so callers must follow the order the
 * reader expects.
 */
#include "platform/storage/nrbf.h"

#include <bit>
#include <cstring>
#include <set>
#include <utility>

#include "platform/core/quote.h"

namespace spire::nrbf {

namespace {

std::string at(size_t offset) { return " at offset " + std::to_string(offset); }

// Checks one UTF-8 text: no overlong forms, no surrogates, nothing above U+10FFFF.
bool validUtf8(std::string_view s) {
  // The lead byte gives the length and the top bits, and each following byte adds six more. For E2
  // 82 AC, n is 3 and cp goes 2, 0x82, 0x20AC, which passes the minimum of 0x800. C0 80 decodes to
  // 0, below the minimum of 0x80, and is refused as overlong.
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<uint8_t>(s[i]);
    size_t n;
    uint32_t cp;
    if (c < 0x80) { ++i; continue; }
    if ((c & 0xE0) == 0xC0) { n = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { n = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { n = 4; cp = c & 0x07; }
    else return false;
    if (i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k) {
      auto d = static_cast<uint8_t>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    static constexpr uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

// The layout of one class record, kept so that a ClassWithId record can reuse it. names and types
// run in parallel and must have equal length, since members() indexes both. libraryId stays 0 for
// a system class; library() refuses id 0, so 0 cannot be mistaken for a real one.
struct ClassMeta {
  std::string name;
  int32_t libraryId = 0;
  bool systemClass = false;
  std::vector<std::string> names;
  std::vector<MemberType> types;
};

// Serves for one stream only, because run() moves the graph out at the end. A violation throws
// Error, and the half-built graph goes with the reader.
class Reader {
 public:
  Reader(std::span<const uint8_t> bytes, const ReaderLimits& limits)
      : in_(bytes), limits_(limits), budget_(limits.maxElements) {}

  Graph run() {
    if (u8() != uint8_t(RecordType::SerializedStreamHeader))
      throw Error("nrbf: stream does not start with a serialization header");
    g_.rootId = i32();
    i32();  // header id: unused by readers
    int32_t major = i32(), minor = i32();
    if (major != 1 || minor != 0)
      throw Error("nrbf: unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    if (g_.rootId == 0) throw Error("nrbf: root id is 0");
    for (;;) {
      size_t start = pos_;
      RecordType rt = recordType();
      if (rt == RecordType::MessageEnd) break;
      if (rt == RecordType::BinaryLibrary) { library(); continue; }
      if (!isObjectRecord(rt)) throw Error(std::string("nrbf: unexpected ") + recordTypeName(rt) + " record" + at(start));
      objectRecord(rt, start, 0);
    }
    if (pos_ != in_.size())
      throw Error("nrbf: " + std::to_string(in_.size() - pos_) + " bytes after the message end" + at(pos_));
    // Has to wait until the end record: before that, a referenced object or the root itself may
    // still be to come.
    resolve();
    return std::move(g_);
  }

 private:
  // ---- raw reads, each bounds checked
  void need(size_t n) {
    // Subtracting keeps the comparison from overflowing for a huge n. It relies on pos_ never
    // passing the end, which holds because reads advance only after this check.
    if (n > in_.size() - pos_)
      throw Error("nrbf: stream ends after " + std::to_string(in_.size()) + " bytes, " + std::to_string(n) +
                  " more needed" + at(pos_));
  }
  uint8_t u8() { need(1); return in_[pos_++]; }
  // Builds the number byte by byte, lowest first, so the host's byte order does not matter: 2C 01
  // gives 0x2C + (1 << 8) = 300. n may be at most 8.
  uint64_t le(size_t n) {
    need(n);
    uint64_t v = 0;
    for (size_t k = 0; k < n; ++k) v |= uint64_t(in_[pos_ + k]) << (8 * k);
    pos_ += n;
    return v;
  }
  int32_t i32() { return static_cast<int32_t>(static_cast<uint32_t>(le(4))); }
  // Refuses negatives before callers convert to size_t, where -1 would become an enormous count.
  int32_t count(const char* what) {
    size_t start = pos_;
    int32_t n = i32();
    if (n < 0) throw Error(std::string("nrbf: negative ") + what + at(start));
    return n;
  }
  void spend(size_t n, size_t start) {
    if (n > budget_) throw Error("nrbf: too many members or elements" + at(start));
    budget_ -= n;
  }

  // Reads a length in groups of seven bits, lowest first, with the high bit meaning that more
  // follow: AC 02 is 0x2C + (2 << 7) = 300. Four groups fill 28 bits, so the fifth byte may add
  // only three more, which keeps the length within 31 bits.
  std::string lps() {
    size_t start = pos_;
    uint32_t len = 0;
    for (int k = 0;; ++k) {
      uint8_t b = u8();
      if (k == 4 && b > 0x07) throw Error("nrbf: string length out of range" + at(start));
      len |= uint32_t(b & 0x7F) << (7 * k);
      if (!(b & 0x80)) break;
      if (k == 4) throw Error("nrbf: string length out of range" + at(start));
    }
    need(len);
    std::string s(reinterpret_cast<const char*>(in_.data() + pos_), len);
    if (!validUtf8(s)) throw Error("nrbf: string is not valid UTF-8" + at(start));
    pos_ += len;
    return s;
  }

  RecordType recordType() {
    size_t start = pos_;
    uint8_t b = u8();
    if (b > uint8_t(RecordType::ArraySingleString))
      throw Error("nrbf: unknown record type " + std::to_string(b) + at(start));
    return RecordType(b);
  }

  PrimitiveType primitiveType() {
    size_t start = pos_;
    uint8_t b = u8();
    // primitive() has no default case, so a code it does not handle must be stopped here;
    // otherwise it would yield an empty value without consuming its bytes.
    if (b < 1 || b > 16 || b == 4) throw Error("nrbf: unknown primitive type " + std::to_string(b) + at(start));
    return PrimitiveType(b);
  }

  // Integers land in integer, floating types in real, Char and Decimal in text. The narrow cast
  // decides the sign: byte FF gives -1 as SByte and 255 as Byte.
  Primitive primitive(PrimitiveType t) {
    size_t start = pos_;
    Primitive p;
    p.type = t;
    switch (t) {
      case PrimitiveType::Boolean: {
        uint8_t b = u8();
        if (b > 1) throw Error("nrbf: boolean value " + std::to_string(b) + at(start));
        p.integer = b;
        break;
      }
      case PrimitiveType::Byte: p.integer = u8(); break;
      case PrimitiveType::SByte: p.integer = static_cast<int8_t>(u8()); break;
      case PrimitiveType::Int16: p.integer = static_cast<int16_t>(le(2)); break;
      case PrimitiveType::UInt16: p.integer = static_cast<uint16_t>(le(2)); break;
      case PrimitiveType::Int32: p.integer = static_cast<int32_t>(le(4)); break;
      case PrimitiveType::UInt32: p.integer = static_cast<uint32_t>(le(4)); break;
      case PrimitiveType::Int64:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime: p.integer = static_cast<int64_t>(le(8)); break;
      // The signed 64-bit cast turns values from 2^63 up negative, so the exact bits are kept as
      // well.
      case PrimitiveType::UInt64: p.unsignedBits = le(8); p.integer = static_cast<int64_t>(p.unsignedBits); break;
      case PrimitiveType::Single: p.real = std::bit_cast<float>(static_cast<uint32_t>(le(4))); break;
      case PrimitiveType::Double: p.real = std::bit_cast<double>(le(8)); break;
      case PrimitiveType::Char: {
        uint8_t c = u8();
        // The length comes from the lead byte alone: C3 means 2, so one more byte is fetched. The
        // whole character is validated afterwards, because the bytes after the lead are still
        // unchecked.
        size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (n == 0) throw Error("nrbf: bad char value" + at(start));
        need(n - 1);
        p.text.assign(1, char(c));
        p.text.append(reinterpret_cast<const char*>(in_.data() + pos_), n - 1);
        pos_ += n - 1;
        if (!validUtf8(p.text)) throw Error("nrbf: bad char value" + at(start));
        break;
      }
      case PrimitiveType::Decimal: {
        p.text = lps();
        if (p.text.empty() || p.text.size() > 64 ||
            p.text.find_first_not_of("0123456789.-+eE") != std::string::npos)
          throw Error("nrbf: bad decimal value" + at(start));
        break;
      }
    }
    return p;
  }

  // Only some types carry more data after their type byte: an element type, a class name, or a
  // class name with a library id. The others read nothing, and reading too much or too little here
  // would shift the rest of the stream.
  MemberType additionalInfo(BinaryType bt) {
    MemberType t;
    t.binaryType = bt;
    switch (bt) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: t.primitive = primitiveType(); break;
      case BinaryType::SystemClass: t.className = lps(); break;
      case BinaryType::Class:
        t.className = lps();
        t.libraryId = i32();
        requireLibrary(t.libraryId, pos_ - 4);
        break;
      default: break;
    }
    return t;
  }

  // A class may only name a library defined before it in the stream.
  void requireLibrary(int32_t id, size_t offset) {
    if (!g_.libraries.count(id))
      throw Error("nrbf: library " + std::to_string(id) + " is used before it is defined" + at(offset));
  }

  void library() {
    size_t start = pos_;
    int32_t id = i32();
    if (id == 0) throw Error("nrbf: library id 0" + at(start));
    std::string name = lps();
    if (!g_.libraries.emplace(id, std::move(name)).second)
      throw Error("nrbf: library id " + std::to_string(id) + " defined twice" + at(start));
  }

  static bool isObjectRecord(RecordType rt) {
    switch (rt) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: return true;
      default: return false;
    }
  }

  // Registers the object before its content is read, so a nested record with the same id is
  // caught. Callers hold the returned reference while nested records add more objects, so the
  // container must keep references valid on insertion.
  Object& newObject(int32_t id, Object::Kind kind, size_t start) {
    if (id == 0) throw Error("nrbf: object id 0" + at(start));
    auto [it, fresh] = g_.objects.try_emplace(id);
    if (!fresh) throw Error("nrbf: object id " + std::to_string(id) + " used twice" + at(start));
    it->second.id = id;
    it->second.kind = kind;
    return it->second;
  }

  // Reads one object record whose type byte has been read; returns its id.
  int32_t objectRecord(RecordType rt, size_t start, int depth) {
    // Each level of nesting is a level of recursion here, so the limit bounds the call stack.
    // Top-level records have depth 0; with a maxDepth of 2, a record three levels inside another
    // is refused.
    if (depth > limits_.maxDepth) throw Error("nrbf: records nested too deeply" + at(start));
    switch (rt) {
      case RecordType::BinaryObjectString: {
        int32_t id = i32();
        // Only value-type class records may carry negative ids; a string's id is positive.
        if (id < 0) throw Error("nrbf: string record with the negative id " + std::to_string(id) + at(start));
        Object& o = newObject(id, Object::Kind::String, start);
        o.text = lps();
        return id;
      }
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembers: {
        bool typed = rt == RecordType::ClassWithMembersAndTypes || rt == RecordType::SystemClassWithMembersAndTypes;
        bool system = rt == RecordType::SystemClassWithMembersAndTypes || rt == RecordType::SystemClassWithMembers;
        int32_t id = i32();
        Object& o = newObject(id, Object::Kind::Class, start);
        ClassMeta meta;
        meta.name = lps();
        meta.systemClass = system;
        int32_t n = count("member count");
        // Every member needs at least its name's length byte.
        need(size_t(n));
        spend(size_t(n), start);
        std::set<std::string> seen;
        for (int32_t k = 0; k < n; ++k) {
          size_t nameAt = pos_;
          meta.names.push_back(lps());
          if (!seen.insert(meta.names.back()).second)
            throw Error("nrbf: member " + quote(meta.names.back()) + " declared twice" + at(nameAt));
        }
        if (typed) {
          // All type bytes come first and the extra data for the members follows, so one loop
          // cannot read both.
          std::vector<BinaryType> kinds;
          for (int32_t k = 0; k < n; ++k) {
            size_t typeAt = pos_;
            uint8_t b = u8();
            if (b > uint8_t(BinaryType::PrimitiveArray)) throw Error("nrbf: unknown member type " + std::to_string(b) + at(typeAt));
            kinds.push_back(BinaryType(b));
          }
          for (BinaryType bt : kinds) meta.types.push_back(additionalInfo(bt));
        } else {
          // The record holds no types, so default ones fill the gap and keep types as long as
          // names.
          meta.types.assign(size_t(n), MemberType{});
        }
        if (!system) {
          meta.libraryId = i32();
          requireLibrary(meta.libraryId, pos_ - 4);
        }
        o.className = meta.name;
        o.libraryId = meta.libraryId;
        o.systemClass = system;
        // Stored before the values are read, because a member's own value may be a ClassWithId
        // record that reuses this layout, as in a chain of nodes.
        classes_[id] = meta;
        members(o, meta, depth);
        return id;
      }
      case RecordType::ClassWithId: {
        int32_t id = i32();
        size_t metaAt = pos_;
        int32_t metaId = i32();
        // Only records that spell out their members enter classes_, so metaId has to name such a
        // record and not another ClassWithId.
        auto it = classes_.find(metaId);
        if (it == classes_.end())
          throw Error("nrbf: class metadata " + std::to_string(metaId) + " not defined before use" + at(metaAt));
        Object& o = newObject(id, Object::Kind::Class, start);
        ClassMeta meta = it->second;  // copy: members() may add classes
        spend(meta.names.size(), start);
        o.className = meta.name;
        o.libraryId = meta.libraryId;
        o.systemClass = meta.systemClass;
        members(o, meta, depth);
        return id;
      }
      case RecordType::ArraySinglePrimitive: {
        int32_t id = i32();
        int32_t n = count("array length");
        PrimitiveType t = primitiveType();
        // The bytes must be there before room for n elements is reserved. A fixed size allows an
        // exact check: 1000 Int32 values need 4000 bytes. Char and Decimal have size 0 here and
        // take at least one byte each.
        if (size_t sz = primitiveSize(t)) need(size_t(n) * sz);
        else need(size_t(n));
        spend(size_t(n), start);
        Object& o = newObject(id, Object::Kind::PrimitiveArray, start);
        o.elementPrimitive = t;
        o.elements.reserve(size_t(n));
        for (int32_t k = 0; k < n; ++k) o.elements.emplace_back(primitive(t));
        return id;
      }
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        int32_t id = i32();
        int32_t n = count("array length");
        // n is not compared with the bytes left, because one null run can stand for many elements;
        // the budget is what bounds it.
        spend(size_t(n), start);
        Object& o = newObject(id, Object::Kind::ObjectArray, start);
        MemberType t;
        t.binaryType = rt == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
        arrayElements(o, size_t(n), t, depth);
        return id;
      }
      case RecordType::BinaryArray: {
        int32_t id = i32();
        size_t typeAt = pos_;
        uint8_t at8 = u8();
        if (at8 > uint8_t(BinaryArrayType::RectangularOffset))
          throw Error("nrbf: unknown array type " + std::to_string(at8) + at(typeAt));
        auto arrayType = BinaryArrayType(at8);
        size_t rankAt = pos_;
        int32_t rank = i32();
        if (rank < 1 || rank > 32) throw Error("nrbf: array rank " + std::to_string(rank) + at(rankAt));
        if ((arrayType == BinaryArrayType::Single || arrayType == BinaryArrayType::Jagged ||
             arrayType == BinaryArrayType::SingleOffset || arrayType == BinaryArrayType::JaggedOffset) && rank != 1)
          throw Error("nrbf: single or jagged array of rank " + std::to_string(rank) + at(rankAt));
        size_t total = 1;
        for (int32_t k = 0; k < rank; ++k) {
          size_t n = size_t(count("array length"));
          // Divides instead of multiplying so that total cannot overflow. With a limit of 100 and
          // lengths 20 and 6, 100 / 6 is 16 and 20 is more, so it throws. A zero length skips the
          // division and makes the array empty.
          if (n != 0 && total > limits_.maxElements / n) throw Error("nrbf: array too large" + at(start));
          // Dimensions are flattened: 3 by 4 gives 12 elements in a row, in stream order, and the
          // lengths themselves are not kept.
          total *= n;
        }
        if (arrayType == BinaryArrayType::SingleOffset || arrayType == BinaryArrayType::JaggedOffset ||
            arrayType == BinaryArrayType::RectangularOffset)
          for (int32_t k = 0; k < rank; ++k) i32();  // lower bounds carry no data
        size_t kindAt = pos_;
        uint8_t b = u8();
        if (b > uint8_t(BinaryType::PrimitiveArray)) throw Error("nrbf: unknown element type " + std::to_string(b) + at(kindAt));
        MemberType t = additionalInfo(BinaryType(b));
        spend(total, start);
        if (t.binaryType == BinaryType::Primitive) {
          if (size_t sz = primitiveSize(t.primitive)) need(total * sz);
          else need(total);
          Object& o = newObject(id, Object::Kind::PrimitiveArray, start);
          o.elementPrimitive = t.primitive;
          o.elements.reserve(total);
          for (size_t k = 0; k < total; ++k) o.elements.emplace_back(primitive(t.primitive));
        } else {
          Object& o = newObject(id, Object::Kind::ObjectArray, start);
          arrayElements(o, total, t, depth);
        }
        return id;
      }
      default: throw Error(std::string("nrbf: unexpected ") + recordTypeName(rt) + " record" + at(start));
    }
  }

  // The stream holds no names here: values follow in the order of the layout, so value k belongs
  // to name k. Each value goes one level deeper.
  void members(Object& o, const ClassMeta& meta, int depth) {
    o.members.reserve(meta.names.size());
    for (size_t k = 0; k < meta.names.size(); ++k) {
      Member m;
      m.name = meta.names[k];
      m.type = meta.types[k];
      m.value = value(m.type, depth + 1, false);
      o.members.push_back(std::move(m));
    }
  }

  void arrayElements(Object& o, size_t n, const MemberType& t, int depth) {
    // Room is limited by the bytes left, so a large n backed by few bytes reserves little; null
    // runs can still grow the vector past that.
    o.elements.reserve(std::min(n, in_.size() - pos_));
    while (o.elements.size() < n) {
      if (t.binaryType == BinaryType::Primitive) { o.elements.emplace_back(primitive(t.primitive)); continue; }
      // The code below only peeks at the type byte, because value() has to read it itself when it
      // does not start a null run.
      size_t start = pos_;
      // Null runs are only allowed inside arrays, and may not overrun the array.
      if (pos_ < in_.size() && (in_[pos_] == uint8_t(RecordType::ObjectNullMultiple256) ||
                                in_[pos_] == uint8_t(RecordType::ObjectNullMultiple))) {
        // The first u8() takes the type byte, then the count follows as one byte or as four. In an
        // array of 5 with 2 elements read, a run of 3 fits and a run of 4 throws.
        size_t run = u8() == uint8_t(RecordType::ObjectNullMultiple256) ? u8() : size_t(count("null count"));
        if (run == 0 || run > n - o.elements.size()) throw Error("nrbf: null run overruns its array" + at(start));
        o.elements.insert(o.elements.end(), run, Null{});
        continue;
      }
      o.elements.push_back(value(t, depth + 1, true));
    }
  }

  // One member or element value of the declared type.
  Value value(const MemberType& t, int depth, bool inArray) {
    if (t.binaryType == BinaryType::Primitive) return primitive(t.primitive);
    // Loops because library records may stand in front of the value; they are stored and the next
    // record is tried.
    for (;;) {
      size_t start = pos_;
      RecordType rt = recordType();
      switch (rt) {
        case RecordType::BinaryLibrary: library(); continue;
        case RecordType::ObjectNull: return Null{};
        case RecordType::MemberReference: {
          int32_t ref = i32();
          if (ref == 0) throw Error("nrbf: reference to id 0" + at(start));
          // The target may come later in the stream, so the type is copied along and checked in
          // resolve().
          refs_.push_back({ref, t, start});
          return ObjectRef{ref};
        }
        case RecordType::MemberPrimitiveTyped: {
          if (t.binaryType != BinaryType::Object) throw Error("nrbf: boxed primitive for a typed member" + at(start));
          PrimitiveType pt = primitiveType();
          return primitive(pt);
        }
        default:
          if (!isObjectRecord(rt)) throw Error(std::string("nrbf: unexpected ") + recordTypeName(rt) + " record" + at(start));
          int32_t id = objectRecord(rt, start, depth);
          checkCompatible(t, g_.objects.at(id), start);
          return ObjectRef{id};
      }
    }
  }

  // Compares kinds, not class names. A class-typed place also takes arrays, while Object falls to
  // the default and takes whatever kind it gets.
  static void checkCompatible(const MemberType& t, const Object& o, size_t start) {
    bool ok = true;
    switch (t.binaryType) {
      case BinaryType::String: ok = o.kind == Object::Kind::String; break;
      case BinaryType::SystemClass:
      case BinaryType::Class: ok = o.kind == Object::Kind::Class || o.kind == Object::Kind::ObjectArray ||
                                   o.kind == Object::Kind::PrimitiveArray; break;
      case BinaryType::ObjectArray:
      case BinaryType::StringArray: ok = o.kind == Object::Kind::ObjectArray; break;
      case BinaryType::PrimitiveArray:
        ok = o.kind == Object::Kind::PrimitiveArray && o.elementPrimitive == t.primitive; break;
      default: break;
    }
    if (!ok) throw Error("nrbf: object " + std::to_string(o.id) + " does not match its member's type" + at(start));
  }

  void resolve() {
    if (!g_.objects.count(g_.rootId)) throw Error("nrbf: root object " + std::to_string(g_.rootId) + " is missing");
    for (const auto& r : refs_) {
      auto it = g_.objects.find(r.id);
      if (it == g_.objects.end()) throw Error("nrbf: reference to missing object " + std::to_string(r.id) + at(r.offset));
      checkCompatible(r.type, it->second, r.offset);
    }
  }

  struct PendingRef {
    int32_t id;
    MemberType type;
    size_t offset;
  };
  std::span<const uint8_t> in_;
  size_t pos_ = 0;
  ReaderLimits limits_;
  // What is left of maxElements for the whole stream, not per object; spend() draws on it before
  // the elements are stored.
  size_t budget_;
  Graph g_;
  std::map<int32_t, ClassMeta> classes_;
  std::vector<PendingRef> refs_;
};

}  // namespace

const Member* Object::member(std::string_view name) const {
  for (const auto& m : members)
    if (m.name == name) return &m;
  return nullptr;
}

const Object& Graph::object(int32_t id) const {
  auto it = objects.find(id);
  if (it == objects.end()) throw Error("nrbf: no object " + std::to_string(id));
  return it->second;
}

// Keeps three outcomes apart: null for a null value, the object for a reference, InvalidCast for a
// primitive. A reference to an id the graph lacks throws Error through object().
const Object* Graph::deref(const Value& v) const {
  if (std::holds_alternative<Null>(v)) return nullptr;
  if (const auto* r = std::get_if<ObjectRef>(&v)) return &object(r->id);
  throw InvalidCast("nrbf: a primitive where an object was expected");
}

Graph read(std::span<const uint8_t> bytes, const ReaderLimits& limits) { return Reader(bytes, limits).run(); }

// 0 means that the size varies, as for Char and Decimal; the reader then counts on at least one
// byte per element.
size_t primitiveSize(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    default: return 0;
  }
}

const char* recordTypeName(RecordType t) {
  switch (t) {
    case RecordType::SerializedStreamHeader: return "SerializationHeader";
    case RecordType::ClassWithId: return "ClassWithId";
    case RecordType::SystemClassWithMembers: return "SystemClassWithMembers";
    case RecordType::ClassWithMembers: return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString: return "BinaryObjectString";
    case RecordType::BinaryArray: return "BinaryArray";
    case RecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
    case RecordType::MemberReference: return "MemberReference";
    case RecordType::ObjectNull: return "ObjectNull";
    case RecordType::MessageEnd: return "MessageEnd";
    case RecordType::BinaryLibrary: return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple: return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject: return "ArraySingleObject";
    case RecordType::ArraySingleString: return "ArraySingleString";
  }
  return "unknown";
}

// ---- writer

void Writer::int32(int32_t v) {
  auto u = static_cast<uint32_t>(v);
  for (int k = 0; k < 4; ++k) out_.push_back(uint8_t(u >> (8 * k)));
}

void Writer::lengthPrefixedString(std::string_view s) {
  if (s.size() > 0x7FFFFFFFu) throw Error("nrbf: string too long to write");
  auto n = static_cast<uint32_t>(s.size());
  // Mirror of lps(): 300 gives 0x2C with more to come, so AC, then 2, so 02. The body runs at
  // least once, so an empty string still writes its length byte 00.
  do {
    uint8_t b = n & 0x7F;
    n >>= 7;
    out_.push_back(n ? (b | 0x80) : b);
  } while (n);
  out_.insert(out_.end(), s.begin(), s.end());
}

// Must come first. run() insists on version 1.0, a nonzero rootId and an object with that id
// somewhere in the stream.
void Writer::header(int32_t rootId, int32_t headerId) {
  uint8(uint8_t(RecordType::SerializedStreamHeader));
  int32(rootId);
  int32(headerId);
  int32(1);
  int32(0);
}

// Has to precede the classes that name libraryId, which must be nonzero and used for one library
// only.
void Writer::library(int32_t libraryId, std::string_view name) {
  uint8(uint8_t(RecordType::BinaryLibrary));
  int32(libraryId);
  lengthPrefixedString(name);
}

void Writer::memberTypeInfo(const std::vector<std::pair<std::string, MemberType>>& members) {
  // Two passes, since the reader takes all type bytes before it calls additionalInfo() for the
  // first member.
  for (const auto& m : members) uint8(uint8_t(m.second.binaryType));
  for (const auto& m : members) {
    const MemberType& t = m.second;
    switch (t.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: uint8(uint8_t(t.primitive)); break;
      case BinaryType::SystemClass: lengthPrefixedString(t.className); break;
      case BinaryType::Class: lengthPrefixedString(t.className); int32(t.libraryId); break;
      default: break;
    }
  }
}

// Writes the description only: the caller goes on with one value per member, in the same order.
// The library must already have been written, or the reader refuses the class.
void Writer::classWithMembersAndTypes(int32_t objectId, std::string_view className,
                                      const std::vector<std::pair<std::string, MemberType>>& members,
                                      int32_t libraryId) {
  uint8(uint8_t(RecordType::ClassWithMembersAndTypes));
  int32(objectId);
  lengthPrefixedString(className);
  int32(static_cast<int32_t>(members.size()));
  for (const auto& m : members) lengthPrefixedString(m.first);
  memberTypeInfo(members);
  int32(libraryId);
}

void Writer::systemClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                            const std::vector<std::pair<std::string, MemberType>>& members) {
  uint8(uint8_t(RecordType::SystemClassWithMembersAndTypes));
  int32(objectId);
  lengthPrefixedString(className);
  int32(static_cast<int32_t>(members.size()));
  for (const auto& m : members) lengthPrefixedString(m.first);
  memberTypeInfo(members);
}

// metadataId names an earlier record that listed its members; the values follow in that record's
// order.
void Writer::classWithId(int32_t objectId, int32_t metadataId) {
  uint8(uint8_t(RecordType::ClassWithId));
  int32(objectId);
  int32(metadataId);
}

// The reader takes only positive ids for strings.
void Writer::objectString(int32_t objectId, std::string_view text) {
  uint8(uint8_t(RecordType::BinaryObjectString));
  int32(objectId);
  lengthPrefixedString(text);
}

// idRef must not be 0; the object may be written before or after this reference.
void Writer::memberReference(int32_t idRef) {
  uint8(uint8_t(RecordType::MemberReference));
  int32(idRef);
}

void Writer::objectNull() { uint8(uint8_t(RecordType::ObjectNull)); }

// Comes last: run() refuses bytes behind it.
void Writer::messageEnd() { uint8(uint8_t(RecordType::MessageEnd)); }

void Writer::arraySinglePrimitive(int32_t objectId, const std::vector<Primitive>& values, PrimitiveType type) {
  uint8(uint8_t(RecordType::ArraySinglePrimitive));
  int32(objectId);
  int32(static_cast<int32_t>(values.size()));
  uint8(uint8_t(type));
  for (const auto& v : values) {
    // Elements carry no type of their own in the stream, so one of another type could shift what
    // follows. When this throws, part of the record has already been appended.
    if (v.type != type) throw Error("nrbf: array element of the wrong type");
    primitive(v);
  }
}

void Writer::primitive(const Primitive& p) {
  // Writes the low n bytes, lowest first. Signed and unsigned types can share a case because their
  // low bytes agree: -1 as Int16 and 65535 as UInt16 both give FF FF.
  auto put = [this](uint64_t v, int n) {
    for (int k = 0; k < n; ++k) out_.push_back(uint8_t(v >> (8 * k)));
  };
  switch (p.type) {
    case PrimitiveType::Boolean: put(p.integer ? 1 : 0, 1); break;
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: put(uint64_t(p.integer), 1); break;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: put(uint64_t(p.integer), 2); break;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32: put(uint64_t(p.integer), 4); break;
    case PrimitiveType::Int64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: put(uint64_t(p.integer), 8); break;
    // Falls back to integer for a value whose unsignedBits was not filled in.
    case PrimitiveType::UInt64: put(p.unsignedBits ? p.unsignedBits : uint64_t(p.integer), 8); break;
    case PrimitiveType::Single: put(std::bit_cast<uint32_t>(static_cast<float>(p.real)), 4); break;
    case PrimitiveType::Double: put(std::bit_cast<uint64_t>(p.real), 8); break;
    case PrimitiveType::Char:
      if (p.text.empty() || p.text.size() > 4) throw Error("nrbf: char value must be one UTF-8 character");
      out_.insert(out_.end(), p.text.begin(), p.text.end());
      break;
    case PrimitiveType::Decimal: lengthPrefixedString(p.text); break;
  }
}

}  // namespace spire::nrbf
