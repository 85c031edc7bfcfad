#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

// Delta debugging: a shortest-found sublist of a failing list that still fails. fails() replays a
// candidate from scratch. Removes chunks, halving their size, until no single item can go.
template <class T>
std::vector<T> Shrink(std::vector<T> failing,
                      const std::function<bool(const std::vector<T>&)>& fails) {
  std::size_t chunk = std::max<std::size_t>(failing.size() / 2, 1);
  while (!failing.empty()) {
    bool removed = false;
    for (std::size_t start = 0; start < failing.size();) {
      std::vector<T> candidate(failing.begin(), failing.begin() + start);
      const std::size_t end = std::min(start + chunk, failing.size());
      candidate.insert(candidate.end(), failing.begin() + end, failing.end());
      if (fails(candidate)) {
        failing = std::move(candidate);
        removed = true;
      } else {
        start += chunk;
      }
    }
    if (chunk == 1 && !removed) break;
    if (!removed) chunk = std::max<std::size_t>(chunk / 2, 1);
  }
  return failing;
}
