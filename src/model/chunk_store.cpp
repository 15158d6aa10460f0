// The chunk store: large chunks mapped directly (huge pages where the system offers them) and
// kept after release, up to a limit, for the next list.
#include "model/chunk_store.h"

#include <iterator>
#include <mutex>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>

#include <cstdint>
#endif

namespace kelvo {
namespace {

#ifdef __linux__
// Kept chunks are mapped on huge-page boundaries, whole huge pages, and marked for huge pages:
// one fault then maps 2 MiB instead of 4 KiB where transparent huge pages are enabled (always
// or on madvise), so even the first read of a process faults a handful of times.
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

std::size_t MappedBytes(std::size_t bytes) {
  return (bytes + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
}

void* MapFresh(std::size_t bytes) {
  const std::size_t wanted = MappedBytes(bytes);
  const std::size_t mapped = wanted + kHugePageBytes;
  void* region = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (region == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(region);
  const std::uintptr_t aligned = (start + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  const std::uintptr_t end = start + mapped;
  if (aligned != start) munmap(region, aligned - start);
  if (end != aligned + wanted) munmap(reinterpret_cast<void*>(aligned + wanted), end - aligned - wanted);
  void* chunk = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
  madvise(chunk, wanted, MADV_HUGEPAGE);  // a hint: without huge pages it maps as usual
#endif
  return chunk;
}

void Unmap(void* chunk, std::size_t bytes) { munmap(chunk, MappedBytes(bytes)); }
#else
void* MapFresh(std::size_t bytes) { return ::operator new(bytes); }
void Unmap(void* chunk, std::size_t) { ::operator delete(chunk); }
#endif

struct KeptChunk {
  void* chunk = nullptr;
  std::size_t bytes = 0;
};

class KeptChunks {
 public:
  void* Take(std::size_t bytes) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The one kept last first: its pages are the likeliest still in the cache.
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
      if (it->bytes == bytes) {
        void* chunk = it->chunk;
        total_ -= bytes;
        kept_.erase(std::next(it).base());
        return chunk;
      }
    }
    return nullptr;
  }

  // False when keeping it would pass the limit: the caller then unmaps it.
  bool Keep(void* chunk, std::size_t bytes) noexcept {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (total_ + bytes > kKeptChunkMaxTotalBytes) return false;
    try {
      kept_.push_back({chunk, bytes});
    } catch (const std::bad_alloc&) {
      return false;
    }
    total_ += bytes;
    return true;
  }

  std::size_t Total() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return total_;
  }

 private:
  std::mutex mutex_;
  std::vector<KeptChunk> kept_;
  std::size_t total_ = 0;
};

// Never destroyed: lists in static storage may release their chunks after it would have been.
KeptChunks& Kept() {
  static KeptChunks* const kept = new KeptChunks;
  return *kept;
}

}  // namespace

void* AcquireChunk(std::size_t bytes) {
  if (bytes < kKeptChunkMinBytes) return ::operator new(bytes);
  if (void* chunk = Kept().Take(bytes)) return chunk;
  return MapFresh(bytes);
}

void ReleaseChunk(void* chunk, std::size_t bytes) noexcept {
  if (chunk == nullptr) return;
  if (bytes < kKeptChunkMinBytes) return ::operator delete(chunk);
  if (!Kept().Keep(chunk, bytes)) Unmap(chunk, bytes);
}

std::size_t KeptChunkBytes() { return Kept().Total(); }

}  // namespace kelvo
