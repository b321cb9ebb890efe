// The owning lists that hold every file model's records, and the one-value elements that let
// plain numbers live in them.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/ansistring.h"
#include "platform/dialogs.h"
#include "platform/exceptions.h"

namespace quenby {

// An ordered list of heap objects that it owns (unless `DontDestroy` is set). Null entries are
// tolerated. An index outside the list raises EListError.
template <class T>
class CList {
 public:
  CList() = default;
  virtual ~CList() {
    if (DontDestroy) {
      for (auto& item : items_) item.release();
    } else {
      Clear();
    }
  }
  CList(const CList&) = delete;
  CList& operator=(const CList&) = delete;

  // When true, destroying the list leaves its items alone: another owner frees them.
  bool DontDestroy = false;

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  T* Get(int index) const {
    CheckRange(index);
    return items_[index].get();
  }
  T* operator[](int index) const { return Get(index); }
  T* Last() const { return Get(Count() - 1); }

  // Takes the item over; answers its index.
  int Add(std::unique_ptr<T> item) {
    items_.push_back(std::move(item));
    return Count() - 1;
  }
  template <class U = T, class... Args>
  U* Emplace(Args&&... args) {
    auto item = std::make_unique<U>(std::forward<Args>(args)...);
    U* raw = item.get();
    items_.push_back(std::move(item));
    return raw;
  }
  void Insert(int index, std::unique_ptr<T> item) {
    if (index < 0 || index > Count()) ThrowIndex(index);
    items_.insert(items_.begin() + index, std::move(item));
  }
  // Replaces the item at `index`, destroying the old one.
  void Put(int index, std::unique_ptr<T> item) {
    CheckRange(index);
    items_[index] = std::move(item);
  }
  // Removes and destroys the item.
  void Delete(int index) {
    CheckRange(index);
    items_.erase(items_.begin() + index);
  }
  // Removes the item and hands it to the caller.
  std::unique_ptr<T> Extract(int index) {
    CheckRange(index);
    auto item = std::move(items_[index]);
    items_.erase(items_.begin() + index);
    return item;
  }
  void Exchange(int i, int j) {
    CheckRange(i);
    CheckRange(j);
    std::swap(items_[i], items_[j]);
  }
  // Destroys every item in list order, then empties the list.
  void Clear() {
    for (auto& item : items_) item.reset();
    items_.clear();
  }
  void Reserve(int count) { items_.reserve(count > 0 ? count : 0); }

  // Iterates the items as plain pointers.
  class Iterator {
   public:
    using Base = typename std::vector<std::unique_ptr<T>>::const_iterator;
    explicit Iterator(Base it) : it_(it) {}
    T* operator*() const { return it_->get(); }
    Iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return it_ != other.it_; }

   private:
    Base it_;
  };
  Iterator begin() const { return Iterator(items_.begin()); }
  Iterator end() const { return Iterator(items_.end()); }

 protected:
  void CheckRange(int index) const {
    if (index < 0 || index >= Count()) ThrowIndex(index);
  }
  [[noreturn]] static void ThrowIndex(int index) {
    throw EListError("List index out of bounds (" + IntToStr(index) + ")");
  }

 private:
  std::vector<std::unique_ptr<T>> items_;
};

// A CList with a name and a reporting index check, for the street layout's lists: a bad index
// first shows "<Name> index of bound <i> of <count>", then the access raises EListError.
template <class T>
class CListDebug : public CList<T> {
 public:
  explicit CListDebug(AnsiString name) : Name(std::move(name)) {}

  AnsiString Name;

  bool CheckIndex(int index) const {
    if (index >= 0 && index < this->Count()) return true;
    ShowMessage(Name + " index of bound " + IntToStr(index) + " of " + IntToStr(this->Count()));
    return false;
  }
  // Checked access: the message for a bad index, then the list's own exception.
  T* Checked(int index) const {
    CheckIndex(index);
    return this->Get(index);
  }
};

// One 8-bit value as a list element.
struct CChar {
  std::uint8_t Value = 0;
};

// One 32-bit float as a list element.
struct CFloat {
  float Value = 0;
};

// One unsigned 16-bit value as a list element.
struct CUnsignedShort {
  std::uint16_t Value = 0;
};

}  // namespace quenby
