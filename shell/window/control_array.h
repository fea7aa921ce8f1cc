#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include "shell/window/window.h"

namespace zbx {

namespace control_array_detail {
template <class T, size_t N, size_t... I>
std::array<T, N> Make(Window& w, std::index_sequence<I...>) {
  return {((void)I, T(w))...};
}
}  // namespace control_array_detail

// N controls of type T on one window, made in a member initialiser: a form's control array
// (controls can be neither copied nor made without their window).
template <class T, size_t N>
std::array<T, N> MakeControlArray(Window& w) {
  return control_array_detail::Make<T, N>(w, std::make_index_sequence<N>());
}

}  // namespace zbx
