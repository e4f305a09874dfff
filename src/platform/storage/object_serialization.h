#pragma once
// Objects to [MS-NRBF] bytes and back. A type takes part by specialising nrbfBinding<T>:
//   static void write(const T&, nrbf::Writer&);            // the whole stream, header to end
//   static T read(const nrbf::Graph&);                      // from the root; throws nrbf::Error
// Absent in gives absent out. Reader failures (nrbf::Error, nrbf::InvalidCast for a root of
// another type) pass on to the caller.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/storage/nrbf.h"

namespace spire {

template <class T>
struct nrbfBinding;

namespace objectSerialization {

template <class T>
std::optional<std::vector<uint8_t>> SerializeToByteArray(const T* obj) {
  if (!obj) return std::nullopt;
  nrbf::Writer w;
  nrbfBinding<T>::write(*obj, w);
  return w.take();
}

template <class T>
std::optional<std::vector<uint8_t>> SerializeToByteArray(const std::optional<T>& obj) {
  return obj ? SerializeToByteArray(&*obj) : std::nullopt;
}

template <class T>
std::optional<T> Deserialize(const std::optional<std::vector<uint8_t>>& byteArray) {
  if (!byteArray) return std::nullopt;
  nrbf::Graph g = nrbf::read(*byteArray);
  return nrbfBinding<T>::read(g);
}

}  // namespace objectSerialization
}  // namespace spire
