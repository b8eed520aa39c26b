// The standard containers, allocating through the memory tracker. The libraries keep their data in these.
#pragma once

#include "host/core/mem_manager.h"

#include <deque>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

template <class T>
using MEM_VECTOR = std::vector<T, MEM_STL_ALLOCATOR<T>>;

template <class T>
using MEM_DEQUE = std::deque<T, MEM_STL_ALLOCATOR<T>>;

template <class T, class LESS = std::less<T>>
using MEM_SET = std::set<T, LESS, MEM_STL_ALLOCATOR<T>>;

template <class K, class V, class LESS = std::less<K>>
using MEM_MAP = std::map<K, V, LESS, MEM_STL_ALLOCATOR<std::pair<K const, V>>>;

template <class K, class V, class LESS = std::less<K>>
using MEM_MULTIMAP = std::multimap<K, V, LESS, MEM_STL_ALLOCATOR<std::pair<K const, V>>>;

template <class T, class HASH = std::hash<T>, class EQUAL = std::equal_to<T>>
using MEM_UNORDERED_SET = std::unordered_set<T, HASH, EQUAL, MEM_STL_ALLOCATOR<T>>;

template <class K, class V, class HASH = std::hash<K>, class EQUAL = std::equal_to<K>>
using MEM_UNORDERED_MAP = std::unordered_map<K, V, HASH, EQUAL, MEM_STL_ALLOCATOR<std::pair<K const, V>>>;
