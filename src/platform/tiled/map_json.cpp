/*
 * Writes a loaded map as JSON by appending text to one string stream, with no document tree in
 * between. Strings pass through str, which quotes and escapes them, and object coordinates through
 * num, while ids and sizes are written directly as integers. Property lists go through props,
 * which calls itself for class members. The overload with warnings runs the plain one and splices
 * its list in before the closing brace, so the plain output must keep ending in that brace and a
 * newline.
 */
#include "platform/tiled/map_json.h"

#include "platform/core/quote.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace spire::tiled {

namespace {

void str(std::ostringstream& s, const std::string& v) {
  s << '"';
  for (size_t i = 0; i < v.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(v[i]);
    if (c >= 0x80) {
      // JSON is UTF-8: a byte that is not part of a character becomes U+FFFD.
      size_t len = utf8CharLength(v, i);
      if (len == 0) s << "\\ufffd";
      else s << v.substr(i, len);
      // A 3-byte character is copied whole and i moves on by 2, the loop's own step making the
      // third. With len 0 just the one bad byte is used up, so reading resumes at the byte after
      // it.
      i += len ? len - 1 : 0;
      continue;
    }
    switch (c) {
      case '"': s << "\\\""; break;
      case '\\': s << "\\\\"; break;
      case '\n': s << "\\n"; break;
      case '\r': s << "\\r"; break;
      case '\t': s << "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          s << buf;
        } else {
          s << c;
        }
    }
  }
  s << '"';
}

// Whole values below 1e15 are written as integers, because nine significant digits would turn
// 1234567890 into 1.23456789e+09. Other values keep nine digits, so a third becomes 0.333333333.
// JSON has no NaN or infinity, so both become 0.
void num(std::ostringstream& s, double v) {
  if (std::isfinite(v) && v == std::floor(v) && std::abs(v) < 1e15) {
    s << int64_t(v);
  } else {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", std::isfinite(v) ? v : 0.0);
    s << buf;
  }
}

void props(std::ostringstream& s, const Properties& p) {
  s << "[";
  for (size_t i = 0; i < p.items.size(); ++i) {
    const Property& q = p.items[i];
    s << (i ? "," : "") << "{\"name\":";
    str(s, q.name);
    s << ",\"type\":";
    str(s, propertyTypeName(q.type));
    s << ",\"value\":";
    switch (q.type) {
      case PropertyType::Int:
      case PropertyType::Object: s << q.asInt(); break;
      case PropertyType::Float: num(s, q.asFloat()); break;
      case PropertyType::Bool: s << (q.asBool() ? "true" : "false"); break;
      // A class value becomes a nested array of the same name, type and value objects; the members
      // are wrapped in a Properties so that props can take them.
      case PropertyType::Class: {
        Properties m;
        m.items = q.members;
        props(s, m);
        break;
      }
      default: str(s, q.value);
    }
    s << "}";
  }
  s << "]";
}

}  // namespace

std::string mapToJson(const Map& map, const std::vector<std::string>& warnings) {
  std::string body = mapToJson(map);
  // Takes off the newline and exactly one brace, so a text ending in "]}" is left ending in "]".
  // Without the break, further closing braces could be eaten too.
  while (!body.empty() && (body.back() == '\n' || body.back() == '}')) {
    bool brace = body.back() == '}';
    body.pop_back();
    if (brace) break;
  }
  std::ostringstream s;
  s << body << ",\"warnings\":[";
  for (size_t i = 0; i < warnings.size(); ++i) {
    s << (i ? "," : "");
    str(s, warnings[i]);
  }
  s << "]}\n";
  return s.str();
}

std::string mapToJson(const Map& map) {
  std::ostringstream s;
  s << "{\"width\":" << map.width << ",\"height\":" << map.height << ",\"tilewidth\":" << map.tileWidth
    << ",\"tileheight\":" << map.tileHeight << ",\"orientation\":";
  str(s, map.orientation);
  s << ",\"properties\":";
  props(s, map.properties);
  s << ",\"tilesets\":[";
  for (size_t i = 0; i < map.tilesets.size(); ++i) {
    const Tileset& t = map.tilesets[i];
    s << (i ? "," : "") << "{\"firstgid\":" << t.firstGid << ",\"name\":";
    str(s, t.name);
    s << ",\"tilecount\":" << t.tileCount << ",\"source\":";
    str(s, t.source);
    s << "}";
  }
  s << "],\"layers\":[";
  bool first = true;
  for (const Layer* l : map.flattenedLayers()) {
    s << (first ? "" : ",") << "\n{\"name\":";
    first = false;
    str(s, l->name);
    s << ",\"type\":";
    str(s, layerTypeName(l->type));
    s << ",\"id\":" << l->id << ",\"visible\":" << (l->visible ? "true" : "false");
    if (l->type == LayerType::Tile) {
      s << ",\"width\":" << l->width << ",\"height\":" << l->height << ",\"gids\":[";
      for (size_t i = 0; i < l->gids.size(); ++i) s << (i ? "," : "") << l->gids[i];
      s << "]";
    }
    if (l->type == LayerType::Object) {
      s << ",\"objects\":[";
      for (size_t i = 0; i < l->objects.objects.size(); ++i) {
        const MapObject& o = l->objects.objects[i];
        s << (i ? "," : "") << "\n {\"id\":" << o.id << ",\"name\":";
        str(s, o.name);
        s << ",\"type\":";
        str(s, o.type);
        s << ",\"shape\":";
        str(s, objectShapeName(o.shape));
        s << ",\"x\":";
        num(s, o.x);
        s << ",\"y\":";
        num(s, o.y);
        s << ",\"width\":";
        num(s, o.width);
        s << ",\"height\":";
        num(s, o.height);
        s << ",\"rotation\":";
        num(s, o.rotation);
        s << ",\"visible\":" << (o.visible ? "true" : "false");
        // The keys gid, points and template appear only when the object has them, so a reader of
        // the JSON has to treat a missing key as none.
        if (o.gid) s << ",\"gid\":" << o.gid;
        if (!o.points.empty()) {
          s << ",\"points\":[";
          for (size_t k = 0; k < o.points.size(); ++k) {
            s << (k ? "," : "") << "{\"x\":";
            num(s, o.points[k].x);
            s << ",\"y\":";
            num(s, o.points[k].y);
            s << "}";
          }
          s << "]";
        }
        if (!o.templatePath.empty()) {
          s << ",\"template\":";
          str(s, o.templatePath);
        }
        s << ",\"properties\":";
        props(s, o.properties);
        s << "}";
      }
      s << "]";
    }
    s << ",\"properties\":";
    props(s, l->properties);
    s << "}";
  }
  s << "]}\n";
  return s.str();
}

}  // namespace spire::tiled
