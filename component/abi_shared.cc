// The definitions the ABI itself names, outside any namespace: the allocator both sides of a
// call use for strings and blobs, and identifier equality. In a program that links several
// modules in (linked_module.h) each module keeps its own copy of the framework, but these exist
// once.
#include <cstdlib>
#include <cstring>

#include "component/abi.h"
#include "component/guid.h"

extern "C" void* ZbxAlloc(size_t size) { return std::malloc(size == 0 ? 1 : size); }
extern "C" void ZbxFree(void* block) { std::free(block); }

bool operator==(const ZbxGuid& a, const ZbxGuid& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
