// Stored structures: packed structs of fixed-width little-endian fields, read and written whole.
// Each stored struct states its size and the offset of every field with the macros below, so
// that a change of layout fails to compile instead of corrupting saves and data files.
// A stored struct holds only integers and char arrays: no bool, enum or pointer.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

static_assert(std::endian::native == std::endian::little,
              "stored records are little-endian and are read straight into memory");

#define KV_RECORD_SIZE(Type, bytes)                                                 \
  static_assert(sizeof(Type) == (bytes), #Type " must be " #bytes " bytes");         \
  static_assert(std::is_trivially_copyable_v<Type> && std::is_standard_layout_v<Type>, \
                #Type " must be a plain record")

#define KV_FIELD_AT(Type, field, offset) \
  static_assert(offsetof(Type, field) == (offset), #Type "." #field " must lie at " #offset)
