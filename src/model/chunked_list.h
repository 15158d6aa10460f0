// A list that grows in chunks of doubling size: elements never move, and a big list is a dozen
// large blocks instead of thousands of small ones.
#pragma once

#include <bit>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "model/chunk_store.h"

namespace kelvo {

// Chunk k holds kFirstChunk << k elements, so element i lies in chunk bit_width(i / kFirstChunk
// + 1) - 1 and growing never copies. Its chunks come from the chunk store: the large ones are
// kept after the list is gone and serve the next list of that size without fresh page faults.
// clear() keeps the chunks too, for a list that is filled again.
template <typename T>
class ChunkedList {
  static constexpr std::size_t kFirstChunk = 16;
  static constexpr int kMaxChunks = 48;

  template <bool Const>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const T*, T*>;
    using reference = std::conditional_t<Const, const T&, T&>;

    Iterator() = default;
    Iterator(const ChunkedList* list, std::size_t index) : list_(list), index_(index) { Seek(); }
    // A const iterator from a mutable one; a template, so never taken for the copy constructor.
    template <bool OtherConst, typename = std::enable_if_t<Const && !OtherConst>>
    Iterator(const Iterator<OtherConst>& other) : Iterator(other.list_, other.index_) {}

    reference operator*() const { return *at_; }
    pointer operator->() const { return at_; }
    Iterator& operator++() {
      ++index_;
      if (++at_ == chunkEnd_) Seek();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

   private:
    template <bool>
    friend class Iterator;

    void Seek() {
      at_ = chunkEnd_ = nullptr;
      if (list_ == nullptr || index_ >= list_->size_) return;
      const int chunk = ChunkOf(index_);
      at_ = list_->chunks_[chunk] + (index_ - StartOf(chunk));
      chunkEnd_ = list_->chunks_[chunk] + CapacityOf(chunk);
    }

    const ChunkedList* list_ = nullptr;
    std::size_t index_ = 0;
    pointer at_ = nullptr;
    pointer chunkEnd_ = nullptr;
  };

 public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;

  ChunkedList() = default;
  explicit ChunkedList(std::size_t count) { resize(count); }
  ChunkedList(std::initializer_list<T> items) { Append(items); }
  ChunkedList(const ChunkedList& other) { Append(other); }
  ChunkedList(ChunkedList&& other) noexcept { Swap(other); }
  ChunkedList& operator=(const ChunkedList& other) {
    if (this != &other) {
      clear();
      Append(other);
    }
    return *this;
  }
  ChunkedList& operator=(ChunkedList&& other) noexcept {
    ChunkedList gone(std::move(*this));
    Swap(other);
    return *this;
  }
  ChunkedList& operator=(std::initializer_list<T> items) {
    clear();
    Append(items);
    return *this;
  }
  ~ChunkedList() {
    clear();
    for (int chunk = 0; chunk < chunkCount_; ++chunk) {
      ReleaseChunk(chunks_[chunk], CapacityOf(chunk) * sizeof(T));
    }
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  T& operator[](std::size_t index) { return *At(index); }
  const T& operator[](std::size_t index) const { return *At(index); }
  T& at(std::size_t index) { return *Checked(index); }
  const T& at(std::size_t index) const { return *Checked(index); }
  T& front() { return *At(0); }
  const T& front() const { return *At(0); }
  T& back() { return *At(size_ - 1); }
  const T& back() const { return *At(size_ - 1); }

  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, size_); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size_); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }

  template <typename... Args>
  T& emplace_back(Args&&... args) {
    if (tail_ == tailEnd_) NextChunk();
    T* const made = ::new (static_cast<void*>(tail_)) T(std::forward<Args>(args)...);
    ++tail_;
    ++size_;
    return *made;
  }
  void push_back(const T& item) { emplace_back(item); }
  void push_back(T&& item) { emplace_back(std::move(item)); }

  void pop_back() {
    --size_;
    std::destroy_at(At(size_));
    SetTail();
  }

  void resize(std::size_t count) {
    while (size_ > count) pop_back();
    while (size_ < count) emplace_back();
  }

  // Destroys the elements and keeps the chunks.
  void clear() {
    for (T& item : *this) std::destroy_at(&item);
    size_ = 0;
    SetTail();
  }

 private:
  static int ChunkOf(std::size_t index) {
    return static_cast<int>(std::bit_width(index / kFirstChunk + 1)) - 1;
  }
  static std::size_t StartOf(int chunk) { return kFirstChunk * ((std::size_t{1} << chunk) - 1); }
  static std::size_t CapacityOf(int chunk) { return kFirstChunk << chunk; }

  T* At(std::size_t index) const {
    const int chunk = ChunkOf(index);
    return chunks_[chunk] + (index - StartOf(chunk));
  }

  T* Checked(std::size_t index) const {
    if (index >= size_) throw std::out_of_range("ChunkedList::at");
    return At(index);
  }

  // Where the next element goes, in a chunk already there; none when it needs a new chunk.
  void SetTail() {
    const int chunk = ChunkOf(size_);
    if (chunk < chunkCount_) {
      tail_ = chunks_[chunk] + (size_ - StartOf(chunk));
      tailEnd_ = chunks_[chunk] + CapacityOf(chunk);
    } else {
      tail_ = tailEnd_ = nullptr;
    }
  }

  void NextChunk() {
    const int chunk = ChunkOf(size_);
    if (chunk >= kMaxChunks) throw std::bad_alloc();
    if (chunk == chunkCount_) {
      chunks_[chunk] = static_cast<T*>(AcquireChunk(CapacityOf(chunk) * sizeof(T)));
      ++chunkCount_;
    }
    SetTail();
  }

  template <typename Range>
  void Append(const Range& items) {
    for (const T& item : items) emplace_back(item);
  }

  void Swap(ChunkedList& other) noexcept {
    std::swap(chunks_, other.chunks_);
    std::swap(chunkCount_, other.chunkCount_);
    std::swap(size_, other.size_);
    std::swap(tail_, other.tail_);
    std::swap(tailEnd_, other.tailEnd_);
  }

  T* chunks_[kMaxChunks] = {};
  int chunkCount_ = 0;
  std::size_t size_ = 0;
  T* tail_ = nullptr;
  T* tailEnd_ = nullptr;
};

}  // namespace kelvo
