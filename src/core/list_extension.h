// Helpers for the game's lists: random picks and takes, shuffles, takes by position.
// Lists are std::vector; element equality is the element type's own (ids by value, records by
// pointer). Random draws come from the generator given (the game's own).
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/random.h"

struct ListExtension {
  /// Appends `t` unless an equal element is already in the list.
  template <class T>
  static void addIfAbsent(std::vector<T>& list, const T& t) {
    if (std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
  }

  /// Removes every element equal to an earlier one; keeps the first of each and the order.
  template <class T>
  static void removeDuplicate(std::vector<T>& list) {
    std::vector<T> kept;
    kept.reserve(list.size());
    for (const auto& e : list) addIfAbsent(kept, e);
    list = std::move(kept);
  }

  /// Swaps every position with one drawn from the whole list; returns the list.
  template <class T>
  static std::vector<T>& shuffle(std::vector<T>& list, engine::Random& random) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
      T kept = list[static_cast<size_t>(i)];
      int j = random.range(0, count);
      list[static_cast<size_t>(i)] = list[static_cast<size_t>(j)];
      list[static_cast<size_t>(j)] = kept;
    }
    return list;
  }

  /// The element at `targetNo`; the first element equal to it is removed. Logs and throws
  /// std::out_of_range when the position is outside the list.
  template <class T>
  static T getAndRemove(std::vector<T>& list, int targetNo) {
    if (targetNo < 0 || targetNo >= static_cast<int>(list.size())) {
      std::string text = "リストの範囲を超えています！(ListCount : " + std::to_string(list.size()) +
                         ", No : " + std::to_string(targetNo) + ")";
      engine::logError(text);
      throw std::out_of_range(text);
    }
    T e = list[static_cast<size_t>(targetNo)];
    list.erase(std::find(list.begin(), list.end(), e));
    return e;
  }

  template <class T>
  static T pop(std::vector<T>& list) {
    return getAndRemove(list, static_cast<int>(list.size()) - 1);
  }

  template <class T>
  static T dequeue(std::vector<T>& list) {
    return getAndRemove(list, 0);
  }

  /// An element at a uniformly drawn position. Logs and throws on an empty list.
  template <class T>
  static T getAtRandom(const std::vector<T>& list, engine::Random& random) {
    if (list.empty()) {
      engine::logError("リストが空です！");
      throw std::out_of_range("リストが空です！");
    }
    return list[static_cast<size_t>(random.range(0, static_cast<int>(list.size())))];
  }

  /// GetAtRandom, then removes the first element equal to it.
  template <class T>
  static T getAndRemoveAtRandom(std::vector<T>& list, engine::Random& random) {
    T e = getAtRandom(list, random);
    list.erase(std::find(list.begin(), list.end(), e));
    return e;
  }
};
