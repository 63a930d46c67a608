#pragma once
// The ordered list type of the drawing's entity lists and block definitions.

#include <list>

namespace vlax {

template <class T>
using mylist = std::list<T>;

}  // namespace vlax
